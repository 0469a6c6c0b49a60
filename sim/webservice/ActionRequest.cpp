/*
 * Takes the API request text out of an HTTP request and reads from it the action element's
 * attributes, the unixtime and the securitykey with the project's XML reader. ReadActionRequest
 * fills the attribute map that Attr and AttrOrUnnamed look up, and missing attributes read as
 * empty.
 */
#include "webservice/ActionRequest.h"

#include "web/CXMLFile.h"
#include "webservice/ServiceCrypto.h"
#include "webservice/XmlReply.h"

std::string ActionRequest::Attr(const std::string& name) const {
    auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
}

std::string ActionRequest::AttrOrUnnamed(const std::string& name) const {
    auto it = attributes.find(name);
    if (it != attributes.end()) return it->second;
    return Attr("");
}

std::string ApiRequestText(const HttpRequest& req) {
    std::string text = req.method == "POST" ? req.body : req.query;
    // Decoding comes before the prefix check, so "A%3D%3Caction..." turns into "A=<action..." and
    // then loses its "A=".
    if (text.find('<') == std::string::npos) text = ServiceUrlDecode(text);
    if (text.compare(0, 2, "A=") == 0) text.erase(0, 2);
    return text;
}

ActionRequest ReadActionRequest(const std::string& text) {
    ActionRequest out;
    CXMLFile doc;
    doc.Parse(text);
    if (CXMLElement* action = doc.FindElement("action")) {
        out.hasAction = true;
        for (CXMLElement* c = action->FirstChild(); c; c = action->NextChild()) {
            if (c->GetType() != XML_ATTRIBUTE) continue;
            // emplace leaves an existing entry in place, so the first of a repeated name is kept.
            out.attributes.emplace(std::string(c->GetName()), XmlUnescape(std::string(c->GetValue())));
        }
        out.action = out.Attr("var");
    }
    if (CXMLElement* e = doc.FindElement("unixtime")) {
        out.hasUnixtime = true;
        out.unixtime = e->GetAttributeText("var");
    }
    if (CXMLElement* e = doc.FindElement("securitykey")) {
        auto v = e->GetAttribute("var");
        // An element whose "var" is present but empty still counts as having a key.
        out.hasSecurityKey = v.has_value();
        out.securityKey = v ? std::string(*v) : std::string();
    }
    return out;
}
