#include "webservice/XmlReply.h"

std::string XmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string XmlAttributeText(const XmlAttributes& attributes) {
    std::string out;
    for (const auto& [name, value] : attributes) out += " " + name + "='" + XmlEscape(value) + "'";
    return out;
}

std::string XmlEmptyElement(const std::string& name, const XmlAttributes& attributes) {
    // Always written with an attribute list: the client's reader drops a
    // self-closing element that has none.
    return "<" + name + XmlAttributeText(attributes) + "/>";
}

std::string XmlTextElement(const std::string& name, const XmlAttributes& attributes, const std::string& text) {
    return "<" + name + XmlAttributeText(attributes) + ">" + XmlEscape(text) + "</" + name + ">";
}

std::string XmlDocument(const std::string& content) {
    // No declaration and no line breaks: nothing but the elements reaches the
    // client's reader.
    return "<root>" + content + "</root>";
}

std::string XmlMessage(const std::string& text) { return XmlDocument(XmlEmptyElement("message", {{"var", text}})); }
