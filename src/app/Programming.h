#pragma once
// The main window's workflows behind "Programming" and "Instruction"/"Logout",
// the car's parameter set and the module information, without any window:
// the main window and the command-line companion both run them through a
// WorkflowView.
#include "platform/UiText.h"
#include "app/WorkflowView.h"
#include "platform/Version.h"

#include <cstdint>
#include <optional>
#include <string>

// The program's own version, shown in the caption and compared with the
// version the web service publishes.
inline constexpr const char* kProgramVersion = kBuildVersion;

// What the two lists show when a button is pressed.
struct CarSelection {
    int manufacturerIndex = 0;
    std::string manufacturerText;
    int modelIndex = 0;
    std::string modelText;
};

// The car an entry of the programming history names.
struct HistoryCar {
    std::string manufacturer, carName, modelText, modelCode;
};
// Records one programming, write or restore in the history (the module's
// identity from VHApi, the set written from svtRecord; before: the module's
// set before it, or nullptr; backup: the backup's file name, empty when none
// was taken). A history that cannot be written does not stop anything: the
// first failure of a run is told through dialogs, later ones are not.
// moduleId, when given, files the entry under that module instead of VHApi's.
// Returns the new row's id, 0 when it could not be written.
int64_t NoteHistory(Dialogs& dialogs, const char* action, const HistoryCar& car, bool ok, const std::string& errorText,
                 const uint8_t* before, const std::string& backup = "",
                 std::optional<uint32_t> moduleId = std::nullopt);

enum class ProgramOutcome { NoSelection, Cancelled, DeviceError, CanError, Success };

// The programming (everything after the "Next" dialogue). On Success the
// caller turns the button's caption into "Next". note (optional) takes what
// the success leaves undone: why the programming record was not updated.
ProgramOutcome ProgramCar(WorkflowView& view, const CarSelection& car, bool manualGear, std::string* note = nullptr);

// Sends the completion reports that wait for the web service (kept when a
// programming could not report) and shows how many still wait. Reports made
// for another web service than the settings name now wait for it; with
// askAboutOthers (the dealer's own refresh) a question naming both services
// offers to send them to the current one instead.
void SendKeptReports(WorkflowView& view, bool askAboutOthers = false);

// The instruction of the car last programmed, when the service could not give
// it then: asked again, and shown once the service gives it.
void ShowMissingInstruction(WorkflowView& view);
// The instruction of a car by its model code (a History row's), shown in the
// page area; false with the cause in the panels.
bool ShowInstructionOf(WorkflowView& view, const std::string& modelCode);

// The question for reports made for another service, line by line.
inline constexpr const char* kOtherServiceReports =
    QT_TRANSLATE_NOOP("Messages", "Reports of earlier programmings wait for %1, the web service they were made for.");
inline constexpr const char* kOtherServiceNow = QT_TRANSLATE_NOOP("Messages", "The settings now name %1.");
inline constexpr const char* kOtherServiceAsk = QT_TRANSLATE_NOOP("Messages", "Send them to %1 instead?");
inline constexpr const char* kLineYesSendThere = QT_TRANSLATE_NOOP("Messages", " Yes: Send them there now.");
inline constexpr const char* kLineNoKeepThem =
    QT_TRANSLATE_NOOP("Messages", " No: Keep them for the service they were made for.");
inline constexpr const char* kOtherServiceTitle = QT_TRANSLATE_NOOP("Messages", "Reports for another web service");

// The "Next" dialogue: true when the user wants the same car model again;
// false means the caller resets the lists and the caption.
bool AskProgramSameCarAgain(Dialogs& dialogs);

// The "Instruction"/"Logout" button (also used by the "Next" reset).
void InstructionClick(WorkflowView& view, const CarSelection& car);

// Loads the car's parameter set from SVT/<mfg>_<car>_<model>.svt or the web
// service; true when the resulting pedal data is not the factory one.
bool LoadCarSvt(WorkflowView& view, const std::string& manufacturer, const std::string& carName,
                const std::string& modelText);

// The local parameter file of a car; empty when a catalogue text would lead
// the path out of the SVT folder.
std::string CarSvtPath(const std::string& svtFolder, const std::string& manufacturer,
                       const std::string& carName, const std::string& modelText);

