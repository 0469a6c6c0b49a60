#pragma once
// The start-up sequence that runs when the main window is first shown, and
// the refresh of its lists ("Reflash_List"). Every failure is put to the user
// as a Yes/No question: retry, the SVT-only mode, or the end of the program.
#include "platform/UiText.h"
#include "app/WorkflowView.h"

#include <string>

enum StartupResult {
    kStartupGoOn = 0,
    kStartupNoModule = 1, // no module answered, or the driver installer was started
    kStartupNoWeb = 2,    // the web service did not answer and the module has no serial number
};

class StartupSequence {
public:
    explicit StartupSequence(WorkflowView& view) : view_(view) {}

    // The main window's show handler after its customer check: the sequence,
    // the module's parameter set, the engineering mode and the module
    // information. Returns the sequence's result; nonzero closes the program.
    int FormShow();

    // The sequence alone.
    int Run();

    // "Reflash_List": the web check and the lists again. Where the start-up
    // asks before each retry, so does the refresh; No leaves the lists as they are.
    void Refresh();

    // Connect attempts made so far.
    int connectAttempts() const { return attempts_; }

    // The customer's start page, from the customer pages' address as it
    // stands now (after Settings too): nothing with LOCAL_LOGO set.
    void ShowStartPage();

private:
    void ConnectWithRetries();
    bool WebCheck();

    WorkflowView& view_;
    int retries_ = 0;
    int attempts_ = 0;
};

// Texts of the start-up that tests look for.
inline constexpr const char* kStartupTitle = QT_TRANSLATE_NOOP("Messages", "MR561Ci CAN downloader");
inline constexpr const char* kSettingsOffer =
    QT_TRANSLATE_NOOP("Messages", " Settings...: check the web service address.");
inline constexpr const char* kSettingsPortOffer =
    QT_TRANSLATE_NOOP("Messages", " Settings...: name the port of the cable.");
inline constexpr const char* kNoPortSeen = QT_TRANSLATE_NOOP("Messages", "No serial port was found.");
inline constexpr const char* kNoDriverQuestion =
    QT_TRANSLATE_NOOP("Messages", "There is no data link driver present\n Would you like to install the driver?");
// The driver box's other lines: what is missing, how to load it, and the ways on.
inline constexpr const char* kNoDriverWhatLinux = QT_TRANSLATE_NOOP(
    "Messages", "No module answered, and the cable's driver (Prolific PL2303, Linux module pl2303) is not loaded.");
inline constexpr const char* kNoDriverHowLinux =
    QT_TRANSLATE_NOOP("Messages", "Plug the cable in again, or load the driver with: sudo modprobe pl2303");
inline constexpr const char* kNoDriverWhatWindows = QT_TRANSLATE_NOOP(
    "Messages",
    "No module answered, and the cable's driver (Prolific PL2303: ser2pl.sys / ser2pl64.sys) is not installed.");
inline constexpr const char* kNoDriverHowWindows =
    QT_TRANSLATE_NOOP("Messages", "Install it from the cable's maker, then plug the cable in again.");
inline constexpr const char* kInstallerOffer = QT_TRANSLATE_NOOP("Messages", " Yes: start the driver installer.");
inline constexpr const char* kRetryOffer = QT_TRANSLATE_NOOP("Messages", " Retry: look for the module again.");
inline constexpr const char* kCloseOffer = QT_TRANSLATE_NOOP("Messages", " Close: end the program.");
inline constexpr const char* kInstallerStarted = QT_TRANSLATE_NOOP(
    "Messages", "The driver installer was started. When it has finished, plug the cable in again, then press OK to "
                "look for the module again.");
inline constexpr const char* kNoModuleEnd = QT_TRANSLATE_NOOP(
    "Messages", "The program ends: no module answered. Start it again once the cable and its driver are in place.");
