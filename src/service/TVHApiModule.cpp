// TVHApi: the module side. Finding and identifying the module, its parameter
// set and its memory, all over the frame protocol of ModuleFrame/ModuleLink.
#include "service/Ctl_harlin.h"

#include "module/ModuleFrame.h"
#include "module/ModuleLink.h"
#include "module/Udump.h"

#include <cstdio>
#include "module/Uxtea.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/Interrupt.h"
#include "platform/PortInfo.h"
#include "service/PseudoRandom.h"
#include "svt/Usvt.h"
#include "webprogram/SerialPort.h"

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr uint32_t kNoModule = 0xFFFFFFFFu;
constexpr uint32_t kSimulatedModule = 0x02000000u;
constexpr int kShortReplyFirmware = 0x0107;
constexpr int kDivideFormBelow = 0x0109;

// Codes and texts with which one service reports a failed exchange.
struct LinkErrors {
    int timeout;
    const char* timeoutText;
    int checksum;
    const char* checksumText;
    int negative;
    const char* negativeText; // the response code follows in hex
};

constexpr LinkErrors kReadSvtErrors{1045, "MR561Ci communication Error(SVT)- lose connection",
                                    1044, "MR561Ci communication Error(SVT)-Frame Check sum:",
                                    1043, "MR561Ci communication Error(Negative Resp):"};
constexpr LinkErrors kReadMemoryErrors{1045, "MR561Ci communication Error(Memory)- lose connection",
                                       1044, "MR561Ci communication Error(Memory)-Frame Check sum:",
                                       1043, "MR561Ci communication Error(Negative Resp):"};
constexpr LinkErrors kWriteSvtErrors{1012, "Write SVT Error:-Timeout:",
                                     1011, "Write SVT Error:-Frame Check sum:",
                                     1010, "Write SVT Error: Error Response:"};
constexpr LinkErrors kWriteMemoryErrors{1012, "Write memory Error:-Timeout:",
                                        1011, "Write memory Error:-Frame Check sum:",
                                        1010, "Write memory Error: Error Response:"};

constexpr int kRndError = 1042;
constexpr const char* kRndText = "MR561Ci communication Error(RND):";
constexpr int kCrcError = 1041;
constexpr const char* kCrcText = "MR561Ci communication Error(CRC):";


struct Identity {
    uint32_t moduleId = 0;
    int firmwareVersion = kShortReplyFirmware;
    int busType = 0;
};

// Why an identify reply was refused, for the user.
std::string RefusedReplyText(const uint8_t* p, int count) {
    ReplyFrame r = ParseReply(p, count, PositiveSid(kSidIdentify), false);
    if (r.start < 0) {
        ReplyFrame negative = ParseReply(p, count, PositiveSid(kSidIdentify), true);
        if (negative.status == ReplyStatus::Negative) return "negative answer " + HexByte(negative.responseCode);
        return "no frame in the answer";
    }
    if (count - r.start < r.len + 3) return "answer cut short";
    return "bad checksum";
}

// Receives the identify reply on the open port. Failures only go to the trace
// and to why (the cause shown when no port answers): the scan simply goes on
// with the next port.
bool ReceiveIdentity(const std::vector<uint8_t>& request, uint32_t challenge, Identity& id, std::string& why) {
    uint8_t buf[kIdentifyProfile.bufferSize];
    int count = ReceiveBytes(kIdentifyProfile, buf);
    if (count < 2) {
        why = "no answer";
        return false;
    }
    const uint8_t* p = buf;
    if (IsEchoOfRequest(buf, count, request)) {
        // A single-wire link: the request came back first. The last two of
        // its bytes are passed over by the resynchronisation.
        p += 8;
        count -= 8;
        SerialPort.SetEcho(1);
        Dump("Set LIN");
    }
    ReplyFrame r = ParseReply(p, count, PositiveSid(kSidIdentify), false);
    if (r.status != ReplyStatus::Positive) {
        Dump("Wrong CRC");
        why = RefusedReplyText(p, count);
        return false;
    }
    const uint8_t* f = p + r.start;
    if (r.len < 9) { // too short to carry the enciphered block
        why = "answer too short";
        return false;
    }
    uint8_t plain[8];
    DecodeBuffer(f + 3, 8, plain);
    if (GetU32BE(plain) != challenge) {
        why = "answer to another challenge";
        return false;
    }
    id.moduleId = GetU32BE(plain + 4);
    if (r.len >= 13) {
        id.firmwareVersion = GetU16BE(f + 11);
        id.busType = f[13] & 1;
    }
    return true;
}

