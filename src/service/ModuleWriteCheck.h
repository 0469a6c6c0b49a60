#pragma once
// After a parameter-set write that failed, or a later step that failed after
// it, the user must learn what the module now holds: the new set, its
// previous one, something else, or nothing can be said because the module no
// longer answers. Nothing here shows a message; callers add the text to their
// own failure text.
#include "svt/Usvt.h"

#include <cstdint>
#include <string>

enum class HeldSet { Untouched, New, Previous, Other, Unknown };

struct HeldSetReport {
    HeldSet held = HeldSet::Unknown;
    std::string text;
};

// The module's set as its 88 bytes stand, in up to attempts reads 300 ms
// apart; svtRecord and errorCode/errorText are left as they were; why
// (optional) takes the read's failure text.
bool ReadModuleSetQuietly(uint8_t* image, std::string* why = nullptr, int attempts = 3);

// writeSent: a WriteSVT request went out since the caller's operation began
// (VHApi.svtWritesSent moved). intended: the image that was sent. previous:
// the module's image before the write, or nullptr when it is not known.
// Reads the module's set back when a write went out; errorCode and
// errorText keep the caller's failure.
HeldSetReport CheckHeldSet(bool writeSent, const uint8_t* intended, const uint8_t* previous);

// WriteSVT with the caller's retries, after reading the module's present set.
// True on success; otherwise held tells what the module holds now (read back
// when a write went out).
bool WriteSvtAndTell(int attempts, int waitMs, std::string& held);
