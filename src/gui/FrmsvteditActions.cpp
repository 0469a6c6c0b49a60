// The SVT editor's actions: the main window's "Edit" and the buttons that
// move the parameter set between the window, files, the module and the web
// service.
#include "gui/Frmsvtedit.h"

#include "app/CarLists.h"
#include "app/Programming.h"
#include "gui/QtBusy.h"
#include "gui/QtControls.h"
#include "gui/QtLanguage.h"
#include "platform/UiText.h"
#include "platform/Files.h"
#include "platform/Interrupt.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleRetry.h"
#include "service/ModuleWriteCheck.h"
#include "service/WriteJournal.h"
#include "gui/FrmsvteditControls.h"

#include <QStandardPaths>

#include <cstdio>

using namespace svtedit;

namespace {

// A module read or verified write is tried up to this many times.
constexpr int kModuleAttempts = 5;
// A connection is tried up to six times, both by "ReConnect" and when a read fails.
constexpr int kConnectAttempts = 6;
// Wait between attempts, in milliseconds.
constexpr int kRetryWaitMs = 300;
// Number of write-and-read-back rounds for the programming information after a CAN-override write.
constexpr int kProgramInfoAttempts = 3;
// Passed to SvtApplyFirmwareDefaults when a file is opened.
constexpr int kOpenMarker = 0x6789;

} // namespace

// --- helpers -------------------------------------------------------------------

void TfrmSVT::RunBlocking(const std::function<void()>& call) {
    // An opener's runner, such as a test's, replaces the busy display; QtBusy::Run is used
    // otherwise.
    if (options_.runBlocking) options_.runBlocking(call);
    else QtBusy::Run(call);
}

// Shows a window modally through the opener's runner when one is set, otherwise with exec().
int TfrmSVT::RunModal(QDialog& dialog) { return options_.runModal ? options_.runModal(dialog) : dialog.exec(); }

// Only EConvertError is caught and told, returning false; other exceptions pass through.
// ControlsToRecord throws before touching svtRecord, so a caught error leaves the record as it
// was.
bool TfrmSVT::Guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const EConvertError& e) {
        dialogs_->Tell(e.what(), kConversionErrorTitle);
        return false;
    }
}

bool TfrmSVT::ChosenCar(std::string& manufacturer, std::string& carName, std::string& modelText) const {
    // Fails when nothing is chosen (index -1) or the group is past ValidGroupCount. On failure the
    // three output strings are left unchanged.
    if (groupIndex < 0 || modelIndex < 0 || groupIndex >= ValidGroupCount(VHApi)) return false;
    const T_CarGroups& g = VHApi.carGroups[static_cast<size_t>(groupIndex)];
    if (modelIndex >= g.modelCount()) return false;
    const T_CarModels& m = g.models[static_cast<size_t>(modelIndex)];
    manufacturer = g.name;
    carName = m.name;
    modelText = m.model;
    return true;
}

// --- the main window's "Edit" ------------------------------------------------------

std::string TfrmSVT::EditFromMainWindow(const CarSelection& selection, Dialogs& ownerDialogs) {
    // The selection's indices are list positions counted from 1, with 0 meaning none. Manufacturer
    // 3 gives groupIndex 2, and no model gives modelIndex -1.
    groupIndex = selection.manufacturerIndex - 1;
    modelIndex = selection.modelIndex - 1;
    // A filtered list's positions are not catalogue indices: find the entries by name.
    if (modelIndex >= 0) {
        groupIndex = FindGroup(VHApi, selection.manufacturerText);
        modelIndex = groupIndex >= 0
                         ? FindModel(VHApi.carGroups[static_cast<size_t>(groupIndex)], selection.modelText,
                                     VHApi.firmwareVersion)
                         : -1;
    }
    TrTitle(this, "Messages", kEditorCaption);

    // A copy of the set before the edit, handed to SvtFinishEdit together with whether the dialog
    // was accepted.
    uint8_t before[kSvtSize];
    SvtGetImage(before);
    // Clears the previous run's note and outcome line, so they are not shown or returned again.
    savedNote_.clear();
    TrText(lb_outcome, "Messages", QString());
    const int result = RunModal(*this);
    if (result == QDialog::Accepted) {
        // The question is asked only for the engineering code; the && skips it otherwise and
        // passes false.
        const bool overrideCan =
            VHApi.engineeringCode == kEngineeringCode && ownerDialogs.Ask(QT_TRANSLATE_NOOP("Messages", "Override CAN?"), QT_TRANSLATE_NOOP("Messages", "Confirm selection"));
        SvtFinishEdit(before, true, overrideCan);
    } else {
        SvtFinishEdit(before, false, false);
    }
    // Empty unless "Save Default" saved a model file during this run.
    return savedNote_;
}

