#include "app/Startup.h"

#include "service/WriteJournal.h"
#include "platform/Calendar.h"

#include "app/CarLists.h"
#include "platform/UiText.h"
#include "app/DataLinkDriver.h"
#include "app/Programming.h"
#include "module/Udump.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "webprogram/SerialPort.h"

#include <ctime>

namespace {

constexpr int kStartupRetries = 5;
constexpr int kConnectWaitMs = 300;

std::string DateTimeText() {
    time_t t = CurrentClock().WallTime();
    const std::tm lt = LocalFields(t);
    char buf[64];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &lt);
    return buf;
}

uint32_t SerialNumber() { return VHApi.moduleId & 0x00FFFFFFu; }

std::string WebErrorQuestion(const std::string& ending) {
    return "Web server error, try again?\n\n" + std::string("Make sure the internet accessible.\n\n") + "(" +
           VHApi.errorText + ")" + ending;
}

// The web question; where the program has a settings window it is offered
// beside Yes and No, and the web check runs again once it is closed.
bool AskWebRetry(WorkflowView& view, const std::string& ending) {
    if (!view.CanOpenSettings()) return view.dialogs().Ask(WebErrorQuestion(ending), kStartupTitle);
    const DlgAnswer a = view.dialogs().Message(WebErrorQuestion(ending) + "\n\n" + kSettingsOffer, kStartupTitle,
                                               DlgButtons::YesNoSettings);
    if (a != DlgAnswer::Settings) return a == DlgAnswer::Yes;
    view.OpenSettings();
    return true;
}

} // namespace

void StartupSequence::ConnectWithRetries() {
    view_.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Connecting to the module"), [this] {
        VHApi.Connect();
        ++attempts_;
        // The retries are counted over the whole start: after "Try again"
        // only the one attempt above is made.
        while (VHApi.errorCode != 0 && retries_ < kStartupRetries) {
            CurrentClock().SleepMs(kConnectWaitMs);
            VHApi.Connect();
            ++attempts_;
            ++retries_;
        }
    });
}

// GetVersionRecord and, when it answered, the catalogue. True when both answered.
bool StartupSequence::WebCheck() {
    bool versionRead = false;
    view_.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Asking the web service"), [&versionRead] {
        VHApi.GetVersionRecord();
        if (VHApi.errorCode != 0) {
            VHApi.errorText = "Local Web is not accessible! " + VHApi.errorText;
            return;
        }
        versionRead = true;
        VHApi.Search("");
    });
    if (versionRead && VHApi.resultText != kProgramVersion) view_.ShowDownloadButton();
    return VHApi.errorCode == 0;
}

namespace {

// What the catalogue lacked or left out (cars a dealer will not find in the
// lists), after start: the whole of it is the panel's tooltip.
std::string CatalogueWarnings(const char* start) {
    std::string text = start;
    for (size_t i = 0; i < VHApi.searchWarnings.size(); ++i)
        text += (i ? "; " : " ") + VHApi.searchWarnings[i];
    return text;
}

} // namespace

void StartupSequence::ShowStartPage() {
    if (VHApi.localLogo) {
        view_.Navigate("");
        return;
    }
    // The folder is the module's type, or the customer's number for a module
    // without one; built anew each time, so a changed address takes effect.
    const uint32_t type = VHApi.moduleId >> 24;
    VHApi.startPage = VHApi.homePageAddress + Hex(type != 0 ? type : static_cast<uint8_t>(VHApi.customerId), 2) + "/";
    view_.Navigate(VHApi.startPage);
}

