// The programming workflow, the instruction button, the car's parameter set
// and the module information. Every wait on the module or the web service
// goes through view.RunBlocking; message boxes and panels stay in order.
#include "app/Programming.h"

#include "service/History.h"
#include "service/PendingReports.h"

#include "app/CarLists.h"
#include "platform/UiText.h"
#include "module/Udump.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Interrupt.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleBackup.h"
#include "service/ModuleRetry.h"
#include "service/ModuleWriteCheck.h"
#include "service/WriteJournal.h"
#include "svt/Usvt.h"
#include "svt/Usvtedit.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace {

constexpr int kConnectAttempts = 5;
constexpr int kConnectWaitMs = 300;
constexpr uint8_t kType15 = 0x0F;

void ShowSelectionHint(WorkflowView& view) {
    view.dialogs().Tell(kSelectionHintBox, kConfirmTitle);
    view.SetPanel(2, kSelectionHintPanel);
}

// A catalogue text is one piece of a file name: no folder separators and
// nothing that names a folder.
struct ChosenCar {
    const T_CarGroups* group = nullptr;
    const T_CarModels* model = nullptr;
};

bool FindChosenCar(const CarSelection& car, ChosenCar& chosen) {
    int g = FindGroup(VHApi, car.manufacturerText);
    if (g < 0) return false;
    int m = FindModel(VHApi.carGroups[g], car.modelText, VHApi.firmwareVersion);
    if (m < 0) return false;
    chosen.group = &VHApi.carGroups[g];
    chosen.model = &VHApi.carGroups[g].models[m];
    return true;
}

} // namespace

std::string Hex(uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

std::string ProgramRecordText(const std::string& manufacturer, const std::string& carName,
                              const std::string& modelText) {
    return manufacturer + "_" + carName + modelText;
}

std::string CarSvtPath(const std::string& svtFolder, const std::string& manufacturer,
                       const std::string& carName, const std::string& modelText) {
    // The same name the editor's "Save Default" writes.
    return SvtModelFilePath(svtFolder, manufacturer, carName, modelText);
}

bool LoadCarSvt(WorkflowView& view, const std::string& manufacturer, const std::string& carName,
                const std::string& modelText) {
    const std::string path = CarSvtPath(VHApi.svtFolder, manufacturer, carName, modelText);
    if (FileExists(path)) {
        if (SvtLoadFile(path, true)) svtSource = {SvtSourceKind::CarFile, path};
        Dump(path);
    } else {
        view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Loading the car's parameter set"),
                         [&] { VHApi.GetSvt(manufacturer, carName, modelText); });
        if (VHApi.errorCode == 0) {
            view.SetPanel(2, VHApi.errorText);
            view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Download SVT Success"));
            Dump(" SVT from web ");
        }
    }
    return SvtPedalIsSet();
}

void ShowModuleInfo(WorkflowView& view) {
    view.SetPanel(3, "HW ID=" + Hex(VHApi.moduleId, 8));
    view.SetPanel(4, "FW VER=" + Hex(static_cast<uint32_t>(VHApi.firmwareVersion), 4) + " (" +
                         (VHApi.moduleBusType == 1 ? "LOW" : "HIGH") + ")");
    view.SetPanel(6, GetProgramText());
}

bool AskProgramSameCarAgain(Dialogs& dialogs) {
    if (!dialogs.Ask(QT_TRANSLATE_NOOP("Messages", "Do you want to program another unit?"), kConfirmTitle)) return false;
    return dialogs.Ask(QT_TRANSLATE_NOOP("Messages", "Same car model?"), kConfirmTitle);
}

int64_t NoteHistory(Dialogs& dialogs, const char* action, const HistoryCar& car, bool ok, const std::string& errorText,
                    const uint8_t* before, const std::string& backup, std::optional<uint32_t> moduleId) {
    std::string why;
    int64_t id = 0;
    if (!RecordHistory(action, car.manufacturer, car.carName, car.modelText, car.modelCode, ok, errorText, before,
                       backup, why, moduleId, &id))
        id = 0;
    // Told once a run; the work it records goes on.
    const std::string problem = HistoryProblemToTell();
    if (!problem.empty()) dialogs.Tell(problem, QT_TRANSLATE_NOOP("Messages", "Warning"));
    return id;
}

