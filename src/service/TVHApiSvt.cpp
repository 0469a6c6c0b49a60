// TVHApi: parameter sets at the service, the version record and the
// installation instructions.
#include "service/WebEnvelope.h"

#include "module/Udump.h"
#include "module/Uxtea.h"
#include "platform/Deployment.h"
#include "svt/Usvt.h"
#include "web/Uurlencode.h"

#include <algorithm>
#include <cctype>

namespace {

// The reserved catalogue entry that carries the published program version.
constexpr const char* kVersionManufacturer = "LT";
constexpr const char* kVersionCarName = "CF";
constexpr const char* kVersionModelText = "Search";

std::string SvtElement(const char* action, const WebExchange& x, const std::string& manufacturer,
                       const std::string& carName, const std::string& modelText, const std::string& extra) {
    return "<action var='" + std::string(action) + "' mfg ='" + AttributeValue(manufacturer) + "' carname='" +
           AttributeValue(carName) + "' carmodel='" + AttributeValue(modelText) + "' dealername='" +
           AttributeValue(x.host()) + "' ip='" + AttributeValue(x.address()) + "'" + extra + " />\r\n";
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A link as a message shows it: control characters as '?', long ones cut.
std::string Shown(const std::string& link) {
    std::string s = link.substr(0, 100);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "\"" + s + (link.size() > 100 ? "...\"" : "\"");
}

// Why the browser must not be sent to an instruction link, or empty when it
// may: an http or https address whose host is the service's (apiAddress) or
// the customer pages' (homePageAddress).
std::string InstructionLinkRefused(const std::string& link, const std::string& apiAddress,
                                   const std::string& homePageAddress) {
    if (link.empty()) return "the service sent no instruction link";
    const std::string lower = Lower(link);
    size_t authority = 0;
    if (lower.starts_with("http://"))
        authority = 7;
    else if (lower.starts_with("https://"))
        authority = 8;
    else
        return "the instruction link " + Shown(link) + " is no http or https address";
    const size_t end = std::min(link.find_first_of("/?#\\", authority), link.size());
    const std::string hostPort = link.substr(authority, end - authority);
    const bool plain = !hostPort.empty() && std::all_of(hostPort.begin(), hostPort.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ':';
    });
    // A user part ("host@elsewhere") or any other odd character would let
    // the browser read another host than the one checked here.
    if (!plain) return "the instruction link " + Shown(link) + " names no plain host";
    const std::string host = Request::SplitUrl(link).host;
    for (const std::string* own : {&apiAddress, &homePageAddress}) {
        const std::string ownHost = Request::SplitUrl(*own).host;
        if (!ownHost.empty() && ownHost == host) return {};
    }
    return "the instruction link goes to " + Lower(host) + ", which is not a host of the service";
}

} // namespace

std::string TVHApi::SvtToText() {
    uint8_t image[kSvtSize];
    SvtGetImage(image);
    uint8_t cipher[kSvtSize];
    EncodeBuffer(image, PaddedLength(kSvtSize), cipher);
    return Base64Encode(cipher, sizeof cipher);
}

bool TVHApi::TextToSvt(const std::string& text) {
    std::vector<uint8_t> bytes;
    {
        // A text without "%" was never URL-coded; decoding it would turn
        // its "+" into blanks.
        UrlCodingScope coding(text.find('%') != std::string::npos ? urlCoding : false);
        bytes = Base64Decode(text);
    }
    if (bytes.size() < static_cast<size_t>(kSvtSize)) return false;
    uint8_t image[kSvtSize];
    DecodeBuffer(bytes.data(), PaddedLength(kSvtSize), image);
    return SvtSetImage(image) == 0;
}

