// TVHApi: the CAN data download and the two completion reports.
#include "service/WebEnvelope.h"

#include "module/Udump.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "service/ModuleBackup.h"
#include "service/ModuleWriteCheck.h"
#include "service/PseudoRandom.h"
#include "svt/Usvt.h"
#include "web/Uurlencode.h"

#include <cctype>
#include <cstdio>

namespace {

// Each parameter-set write gets up to five tries, 500 ms apart, so a module that keeps failing
// costs at most four waits (2 s) before GetCan gives up.
constexpr int kWriteAttempts = 5;
constexpr int kWriteRetryWaitMs = 500;

// The n-th (0-based) blank-separated word of a text; empty when it has fewer.
// A long word is kept whole: it is the enciphered CAN text itself.
std::string Word(const std::string& text, int n) {
    // Walks the text word by word, skipping blanks first. Reaching the end before word n yields
    // empty. For example, Word("a b c XYZ", 3) gives "XYZ", and Word("a b", 3) gives "".
    size_t i = 0;
    for (int w = 0;; ++w) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i == text.size()) return {};
        size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (w == n) return text.substr(i, end - i);
        i = end;
    }
}

// Codes 1 to 3 come from SvtParseCanText. Any other value, including the 4 used for a damaged
// reply, reads as a format error.
const char* CanTextError(int r) {
    switch (r) {
    case 1: return "CAN data Baud rate error.";
    case 2: return "No speed signal error.";
    case 3: return "No brake signal error.";
    default: return "Format error.";
    }
}


} // namespace

std::string TVHApi::GetCan(const std::string& manufacturer, const std::string& carName,
                           const std::string& modelText, const std::string& modelCode, bool program,
                           SetCheck* check) {
    // Without a connected module no request is made. The caller gets the text "0" with error 6.
    if (!connected) {
        errorCode = 6;
        errorText = "CAN't load CAN data";
        return "0";
    }
    std::string canText;
    GuardWebAction(*this, [&] {
        WebExchange x(*this);
        // Two 15-bit draws of the generator Connect seeded (below 2^31).
        const int32_t rn = static_cast<int32_t>(NextPseudoRandomPair());
        const std::string element =
            " <action var='getcan'" + std::string(" carmodel='") + AttributeValue(modelCode) + "'" + " rn='" +
            std::to_string(rn) + "'" + " sn='" + std::to_string(static_cast<int32_t>(moduleId)) + "'" + " ip='" +
            AttributeValue(x.address()) + "'/>";
        // The key covers the same host, address and stamp that the exchange puts into the request
        // text, so both agree.
        const std::string key = MakeSecurityKey("getcan", x.host(), x.address(), x.stamp());
        if (!x.Send(RequestLayout::A, element, key)) return;

        CXMLElement* candata = x.Find("candata");
        if (!candata) {
            x.FailFromMessage(21, "ContentError: ", 22, "ContentError: no message");
            return;
        }
        // Kept for Accomplish, which reports this key back once the set is written and checked.
        accomplishKey = candata->GetAttributeText("accomplishkey");

        // Both layers use the initial vector agreed for the deployment, not
        // the copy Connect keeps.
        const std::string& iv = Deployment().ivText;
        {
            // URL coding is off only inside this block; the scope's destructor turns it back on
            // when the block ends.
            UrlCodingScope plain(false);
            const std::string message =
                DecryptText(candata->GetTextOrEmpty(), 5, Deployment().messageKeyText, iv);
            Dump(message);
            // The outer message's fourth word (index 3) is the CAN text enciphered a second time,
            // under its own key.
            const std::string inner = Word(message, 3);
            if (!inner.empty()) canText = DecryptText(inner, 5, Deployment().canKeyText, iv);
            // A reply that does not decipher is damaged: it says nothing
            // about the car's bus, so no CAN text check speaks for it.
            const char* damage = message.empty() ? "the CAN data does not decipher"
                                 : inner.empty() ? "the CAN data has no fourth word"
                                 : canText.empty() ? "the inner CAN data does not decipher"
                                                   : nullptr;
            // Every damaged reply becomes error 2004 with the format-error text and the reason
            // added.
            if (damage) {
                errorCode = 2004;
                errorText = std::string(CanTextError(4)) + " (damaged reply: " + damage + ")";
                Dump(errorText);
                return;
            }
        }
        Dump(canText);

        // A parse result r other than 0 maps to 2000 + r. For example, 2 gives 2002, "No speed
        // signal error."
        const int r = SvtParseCanText(canText);
        if (r != 0) {
            errorCode = 2000 + r;
            errorText = CanTextError(r);
            return;
        }
        // Without program the parsed text is returned and nothing is written.
        if (!program) return;
        // The caller may still stop the write here. The CAN text is returned with errorCode left
        // as the parse set it.
        if (check && check->beforeWrite && !check->beforeWrite()) return;

        WriteSVT();
        // WriteSVT clears errorCode before reading the reply, so the loop stops at the first write
        // the module answers positively.
        for (int attempt = 1; errorCode != 0 && attempt < kWriteAttempts; ++attempt) {
            CurrentClock().SleepMs(kWriteRetryWaitMs);
            WriteSVT();
        }
        if (errorCode != 0) return;
        // A write the module answered is not yet a write it kept: the
        // service hears of it only once the set reads back unchanged.
        if (VerifyWritesOn()) {
            uint8_t intended[kSvtSize];
            SvtGetImage(intended);
            std::string held;
            // On a failed read-back the set the module holds is handed to the caller and written
            // to the trace.
            if (!VerifyHeldSet(intended, check ? check->previous : nullptr, held)) {
                if (check) check->held = held;
                Dump(errorText + " - " + held);
                return;
            }
        }
        if (check) check->verified = true;
        // Tells the caller a report is about to go, or after a failure whether it may have reached
        // the service (answerLost).
        const auto going = [check](const char* action, bool mayHaveGone) {
            if (check && check->going) check->going(action, mayHaveGone);
        };
        going("accomplish", true);
        Accomplish();
        // When accomplish fails, done is never sent.
        if (errorCode != 0) {
            going("accomplish", answerLost);
            if (check) check->reports = SetCheck::Reports::AccomplishFailed;
            return;
        }
        if (check && check->delivered) check->delivered("accomplish");
        going("done", true);
        // Done is sent only after accomplish was delivered, so the service sees the two reports in
        // this order.
        Done(manufacturer, carName, modelText);
        if (errorCode != 0) going("done", answerLost);
        // The outcome of the reports is recorded only when the caller passed a check.
        if (check) check->reports = errorCode == 0 ? SetCheck::Reports::Sent : SetCheck::Reports::DoneFailed;
        if (check && check->delivered && errorCode == 0) check->delivered("done");
    });
    return canText;
}