namespace {

// The car an instruction page shows now (its model code), when one is shown.
std::string g_instructionFor;

// The car whose outcome line says the service was not told yet, until the
// reports have gone.
std::string g_reportsKeptFor;

// The car whose instruction could not be fetched after its programming (its
// model code), until it is shown.
std::string g_instructionMissingFor;

// The last programming's outcome line while later news may change it: what
// was done, and the line that says the instruction is missing.
std::string g_outcomeFirst, g_outcomeInstruction, g_outcomeCarFile;

void ShowSuccessOutcome(WorkflowView& view) {
    view.ShowOutcome(g_outcomeFirst + (g_outcomeCarFile.empty() ? "" : "\n" + g_outcomeCarFile) +
                         (g_outcomeInstruction.empty() ? "" : "\n" + g_outcomeInstruction),
                     Indicator::Green);
}

} // namespace

std::string FailureOutcomeLine(bool deviceError, int errorCode, const std::string& errorText) {
    if (deviceError) return kOutcomeModule;
    if (errorCode == kWriteUnverified) return kOutcomeUnverified;
    // Nothing went to the module because its backup or the write's history
    // row could not be kept: the dealer reads which, why and where, not a
    // cable to check.
    if (errorCode == kJournalNotWritten) {
        const std::string end = "then try again.";
        const size_t at = errorText.find(end);
        return at == std::string::npos ? errorText : errorText.substr(0, at + end.size());
    }
    if (errorCode == kNoBackup) {
        // A module that could not be read is a module to check, not a disk.
        const size_t at = errorText.find(kTheBackup);
        return at == std::string::npos ? std::string(kOutcomeModule) : errorText.substr(at);
    }
    // The transport failed, or the service answered with nothing the program
    // can read: it was not reached as far as the dealer can tell.
    const bool unreached = (errorCode >= 1 && errorCode <= 4) || errorCode == 22 || errorCode == 1000 ||
                           (errorCode > 1000 && errorCode % 1000 == 22 && errorCode < 8000);
    if (unreached) return kOutcomeService;
    // The program's own check of the CAN data the service gave (its bus
    // speed, its signals, a reply that does not decipher): not a refusal.
    if (errorCode >= 2001 && errorCode <= 2004) return WithParts(kOutcomeCanCheck, errorText);
    // The service's own words (a message, a car it does not hold).
    const bool refused = errorCode == 21 || errorCode == 23 ||
                         (errorCode > 1000 && errorCode % 1000 == 21 && errorCode < 8000);
    if (refused) {
        // The dealer reads the service's words, not the kind of error the
        // error text starts with ("SendAccomplish ContentError: ...").
        const std::string marker = "ContentError: ";
        const size_t at = errorText.find(marker);
        return WithParts(kOutcomeRefused, at == std::string::npos ? errorText : errorText.substr(at + marker.size()));
    }
    return kOutcomeModule;
}

bool ShowInstructionOf(WorkflowView& view, const std::string& modelCode) {
    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Asking for the instruction"),
                     [&] { VHApi.GetInstruction(modelCode); });
    view.SetPanel(0, QT_TRANSLATE_NOOP("Messages", "Get instruction"));
    if (VHApi.errorCode != 0) {
        view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Not found"));
        view.SetPanel(2, VHApi.errorText);
        return false;
    }
    view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Link"));
    view.Navigate(VHApi.instructionLink);
    VHApi.instructionShown = true;
    g_instructionFor = modelCode;
    view.SetInstructionButton(QT_TRANSLATE_NOOP("Messages", "Logout"), true);
    if (modelCode == g_instructionMissingFor) {
        g_instructionMissingFor.clear();
        g_outcomeInstruction.clear();
        if (!g_outcomeFirst.empty()) ShowSuccessOutcome(view);
    }
    return true;
}

void ShowMissingInstruction(WorkflowView& view) {
    if (g_instructionMissingFor.empty()) return;
    ShowInstructionOf(view, g_instructionMissingFor);
}

