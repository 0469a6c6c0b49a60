/*
 * Builds the service's XML replies as strings and reads entity references back into text. Every
 * value goes through XmlEscape before it lands in an attribute or a text. Attributes are written
 * as name='value' with single quotes, and each document is a single root element. XmlUnescape
 * undoes the five named references and decimal or hexadecimal character references, turning the
 * latter into UTF-8 through AppendUtf8.
 */
#include "webservice/XmlReply.h"

// One pass, one character at a time: "a<'b" becomes "a&lt;&apos;b". Bytes of multibyte UTF-8 are
// all 0x80 or above, so they never equal one of the five ASCII characters and pass through
// unchanged.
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
    // Each value sits inside single quotes, which is why ' is escaped; names are written as given.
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

namespace {

// Encodes a code point as one to four UTF-8 bytes, chosen by range; 0xE9, for example, gives C3
// A9. The caller passes at most 0x10FFFF.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The character a reference body (between "&" and ";") stands for.
bool ReferenceValue(const std::string& body, std::string& out) {
    static const struct {
        const char* name;
        char c;
    } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& n : named)
        if (body == n.name) {
            out += n.c;
            return true;
        }
    if (body.size() < 2 || body[0] != '#') return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string digits = body.substr(hex ? 2 : 1);
    // Six digits at most keeps cp within unsigned long and still covers "#x10FFFF"; "#65" and
    // "#x41" both give 'A'.
    if (digits.empty() || digits.size() > 6) return false;
    unsigned long cp = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    }
    // Zero, values past U+10FFFF and surrogate halves are refused, so the reference stays in the
    // text as written.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    AppendUtf8(out, cp);
    return true;
}

} // namespace

std::string XmlUnescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const size_t semi = text.find(';', i + 1);
            // The body holds at most nine characters between '&' and ';'. A reference that fails
            // stays as literal text. Decoding goes one level only: "&amp;lt;" becomes "&lt;", not
            // "<".
            if (semi != std::string::npos && semi - i <= 10 && ReferenceValue(text.substr(i + 1, semi - i - 1), out)) {
                i = semi;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
