// The Settings window: opened from the main window, it shows the stored
// values, refuses a bad one without saving anything, saves the rest into the
// program's files and the running program, and tests a service address.
#include "GuiTest.h"
#include "WebWorld.h"

#include "gui/Frmsettings.h"
#include "platform/Deployment.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

class SettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void savesWhatIsValidAndNothingWhenAValueIsNot() {
        GuiWorld w("[Form]\nCUSTOMERID=2\nJVT=7948\n[Server]\nVANTOR=http://127.0.0.1:9/RA5VUVUZ/api/\n"
                   "PORTS=ttyM\n");
        bool opened = false;
        std::string problem;
        w.runSettings = [&](TfmSettings& s) {
            opened = true;
            QCOMPARE(s.ed_vantor->text(), QString("http://127.0.0.1:9/RA5VUVUZ/api/"));
            QCOMPARE(s.ed_ports->text(), QString("ttyM"));
            QVERIFY(s.cb_trace->isChecked());
            QCOMPARE(s.cb_foundPorts->findText("ttyM") >= 0, true); // the ports a connect tries

            // A bad address: nothing is saved, the window stays and says why.
            const std::string before = ReadFile(SettingsFilePath());
            s.ed_vantor->setText("127.0.0.1:8561/RA5VUVUZ/api/");
            s.ed_chomepage->setText("http://shop.example/p/");
            QVERIFY(!s.btn_saveClick());
            problem = s.lb_problem->text().toStdString();
            QCOMPARE(ReadFile(SettingsFilePath()), before);
            QVERIFY(s.result() != QDialog::Accepted);

            s.ed_vantor->setText("https://svc.example/RA5VUVUZ/api/");
            s.ed_downloadPage->setText("https://svc.example/RA5VUVUZ/");
            s.cb_lang->setCurrentIndex(1);
            QVERIFY(s.btn_saveClick());
        };
        auto form = w.MakeWindow();
        form->btn_settings->click();
        QVERIFY(opened);
        QVERIFY2(problem.find("VANTOR: it does not begin with http:// or https://") != std::string::npos, problem.c_str());

        IniFile ini(SettingsFilePath());
        QCOMPARE(ini.ReadString("Server", "VANTOR", ""), std::string("https://svc.example/RA5VUVUZ/api/"));
        QCOMPARE(ini.ReadString("Server", "CHOMEPAGE", ""), std::string("http://shop.example/p/"));
        // The trace stayed on: the engineering code is kept, not made 1.
        QCOMPARE(ini.ReadInteger("Form", "JVT", 0), 7948);
        QCOMPARE(ini.ReadString("Form", "LANG", ""), std::string("de"));
        QCOMPARE(IniFile(ProgramFolder() + "deployment.ini").ReadString("Deployment", "DownloadPage", ""),
                 std::string("https://svc.example/RA5VUVUZ/"));
        // The running program uses the new values at once.
        QCOMPARE(VHApi.apiAddress, std::string("https://svc.example/RA5VUVUZ/api/"));
        QCOMPARE(VHApi.homePageAddress, std::string("http://shop.example/p/"));
        QCOMPARE(Deployment().downloadPage, std::string("https://svc.example/RA5VUVUZ/"));
        QCOMPARE(VHApi.language, std::string("de"));
        QCOMPARE(form->cb_language->currentIndex(), 1);
        form->cb_languageChange(0);
        ReloadDeployment();
    }

    // Addresses that shared a host move along when the dealer agrees, and the
    // start page follows the new customer pages' address at once.
    void sharedHostMovesAlongAndTheStartPageFollows() {
        WebWorld s;
        const std::string base = s.service.BaseAddress();
        const std::string moved = "http://localhost:" + std::to_string(s.service.Port());
        QString asked;
        s.w.runSettings = [&](TfmSettings& t) {
            t.askMoveAlong = [&](const QString& question) {
                asked = question;
                return true;
            };
            t.ed_vantor->setText(QString::fromStdString(moved + "/RA5VUVUZ/api/"));
            QVERIFY(t.btn_saveClick());
        };
        QVERIFY(s.Start());
        WriteFile(ProgramFolder() + "deployment.ini", "[Deployment]\nDownloadPage=" + base + "/RA5VUVUZ/\n");
        ReloadDeployment();
        s.form->btn_settings->click();
        QVERIFY2(asked.contains(QString::fromStdString("CHOMEPAGE: " + moved + "/RA5VUVUZ/customer/page/")) &&
                     asked.contains(QString::fromStdString("DownloadPage: " + moved + "/RA5VUVUZ/")),
                 qPrintable(asked));
        QCOMPARE(VHApi.homePageAddress, moved + "/RA5VUVUZ/customer/page/");
        QCOMPARE(Deployment().downloadPage, moved + "/RA5VUVUZ/");
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(moved + "/RA5VUVUZ/customer/page/02/"));
        WriteFile(ProgramFolder() + "deployment.ini", "");
        ReloadDeployment();
    }

    // A language code the list does not know shows as English but stays
    // stored until the dealer picks another entry.
    void anUnknownLanguageStaysUnlessAnotherIsPicked() {
        GuiWorld w("[Form]\nCUSTOMERID=2\nLANG=xx\n" + GuiWorld::DeadServiceSettings());
        w.runSettings = [](TfmSettings& s) {
            QCOMPARE(s.cb_lang->currentIndex(), 0);
            s.ed_ports->setText("ttyM");
            QVERIFY(s.btn_saveClick());
        };
        auto form = w.MakeWindow();
        form->btn_settings->click();
        QCOMPARE(IniFile(SettingsFilePath()).ReadString("Form", "LANG", ""), std::string("xx"));
        QCOMPARE(IniFile(SettingsFilePath()).ReadString("Server", "PORTS", ""), std::string("ttyM"));
        QCOMPARE(VHApi.language, std::string("xx"));
    }

    void testAsksTheServiceForItsVersion() {
        WebWorld s("3.71");
        QVERIFY(s.serviceUp);
        const std::string kept = VHApi.apiAddress;
        TfmSettings settings;
        settings.btn_testClick();
        QCOMPARE(settings.lb_test->text(), QString("The web service answered: version 3.71"));

        settings.ed_vantor->setText("http://127.0.0.1:9/RA5VUVUZ/api/");
        settings.btn_testClick();
        QVERIFY2(settings.lb_test->text().startsWith("The web service did not answer: "),
                 qPrintable(settings.lb_test->text()));
        settings.ed_vantor->setText("svc.example");
        settings.btn_testClick();
        QVERIFY2(settings.lb_test->text().startsWith("Not a web service address: "), qPrintable(settings.lb_test->text()));
        QCOMPARE(VHApi.apiAddress, kept); // a test changes nothing
    }
};

GUI_TEST(SettingsWindowTest);
#include "settings_window_test.moc"