void SendKeptReports(WorkflowView& view, bool askAboutOthers) {
    const std::string path = HistoryPath();
    if (WaitingReportCount(path) == 0) {
        view.ShowWaitingReports(0, "");
        return;
    }
    ReportsSent sent;
    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Sending the reports that wait for the web service"),
                     [&] { sent = SendWaitingReports(VHApi, path); });
    // Sending them elsewhere is the dealer's step, taken on purpose: the
    // current service gets their keys only after a Yes that named both.
    if (askAboutOthers && sent.elsewhere > 0 && sent.problem.empty() && sent.elsewhereKeys.empty()) {
        const std::string question = WithParts(kOtherServiceReports, sent.elsewhereService) + "\n" +
                                     WithParts(kOtherServiceNow, VHApi.apiAddress) + "\n\n" +
                                     WithParts(kOtherServiceAsk, VHApi.apiAddress) + "\n\n" + kLineYesSendThere +
                                     "\n" + kLineNoKeepThem;
        if (view.dialogs().Ask(question, kOtherServiceTitle))
            view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Sending the reports that wait for the web service"),
                             [&] { sent = SendWaitingReports(VHApi, path, true); });
    }
    // Reports kept for another service than the one the settings name now
    // wait for it; the dealer reads where.
    const std::string elsewhere = ElsewhereText(sent, VHApi.apiAddress);
    const int left = WaitingReportCount(path);
    if (sent.sent > 0 && left == 0 && !g_reportsKeptFor.empty()) {
        // The line that said the service was not told yet says now that it was.
        char at[8];
        const std::tm tm = LocalFields(CurrentClock().WallTime());
        std::strftime(at, sizeof at, "%H:%M", &tm);
        g_outcomeFirst = WithParts(kOutcomeReportsWent, g_reportsKeptFor, at);
        ShowSuccessOutcome(view);
        view.SetPanel(2, WithParts(kPanelReportsWent, at));
        g_reportsKeptFor.clear();
    }
    // The service answers again: a programmed car's instruction it could not give comes now.
    if (sent.sent > 0) ShowMissingInstruction(view);
    // Counted in programmings; all of them wait for another service when
    // every waiting report does.
    const int programmings = WaitingProgrammingCount(path);
    view.ShowWaitingReports(programmings,
                            sent.problem.empty() ? elsewhere : elsewhere.empty() ? sent.problem
                                                                                  : sent.problem + "; " + elsewhere,
                            sent.elsewhere > 0 && sent.elsewhere >= left ? programmings : 0);
}

