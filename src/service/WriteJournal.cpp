/*
 * Keeps a history row for each module write so that an interrupted write can be found and settled
 * later. Begin turns a WriteIntent into a HistoryEntry and commits it as unfinished before
 * anything goes to the module. Delivered, Going and Finish then update that row and its held
 * reports, and Finish acts only once. At a connect, ResolveOpenWrites reads the set the module now
 * holds, compares it with each open row's before and after images, and completes those rows. The
 * text helpers sort the system's cause words into one of four sentence patterns.
 */
#include "service/WriteJournal.h"

#include "module/Udump.h"
#include "platform/Calendar.h"
#include "platform/FolderTrust.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFold.h"
#include "platform/UiText.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleBackup.h"
#include "service/PendingReports.h"
#include "svt/Usvt.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// The system's words, whichever case they come in (words given in lower case).
bool Says(const std::string& cause, std::initializer_list<const char*> words) {
    // Folding the cause lets the lower-case words match any casing, so "Disk Is Full" matches
    // "disk is full".
    const std::string folded = FoldCase(cause);
    for (const char* w : words)
        if (folded.find(w) != std::string::npos) return true;
    return false;
}

std::string NowUtc() { return HistoryTimeNow(); }

// Gives eight upper-case hex digits padded with zeros, so 0x2859011 becomes "02859011". The buffer
// holds those eight digits and the terminator.
std::string Hex8(uint32_t id) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", id);
    return text;
}

// What the dealer calls the set written: the car, or the file.
std::string WhatWasWritten(const HistoryEntry& e) {
    // Joins the non-empty parts with single blanks: manufacturer "Audi", an empty car name and
    // model "A4" give "Audi A4". Without any part it falls back to the file, then to generic
    // words.
    std::string car = e.manufacturer;
    for (const std::string* part : {&e.carName, &e.modelText})
        if (!part->empty()) car += (car.empty() ? "" : " ") + *part;
    if (!car.empty()) return car;
    if (!e.source.empty()) return e.source;
    return "a parameter set";
}

// The history row of a write.
HistoryEntry EntryOf(const WriteIntent& intent) {
    HistoryEntry e;
    e.action = intent.action;
    e.customerId = VHApi.customerId;
    e.moduleId = intent.moduleId;
    // The row keeps writtenAs only when it differs from the answered ID, otherwise 0.
    // ResolveOpenWrites reads a non-zero value back as the ID to show.
    e.writtenAs = intent.writtenAs != intent.moduleId ? intent.writtenAs : 0;
    e.firmware = VHApi.firmwareVersion;
    e.manufacturer = intent.manufacturer;
    e.carName = intent.carName;
    e.modelText = intent.modelText;
    e.modelCode = intent.modelCode;
    e.source = intent.source;
    e.backup = intent.backup;
    // An image is stored only when its pointer is set. An empty before later means there is no
    // earlier set to compare.
    if (intent.before) e.before = HistoryImage(intent.before);
    if (intent.after) e.after = HistoryImage(intent.after);
    return e;
}

} // namespace

std::string NotWrittenText(const char* what, const std::string& cause, const std::string& folder) {
    return NotWrittenSentence(what, cause, folder) + " (" + cause + ")";
}

std::string NotWrittenSentence(const char* what, const std::string& cause, const std::string& folder) {
    std::string sentence;
    // The order of the checks decides: a cause that holds both disk-full and permission words gets
    // the disk-full sentence.
    if (Says(cause, {"disk is full", "no space left", "not enough space", "quota"}))
        sentence = WithParts(kNotWrittenFull, what, folder);
    else if (Says(cause, {"readonly", "read-only", "permission denied", "operation not permitted",
                          "access is denied", "write-protected", "write protected"}))
        sentence = WithParts(kNotWrittenReadOnly, what, folder);
    else if (Says(cause, {"database is locked", "used by another process", "another program holds"}))
        sentence = WithParts(kNotWrittenBusy, what, folder);
    else
        sentence = WithParts(kNotWrittenOther, what, folder);
    return sentence;
}

