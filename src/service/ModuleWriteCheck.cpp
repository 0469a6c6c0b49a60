/*
 * Wraps the module's parameter-set write in a checked sequence. VerifiedWriteSvt reads the present
 * set and, with BACKUP on, keeps it through KeepBackup before committing a journal row. It then
 * writes with the caller's retries and, with VERIFYWRITE on, reads the set back through
 * VerifyHeldSet. After a failure, CheckHeldSet reads the module once more and compares what it
 * holds with the sent and the earlier image. Every read goes through ReadModuleSetQuietly, whose
 * KeepError guard puts VHApi's error code and text back, so the caller's failure survives the
 * query.
 */
#include "service/ModuleWriteCheck.h"

#include "platform/UiText.h"
#include "service/Ctl_harlin.h"
#include "service/ModuleBackup.h"
#include "service/ModuleRetry.h"
#include "service/WriteJournal.h"

#include <cstring>

namespace {

// Pause between read attempts only; the first attempt does not wait, so the default three attempts
// wait at most about 600 ms in all.
constexpr int kReadWaitMs = 300;

// Keeps the caller's failure code and text across a query of the module.
class KeepError {
public:
    // Copied on construction and written back on destruction, so every return path of the reading
    // function restores both fields.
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
    // why is filled here, while errorText still holds the read's failure and before KeepError's
    // destructor puts the caller's text back.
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
        // Without a previous image a mismatch cannot be told apart from the earlier set, hence the
        // shorter text.
        r.text = previous ? "the module holds neither the new nor its previous parameter set"
                          : "the module does not hold the new parameter set";
    }
    return r;
}

std::string WriteReport::Note() const {
    std::string n;
    if (!held.empty()) n += " - " + held;
    if (!backup.empty()) n += " (backup of its earlier set: " + backup + ")";
    return n;
}

std::string WriteDoneText(const WriteReport& report) {
    // The wording follows the VERIFYWRITE setting as it reads now, not as it read during the
    // write.
    const std::string done = VerifyWritesOn() ? QT_TRANSLATE_NOOP("Messages", "Parameter set written and read back")
                                              : QT_TRANSLATE_NOOP("Messages", "Parameter set written");
    if (report.backup.empty()) return done;
    return done + "; backup: " + report.backup;
}

bool VerifyHeldSet(const uint8_t* intended, const uint8_t* previous, std::string& held) {
    const HeldSetReport r = CheckHeldSet(true, intended, previous);
    if (r.held == HeldSet::New) return true;
    held = r.text;
    const bool unknown = r.held == HeldSet::Unknown;
    // Unknown maps to kWriteUnverified; Previous and Other both map to kWriteNotKept.
    VHApi.errorCode = unknown ? kWriteUnverified : kWriteNotKept;
    VHApi.errorText = unknown ? kWriteUnverifiedText : kWriteNotKeptText;
    return false;
}

bool VerifiedWriteSvt(int attempts, int waitMs, WriteReport& report, const WriteIntent& journal) {
    report = WriteReport{};
    const bool backups = BackupsOn();
    uint8_t previous[kSvtSize];
    std::string readError;
    // With BACKUP on, the read gets three attempts, since a failed read refuses the write. Without
    // BACKUP it gets one, as the image then only feeds the journal and the later comparison.
    const bool havePrevious = ReadModuleSetQuietly(previous, &readError, backups ? 3 : 1);
    if (havePrevious) report.before.assign(previous, previous + kSvtSize);
    if (backups) {
        std::string why = readError;
        // A module without a type, programmed under the customer's, keeps
        // its backups under its own ID, where the programming filed them.
        const uint32_t own = VHApi.identifiedModuleId;
        // Example: answered as 02123456 and identified as 00123456, the backup goes under
        // 00123456. An identified ID with a type byte, or none at all, leaves moduleId.
        const uint32_t owner = own != 0 && (own >> 24) == 0 ? own : VHApi.moduleId;
        if (havePrevious) report.backup = KeepBackup(owner, previous, why);
        // Also reached when the read failed: no backup was tried, and why still holds the read's
        // failure text.
        if (report.backup.empty()) {
            VHApi.errorCode = kNoBackup;
            VHApi.errorText = NoBackupText(why);
            report.held = "nothing was written to the module: it keeps its parameter set";
            WriteIntent refused = journal;
            refused.moduleId = own != 0 ? own : VHApi.moduleId;
            refused.writtenAs = VHApi.moduleId;
            refused.before = havePrevious ? previous : nullptr;
            RecordRefusedWrite(refused, VHApi.errorText + report.Note());
            return false;
        }
    }
    VHApi.PrepareSvtForWrite();
    uint8_t intended[kSvtSize];
    // Taken after PrepareSvtForWrite, so every comparison below uses the image as prepared for
    // sending.
    SvtGetImage(intended);
    // Recorded before anything goes out; no record, no write.
    WriteIntent intent = journal;
    const uint32_t own = VHApi.identifiedModuleId != 0 ? VHApi.identifiedModuleId : VHApi.moduleId;
    intent.moduleId = own;
    intent.writtenAs = VHApi.moduleId;
    intent.backup = report.backup;
    intent.before = havePrevious ? previous : nullptr;
    intent.after = intended;
    JournalledWrite row;
    if (!row.Begin(intent)) {
        report.held = "nothing was written to the module: it keeps its parameter set";
        return false;
    }
    report.row = row.row();
    // The counter tells CheckHeldSet whether any attempt got the request out; unchanged means
    // Untouched, and no read-back is made.
    const uint32_t writesBefore = VHApi.svtWritesSent;
    const bool written = RepeatModuleOperation(attempts, waitMs, [] { VHApi.WriteSVT(); });
    if (!written) {
        const HeldSetReport held =
            CheckHeldSet(VHApi.svtWritesSent != writesBefore, intended, havePrevious ? previous : nullptr);
        report.held = held.text;
        report.result = ResultOfHeldSet(held.held);
        if (held.held == HeldSet::Unknown) {
            // The set went out and nothing answered since: it may hold either.
            VHApi.errorCode = kWriteUnverified;
            VHApi.errorText = kWriteLostText;
        }
        // The row is finished with ResultOfHeldSet's value whatever the module holds; only New
        // then turns the failed write into a success.
        row.Finish(report.result, VHApi.errorText + report.Note());
        if (held.held != HeldSet::New) return false;
        // The answer was lost, the set was not: the module holds it.
        VHApi.errorCode = 0;
        VHApi.errorText.clear();
        report.held.clear();
        return true;
    }
    const bool ok = !VerifyWritesOn() || VerifyHeldSet(intended, havePrevious ? previous : nullptr, report.held);
    // Without VERIFYWRITE a written set counts as OK unchecked. A failed check is "unverified"
    // only for kWriteUnverified, which VerifyHeldSet sets when the read-back got no answer.
    report.result = ok ? "OK" : VHApi.errorCode == kWriteUnverified ? "unverified" : "FAILED";
    row.Finish(report.result, ok ? "" : VHApi.errorText + report.Note());
    return ok;
}
