// TVHApi: parameter sets at the service, the version record and the
// installation instructions.
#include "service/WebEnvelope.h"

#include "module/Udump.h"
#include "module/Uxtea.h"
#include "platform/Deployment.h"
#include "svt/Usvt.h"
#include "web/Uurlencode.h"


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

// Why the browser must not be sent to an instruction link, or empty when it
// may: any http or https address with a plain host. The service may keep its
// pages on another host than its API.
std::string InstructionLinkRefused(const std::string& link) {
    if (link.empty()) return "the service sent no instruction link";
    const std::string problem = HttpAddressProblem(link);
    if (problem.empty()) return {};
    const std::string shown = "\"" + ShownAddress(link) + "\"";
    if (problem.find("http://") != std::string::npos || problem.find("scheme") != std::string::npos)
        return "the instruction link " + shown + " is no http or https address";
    return "the instruction link " + shown + " names no plain host (" + problem + ")";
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
            api.errorText = "Download svt ContentError: no message (the service answered: " + var + ")" + ClockHint(var);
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
            svtSource = {SvtSourceKind::WebService, manufacturer + " " + carName + " " + modelText};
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
            // The browser goes only to a web page, never to a file or a script.
            const std::string refused = InstructionLinkRefused(link);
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