// The generator is seeded anew for every connect. The seed mixes the time
// with a source that differs from call to call, so that two connects within
// one second never draw the same challenge.
unsigned ChallengeSeed() {
    static std::random_device device;
    static unsigned calls = 0;
    const auto wall = static_cast<unsigned>(CurrentClock().WallTime());
    return wall ^ device() ^ (++calls * 2654435761u);
}

// Sets errorCode and errorText for a reply that is not positive; true when it is.
bool ReplyIsPositive(TVHApi& api, const ModuleReply& r, const LinkErrors& e) {
    switch (r.frame.status) {
    case ReplyStatus::Positive:
        return true;
    case ReplyStatus::Timeout:
        api.errorCode = e.timeout;
        api.errorText = e.timeoutText;
        return false;
    case ReplyStatus::Checksum:
        api.errorCode = e.checksum;
        api.errorText = e.checksumText;
        return false;
    case ReplyStatus::Negative:
        api.errorCode = e.negative;
        api.errorText = std::string(e.negativeText) + HexByte(r.frame.responseCode);
        return false;
    }
    return false;
}

} // namespace

int TVHApi::Connect() {
    ++connectCount;
    errorCode = 0;
    errorText.clear();
    uint32_t count = 0;
    std::vector<std::string> ports = SerialPort.EnumPorts(count);
    if (count == 0) {
        connected = false;
        errorCode = 6;
        errorText = "Please install the device!";
        return 0;
    }
    moduleId = kNoModule;
    identifiedModuleId = 0;
    SeedPseudoRandom(ChallengeSeed());

    // What happened on each port tried, told to the user when none answers.
    std::string causes;
    auto note = [&](const std::string& port, const std::string& why) {
        Dump(port + ": " + why);
        causes += (causes.empty() ? "" : "; ") + port + ": " + why;
    };
    bool found = false;
    for (const std::string& port : ports) {
        if (!SerialPort.Open(port.c_str(), 19200, 8, NOPARITY, ONESTOPBIT, GENERIC_READ | GENERIC_WRITE)) {
            // A port another program holds names that program where the system can tell.
            const std::string why = SerialPort.LastOpenError();
            note(port, why == kPortBusy ? why + "; " + PortHolderAdvice(FindPortHolder(port)) : why);
            continue;
        }
        // Two draws of the 15-bit generator, as the module firmware expects them.
        uint32_t c = NextPseudoRandomPair();
        std::vector<uint8_t> request = BuildIdentifyRequest(c);
        if (SendRequest(request) < static_cast<int>(request.size())) {
            note(port, "the request could not be sent");
            continue;
        }
        Identity id;
        std::string why;
        if (!ReceiveIdentity(request, c, id, why)) {
            note(port, why);
            continue;
        }
        moduleId = id.moduleId;
        identifiedModuleId = id.moduleId;
        portName = port;
        challenge = c;
        startPage = homePageAddress + HexByte(static_cast<uint8_t>(moduleId >> 24)) + "/";
        firmwareVersion = id.firmwareVersion;
        moduleBusType = id.busType;
        found = true;
        break;
    }

    // The web texts are agreed with the service; they never go to the trace.
    keyText = Deployment().keyText;
    ivText = Deployment().ivText;

    if (found) {
        connected = true;
    } else if (simulate) {
        moduleId = kSimulatedModule;
        startPage = homePageAddress + "02/";
        connected = true;
        errorCode = 0;
    } else {
        // No module behind the last port tried: do not keep it (it may be
        // another program's device, and later polls would write to it).
        SerialPort.Close();
        connected = false;
        errorCode = 5;
        errorText = std::string(kModuleNotFoundText) + " (" + causes + ")";
    }
    return 0;
}