std::string NoBackupText(const std::string& why) {
    std::string text = kNoBackupText + why;
    // A cause containing this text gets no disk sentence, only the cause itself.
    if (why.find("MR561Ci") == std::string::npos)
        text += " - " + NotWrittenSentence(kTheBackup, why, ProgramFolder() + "backups");
    return text;
}

const char* ResultOfHeldSet(HeldSet held) {
    // Previous and Other both fall to the default and give "FAILED".
    switch (held) {
    case HeldSet::New: return "OK";
    case HeldSet::Unknown: return "unverified";
    default: return "FAILED";
    }
}

bool JournalledWrite::Begin(const WriteIntent& intent) {
    // The files read for this write (the car's file, the settings) must come
    // from the folder checked at the start.
    if (const std::string moved = HeldProgramFolderProblem(); !moved.empty()) {
        VHApi.errorCode = kJournalNotWritten;
        VHApi.errorText = "Nothing was written to the module: " + moved + ". Start the program again, then try again.";
        Dump("history: no journal row, nothing written to the module: " + moved);
        return false;
    }
    const HistoryEntry e = EntryOf(intent);
    std::string why;
    int rc = SQLITE_OK;
    if (!BeginHistoryRow(HistoryPath(), e, intent.reports, row_, reports_, why, rc)) {
        // Resetting row_ keeps begun() false and makes a later Finish return at once.
        row_ = 0;
        VHApi.errorCode = kJournalNotWritten;
        VHApi.errorText = NotWrittenText(kTheHistory, why, ProgramFolder());
        Dump("history: no journal row, nothing written to the module: " + why);
        return false;
    }
    Dump("history: journal row " + std::to_string(row_) + " committed (unfinished " + intent.action + ")");
    return true;
}

void RecordRefusedWrite(const WriteIntent& intent, const std::string& note) {
    HistoryEntry e = EntryOf(intent);
    e.result = "FAILED";
    e.errorText = note;
    std::string why;
    if (!AddHistory(HistoryPath(), e, why)) NoteHistoryProblem("Could not save " + why);
}

int64_t JournalledWrite::ReportId(const char* action) const {
    // With exactly two report IDs, the first belongs to "accomplish" and the second to any other
    // action. Any other count means no reports, so Delivered and Going do nothing.
    if (reports_.size() != 2) return 0;
    return std::string(action) == "accomplish" ? reports_[0] : reports_[1];
}

void JournalledWrite::Delivered(const char* action) {
    std::string why;
    if (const int64_t id = ReportId(action); id != 0 && !MarkReportDelivered(HistoryPath(), id, why))
        Dump("history: " + why);
}

void JournalledWrite::Going(const char* action, bool mayHaveGone) {
    std::string why;
    if (const int64_t id = ReportId(action); id != 0 && !MarkReportGoing(HistoryPath(), id, mayHaveGone, why))
        Dump("history: " + why);
}

void JournalledWrite::Finish(const std::string& result, const std::string& note, const std::string& reportsStatus,
                             const std::string& reportsCause) {
    // finished_ is set before the row is completed, so a second call is ignored even when the
    // first could not complete the row. That row is then left for the next connect.
    if (row_ == 0 || finished_) return;
    finished_ = true;
    std::string why;
    if (!CompleteHistoryRow(HistoryPath(), row_, result, note, "", why)) {
        // The row stays "unfinished": the next connect settles it.
        NoteHistoryProblem("Could not save " + why + " (the write's row stays open and is checked at the next connect)");
        return;
    }
    Dump("history: journal row " + std::to_string(row_) + " completed: " + result);
    // An unverified result leaves the reports held. A FAILED row voids them whatever reportsStatus
    // says.
    if (!reports_.empty() && result != "unverified") {
        const std::string status = result == "OK" ? reportsStatus : "void";
        if (!SettleHeldReports(HistoryPath(), row_, status, reportsCause, why))
            NoteHistoryProblem("Could not save " + why);
    }
}

