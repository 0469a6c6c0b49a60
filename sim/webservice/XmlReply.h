#pragma once
// Writing the service's XML replies and HTML pages. Every value placed into an
// attribute or a text is escaped here, so names from the catalogue or texts
// from a request can never change the shape of a reply.
#include <string>
#include <utility>
#include <vector>

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

// Escapes &, <, >, ' and " as entity references (&apos; rather than a numeric
// reference, which the client's decoder would read as hexadecimal).
std::string XmlEscape(const std::string& text);

// The other way: the five named references and decimal or hexadecimal
// character references become their characters; anything else stays as it
// is. Request attributes arrive with the client's references in them.
std::string XmlUnescape(const std::string& text);

// name='value' pairs, each preceded by a blank, values escaped.
std::string XmlAttributeText(const XmlAttributes& attributes);

// <name a='1' b='2'/>
std::string XmlEmptyElement(const std::string& name, const XmlAttributes& attributes);

// <name a='1'>escaped text</name>
std::string XmlTextElement(const std::string& name, const XmlAttributes& attributes, const std::string& text);

// The reply document: the root element holding content.
std::string XmlDocument(const std::string& content);

// <root><message var='text'/></root>
std::string XmlMessage(const std::string& text);

// The same escaping serves HTML text and attribute values.
inline std::string HtmlEscape(const std::string& text) { return XmlEscape(text); }