namespace {

// One ReadSVT exchange: the 88 plain bytes after the challenge into image.
// Sets errorCode for every failure but the image's own check.
bool ReadSvtExchange(TVHApi& api, uint8_t* image) {
    api.errorCode = 0;
    SendRequest(BuildReadSvtRequest(api.challenge));
    ModuleReply r = ReceiveReply(kReadSvtProfile, PositiveSid(kSidReadSvt), true);
    if (!ReplyIsPositive(api, r, kReadSvtErrors)) return false;

    int size = r.DataSize();
    if (size % 8 != 0) {
        api.errorCode = kRndError;
        api.errorText = kRndText;
        return false;
    }
    std::vector<uint8_t> plain(static_cast<size_t>(size));
    DecodeBuffer(r.Data(), static_cast<uint16_t>(size), plain.data());
    if (size >= 4 && GetU32BE(plain.data()) != api.challenge) {
        api.errorCode = kRndError;
        api.errorText = kRndText;
        return false;
    }
    if (size < kSvtPlainSize) {
        api.errorCode = kCrcError;
        api.errorText = kCrcText;
        return false;
    }
    std::memcpy(image, plain.data() + 4, kSvtSize);
    return true;
}

} // namespace

void TVHApi::ReadSVT() {
    uint8_t image[kSvtSize];
    if (!ReadSvtExchange(*this, image)) return;
    if (SvtSetImage(image) != 0) {
        errorCode = kCrcError;
        errorText = kCrcText;
        return;
    }
    char id[16];
    std::snprintf(id, sizeof id, "%08X", moduleId);
    svtSource = {SvtSourceKind::Module, id};
}

bool TVHApi::ReadModuleImage(uint8_t* image) { return ReadSvtExchange(*this, image); }

void TVHApi::PrepareSvtForWrite() {
    // Older firmware reads the RES fields in divide form only.
    if (firmwareVersion < kDivideFormBelow) SvtToDivideForm();
}

void TVHApi::WriteSVT() {
    PrepareSvtForWrite();
    uint8_t plain[kSvtPlainSize];
    PutU32BE(plain, challenge);
    PutU32BE(plain + 4, moduleId);
    SvtGetImage(plain + 8);
    EncodeBuffer(plain, kSvtPlainSize, plain);
    // From here an interrupt waits until the caller has checked the write.
    NoteModuleWriteSent();
    {
        char id[9];
        std::snprintf(id, sizeof id, "%08X", moduleId);
        Dump(std::string("module write: parameter set sent to module ") + id);
    }
    if (SendRequest(BuildWriteSvtRequest(plain)) > 0) ++svtWritesSent;
    errorCode = 0;
    ModuleReply r = ReceiveReply(kWriteSvtProfile, PositiveSid(kSidWriteSvt), true);
    ReplyIsPositive(*this, r, kWriteSvtErrors);
}

int TVHApi::ReadMemory(uint8_t* dest, uint16_t address, uint8_t count) {
    errorCode = 0;
    SendRequest(BuildReadMemoryRequest(address, count));
    ModuleReply r = ReceiveReply(ReadMemoryProfile(count), PositiveSid(kSidReadMemory), true);
    if (!ReplyIsPositive(*this, r, kReadMemoryErrors)) {
        if (r.frame.status == ReplyStatus::Timeout) return -1;
        if (r.frame.status == ReplyStatus::Checksum) return -3;
        return -2;
    }
    if (r.DataSize() != count) {
        // Shown with frame byte 4 like a negative reply's code; the byte may
        // lie past a very short frame but always inside the buffer.
        size_t at = static_cast<size_t>(r.frame.start) + 4;
        errorCode = kReadMemoryErrors.negative;
        errorText = std::string(kReadMemoryErrors.negativeText) + HexByte(at < r.buf.size() ? r.buf[at] : 0);
        return -2;
    }
    for (int i = 0; i < count; ++i) dest[i] = r.Data()[i];
    return 0;
}

int TVHApi::WriteMemory(const uint8_t* src, uint16_t address, int count) {
    std::vector<uint8_t> request = BuildWriteMemoryRequest(address, src, count);
    // A count the frame cannot carry is never sent; the module's silence is
    // then reported as for any request that went unanswered.
    if (!request.empty()) SendRequest(request);
    errorCode = 0;
    if (request.empty()) {
        errorCode = kWriteMemoryErrors.timeout;
        errorText = kWriteMemoryErrors.timeoutText;
        return 0;
    }
    ModuleReply r = ReceiveReply(kWriteMemoryProfile, PositiveSid(kSidWriteMemory), true);
    ReplyIsPositive(*this, r, kWriteMemoryErrors);
    return 0;
}
