// TVHApi: the envelope every web action runs in, and the security key.
#include "service/WebEnvelope.h"
#include "platform/Calendar.h"

#include "module/Udump.h"
#include "platform/Clock.h"
#include "platform/TextFold.h"
#include "web/Uurlencode.h"

#include <cctype>
#include <ctime>

namespace {

// The zone's standard-time bias west of UTC, taken once when the program
// starts; the stamp agreed with the service never follows daylight saving.
long ReadStandardBias() {
    ::tzset();
    return ::timezone;
}
const long g_standardBiasWest = ReadStandardBias();

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '.' || c == '-';
}

// Whether a character or entity reference ("&#39;", "&#x27;", "&amp;")
// starts at text[at], which is '&'.
bool IsReferenceAt(std::string_view text, size_t at) {
    size_t i = at + 1;
    const size_t end = text.size();
    if (i < end && text[i] == '#') {
        ++i;
        const bool hex = i < end && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        const size_t digits = i;
        while (i < end && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                               : std::isdigit(static_cast<unsigned char>(text[i]))))
            ++i;
        return i > digits && i < end && text[i] == ';';
    }
    if (i >= end || !IsNameStart(text[i])) return false;
    while (i < end && IsNameChar(text[i])) ++i;
    return i < end && text[i] == ';';
}

} // namespace

uint32_t UnixTimeAt(time_t utc, long localOffsetEast, long standardBiasWest) {
    return static_cast<uint32_t>(static_cast<int64_t>(utc) + localOffsetEast + standardBiasWest);
}

uint32_t UnixTime() {
    const time_t now = CurrentClock().WallTime();
    return UnixTimeAt(now, LocalOffsetEast(now), g_standardBiasWest);
}

std::string AttributeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\'': out += "&#39;"; break;
        case '"': out += "&#34;"; break;
        case '<': out += "&#60;"; break;
        case '&': out += IsReferenceAt(value, i) ? "&" : "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string BuildRequestText(RequestLayout layout, const std::string& element, const std::string& stamp,
                             const std::string& securityKey) {
    if (layout == RequestLayout::A)
        return "<root>" + element + " <unixtime var='" + stamp + "' />" + " <securitykey var='" + securityKey +
               "' />" + " </root>";
    return "<root>\r\n" + element + "<unixtime var='" + stamp + "' />\r\n" + "</root>\r\n";
}

UrlCodingScope::UrlCodingScope(bool on) { SetUrlCoding(on); }
UrlCodingScope::~UrlCodingScope() { SetUrlCoding(true); }

std::string TVHApi::MakeSecurityKey(const std::string& action, const std::string& host, const std::string& address,
                                    const std::string& stamp) const {
    // The plain text carries the identity text: it never goes to the trace.
    return EncryptText(action + host + address + stamp + identityText, 5, keyText, ivText);
}

WebExchange::WebExchange(TVHApi& api) : api_(api), started_(std::chrono::steady_clock::now()) {
    request_.deadlineMs = api.webDeadlineMs;
    request_.caFile = api.caFile;
    std::string error;
    request_.GetHostInfo(host_, address_, error);
    stamp_ = std::to_string(UnixTime());
}

bool WebExchange::Send(RequestLayout layout, const std::string& element, const std::string& securityKey, bool trace,
                       const char* failurePrefix) {
    const std::string xml = BuildRequestText(layout, element, stamp_, securityKey);
    const char* prefix = api_.useForm ? "A=" : "";
    std::string text = prefix + xml;
    std::string address = api_.apiAddress;
    if (!api_.usePost) {
        // The text travels in the request line, which must stay one valid
        // line: only what a request line cannot carry is percent-encoded, so
        // a form-reading service decodes the query once into exactly what it
        // decodes a POST body into (a key's "%2b" stays "%2b").
        address += "?";
        address += prefix + RequestLineEncode(xml);
    }
    if (trace) {
        Dump(address);
        Dump(text);
    }

    api_.errorCode = request_.SendRequest(api_.usePost, address, text, header_, body_);
    api_.answerLost = api_.errorCode != 0 && request_.MayHaveActed();
    if (api_.errorCode != 0) {
        // The address without a GET's request text: it may carry the service login.
        api_.errorText = failurePrefix + std::to_string(api_.errorCode) + " (" + ShownAddress(api_.apiAddress) + ": " +
                         request_.failure + ")";
        Dump(api_.errorText);
        return false;
    }
    Dump(body_);
    // Reading the reply belongs to the exchange's time as well.
    CXMLFile::Limits limits;
    limits.until = started_ + std::chrono::milliseconds(api_.webDeadlineMs);
    reply_.Parse(body_, limits);
    readError_ = reply_.Error();
    if (!readError_.empty()) {
        Dump("the reply cannot be read: " + readError_);
        reply_.Clear(); // a part of a reply answers nothing
    }
    return true;
}

std::string WebExchange::ReplyProblem() const {
    if (!readError_.empty()) return "the reply cannot be read: " + readError_;
    return ReplyNotXml(body_, header_);
}

std::string WebExchange::WithProblem(const std::string& text) const {
    const std::string problem = ReplyProblem();
    return problem.empty() ? text : text + " (" + problem + ")";
}

CXMLElement* WebExchange::Find(std::string_view name) { return reply_.FindElement(name); }

bool WebExchange::HasBareElement(std::string_view name) const {
    return ReplyProblem().empty() && body_.find("<" + std::string(name) + "/>") != std::string::npos;
}

bool WebExchange::Message(std::string& var) {
    CXMLElement* message = Find("message");
    if (!message) return false;
    var = message->GetAttributeText("var");
    return true;
}

std::string ClockHint(const std::string& message) {
    const std::string lower = FoldCase(message);
    if (lower.find("time stamp") == std::string::npos && lower.find("timestamp") == std::string::npos) return {};
    return " (the PC's date and time differ from the web service's: set the PC's clock, its date and its time "
           "zone, then try again)";
}

void WebExchange::FailFromMessage(int withMessage, const char* prefix, int withoutMessage, const char* withoutText) {
    std::string var;
    if (Message(var)) {
        api_.errorCode = withMessage;
        api_.errorText = prefix + var + ClockHint(var);
    } else {
        api_.errorCode = withoutMessage;
        api_.errorText = WithProblem(withoutText);
    }
}

std::string ReplyNotXml(std::string_view body, const std::string& header) {
    std::string_view rest = body;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    if (rest.empty()) return body.empty() ? "the reply is empty" : "the reply holds only blanks";
    std::string start;
    for (char c : rest.substr(0, 16)) start += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (rest.front() == '<' && !start.starts_with("<html") && !start.starts_with("<!doctype html")) return {};

    // The first words as the user can read them: control characters and
    // runs of white space become one blank.
    std::string words;
    size_t used = 0;
    for (char c : rest.substr(0, 200)) {
        ++used;
        const bool blank = std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20 ||
                           c == 0x7F;
        if (blank) {
            if (!words.empty() && words.back() != ' ') words += ' ';
        } else {
            words += c;
        }
        if (words.size() >= 60) break;
    }
    const std::optional<std::string_view> type = Request::HeaderField(header, "content-type");
    std::string typeText = type && !type->empty() ? std::string(*type) : "no content type";
    for (char& c : typeText)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "the reply is not XML: " + typeText + ", \"" + words + (used < rest.size() ? "...\"" : "\"");
}
