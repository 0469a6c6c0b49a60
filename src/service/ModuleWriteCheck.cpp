#include "service/ModuleWriteCheck.h"

#include "service/Ctl_harlin.h"
#include "service/ModuleRetry.h"

#include <cstring>

namespace {

constexpr int kReadWaitMs = 300;

// Keeps the caller's failure code and text across a query of the module.
class KeepError {
public:
    KeepError() : code_(VHApi.errorCode), text_(VHApi.errorText) {}
    ~KeepError() {
        VHApi.errorCode = code_;
        VHApi.errorText = text_;
    }
    KeepError(const KeepError&) = delete;
    KeepError& operator=(const KeepError&) = delete;

private:
    int32_t code_;
    std::string text_;
};

} // namespace

bool ReadModuleSetQuietly(uint8_t* image, std::string* why, int attempts) {
    KeepError keep;
    const bool read = RepeatModuleOperation(attempts, kReadWaitMs, [&] { VHApi.ReadModuleImage(image); });
    if (why) *why = read ? std::string() : VHApi.errorText;
    return read;
}

HeldSetReport CheckHeldSet(bool writeSent, const uint8_t* intended, const uint8_t* previous) {
    HeldSetReport r;
    if (!writeSent) {
        r.held = HeldSet::Untouched;
        r.text = "nothing was written to the module: it keeps its parameter set";
        return r;
    }
    uint8_t now[kSvtSize];
    std::string readError;
    if (!ReadModuleSetQuietly(now, &readError)) {
        r.held = HeldSet::Unknown;
        r.text = "the module cannot be asked which parameter set it holds (" + readError + ")";
    } else if (std::memcmp(now, intended, kSvtSize) == 0) {
        r.held = HeldSet::New;
        r.text = "the module holds the new parameter set";
    } else if (previous && std::memcmp(now, previous, kSvtSize) == 0) {
        r.held = HeldSet::Previous;
        r.text = "the module still holds its previous parameter set";
    } else {
        r.held = HeldSet::Other;
        r.text = previous ? "the module holds neither the new nor its previous parameter set"
                          : "the module does not hold the new parameter set";
    }
    return r;
}

bool WriteSvtAndTell(int attempts, int waitMs, std::string& held) {
    // The module's present set first, so that a failure can name it.
    uint8_t previous[kSvtSize];
    const bool havePrevious = ReadModuleSetQuietly(previous, nullptr, 1);
    const uint32_t writesBefore = VHApi.svtWritesSent;
    if (RepeatModuleOperation(attempts, waitMs, [] { VHApi.WriteSVT(); })) return true;
    uint8_t intended[kSvtSize];
    SvtGetImage(intended);
    held = CheckHeldSet(VHApi.svtWritesSent != writesBefore, intended, havePrevious ? previous : nullptr).text;
    return false;
}