std::string FindingText(const JournalFinding& f) {
    // The action is one of the history's words (the window translates it);
    // the car or file, the module and the time stay as they are.
    std::string when = f.time;
    // A 20-character stamp with 'T' at index 10, such as "2026-12-17T20:01:02Z", becomes
    // "2026-12-17 20:01:02 UTC". Any other shape is shown as it is.
    if (when.size() == 20 && when[10] == 'T') when = when.substr(0, 10) + " " + when.substr(11, 8) + " UTC";
    const std::string part = f.what + ", " + Hex8(f.moduleId) + ", " + when;
    // Unknown and Other both take the "neither" sentence.
    const char* sentence = f.held == HeldSet::New        ? kFoundNew
                           : f.held == HeldSet::Previous ? kFoundEarlier
                                                         : kFoundNeither;
    std::string text = WithParts(sentence, f.action, part);
    if (!f.recordNote.empty()) text += " " + f.recordNote;
    return text;
}

std::vector<JournalFinding> ResolveOpenWrites() {
    std::vector<JournalFinding> found;
    // Without a connection and without a module ID, there is nothing to look up.
    if (!VHApi.connected && VHApi.moduleId == 0) return found;
    // Gathers the IDs for both the answered and the identified module, so rows recorded under
    // either one are found.
    std::vector<uint32_t> ids = SameModuleIds(VHApi.moduleId);
    if (VHApi.identifiedModuleId != 0)
        for (uint32_t id : SameModuleIds(VHApi.identifiedModuleId)) ids.push_back(id);
    std::vector<HistoryEntry> open;
    std::string why;
    if (!OpenHistoryRows(HistoryPath(), ids, open, why) || open.empty()) {
        if (!why.empty()) Dump("history: open writes not read: " + why);
        return found;
    }
    uint8_t now[kSvtSize];
    std::string readError;
    // When the module cannot be read, the rows stay open and the next connect tries again.
    if (!ReadModuleSetQuietly(now, &readError)) {
        // Left open: the next connect asks again.
        Dump("history: open writes not checked: " + readError);
        return found;
    }
    const std::string held = HistoryImage(now);
    const std::string time = NowUtc();
    for (size_t i = 0; i < open.size(); ++i) {
        const HistoryEntry& e = open[i];
        JournalFinding f;
        f.row = e.id;
        f.action = e.action;
        f.what = WhatWasWritten(e);
        f.time = e.time;
        f.moduleId = e.writtenAs != 0 ? e.writtenAs : e.moduleId;
        // An older open row of the same module was followed by a later write;
        // only what it wrote can still be compared.
        f.held = held == e.after ? HeldSet::New : (!e.before.empty() && held == e.before) ? HeldSet::Previous
                                                                                            : HeldSet::Other;
        // Previous and Other are both stored as FAILED; only the finding keeps them apart.
        const char* result = f.held == HeldSet::New ? "OK" : "FAILED";
        const std::string checked = "checked at " + time + ": " +
                                    (f.held == HeldSet::New        ? "holds the new set"
                                     : f.held == HeldSet::Previous ? "holds its earlier set"
                                                                   : "holds neither the new set nor its earlier one");
        if (f.held == HeldSet::New && e.action == "programming") {
            // The programming stands: its record goes in where it is missing.
            std::string text;
            const std::string wanted = ProgramTextCut(e.manufacturer + "_" + e.carName + e.modelText);
            // The record is written only on firmware at or above kServiceFirmware, and only when
            // the stored program text cannot be read or differs from the cut text.
            if (VHApi.firmwareVersion >= kServiceFirmware && (ReadProgramInfo(text) != 1 || text != wanted)) {
                const RecordWrite record = WriteProgramRecord(e.manufacturer + "_" + e.carName + e.modelText);
                f.recordNote = RecordNotUpdatedText(record);
            }
        }
        // A row that cannot be completed gives no finding and keeps its reports held. It stays
        // open for the next connect.
        if (!CompleteHistoryRow(HistoryPath(), e.id, result, e.errorText, checked, why)) {
            Dump("history: open write not settled: " + why);
            continue;
        }
        // A settled programming's reports go "waiting" when the module holds the new set,
        // otherwise "void".
        if (e.action == "programming") {
            SettleHeldReports(HistoryPath(), e.id, f.held == HeldSet::New ? "waiting" : "void",
                              f.held == HeldSet::New ? "the program ended before they went" : "", why);
        }
        Dump("history: " + FindingText(f));
        found.push_back(f);
    }
    return found;
}