// --- buttons -------------------------------------------------------------------------

void TfrmSVT::btn_loadSVTClick() {
    Guarded([&] {
        std::string path;
        // Cancelling the file dialog leaves the set and the window unchanged.
        if (!dialogs_->OpenFile(kSvtFileFilter, VHApi.svtFolder, path)) return;
        if (SvtLoadFile(path, false)) {
            TrTitle(this, "Messages", Q("Edit :" + path));
            // Runs before RecordToControls, so the controls show the set after the defaults are
            // applied.
            SvtApplyFirmwareDefaults(kOpenMarker);
            RecordToControls();
        } else {
            dialogs_->Message(QT_TRANSLATE_NOOP("Messages", "Incorrect file"), QT_TRANSLATE_NOOP("Messages", "Warning"), DlgButtons::YesNo);
        }
        // Choosing to override sets SvtOrigin to 5 and keeps only the file name after the last
        // '/'. "/x/y/car.svt" gives "car.svt", which "Write" later stores in the module.
        if (SvtOrigin == 1 || VHApi.engineeringCode == kEngineeringCode) {
            if (dialogs_->Ask(QT_TRANSLATE_NOOP("Messages", "Do you want to override CAN data?"), QT_TRANSLATE_NOOP("Messages", "CONFIRM"))) {
                SvtOrigin = 5;
                const size_t slash = path.find_last_of('/');
                overrideFileName = slash == std::string::npos ? path : path.substr(slash + 1);
            }
        }
    });
}

void TfrmSVT::btn_SaveModelClick() {
    std::string manufacturer, carName, modelText;
    // Without a chosen car the button does nothing.
    if (!ChosenCar(manufacturer, carName, modelText)) return;
    const bool converted = Guarded([&] {
        const std::string path = SvtModelFilePath(VHApi.svtFolder, manufacturer, carName, modelText);
        const std::string car = manufacturer + " " + carName + " " + modelText;
        // Runs before any question, so a field that is not a whole number stops here and nothing
        // is asked or saved.
        ControlsToRecord();
        // A car's own file replaces the service's set at every later
        // programming of that car: said before, and confirmed after.
        std::string question = WithParts(kAsModelQuestion, car) + "\n\n" + WithParts(kAsModelReplaces, car, path);
        // When the file already exists, the overwrite warning is put before the question.
        if (FileExists(path)) question = std::string(QT_TRANSLATE_NOOP("Messages", "Already exists! Overwrite?")) + "\n\n" + question;
        if (!dialogs_->Ask(question, QT_TRANSLATE_NOOP("Messages", "Confirm override"))) return;
        std::string why;
        if (!SvtSaveFile(path, &why)) {
            dialogs_->Tell("Could not save " + path + (why.empty() ? "" : ": " + why), QT_TRANSLATE_NOOP("Messages", "Warning"));
            return;
        }
        // Becomes EditFromMainWindow's return value for the main window to tell.
        savedNote_ = WithParts(kSavedAs, path);
        svtSource = {SvtSourceKind::CarFile, path};
        dialogs_->Tell(WithParts(kAsModelSaved, path, car), QT_TRANSLATE_NOOP("Messages", "Done confirm"));
    });
    // The editor closes as accepted whenever the handler ran without a conversion error.
    if (converted) done(QDialog::Accepted);
}