// Fetches a stored parameter set's data; false with errorCode set when
// there is none.
static bool FetchSvtData(TVHApi& api, const std::string& manufacturer, const std::string& carName,
                         const std::string& modelText, std::string& data) {
    WebExchange x(api);
    if (!x.Send(RequestLayout::B, SvtElement("getsvt", x, manufacturer, carName, modelText, ""), "")) return false;
    CXMLElement* svtfile = x.Find("svtfile");
    if (!svtfile) {
        // "<svtfile/>" makes no node in the reader's tree, yet it is an
        // svtfile: one without data.
        if (x.HasBareElement("svtfile")) {
            data.clear();
            return true;
        }
        api.errorCode = 21;
        // The service's own word, when it gave one, is what the user needs.
        std::string var;
        if (x.Message(var))
            api.errorText = "Download svt ContentError: no message (the service answered: " + var + ")";
        else
            api.errorText = x.WithProblem("Download svt ContentError: no message");
        return false;
    }
    data = svtfile->GetAttributeText("data");
    if (data == "NO RESULTS") {
        api.errorCode = 23;
        api.errorText = "Not exists in server.";
        return false;
    }
    return true;
}

void TVHApi::GetSvt(const std::string& manufacturer, const std::string& carName, const std::string& modelText) {
    GuardWebAction(*this, [&] {
        std::string data;
        if (!FetchSvtData(*this, manufacturer, carName, modelText, data)) return;
        if (TextToSvt(data)) {
            errorCode = 0;
        } else {
            errorCode = 22;
            errorText = "Download svt ContentError, not a correct data";
        }
    });
}

void TVHApi::GetVersionRecord() {
    GuardWebAction(*this, [&] {
        std::string data;
        if (!FetchSvtData(*this, kVersionManufacturer, kVersionCarName, kVersionModelText, data)) return;
        resultText = data;
        errorCode = 0;
    });
}

void TVHApi::SetSvt(const std::string& manufacturer, const std::string& carName, const std::string& modelText) {
    GuardWebAction(*this, [&] {
        const std::string svtText = SvtToText();
        WebExchange x(*this);
        const std::string extra = " svt='" + AttributeValue(svtText) + "'";
        if (!x.Send(RequestLayout::B, SvtElement("setsvt", x, manufacturer, carName, modelText, extra), "")) return;
        std::string var;
        if (!x.Message(var)) {
            errorCode = 21;
            errorText = x.WithProblem("Upload svt ContentError: no message");
        } else if (var == "success") {
            errorCode = 0;
        } else {
            errorCode = 22;
            errorText = "Request id ContentError: " + var;
        }
    });
}

int TVHApi::GetInstruction(const std::string& modelCode) {
    if (!connected) {
        errorCode = 6;
        errorText = "CAN't load CAN data";
        return errorCode;
    }
    GuardWebAction(*this, [&] {
        WebExchange x(*this);
        const DeploymentValues& d = Deployment();
        const std::string element =
            " <action var='getinstruction'" + std::string(" carmodel='") + AttributeValue(modelCode) + "'" +
            " sn='" + std::to_string(static_cast<int32_t>(moduleId)) + "'" + " language='" +
            AttributeValue(language) + "'" + " username='" + AttributeValue(d.serviceUser) + "'" + " password='" +
            AttributeValue(d.servicePassword) + "'" + " ip='" + AttributeValue(x.address()) + "'/>";
        const std::string key = MakeSecurityKey("getinstruction", x.host(), x.address(), x.stamp());
        // The request carries the service password: it stays out of the trace.
        if (!x.Send(RequestLayout::A, element, key, false)) return;
        CXMLElement* instruction = x.Find("instruction");
        if (instruction || x.HasBareElement("instruction")) {
            const std::string link = instruction ? HtmlDecode(instruction->GetAttributeText("link")) : std::string();
            Dump(link);
            // The browser goes only to a web page of the service's own hosts.
            const std::string refused = InstructionLinkRefused(link, apiAddress, homePageAddress);
            if (!refused.empty()) {
                errorCode = 7022;
                errorText = "not a correct message (" + refused + ")";
                Dump(errorText);
                return;
            }
            instructionLink = link;
            errorCode = 0;
            return;
        }
        x.FailFromMessage(7021, "", 7022, "not a correct message");
    });
    return errorCode;
}