ProgramOutcome ProgramCar(WorkflowView& view, const CarSelection& car, bool manualGear, std::string* note) {
    // A new programming's outcome takes the place of the last one's.
    g_reportsKeptFor.clear();
    g_instructionMissingFor.clear();
    g_outcomeFirst.clear();
    g_outcomeInstruction.clear();
    g_outcomeCarFile.clear();
    if (car.manufacturerIndex < 1 || car.modelIndex < 1) {
        ShowSelectionHint(view);
        return ProgramOutcome::NoSelection;
    }
    view.SetIndicator(Indicator::White);
    view.SetPanel(0, QT_TRANSLATE_NOOP("Messages", "Programming"));

    ChosenCar chosen;
    if (!FindChosenCar(car, chosen)) {
        ShowSelectionHint(view);
        return ProgramOutcome::NoSelection;
    }
    // A car's own file in SVT/ takes the place of the service's set: the
    // dealer reads which file before anything is written.
    const std::string carFile =
        CarSvtPath(VHApi.svtFolder, chosen.group->name, chosen.model->name, chosen.model->model);
    const bool fromCarFile = FileExists(carFile);
    const std::string confirm = "Programming \n\n" + chosen.group->name + "\n\n" + car.modelText +
                                (fromCarFile ? "\n\n" + WithParts(kFromCarFile, carFile) : "");
    view.SetPanel(0, QT_TRANSLATE_NOOP("Messages", "Programming"));
    view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Confirm Model"));
    if (!view.dialogs().Ask(confirm, kConfirmTitle)) {
        view.SetPanel(2, QT_TRANSLATE_NOOP("Messages", "CANCEL"));
        return ProgramOutcome::Cancelled;
    }
    view.SetPanel(2, confirm);
    // What an earlier programming could not report goes first.
    SendKeptReports(view);

    // Copies: a refresh of the catalogue must not pull the texts away mid-way.
    const std::string manufacturer = chosen.group->name;
    const std::string carName = chosen.model->name;
    const std::string modelText = chosen.model->model;
    const std::string modelCode = ModelCode(*chosen.group, *chosen.model);

    bool connected = false;
    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Connecting to the module"), [&] {
        connected = RepeatModuleOperation(kConnectAttempts, kConnectWaitMs, [] { VHApi.Connect(); });
    });
    if (!connected) {
        view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Device error"));
        view.SetPanel(2, VHApi.errorText);
        view.SetIndicator(Indicator::Red);
        view.ShowOutcome(FailureOutcomeLine(true, VHApi.errorCode, VHApi.errorText), Indicator::Red);
        return ProgramOutcome::DeviceError;
    }
    // A write an earlier run left open on this module (another module than
    // the one at start) is settled and told before this one begins.
    std::vector<JournalFinding> findings;
    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Checking the module's last write"),
                     [&] { findings = ResolveOpenWrites(); });
    for (const JournalFinding& f : findings) view.dialogs().Tell(FindingText(f), QT_TRANSLATE_NOOP("Messages", "Warning"));

    const bool pedalLearned = LoadCarSvt(view, manufacturer, carName, modelText);

    // A module without a type is programmed under the customer's number.
    // That identity is for the download and the write alone: its backup and
    // its history stay under the module's own ID, where "module backups",
    // "restore latest" and the history's module filter look for them.
    const uint32_t ownId = VHApi.moduleId;
    const uint32_t downloadId = (ownId >> 24) == 0
                                    ? static_cast<uint32_t>(static_cast<uint8_t>(VHApi.customerId)) << 24
                                    : ownId;
    VHApi.moduleId = downloadId;

    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Reading the programming record"), [] {
        std::string text;
        ReadProgramInfo(text);
    });
    SvtSetSoftwareLock();
    SvtSetGearbox(manualGear);
    SvtApplyFirmwareDefaults(VHApi.firmwareVersion);
    if ((VHApi.moduleId >> 24) == kType15) SvtApplyType15Defaults();

    // Ctrl-C or SIGTERM after the write went out waits for its check, the
    // history row and the record; the run then stops before the instruction.
    std::optional<WriteShield> shield(std::in_place);

    // The module's present set, so that a failure can tell the user what
    // the module holds afterwards; with BACKUP on it is also kept as a backup
    // before anything is written, and as for every other write nothing is
    // written when it cannot be kept. With both checks off the module hears
    // only the bare sequence.
    uint8_t previous[kSvtSize];
    bool havePrevious = false;
    WriteReport report;
    SetCheck check;
    const uint32_t writesBefore = VHApi.svtWritesSent;
    // The window's display lost in the middle (the toolkit then ends the
    // program from inside its loop): the write is still checked, the record
    // written and the history row kept, from the exit hook.
    enum class Stage { Writing, Record, Recorded } stage = Stage::Writing;
    RecordWrite record = RecordWrite::Written;
    // The write's journal row, committed inside the download once the set is
    // final and before its first byte goes to the module; it holds what the
    // two reports need, so they are kept from that moment.
    JournalledWrite journal;
    KeptProgramming kept;
    check.beforeWrite = [&] {
        VHApi.PrepareSvtForWrite();
        uint8_t intended[kSvtSize];
        SvtGetImage(intended);
        kept.accomplishKey = VHApi.accomplishKey;
        kept.moduleId = VHApi.moduleId;
        kept.manufacturer = manufacturer;
        kept.carName = carName;
        kept.modelText = modelText;
        kept.svtText = VHApi.SvtToText();
        WriteIntent intent;
        intent.action = "programming";
        intent.moduleId = ownId;
        intent.writtenAs = downloadId;
        intent.manufacturer = manufacturer;
        intent.carName = carName;
        intent.modelText = modelText;
        intent.modelCode = modelCode;
        intent.backup = report.backup;
        intent.before = havePrevious ? previous : nullptr;
        intent.after = intended;
        intent.reports = &kept;
        return journal.Begin(intent);
    };
    check.delivered = [&](const char* action) { journal.Delivered(action); };
    check.going = [&](const char* action, bool mayHaveGone) { journal.Going(action, mayHaveGone); };
    AbruptEndFinisher abrupt([&] {
        if (stage == Stage::Recorded || !journal.begun()) return;
        const char* lost = "the window's display was lost";
        if (check.verified) {
            if (stage == Stage::Writing)
                record = WriteProgramRecord(ProgramRecordText(manufacturer, carName, modelText));
            const std::string text = RecordNotUpdatedText(record);
            journal.Finish("OK", text + (text.empty() ? "" : "; ") + lost, "waiting",
                           VHApi.errorCode != 0 ? VHApi.errorText : std::string(lost) + " before they went");
            std::fprintf(stderr,
                         "mr561ci: the display was lost during the write to the module; the write was finished and "
                         "checked (the module holds the new parameter set) and the history has its outcome; the "
                         "reports not yet sent wait to be sent\n");
        } else if (VHApi.errorCode == kWriteUnverified || VHApi.errorCode == kWriteNotKept) {
            const std::string text = VHApi.errorText + (check.held.empty() ? "" : " - " + check.held);
            journal.Finish(VHApi.errorCode == kWriteUnverified ? "unverified" : "FAILED", text + "; " + lost);
            std::fprintf(stderr,
                         "mr561ci: the display was lost during the write to the module; the write was finished and "
                         "checked (%s) and the history has its outcome\n",
                         text.c_str());
        } else {
            // Not known what the module holds: the row stays open and the
            // next connect reads the module.
            std::fprintf(stderr,
                         "mr561ci: the display was lost during the write to the module; the write is not confirmed "
                         "and the next connect checks what the module holds\n");
        }
    });
    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Programming the module"), [&] {
        std::string why;
        if (BackupsOn() || VerifyWritesOn()) havePrevious = ReadModuleSetQuietly(previous, &why, BackupsOn() ? 3 : 1);
        if (BackupsOn()) {
            if (havePrevious) report.backup = KeepBackup(ownId, previous, why);
            if (report.backup.empty()) {
                VHApi.errorCode = kNoBackup;
                VHApi.errorText = NoBackupText(why);
                return;
            }
        }
        // The written set is read back inside, before the service is told.
        check.previous = havePrevious ? previous : nullptr;
        VHApi.GetCan(manufacturer, carName, modelText, modelCode, true, &check);
    });
    // The module holds the new set once the reports were reached: whatever
    // they met, its programming record is written. A report the service
    // could not take (it was away) is kept and sent later; the programming
    // then stands.
    const bool setHeld = check.reports == SetCheck::Reports::AccomplishFailed ||
                         check.reports == SetCheck::Reports::DoneFailed;
    bool reportsKept = false;
    std::string reportNote;
    // The reports kept before the write wait for the service when it could
    // not take them (it was away); refused ones say so.
    std::string reportsStatus = "waiting", reportsCause;
    if (setHeld && VHApi.errorCode != 0 && ClassifyReportFailure(VHApi.errorCode) == ReportFailure::Undelivered) {
        // Which of them went with its answer lost is marked on the report
        // itself (its done may never have gone).
        reportsCause = VHApi.errorText;
        reportNote = std::string(kReportWaitingNote) + " (" + VHApi.errorText + ")";
        reportsKept = true;
        VHApi.errorCode = 0;
    } else if (setHeld && VHApi.errorCode != 0) {
        reportsStatus = "refused";
        reportsCause = VHApi.errorText;
    }
    // What the module holds after a write that was not verified.
    const char* result = check.verified ? "OK" : "FAILED";
    if (VHApi.errorCode == kWriteNotKept || VHApi.errorCode == kWriteUnverified) {
        report.held = check.held;
        result = VHApi.errorCode == kWriteUnverified ? "unverified" : "FAILED";
    } else if (VHApi.errorCode != 0) {
        view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Asking the module for its parameter set"), [&] {
            uint8_t intended[kSvtSize];
            SvtGetImage(intended);
            const bool writeSent = VHApi.svtWritesSent != writesBefore;
            const HeldSetReport held = CheckHeldSet(writeSent, intended, havePrevious ? previous : nullptr);
            report.held = held.text;
            result = ResultOfHeldSet(held.held);
            if (held.held == HeldSet::Unknown) {
                // The set went out and the module fell silent: it may hold it.
                VHApi.errorCode = kWriteUnverified;
                VHApi.errorText = std::string(kWriteLostText) + " (" + VHApi.errorText + ")";
            }
            if (!writeSent) report.backup.clear(); // nothing to go back to
        });
    }
    if (VHApi.errorCode != 0) {
        // A set the module holds gets its record even when the service
        // refused to hear of it.
        std::string recordNote;
        if (setHeld) {
            const int32_t code = VHApi.errorCode;
            const std::string text = VHApi.errorText;
            RecordWrite record = RecordWrite::Written;
            view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Writing the programming record"), [&] {
                record = WriteProgramRecord(ProgramRecordText(manufacturer, carName, modelText));
            });
            recordNote = RecordNotUpdatedText(record);
            if (!recordNote.empty()) recordNote = "; " + recordNote;
            VHApi.errorCode = code;
            VHApi.errorText = text;
        }
        view.SetPanel(0, QT_TRANSLATE_NOOP("Messages", "Get CAN"));
        view.SetPanel(1, "Error: " + std::to_string(VHApi.errorCode));
        view.SetPanel(2, VHApi.errorText + report.Note() + recordNote);
        view.SetIndicator(Indicator::Red);
        stage = Stage::Recorded;
        if (journal.begun()) {
            journal.Finish(setHeld ? "OK" : result, VHApi.errorText + report.Note() + recordNote, reportsStatus,
                           reportsCause);
            if (const std::string problem = HistoryProblemToTell(); !problem.empty())
                view.dialogs().Tell(problem, QT_TRANSLATE_NOOP("Messages", "Warning"));
        } else if (VHApi.errorCode != kJournalNotWritten) {
            // Nothing went to the module (the download failed): the row says why.
            NoteHistory(view.dialogs(), "programming", {manufacturer, carName, modelText, modelCode}, false,
                        VHApi.errorText + report.Note() + recordNote, havePrevious ? previous : nullptr,
                        report.backup, ownId);
        }
        if (setHeld) ShowModuleInfo(view);
        view.ShowOutcome(InterruptPending() ? std::string(kOutcomeInterrupted)
                                            : FailureOutcomeLine(false, VHApi.errorCode, VHApi.errorText),
                         Indicator::Red);
        return ProgramOutcome::CanError;
    }

    stage = Stage::Record;
    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Writing the programming record"),
                     [&] { record = WriteProgramRecord(ProgramRecordText(manufacturer, carName, modelText)); });
    // The programming stands; only the record is missing, and the user and
    // the history hear so.
    const std::string recordNote = RecordNotUpdatedText(record);
    const std::string successNote =
        recordNote.empty() ? reportNote : reportNote.empty() ? recordNote : recordNote + "; " + reportNote;
    if (note) *note = successNote;
    stage = Stage::Recorded;
    // The row's report state comes from the kept reports themselves.
    journal.Finish("OK", recordNote, reportsStatus, reportsCause);
    if (const std::string problem = HistoryProblemToTell(); !problem.empty())
        view.dialogs().Tell(problem, QT_TRANSLATE_NOOP("Messages", "Warning"));
    if (reportsKept) view.ShowWaitingReports(WaitingProgrammingCount(HistoryPath()), reportNote);
    const bool interrupted = InterruptPending();
    shield.reset();

    view.SetPanel(1, pedalLearned ? QT_TRANSLATE_NOOP("Messages", "Successfully programmming")
                                  : QT_TRANSLATE_NOOP("Messages", "Successfully programm, make sure learn pedal before operation"));
    view.SetPanel(2, successNote);
    VHApi.instructionLink.clear();

    // A shown instruction stays only while it is this car's: another car's
    // wiring sheet must never stand beside a freshly programmed car.
    const bool otherCarShown = VHApi.instructionShown && g_instructionFor != modelCode;
    const auto takeDownOtherCar = [&] {
        view.Navigate("");
        VHApi.instructionShown = false;
        g_instructionFor.clear();
    };
    std::string instructionProblem;
    if ((!VHApi.instructionShown || otherCarShown) && !interrupted) {
        view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Asking for the instruction"),
                         [&] { VHApi.GetInstruction(modelCode); });
        view.SetPanel(0, QT_TRANSLATE_NOOP("Messages", "Get instruction"));
        if (VHApi.errorCode != 0) {
            view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Not found"));
            view.SetPanel(2, successNote.empty() ? VHApi.errorText : VHApi.errorText + "; " + successNote);
            if (otherCarShown) takeDownOtherCar();
            instructionProblem = VHApi.errorText;
            g_instructionMissingFor = modelCode;
        } else {
            view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Link"));
            view.Navigate(VHApi.instructionLink);
            VHApi.instructionShown = true;
            g_instructionFor = modelCode;
            view.SetInstructionButton(QT_TRANSLATE_NOOP("Messages", "Logout"), true);
        }
    } else if (interrupted && otherCarShown) {
        takeDownOtherCar();
    }
    view.SetIndicator(Indicator::Green);
    const std::string carText = manufacturer + " " + carName + " " + modelText;
    svtSource = {SvtSourceKind::Programmed, carText};
    if (reportsKept && !interrupted) g_reportsKeptFor = carText;
    g_outcomeFirst = interrupted     ? std::string(kOutcomeInterrupted)
                     : reportsKept   ? WithParts(kOutcomeReportsKept, carText)
                     : !pedalLearned ? WithParts(kOutcomeLearnPedal, carText)
                                     : WithParts(kOutcomeProgrammed, carText);
    if (!instructionProblem.empty()) g_outcomeInstruction = WithParts(kOutcomeNoInstruction, instructionProblem);
    if (fromCarFile) g_outcomeCarFile = WithParts(kFromCarFile, carFile);
    ShowSuccessOutcome(view);
    if (!pedalLearned)
        view.dialogs().Ask(QT_TRANSLATE_NOOP("Messages", "Successfully programmming\nPlease learn pedal before operation!"), QT_TRANSLATE_NOOP("Messages", "Pedal Warning"));
    view.SetIndicator(Indicator::Green);
    ShowModuleInfo(view);
    return ProgramOutcome::Success;
}

