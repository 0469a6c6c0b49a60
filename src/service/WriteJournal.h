#pragma once
// The journal of module writes. A write is recorded before it happens: its
// history row (state "unfinished": the module, the action, the car or file,
// the backup, the set to be written and, for a programming, what its two
// completion reports need) is on the disk before the first byte goes to the
// module, and completed afterwards ("OK", "FAILED" or "unverified"). A row
// that cannot be committed stops the write. Whatever a crash, a power cut or
// a lost answer left open is settled at the next connect to that module, by
// reading what it holds.
#include "platform/UiText.h"
#include "service/History.h"
#include "service/ModuleWriteCheck.h"

#include <cstdint>
#include <string>
#include <vector>

struct KeptProgramming;

// What a write is about to do.
struct WriteIntent {
    std::string action;          // "programming", "write", "restore", "module write", "tuning"
    uint32_t moduleId = 0;       // the ID the module answered
    uint32_t writtenAs = 0;      // the ID it is written under, when not its own (a module without a type)
    std::string manufacturer, carName, modelText, modelCode;
    std::string source;          // the file written, for a write of a file
    std::string backup;          // the backup of its set before the write; empty when none
    const uint8_t* before = nullptr; // its set before the write, when read
    const uint8_t* after = nullptr;  // the set to be written (88 bytes)
    const KeptProgramming* reports = nullptr; // a programming's reports, held until the outcome is known
};

// A write refused because its journal row could not be committed.
inline constexpr int kJournalNotWritten = 1016;

class JournalledWrite {
public:
    // Commits the row. False: nothing may be written; VHApi's errorCode is
    // kJournalNotWritten and errorText says why in words ("The history
    // cannot be written (disk full): nothing was written to the module. Free
    // space in <folder>, then try again.") with the cause.
    bool Begin(const WriteIntent& intent);
    bool begun() const { return row_ != 0; }
    int64_t row() const { return row_; }

    // A report that went at the programming itself ("accomplish", "done").
    void Delivered(const char* action);
    // A report about to go, or one that failed (SetCheck::going).
    void Going(const char* action, bool mayHaveGone);
    // Completes the row. result: "OK", "FAILED" or "unverified"; note: the
    // row's error field. Held reports are settled with it: an OK row's go
    // "waiting" (reportsCause: why they could not go yet) unless
    // reportsStatus says otherwise ("refused" with the service's words); a
    // FAILED row's are void; an unverified row's stay held for the check at
    // the next connect. A failure to complete is told once
    // (HistoryProblemToTell); the next connect settles the row then.
    void Finish(const std::string& result, const std::string& note, const std::string& reportsStatus = "waiting",
                const std::string& reportsCause = "");

private:
    int64_t ReportId(const char* action) const; // 0 when the write holds no reports
    int64_t row_ = 0;
    std::vector<int64_t> reports_;
    bool finished_ = false;
};

// Records a write that was refused before anything went to the module (its
// set could not be read or kept): a FAILED row with why, so that the
// attempt is seen. A history that cannot take it is told once.
void RecordRefusedWrite(const WriteIntent& intent, const std::string& note);

// The history's result for a write that failed, from what the module holds:
// the new set "OK", its earlier set or another "FAILED", no answer "unverified".
const char* ResultOfHeldSet(HeldSet held);

// At a connect: settles the rows of the connected module (under any of its
// IDs) that a crash, a power cut or a lost answer left open, by reading the
// set it holds now. Each settled row says what was found ("checked at <time>:
// holds the new set"); for a programming whose module holds the new set its
// reports are queued and its programming record is written when missing.
// Answers what was found, one finding per settled row; FindingText makes
// the dealer's sentence of it.
struct JournalFinding {
    int64_t row = 0;
    std::string action, what, time; // what: the car or the file
    uint32_t moduleId = 0;
    HeldSet held = HeldSet::Unknown;
    std::string recordNote;           // the programming record could not be written: why
};
std::vector<JournalFinding> ResolveOpenWrites();
// "Checked after an unconfirmed write (programming: Audi A4 2.0 TFSI,
// 02859011, 2026-12-17 20:01:02 UTC): the module holds the new parameter
// set." The window translates it by its pattern, the action with it.
std::string FindingText(const JournalFinding& f);

// The sentences of a failed write's outcome (patterns the window translates).
inline constexpr const char* kNotWrittenFull = QT_TRANSLATE_NOOP(
    "Messages", "%1 cannot be written (disk full): nothing was written to the module. Free space in %2, then try again.");
inline constexpr const char* kNotWrittenReadOnly = QT_TRANSLATE_NOOP(
    "Messages", "%1 cannot be written (read-only): nothing was written to the module. Make %2 writable, then try again.");
inline constexpr const char* kNotWrittenBusy = QT_TRANSLATE_NOOP(
    "Messages",
    "%1 cannot be written (held by another program): nothing was written to the module. Close the program that "
    "holds %2, then try again.");
inline constexpr const char* kNotWrittenOther = QT_TRANSLATE_NOOP(
    "Messages", "%1 cannot be written: nothing was written to the module. Check %2, then try again.");
// The actions of the history as the finding names them.
inline constexpr const char* kWriteActions[] = {
    QT_TRANSLATE_NOOP("Messages", "programming"), QT_TRANSLATE_NOOP("Messages", "write"),
    QT_TRANSLATE_NOOP("Messages", "restore"),     QT_TRANSLATE_NOOP("Messages", "module write"),
    QT_TRANSLATE_NOOP("Messages", "tuning")};
inline constexpr const char* kTheHistory = QT_TRANSLATE_NOOP("Messages", "The history");
inline constexpr const char* kTheBackup = QT_TRANSLATE_NOOP("Messages", "The backup of the module's set");
inline constexpr const char* kFoundNew = QT_TRANSLATE_NOOP(
    "Messages", "Checked after an unconfirmed write (%1: %2): the module holds the new parameter set.");
inline constexpr const char* kFoundEarlier = QT_TRANSLATE_NOOP(
    "Messages",
    "Checked after an unconfirmed write (%1: %2): the module still holds its earlier parameter set; the write did not "
    "take, do it again.");
inline constexpr const char* kFoundNeither = QT_TRANSLATE_NOOP(
    "Messages",
    "Checked after an unconfirmed write (%1: %2): the module holds neither the new nor its earlier parameter set; read "
    "it (Edit, Read) before the car is driven.");

// The sentence for a write refused because its backup or its row could not be
// kept: which of the two, why (disk full, read-only, held) and where. cause:
// the system's words, which name the file.
std::string NotWrittenText(const char* what, const std::string& cause, const std::string& folder);
// A write refused because the module's set could not be kept first: the
// cause and, when it is the disk's (not the module's), the sentence that
// says which, why and where.
std::string NoBackupText(const std::string& why);
// The same sentence without the cause, as the outcome line shows it.
std::string NotWrittenSentence(const char* what, const std::string& cause, const std::string& folder);