void TfrmSVT::btn_SaveAsClick() {
    Guarded([&] {
        ControlsToRecord();
        // With no car chosen the suggested name is "parameters.svt"; otherwise the manufacturer
        // and car go through SvtSafeFileName before ".svt" is added.
        std::string manufacturer, carName, modelText, name = "parameters.svt";
        if (ChosenCar(manufacturer, carName, modelText))
            name = SvtSafeFileName(manufacturer + "_" + carName + " " + modelText) + ".svt";
        std::string path;
        if (!dialogs_->SaveFile(kSvtSaveFilter, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(), name, path)) return;
        // The extension check is case-sensitive: "set" becomes "set.svt", and "set.SVT" becomes
        // "set.SVT.svt".
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".svt") != 0) path += ".svt";
        std::string why;
        if (!SvtSaveFile(path, &why)) {
            dialogs_->Tell("Could not save " + path + (why.empty() ? "" : ": " + why), QT_TRANSLATE_NOOP("Messages", "Warning"));
            return;
        }
        // After saving, the source line names the new file and the outcome line confirms it.
        svtSource = {SvtSourceKind::File, path};
        ShowSource();
        TrText(lb_outcome, "Messages", Q(WithParts(kSavedAs, path)));
    });
}

void TfrmSVT::btn_toWebClick() {
    Guarded([&] {
        std::string manufacturer, carName, modelText;
        if (!ChosenCar(manufacturer, carName, modelText)) return;
        // The dealer confirms the manufacturer:car:model triple before anything is converted or
        // sent.
        if (!dialogs_->Ask(manufacturer + ":" + carName + ":" + modelText, QT_TRANSLATE_NOOP("Messages", "Confirm selection"))) return;
        ControlsToRecord();
        RunBlocking([&] { VHApi.SetSvt(manufacturer, carName, modelText); });
        // SetSvt reports through VHApi.errorCode, checked after the runner returns; 0 means
        // success.
        if (VHApi.errorCode != 0)
            dialogs_->Tell(VHApi.errorText + " (Fail:" + std::to_string(VHApi.errorCode) + ")", QT_TRANSLATE_NOOP("Messages", "Error Report"));
    });
}

void TfrmSVT::btn_loadECUClick() {
    Guarded([&] {
        bool ok = false;
        std::string info;
        int infoRead = 0;
        std::vector<JournalFinding> findings;
        RunBlocking([&] {
            // A cable put back, a module switched on again: connected anew
            // first when the link is gone, as "Reconnect" would.
            ok = RepeatModuleOperation(kModuleAttempts, kRetryWaitMs, [] { VHApi.ReadSVT(); });
            if (!ok && RepeatModuleOperation(kConnectAttempts, kRetryWaitMs, [] { VHApi.Connect(); })) {
                // Marks the link as up, as "ReConnect" does after a successful connect.
                VHApi.dataLinkDriver = true;
                ok = RepeatModuleOperation(kModuleAttempts, kRetryWaitMs, [] { VHApi.ReadSVT(); });
            }
            // A write an earlier run (or this window) left open on this
            // module is settled by what it holds, and told (the set read
            // above stays: settling reads the module, it writes no set).
            if (ok) findings = ResolveOpenWrites();
            if (ok) infoRead = ReadProgramInfo(info);
        });
        // Findings are told after the blocking run, so the messages are not shown from inside the
        // runner.
        for (const JournalFinding& f : findings)
            dialogs_->Tell(FindingText(f), QT_TRANSLATE_NOOP("Messages", "Warning"));
        if (!ok) {
            dialogs_->Tell(std::string(QT_TRANSLATE_NOOP("Messages", "Error load from ECU")) + ": " + VHApi.errorText,
                           QT_TRANSLATE_NOOP("Messages", "Confirm selection"));
            return;
        }
        // The title is replaced only when program info was read and is not empty.
        if (infoRead && !info.empty()) KeepTitle(this, Q(info));
        RecordToControls();
    });
}