// Panels 3, 4 and 6: module identity, firmware and programming record.
void ShowModuleInfo(WorkflowView& view);

// Numbers as the windows show them: upper-case hex, zero-padded.
std::string Hex(uint32_t value, int digits);

// The text of the programming record: manufacturer "_" car name model text.
std::string ProgramRecordText(const std::string& manufacturer, const std::string& carName,
                              const std::string& modelText);

// The outcome line of a programming, one sentence per kind of outcome (%1:
// the car, or the service's words), in the words of the window's language.
inline constexpr const char* kOutcomeProgrammed = QT_TRANSLATE_NOOP("Messages", "%1 programmed.");
inline constexpr const char* kOutcomeLearnPedal =
    QT_TRANSLATE_NOOP("Messages", "%1 programmed. Learn the pedal before use.");
inline constexpr const char* kOutcomeReportsKept = QT_TRANSLATE_NOOP(
    "Messages", "%1 programmed. The web service was not told yet: it will be told when it is back.");
inline constexpr const char* kOutcomeReportsWent =
    QT_TRANSLATE_NOOP("Messages", "%1 programmed. The web service was told at %2.");
inline constexpr const char* kPanelReportsWent = QT_TRANSLATE_NOOP("Messages", "The web service was told at %1.");
// The confirmation's and the outcome's line when the set written is a car's
// own file in SVT/ (saved there by the editor's "As model").
inline constexpr const char* kFromCarFile =
    QT_TRANSLATE_NOOP("Messages", "Parameter set: the car's own file %1, not the web service's.");
// A second line when the car's instruction could not be fetched after it was programmed.
inline constexpr const char* kOutcomeNoInstruction = QT_TRANSLATE_NOOP(
    "Messages", "The instruction could not be fetched (%1): it is shown once the web service answers again "
                "(\"Reflash_List\").");
inline constexpr const char* kOutcomeModule = QT_TRANSLATE_NOOP(
    "Messages",
    "Not programmed: the module did not answer. Check the cable, the ignition and the power, then press "
    "Programming again.");
inline constexpr const char* kOutcomeService = QT_TRANSLATE_NOOP(
    "Messages",
    "Not programmed: the web service could not be reached. Check the internet connection and the settings, then "
    "press Programming again.");
inline constexpr const char* kOutcomeRefused = QT_TRANSLATE_NOOP(
    "Messages", "Not programmed: the web service refused the car (%1). Choose the car again or ask the service.");
inline constexpr const char* kOutcomeCanCheck = QT_TRANSLATE_NOOP(
    "Messages", "Not programmed: the car's CAN data from the web service did not pass the program's check (%1). "
                "Nothing was written to the module; tell the service desk which car it was.");
inline constexpr const char* kOutcomeUnverified = QT_TRANSLATE_NOOP(
    "Messages",
    "Not confirmed: the module fell silent after the new set was sent, so it may hold the new set or its earlier "
    "one. Check the cable and the power, then connect again: the program then checks the module and says what it "
    "holds.");
inline constexpr const char* kOutcomeInterrupted =
    QT_TRANSLATE_NOOP("Messages", "Stopped during the write: see the History for what the module holds.");

// The outcome line of a failed programming from the failure's code and text:
// the module, the service out of reach, the service's refusal, or a write
// that could not be checked.
std::string FailureOutcomeLine(bool deviceError, int errorCode, const std::string& errorText);

// Texts the main window shows.
inline constexpr const char* kSelectionHintBox =
    QT_TRANSLATE_NOOP("Messages", "Select car to program\n\n1: Select manufacture\n\n2: Select car model");
inline constexpr const char* kSelectionHintPanel =
    QT_TRANSLATE_NOOP("Messages", " Select the manufacture and car model before programming ");
inline constexpr const char* kConfirmTitle = QT_TRANSLATE_NOOP("Messages", "Confirm selection");
// A programming whose completion report the web service could not take.
inline constexpr const char* kReportWaitingNote = QT_TRANSLATE_NOOP(
    "Messages", "report waiting: the web service could not take the completion report; it is kept and sent later");
// Put before the cause when a report could not be kept to send later.
inline constexpr const char* kReportNotKept =
    QT_TRANSLATE_NOOP("Messages", "the report could not be kept to send later:");
