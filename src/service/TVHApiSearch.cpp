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
        ParseSearchReply(x.body());
    });
    return errorCode;
}

void TVHApi::ParseSearchReply(const std::string& body) {
    CXMLFile doc;
    doc.Parse(body);
    CXMLElement* list = doc.FindElement("manufacturerlist");
    if (!list) {
        CXMLElement* message = doc.FindElement("message");
        if (message) {
            errorCode = 6021;
            errorText = "Search ContentError: " + message->GetAttributeText("var");
        } else {
            errorCode = 6022;
            errorText = "Search ContentError: no message";
        }
        return;
    }

    // Filled aside and put in place at the end, so that nothing going wrong
    // on the way can leave a half-built catalogue behind.
    std::vector<T_CarGroups> groups;
    groups.reserve(static_cast<size_t>(list->GetChildCount()));
    for (CXMLElement* child = list->FirstChild(); child; child = list->NextChild()) {
        // Attributes and texts of the list are not groups; the element
        // names of groups and models are not looked at.
        if (child->GetType() != XML_ELEMENT) continue;
        T_CarGroups& g = groups.emplace_back();
        g.id = child->GetAttributeText("id");
        g.name = child->GetAttributeText("name");
        CXMLElement* models = child->FindElement("carmodellist");
        if (!models) continue;
        for (CXMLElement* m = models->FirstChild(); m && g.modelCount() < T_CarGroups::kMaxModels;
             m = models->NextChild()) {
            if (m->GetType() != XML_ELEMENT) continue;
            T_CarModels& model = g.models.emplace_back();
            model.bustype = m->GetAttributeText("bustype");
            model.model = m->GetAttributeText("model");
            model.id = m->GetAttributeText("id");
            model.name = m->GetAttributeText("name");
        }
    }
    carGroups = std::move(groups);
    groupCount = static_cast<int32_t>(carGroups.size());
}