void TfrmSVT::btn_ToECUClick() {
    Guarded([&] {
        // Converted first, so a bad field stops before the module is asked about.
        ControlsToRecord();
        // Asked as "Programming" asks: which module, and what goes into it.
        char id[16];
        // The module ID is eight uppercase hex digits, so 0x1A2B shows as "00001A2B".
        std::snprintf(id, sizeof id, "%08X", VHApi.moduleId);
        std::string what = TrSource(lb_source).toStdString();
        std::string manufacturer, carName, modelText;
        if (ChosenCar(manufacturer, carName, modelText)) what += "\n\n" + manufacturer + "\n\n" + carName + " " + modelText;
        if (!dialogs_->Ask(WithParts(kWriteQuestion, id) + "\n\n" + what, kConfirmTitle)) return;
        // Cleared once the dealer confirms, before the write runs.
        firstWritePending = false;
        // Refills the controls from the record just converted, so they show what goes to the
        // module.
        RecordToControls();
        bool ok = false;
        WriteReport report;
        std::string fail;
        {
            // SIGTERM during the write waits for its check and its history row.
            WriteShield shield;
            // The journal entry gets the car and its model code only when a car is chosen;
            // otherwise only the action is recorded.
            WriteIntent journal;
            journal.action = "write";
            if (ChosenCar(journal.manufacturer, journal.carName, journal.modelText)) {
                const T_CarGroups& g = VHApi.carGroups[static_cast<size_t>(groupIndex)];
                journal.modelCode = ModelCode(g, g.models[static_cast<size_t>(modelIndex)]);
            }
            RunBlocking([&] { ok = VerifiedWriteSvt(kModuleAttempts, kRetryWaitMs, report, journal); });
            // errorCode is read right after the write, before the history message below is shown.
            fail = "(Fail:" + std::to_string(VHApi.errorCode) + ")";
            // Told once a run; the write's own outcome follows.
            if (const std::string problem = HistoryProblemToTell(); !problem.empty())
                dialogs_->Tell(problem, QT_TRANSLATE_NOOP("Messages", "Warning"));
        }
        // A failure is written to the outcome line as well as told.
        if (!ok) {
            TrText(lb_outcome, "Messages", Q(VHApi.errorText + fail + report.Note()));
            dialogs_->Tell(VHApi.errorText + fail + report.Note(), QT_TRANSLATE_NOOP("Messages", "Error Report"));
            return;
        }
        TrText(lb_outcome, "Messages", Q(WriteDoneText(report)));
        // Program info is written only when "Open" chose a CAN override (SvtOrigin 5).
        if (SvtOrigin != 5) return;
        // Record in the module where its CAN data came from.
        for (int n = 0; n < kProgramInfoAttempts; ++n) {
            std::string written, readBack;
            RunBlocking([&] {
                // The text the record should now hold; the buffer keeps the
                // module's own when the write was not taken.
                WriteProgramInfo(overrideFileName);
                written = ProgramTextCut(overrideFileName);
                // A failed read leaves readBack empty.
                if (!ReadProgramInfo(readBack)) readBack.clear();
            });
            if (written == readBack) {
                dialogs_->Tell("Successfully (" + std::to_string(n) + ")write Prgramming Information:" + written,
                               QT_TRANSLATE_NOOP("Messages", "Error Report"));
                return;
            }
        }
        // Reached when none of the three rounds matched.
        dialogs_->Tell(VHApi.errorText + "(Fail:" + std::to_string(VHApi.errorCode) + ")" +
                           ": Write Prgramming Information",
                       QT_TRANSLATE_NOOP("Messages", "Error Report"));
    });
}

void TfrmSVT::btn_FromWebClick() {
    Guarded([&] {
        std::string manufacturer, carName, modelText;
        // Without a chosen car nothing is fetched.
        if (!ChosenCar(manufacturer, carName, modelText)) return;
        RunBlocking([&] { VHApi.GetSvt(manufacturer, carName, modelText); });
        if (VHApi.errorCode == 0) {
            RecordToControls();
            // Set only after a fetch with errorCode 0 has filled the controls.
            SvtOrigin = 4;
            dialogs_->Tell(QT_TRANSLATE_NOOP("Messages", "Done:"), QT_TRANSLATE_NOOP("Messages", "Done confirm"));
        } else {
            dialogs_->Tell(VHApi.errorText + " (Fail:" + std::to_string(VHApi.errorCode) + ")", QT_TRANSLATE_NOOP("Messages", "Error Report"));
        }
    });
}

void TfrmSVT::btn_connectClick() {
    bool ok = false;
    // Connects up to six times; the link is marked up only on success, and no message is shown
    // either way.
    RunBlocking([&] { ok = RepeatModuleOperation(kConnectAttempts, kRetryWaitMs, [] { VHApi.Connect(); }); });
    if (ok) VHApi.dataLinkDriver = true;
}

void TfrmSVT::btn_diagnosticClick() {
    // The diagnostic window is optional: with none given, the button does nothing.
    if (diagnostic_) RunModal(*diagnostic_);
}