int StartupSequence::Run() {
    Dump("\n\n");
    Dump("====================== Initialization: " + DateTimeText() + "============================");
    for (;;) {
        ConnectWithRetries();
        if (VHApi.errorCode == 0) break;
        // A port the settings name, or one of the cable's make, says the driver is there.
        if (!VHApi.dataLinkDriver && !DataLinkDriverPresent() && !DataLinkCableSeen(SettingsFilePath())) {
            const bool installer = FileExists(DriverInstallerPath());
            const bool settings = view_.CanOpenSettings();
            std::string text = installer ? std::string(kNoDriverQuestion) + "\n\n" : std::string();
#ifdef _WIN32
            text += std::string(kNoDriverWhatWindows) + "\n" + kNoDriverHowWindows + "\n\n";
#else
            text += std::string(kNoDriverWhatLinux) + "\n" + kNoDriverHowLinux + "\n\n";
#endif
            if (installer) text += std::string(kInstallerOffer) + "\n";
            text += kRetryOffer;
            if (settings) text += std::string("\n") + kSettingsPortOffer;
            text += std::string("\n") + kCloseOffer;
            const DlgAnswer a = view_.dialogs().Message(
                text, kStartupTitle, installer ? DlgButtons::YesRetrySettings : DlgButtons::RetrySettings);
            if (a == DlgAnswer::Yes && installer) {
                // Marked installed only when the installer really started;
                // otherwise the user learns what to install instead.
                std::string why;
                if (StartDriverInstaller(&why)) {
                    VHApi.dataLinkDriver = true;
                    view_.dialogs().Tell(kInstallerStarted, kStartupTitle);
                } else {
                    view_.dialogs().Tell(NoDriverInstallerText(why), kStartupTitle);
                }
                continue;
            }
            if (a == DlgAnswer::Settings && settings) {
                view_.OpenSettings();
                continue;
            }
            if (a == DlgAnswer::Retry) continue;
            view_.dialogs().Tell(kNoModuleEnd, kStartupTitle);
            return kStartupNoModule;
        }
        view_.SetPanel(2, VHApi.errorText);
        const std::string text = "Device Error:" + VHApi.errorText + " Try again?" + "\n\n" +
                                 " *Make sure MR561Ci module linking to this computer.* \n\n";
        if (!view_.CanOpenSettings()) {
            if (!view_.dialogs().Ask(text, kStartupTitle)) return kStartupNoModule;
            continue;
        }
        // A cable on a port the scan does not find: the settings name it.
        std::string ports;
        for (const std::string& p : SerialPort.portNames) ports += (ports.empty() ? "" : ", ") + p;
        const std::string offer = (ports.empty() ? std::string(kNoPortSeen) : "Ports tried: " + ports) + "\n\n" +
                                  kSettingsPortOffer;
        const DlgAnswer a = view_.dialogs().Message(text + offer, kStartupTitle, DlgButtons::YesNoSettings);
        if (a == DlgAnswer::Settings) {
            view_.OpenSettings();
            continue;
        }
        if (a != DlgAnswer::Yes) return kStartupNoModule;
    }

    // What a crash, a power cut or a lost answer left open on this module is
    // settled now, by reading it, and told in the outcome line; its reports,
    // if it holds the new set, go with the others below.
    std::vector<JournalFinding> findings;
    view_.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Checking the module's last write"),
                      [&] { findings = ResolveOpenWrites(); });
    if (!findings.empty()) {
        std::string line;
        bool allNew = true;
        for (const JournalFinding& f : findings) {
            line += (line.empty() ? "" : "\n") + FindingText(f);
            allNew = allNew && f.held == HeldSet::New;
        }
        view_.ShowOutcome(line, allNew ? Indicator::Green : Indicator::Red);
    }
    view_.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Reading the programming record"), [] {
        std::string text;
        ReadProgramInfo(text);
    });
    VHApi.dataLinkDriver = true;
    view_.SetCaption(std::string(" MR561Ci DOWNLOAD PROGRAM ") + " VER:" + kProgramVersion);

    while (!WebCheck()) {
        view_.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Server link"));
        view_.SetPanel(2, VHApi.errorText);
        const bool serial = SerialNumber() != 0;
        if (AskWebRetry(view_, serial ? "\n\n Yes: Retry\n\n No: Maintain SVT only."
                                      : "\n\n Yes: Retry\n\n No: Exit this program."))
            continue;
        if (!serial) return kStartupNoWeb;
        view_.EnterSvtOnlyMode();
        return kStartupGoOn;
    }
    if (ValidGroupCount(VHApi) > 0) view_.ShowManufacturers(ManufacturerEntries(VHApi));
    ShowStartPage();
    // The service answers again: what an earlier run could not report goes now.
    SendKeptReports(view_);
    if (!VHApi.searchWarnings.empty()) view_.SetPanel(1, CatalogueWarnings("Catalogue incomplete:"));
    view_.SetPanel(2, "ID=" + Hex(VHApi.moduleId, 8));
    return kStartupGoOn;
}

int StartupSequence::FormShow() {
    int r = Run();
    if (r != kStartupGoOn) return r;
    view_.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Reading the parameter set"), [] { VHApi.ReadSVT(); });
    if (VHApi.errorCode != 0) view_.SetPanel(2, QT_TRANSLATE_NOOP("Messages", "Error load from ECU"));
    view_.SetEngineeringButtons(VHApi.engineeringCode == kEngineeringCode &&
                                VHApi.moduleId == kEngineeringModuleId);
    ShowModuleInfo(view_);
    return kStartupGoOn;
}

void StartupSequence::Refresh() {
    for (;;) {
        view_.RunBlocking(QT_TRANSLATE_NOOP("Messages", "Asking the web service"), [] {
            VHApi.GetVersionRecord();
            VHApi.Search("");
        });
        if (VHApi.resultText != kProgramVersion) view_.ShowDownloadButton();
        if (VHApi.errorCode == 0) break;
        view_.SetPanel(1, QT_TRANSLATE_NOOP("Messages", "Server link"));
        view_.SetPanel(2, VHApi.errorText);
        if (!AskWebRetry(view_, "\n\n Yes: Retry\n\n No: Keep the lists as they are.")) return;
    }
    if (ValidGroupCount(VHApi) > 0) {
        view_.ShowManufacturers(ManufacturerEntries(VHApi));
        view_.ResetModelList();
    }
    ShowStartPage();
    SendKeptReports(view_, true);
    // Said, not only done: the user sees the refresh came through.
    view_.SetPanel(1, VHApi.searchWarnings.empty() ? std::string(QT_TRANSLATE_NOOP("Messages", "Lists refreshed"))
                                                   : CatalogueWarnings("Lists refreshed - catalogue incomplete:"));
    view_.SetPanel(2, "ID=" + Hex(VHApi.moduleId, 8));
    // The last programmed car's instruction, when the service could not give it then.
    ShowMissingInstruction(view_);
}
