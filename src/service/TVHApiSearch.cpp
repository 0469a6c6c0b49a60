// TVHApi: the catalogue search.
#include "service/WebEnvelope.h"

int TVHApi::Search(const std::string& keyword) {
    GuardWebAction(*this, [&] {
        WebExchange x(*this);
        const std::string element = " <action var='search' keyword='" + AttributeValue(keyword) + "'" +
                                    " dealername='" + AttributeValue(x.host()) + "'" + " ip='" +
                                    AttributeValue(x.address()) + "'/>";
        const std::string key = MakeSecurityKey("search", x.host(), x.address(), x.stamp());
        if (!x.Send(RequestLayout::A, element, key)) return;
        EvaluateSearchReply(x.reply(), x.ReplyProblem());
    });
    return errorCode;
}

void TVHApi::ParseSearchReply(const std::string& body) {
    CXMLFile doc;
    doc.Parse(body);
    std::string problem = doc.Error().empty() ? ReplyNotXml(body, {}) : "the reply cannot be read: " + doc.Error();
    if (!doc.Error().empty()) doc.Clear();
    EvaluateSearchReply(doc, problem);
}

namespace {

// Warnings of one search beyond this many are summed up in one line.
constexpr size_t kMaxSearchWarnings = 20;

void Warn(TVHApi& api, size_t& count, std::string text) {
    if (++count <= kMaxSearchWarnings) api.searchWarnings.push_back(std::move(text));
}

std::string GroupName(const T_CarGroups& g, size_t index) {
    return g.name.empty() ? "manufacturer " + std::to_string(index + 1) + " (id " + g.id + ")" : g.name;
}

} // namespace

void TVHApi::EvaluateSearchReply(CXMLFile& doc, const std::string& problem) {
    CXMLElement* list = doc.FindElement("manufacturerlist");
    if (!list) {
        CXMLElement* message = doc.FindElement("message");
        if (message) {
            errorCode = 6021;
            errorText = "Search ContentError: " + message->GetAttributeText("var");
        } else {
            errorCode = 6022;
            errorText = "Search ContentError: no message";
            if (!problem.empty()) errorText += " (" + problem + ")";
        }
        return;
    }
    // The warnings belong to the catalogue: they change with it.
    searchWarnings.clear();
    searchIncomplete = false;
    size_t warnings = 0;

    // Filled aside and put in place at the end, so that nothing going wrong
    // on the way can leave a half-built catalogue behind.
    std::vector<T_CarGroups> groups;
    groups.reserve(static_cast<size_t>(list->GetChildCount()));
    for (CXMLElement* child = list->FirstChild(); child; child = list->NextChild()) {
        // Attributes and texts of the list are not groups; the element
        // names of groups and models are not looked at.
        if (child->GetType() != XML_ELEMENT) continue;
        const size_t index = groups.size();
        T_CarGroups& g = groups.emplace_back();
        g.id = child->GetAttributeText("id");
        g.name = child->GetAttributeText("name");
        // What the catalogue lacks is taken as the service sent it, and said.
        if (g.name.empty()) {
            searchIncomplete = true;
            Warn(*this, warnings, GroupName(g, index) + " has no name");
        }
        CXMLElement* models = child->FindElement("carmodellist");
        if (!models) {
            searchIncomplete = true;
            Warn(*this, warnings, GroupName(g, index) + " has no model list");
            continue;
        }
        int dropped = 0;
        for (CXMLElement* m = models->FirstChild(); m; m = models->NextChild()) {
            if (m->GetType() != XML_ELEMENT) continue;
            if (g.modelCount() == T_CarGroups::kMaxModels) {
                ++dropped;
                continue;
            }
            T_CarModels& model = g.models.emplace_back();
            model.bustype = m->GetAttributeText("bustype");
            model.model = m->GetAttributeText("model");
            model.id = m->GetAttributeText("id");
            model.name = m->GetAttributeText("name");
            if (model.name.empty()) {
                searchIncomplete = true;
                Warn(*this, warnings,
                     "model " + std::to_string(g.modelCount()) + " (id " + model.id + ") of " + GroupName(g, index) +
                         " has no name");
            }
        }
        if (dropped)
            Warn(*this, warnings,
                 GroupName(g, index) + " has " + std::to_string(T_CarGroups::kMaxModels + dropped) + " models: the " +
                     std::to_string(dropped) + " after the first " + std::to_string(T_CarGroups::kMaxModels) +
                     " were left out");
    }
    if (warnings > kMaxSearchWarnings)
        searchWarnings.push_back(std::to_string(warnings - kMaxSearchWarnings) + " more warnings of this catalogue left out");
    carGroups = std::move(groups);
    groupCount = static_cast<int32_t>(carGroups.size());
}
