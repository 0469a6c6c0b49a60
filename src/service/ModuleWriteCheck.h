#pragma once
// After a parameter-set write that failed, or a later step that failed after
// it, the user must learn what the module now holds: the new set, its
// previous one, something else, or nothing can be said because the module no
// longer answers. Nothing here shows a message; callers add the text to their
// own failure text.
#include "svt/Usvt.h"

#include <cstdint>
#include <string>
#include <vector>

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

// Codes of a write that the link took but that did not hold, and of a write
// refused because the module's set could not be kept first.
inline constexpr int kWriteNotKept = 1013;
inline constexpr const char* kWriteNotKeptText = "Write SVT Error: the module did not keep the parameter set";
inline constexpr int kNoBackup = 1014;
// A write the module acknowledged but whose read-back got no answer (the
// cable pulled, the module fallen silent): it may or may not hold the set.
inline constexpr int kWriteUnverified = 1015;
inline constexpr const char* kWriteUnverifiedText =
    "Write SVT Error: the write was acknowledged but not verified: the module did not answer the read-back";
// The write went out and the module fell silent before its answer.
inline constexpr const char* kWriteLostText =
    "Write SVT Error: the write is not confirmed: the module did not answer after the parameter set was sent";
inline constexpr const char* kNoBackupText = "Write SVT Error: the module's parameter set could not be kept first: ";

struct WriteReport {
    std::string held;   // after a failure: what the module holds now
    std::string result; // the history's: "OK", "FAILED", "unverified"; empty when nothing was recorded
    int64_t row = 0;    // the write's history row; 0 when none was committed
    std::string backup; // the backup of the module's set before the write, if any
    std::vector<uint8_t> before; // the module's set read before the write (empty when unread)
    const uint8_t* Before() const { return before.empty() ? nullptr : before.data(); }
    // " - <held>" and the backup's name, for the caller's failure message.
    std::string Note() const;
};

// What a window says after a parameter set went into the module: written,
// read back when the read-back is on, and where the earlier set was kept.
std::string WriteDoneText(const WriteReport& report);

// Writes svtRecord into the module the safe way: its present set is read
// first and, with BACKUP on, kept as a backup (no write without one); the
// write's history row is committed (no write without one: see
// WriteJournal.h); the write runs with the caller's retries; with
// VERIFYWRITE on the set is read back and must equal what was sent. True
// only then; otherwise errorCode and errorText say why and report tells what
// the module holds. The row is completed with the outcome: "OK", "FAILED"
// (it holds its earlier set) or "unverified" (no answer: checked at the next
// connect). journal: the action and the car or file of the row.
struct WriteIntent;
bool VerifiedWriteSvt(int attempts, int waitMs, WriteReport& report, const WriteIntent& journal);

// Reads the module's set back after a write the link took: true when it holds
// intended; otherwise errorCode kWriteNotKept and held says what it holds, or
// kWriteUnverified when the read-back got no answer.
bool VerifyHeldSet(const uint8_t* intended, const uint8_t* previous, std::string& held);
