// The start-up sequence through the real main window: module retries, the
// driver check, the device error box, the web error box and the SVT-only mode.
#include "GuiTest.h"

#include "app/Startup.h"
#include "module/ModuleFrame.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <filesystem>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

int CountStarting(const ScriptedDialogs& d, const std::string& prefix) {
    int n = 0;
    for (const auto& s : d.shown) n += StartsWith(s.text, prefix) ? 1 : 0;
    return n;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // The fourth attempt answers: no device box, the module is shown, and
    // the waits between attempts are the specified 300 ms.
    void moduleFoundOnFourthAttempt() {
        GuiWorld w;
        w.module.options().answerFrom = 4;
        w.dialogs.defaultAnswer = DlgAnswer::No; // the web error box (no service)
        auto form = w.MakeWindow();
        const uint64_t t0 = w.clock.NowMs();
        QVERIFY(w.Start(*form));
        QCOMPARE(ConnectAttempts(w), 4);
        QVERIFY(w.clock.NowMs() - t0 >= 3 * 300);
        QCOMPARE(CountStarting(w.dialogs, "Device Error:"), 0);
        QCOMPARE(form->windowTitle(), QString(" MR561Ci DOWNLOAD PROGRAM  VER:3.62"));
        QCOMPARE(form->panelText(3), QString("HW ID=02859011"));
        QCOMPARE(form->panelText(4), QString("FW VER=0204 (HIGH)"));
        QVERIFY(form->isVisible());
        form->close();
        QCOMPARE(IniFile(SettingsFilePath()).ReadInteger("Form", "DATALINKDRIVER", -1), 1);
    }

    // Six attempts, then the driver box: what is missing and how to load it,
    // Retry, Settings... and Close; Close ends the program and says so. With
    // no installer in the program folder it offers none.
    void neverFoundShowsTheDriverBox() {
        GuiWorld w;
        w.module.options().silent = true;
        w.dialogs.answers = {DlgAnswer::No};
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QCOMPARE(ConnectAttempts(w), 6);
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
        const ScriptedDialogs::Shown& box = w.dialogs.shown[0];
        QCOMPARE(box.buttons, DlgButtons::RetrySettings);
        QCOMPARE(QString::fromStdString(box.title), QString("MR561Ci CAN downloader"));
#ifndef _WIN32
        // (This window has no settings to offer: the program's own offers them.)
        const std::string expected = std::string(kNoDriverWhatLinux) + "\n" + kNoDriverHowLinux + "\n\n" +
                                     kRetryOffer + "\n" + kCloseOffer;
        QCOMPARE(QString::fromStdString(box.text), QString::fromStdString(expected));
#endif
        QVERIFY(box.text.find(kNoDriverQuestion) == std::string::npos);
        QCOMPARE(QString::fromStdString(w.dialogs.shown[1].text), QString(kNoModuleEnd));
        QVERIFY(!form->isVisible());
        QCOMPARE(IniFile(SettingsFilePath()).ReadInteger("Form", "DATALINKDRIVER", -1), 0);
    }

    // Retry looks again (one attempt, as "Try again" does); Settings... opens the settings
    // and looks again; a port named there is a cable problem, not a driver
    // problem, from then on.
    void theDriverBoxLeadsOn() {
        GuiWorld w;
        w.module.options().silent = true;
        w.dialogs.answers = {DlgAnswer::Retry, DlgAnswer::Settings, DlgAnswer::No};
        auto form = w.MakeWindow();
        int opened = 0;
        form->SetSettingsHandler([&] {
            ++opened;
            IniFile(SettingsFilePath()).WriteString("Server", "PORTS", "/dev/ttyUSB7");
        });
        QVERIFY(w.Start(*form));
        QCOMPARE(opened, 1);
        QCOMPARE(ConnectAttempts(w), 6 + 1 + 1);
        QCOMPARE(w.dialogs.shown.size(), size_t(3));
        QCOMPARE(w.dialogs.shown[1].buttons, DlgButtons::RetrySettings);
        QVERIFY(w.dialogs.shown[1].text.find(kSettingsPortOffer) != std::string::npos);
        QVERIFY(StartsWith(w.dialogs.shown[2].text, "Device Error:"));
    }

    // With an installer, the box asks the question as the program always
    // has; Yes starts it, says so, and looks for the module again.
    void driverInstallerIsStarted() {
#ifdef _WIN32
        QSKIP("the stand-in installer here is a shell script; Windows starts only programs");
#endif
        GuiWorld w(GuiWorld::DefaultSettings() + "DRIVERINSTALLER=fake-installer\n");
        const std::string marker = w.home.file("installer-ran");
        WriteFile(w.home.file("fake-installer"), "#!/bin/sh\ntouch '" + marker + "'\n");
        std::filesystem::permissions(FsPath(w.home.file("fake-installer")), std::filesystem::perms::owner_all);
        w.module.options().silent = true;
        w.dialogs.answers = {DlgAnswer::Yes, DlgAnswer::No};
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(StartsWith(w.dialogs.shown.at(0).text, std::string(kNoDriverQuestion) + "\n\n"));
        QCOMPARE(w.dialogs.shown[0].buttons, DlgButtons::YesRetrySettings);
        QVERIFY(w.dialogs.shown[0].text.find(kInstallerOffer) != std::string::npos);
        QCOMPARE(QString::fromStdString(w.dialogs.shown.at(1).text), QString(kInstallerStarted));
        // Looked again: with the driver now taken as there, the device box.
        QVERIFY(StartsWith(w.dialogs.shown.at(2).text, "Device Error:"));
        QCOMPARE(ConnectAttempts(w), 6 + 1);
        QVERIFY(!form->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return std::filesystem::exists(FsPath(marker)); }, 5000));
        QCOMPARE(IniFile(SettingsFilePath()).ReadInteger("Form", "DATALINKDRIVER", -1), 1);
    }

    // An installer that cannot be started: the user learns what to install
    // instead, the driver is not marked as installed, and the box comes again.
    void anInstallerThatCannotStartTellsWhatToInstall() {
        GuiWorld w(GuiWorld::DefaultSettings() + "DRIVERINSTALLER=broken-installer\n");
        WriteFile(w.home.file("broken-installer"), "not a program");
        std::filesystem::permissions(FsPath(w.home.file("broken-installer")), std::filesystem::perms::owner_read);
        w.module.options().silent = true;
        w.dialogs.answers = {DlgAnswer::Yes, DlgAnswer::No};
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(!form->isVisible());
        QCOMPARE(w.dialogs.shown.size(), size_t(4));
        const auto& told = w.dialogs.shown[1];
        QVERIFY2(told.text.find("The driver installer could not be started (" + w.home.file("broken-installer")) !=
                     std::string::npos,
                 told.text.c_str());
        QVERIFY(told.text.find("PL2303") != std::string::npos);
        QVERIFY(StartsWith(w.dialogs.shown[2].text, kNoDriverQuestion));
        QCOMPARE(QString::fromStdString(w.dialogs.shown[3].text), QString(kNoModuleEnd));
        QCOMPARE(IniFile(SettingsFilePath()).ReadInteger("Form", "DATALINKDRIVER", -1), 0);
    }

    // With the driver known, the device error box; each "Try again" makes
    // exactly one more attempt.
    void deviceErrorTryAgainMakesOneAttempt() {
        GuiWorld w("[Form]\nCUSTOMERID=2\nDATALINKDRIVER=1\n" + GuiWorld::DeadServiceSettings());
        w.module.options().silent = true;
        w.dialogs.answers = {DlgAnswer::Yes, DlgAnswer::Yes, DlgAnswer::No};
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QCOMPARE(ConnectAttempts(w), 6 + 1 + 1);
        QCOMPARE(CountStarting(w.dialogs, "Device Error:"), 3);
        const std::string& text = w.dialogs.shown[0].text;
        QVERIFY(text.find(" Try again?\n\n *Make sure MR561Ci module linking to this computer.* \n\n") !=
                std::string::npos);
        QCOMPARE(form->panelText(2).toStdString(), VHApi.errorText);
        QVERIFY(!VHApi.errorText.empty());
        QVERIFY(!form->isVisible());
    }

    // Where the window has its settings, the device error box (its text as
    // specified) names the ports the connect tried and offers Settings...;
    // after the settings the module is tried again.
    void deviceErrorOffersTheSettings() {
        GuiWorld w("[Form]\nCUSTOMERID=2\nDATALINKDRIVER=1\n" + GuiWorld::DeadServiceSettings());
        w.module.options().silent = true;
        w.dialogs.answers = {DlgAnswer::Settings, DlgAnswer::No};
        auto form = w.MakeWindow();
        int opened = 0;
        form->SetSettingsHandler([&] {
            ++opened;
            w.module.options().silent = false; // the dealer named the cable's port
        });
        QVERIFY(w.Start(*form));
        QCOMPARE(opened, 1);
        const ScriptedDialogs::Shown& box = w.dialogs.shown.at(0);
        QVERIFY(StartsWith(box.text, "Device Error:"));
        QCOMPARE(box.buttons, DlgButtons::YesNoSettings);
        QVERIFY2(box.text.find(" Try again?\n\n *Make sure MR561Ci module linking to this computer.* \n\n") !=
                     std::string::npos,
                 box.text.c_str());
        QVERIFY2(box.text.find("Ports tried: ") != std::string::npos, box.text.c_str());
        QVERIFY2(box.text.find(kSettingsPortOffer) != std::string::npos, box.text.c_str());
        QCOMPARE(CountStarting(w.dialogs, "Device Error:"), 1);
        QCOMPARE(form->panelText(3), QString("HW ID=02859011")); // found after the settings
    }

    // A present kernel driver also skips the question.
    void presentDriverLeadsToTheDeviceBox() {
        GuiWorld w;
        std::filesystem::create_directories(FsPath(w.home.file("pl2303")));
        SetDataLinkDriverPath(w.home.file("pl2303"));
        w.module.options().silent = true;
        w.dialogs.answers = {DlgAnswer::No};
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QCOMPARE(CountStarting(w.dialogs, "Device Error:"), 1);
        QCOMPARE(CountStarting(w.dialogs, "There is no data link driver"), 0);
    }

    // The service does not answer: the web box; Yes retries, No with a
    // serial number leaves only "Edit" among the main buttons.
    void webErrorThenSvtOnlyMode() {
        GuiWorld w;
        w.dialogs.answers = {DlgAnswer::Yes, DlgAnswer::No};
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QCOMPARE(CountStarting(w.dialogs, "Web server error, try again?"), 2);
        const std::string& text = w.dialogs.shown[0].text;
        QCOMPARE(QString::fromStdString(text),
                 QString("Web server error, try again?\n\nMake sure the internet accessible.\n\n"
                         "(Local Web is not accessible! RequestServerError:4 "
                         "(http://127.0.0.1:9/RA5VUVUZ/api/: connection refused))\n\n Yes: Retry\n\n No: Maintain SVT only."));
        QCOMPARE(form->panelText(1), QString("Server link"));
        QVERIFY(form->isVisible());
        QVERIFY(form->btn_editSVT->isEnabled());
        QVERIFY(!form->btn_Programming->isEnabled());
        QVERIFY(!form->btn_GetInstruction->isEnabled());
        QVERIFY(!form->btn_download->isVisible());
        QVERIFY(form->btn_Reflash->isEnabled());
        QVERIFY(!form->btn_Scan->isVisible()); // not the engineering mode
    }

    void webErrorWithoutSerialEndsTheProgram() {
        GuiWorld w;
        w.module.options().moduleId = 0x1A000000;
        w.dialogs.answers = {DlgAnswer::No};
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(StartsWith(w.dialogs.shown.back().text, "Web server error"));
        QVERIFY(w.dialogs.shown.back().text.find("No: Exit this program.") != std::string::npos);
        QVERIFY(!form->isVisible());
    }

    // The refresh asks before each retry instead of looping unseen.
    void refreshAsksBeforeRetrying() {
        GuiWorld w;
        w.dialogs.answers = {DlgAnswer::No}; // start-up: SVT-only mode
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        w.dialogs.shown.clear();
        w.dialogs.answers = {DlgAnswer::Yes, DlgAnswer::Yes, DlgAnswer::No};
        QTest::mouseClick(form->btn_Reflash, Qt::LeftButton);
        QCOMPARE(CountStarting(w.dialogs, "Web server error, try again?"), 3);
        QVERIFY(w.dialogs.shown[0].text.find("No: Keep the lists as they are.") != std::string::npos);
        QCOMPARE(form->ComboBox1->count(), 1);
        QVERIFY(!form->btn_Programming->isEnabled());
        QVERIFY(form->btn_editSVT->isEnabled());
    }

    void engineeringModeShowsTheScanButtons() {
        GuiWorld w("[Form]\nCUSTOMERID=2\nJVT=7948\n" + GuiWorld::DeadServiceSettings());
        w.module.options().moduleId = kEngineeringModuleId;
        w.dialogs.defaultAnswer = DlgAnswer::No;
        auto form = w.MakeWindow();
        QVERIFY(!form->btn_Scan->isVisibleTo(form.get())); // hidden until the start-up knows the mode
        QVERIFY(w.Start(*form));
        QVERIFY(form->btn_Scan->isVisible());
        QVERIFY(form->btn_scansvt->isVisible());
        QVERIFY(form->btn_GetInstruction->isVisible());
    }

    void ordinaryModeHidesTheScanButtons() {
        GuiWorld w("[Form]\nCUSTOMERID=2\nJVT=1\n" + GuiWorld::DeadServiceSettings());
        w.dialogs.defaultAnswer = DlgAnswer::No;
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(!form->btn_Scan->isVisible());
        QVERIFY(!form->btn_scansvt->isVisible());
        QVERIFY(!form->btn_GetInstruction->isVisible());
    }

    // The parameter set cannot be read: panel 2 says so and the program goes on.
    void unreadableParameterSet() {
        GuiWorld w;
        w.module.options().faultSids = {kSidReadSvt};
        w.module.options().negativeCode = 0x31;
        w.dialogs.defaultAnswer = DlgAnswer::No;
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(form->isVisible());
        QCOMPARE(form->panelText(2), QString("Error load from ECU"));
    }
};

GUI_TEST(StartupTest);
#include "startup_test.moc"