void InstructionClick(WorkflowView& view, const CarSelection& car) {
    if (VHApi.instructionShown) {
        // No logout page is assigned: the browser is given an empty address.
        view.Navigate("");
        VHApi.instructionShown = false;
        if (VHApi.engineeringCode != 0) view.SetInstructionButton(QT_TRANSLATE_NOOP("Messages", "Instruction"), true);
        else view.SetInstructionButton(QT_TRANSLATE_NOOP("Messages", "Logout"), false);
        return;
    }
    if (VHApi.engineeringCode == 0) return;
    if (car.manufacturerIndex < 1 || car.modelIndex < 1) {
        view.SetPanel(2, QT_TRANSLATE_NOOP("Messages", " Select manufacturer and car model before get instruction "));
        return;
    }
    ChosenCar chosen;
    if (!FindChosenCar(car, chosen)) {
        ShowSelectionHint(view);
        return;
    }
    const std::string question = "Get instruction \n\n" + chosen.group->name + "\n" + car.modelText;
    if (!view.dialogs().Ask(question, kConfirmTitle)) {
        view.SetPanel(2, QT_TRANSLATE_NOOP("Messages", "CANCEL"));
        return;
    }
    view.SetPanel(2, question);
    const std::string modelCode = ModelCode(*chosen.group, *chosen.model);
    VHApi.connected = true;
    view.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Asking for the instruction"), [&] { VHApi.GetInstruction(modelCode); });
    view.SetPanel(0, QT_TRANSLATE_NOOP("Messages", "Get instruction"));
    if (VHApi.errorCode != 0) {
        view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Error"));
        view.SetPanel(2, VHApi.errorText);
        view.dialogs().Tell(VHApi.errorText, QT_TRANSLATE_NOOP("Messages", "Error"));
        return;
    }
    view.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Link"));
    view.SetPanel(2, "");
    view.Navigate(VHApi.instructionLink);
    VHApi.instructionShown = true;
    g_instructionFor = modelCode;
    view.SetInstructionButton(QT_TRANSLATE_NOOP("Messages", "Logout"), true);
}