// Uses the key from the latest getcan reply; before any getcan it is whatever accomplishKey holds.
void TVHApi::Accomplish() { SendAccomplish(accomplishKey); }

void TVHApi::SendAccomplish(const std::string& reportKey) {
    GuardWebAction(*this, [&] {
        WebExchange x(*this);
        const std::string element = " <action var='accomplish' succeed='true' key='" + AttributeValue(reportKey) +
                                    "' ip='" + AttributeValue(x.address()) + "' />";
        const std::string key = MakeSecurityKey("accomplish", x.host(), x.address(), x.stamp());
        if (!x.Send(RequestLayout::A, element, key)) return;
        // Either an accomplishid or an approved element counts as acceptance. Anything else
        // becomes 3021 with the service's message, or 3022 without one.
        if (x.Find("accomplishid") || x.Find("approved")) return;
        x.FailFromMessage(3021, "SendAccomplish ContentError: ", 3022, "SendAccomplish ContentError: no message");
    });
}

void TVHApi::Done(const std::string& manufacturer, const std::string& carName, const std::string& modelText) {
    std::string svtText;
    bool taken = false;
    GuardWebAction(*this, [&] {
        svtText = SvtToText();
        taken = true;
    });
    // If the parameter set text could not be taken inside the guard, no done report is sent.
    if (!taken) return;
    SendDone(moduleId, manufacturer, carName, modelText, svtText);
}

void TVHApi::SendDone(uint32_t module, const std::string& manufacturer, const std::string& carName,
                      const std::string& modelText, const std::string& svtText) {
    GuardWebAction(*this, [&] {
        WebExchange x(*this);
        // The report key has no action name and no identity text; the
        // service checks it against the report's own fields.
        const std::string key = EncryptText(x.host() + " " + x.address() + " " + x.stamp() + " " + manufacturer +
                                                " " + carName + " " + modelText,
                                            5, Deployment().doneKeyText, ivText);
        // Eight hex digits plus the terminator. For example, module 0x02000000 gives "02000000".
        char code[9];
        std::snprintf(code, sizeof code, "%08X", module);
        // The key attribute carries the written parameter set as text; the security key travels
        // separately in the envelope.
        const std::string element = " <action var='done' code ='" + std::string(code) + "' succeed='true'" +
                                    " dealername='" + AttributeValue(x.host()) + "' ip='" +
                                    AttributeValue(x.address()) + "' carmodel='" +
                                    AttributeValue(manufacturer + "_" + carName + "_" + modelText) + "' key='" +
                                    AttributeValue(svtText) + "'/>";
        if (!x.Send(RequestLayout::A, element, key, true, "Senddone RequestServerError:")) return;
        // Only a doneid element counts as acceptance; otherwise 4021 with the service's message,
        // or 4022 without one.
        if (x.Find("doneid")) return;
        x.FailFromMessage(4021, "Senddone ContentError: ", 4022, "Senddone ContentError: no message");
    });
}
