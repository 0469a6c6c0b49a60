// The start-up sequence and the refresh against the local web service: the
// published version, a failing catalogue, the way back from the SVT-only
// mode, the simulated module, the local start page and the trace's header.
#include "GuiTest.h"
#include "WebWorld.h"

#include "service/Ctl_harlin.h"

#include <QRegularExpression>
#include <QTest>

namespace {

void PublishVersion(WebWorld& s, const std::string& version) {
    s.service.Engine().WithStore([&](WebStore& st) {
        st.SetVersion(version);
        return 0;
    });
}

} // namespace

class StartupWebTest : public QObject {
    Q_OBJECT
private slots:
    // Only the exact text "3.62" keeps "Download" hidden.
    void publishedVersionDecidesDownload_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("download");
        QTest::newRow("same") << "3.62" << false;
        QTest::newRow("newer") << "3.70" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("longer") << "3.620" << true;
    }
    void publishedVersionDecidesDownload() {
        QFETCH(QString, version);
        QFETCH(bool, download);
        WebWorld s;
        PublishVersion(s, version.toStdString());
        QVERIFY(s.Start());
        QVERIFY(s.w.dialogs.shown.empty());
        QCOMPARE(s.form->btn_download->isVisible(), download);
    }

    // The catalogue fails: the web box carries the search's own error text;
    // No leaves the SVT-only mode. Once the service answers, "Reflash_List"
    // fills the lists without touching "Programming" or "Edit", and choosing
    // a model makes programming possible again; a later refresh empties the
    // model list but leaves the buttons alone.
    void failedCatalogueThenRefresh() {
        WebWorld s;
        FaultOptions f;
        f.failActions["search"] = "Catalogue closed";
        s.service.Engine().SetFaults(f);
        s.w.dialogs.defaultAnswer = DlgAnswer::No;
        QVERIFY(s.Start());
        QCOMPARE(s.w.dialogs.shown.size(), size_t(1));
        const std::string& text = s.w.dialogs.shown[0].text;
        QVERIFY2(text.find("Catalogue closed") != std::string::npos, text.c_str());
        QVERIFY(text.find("Local Web is not accessible!") == std::string::npos);
        QCOMPARE(QString::fromStdString(s.w.dialogs.shown[0].title), QString("MR561Ci CAN downloader"));
        QCOMPARE(s.form->panelText(1), QString("Server link"));
        QCOMPARE(s.form->panelText(2).toStdString(), VHApi.errorText);
        QVERIFY(s.form->isVisible());
        QCOMPARE(s.form->ComboBox1->count(), 1);
        QVERIFY(s.form->btn_editSVT->isEnabled());
        QVERIFY(!s.form->btn_Programming->isEnabled());

        s.service.Engine().SetFaults({});
        s.w.browser->navigations.clear();
        QTest::mouseClick(s.form->btn_Reflash, Qt::LeftButton);
        QCOMPARE(s.w.dialogs.shown.size(), size_t(1));
        QVERIFY(s.form->ComboBox1->count() > 1);
        QCOMPARE(s.form->ComboBox1->currentIndex(), 0);
        QCOMPARE(s.form->ComboBox2->count(), 1);
        QCOMPARE(s.form->ComboBox2->currentText(), QString("Select car model"));
        QVERIFY(!s.form->btn_Programming->isEnabled());
        QVERIFY(s.form->btn_editSVT->isEnabled());
        QCOMPARE(s.form->panelText(2), QString("ID=02859011"));
        QCOMPARE(s.w.browser->navigations, QStringList{QString::fromStdString(VHApi.startPage)});
        QVERIFY(s.ChooseSomeCar());
        QVERIFY(s.form->btn_Programming->isEnabled());

        // A refresh with a car chosen: both lists back to their first entry,
        // the buttons as they were.
        QTest::mouseClick(s.form->btn_Reflash, Qt::LeftButton);
        QCOMPARE(s.form->ComboBox1->currentIndex(), 0);
        QCOMPARE(s.form->ComboBox2->count(), 1);
        QVERIFY(s.form->btn_Programming->isEnabled());
        QVERIFY(s.form->btn_editSVT->isEnabled());
    }

    // What the catalogue lacks is said in panel 1 after the start and after a
    // refresh, whole in the panel's tooltip.
    void incompleteCatalogueIsSaid() {
        WebWorld s;
        s.service.Engine().WithStore([](WebStore& st) {
            st.Db().Exec("UPDATE manufacturers SET name = '' WHERE id = (SELECT min(id) FROM manufacturers)");
            return 0;
        });
        QVERIFY(s.Start());
        QVERIFY(s.w.dialogs.shown.empty());
        QVERIFY(s.form->ComboBox1->count() > 1);
        const QString text = s.form->panelText(1);
        const QRegularExpression said(R"(^Catalogue incomplete: manufacturer \d+ \(id \d+\) has no name$)");
        QVERIFY2(said.match(text).hasMatch(), qPrintable(text));
        QCOMPARE(TipText(s.form->panels[1]->toolTip()), text);
        s.form->btn_Reflash->click();
        QVERIFY2(s.form->panelText(1).startsWith("Lists refreshed - catalogue incomplete: manufacturer "),
                 qPrintable(s.form->panelText(1)));
    }

    // With SIMULATE set and no module answering, one attempt gives the
    // simulated module and the start goes on as with a real one.
    void simulatedModuleWithoutModule() {
        WebWorld s;
        s.w.WriteSettings(s.w.Settings() + "SIMULATE=1\n"); // the [Server] section
        s.w.module.options().silent = true;
        QVERIFY(s.Start());
        QVERIFY(s.w.dialogs.shown.empty());
        QCOMPARE(ConnectAttempts(s.w), 1);
        QVERIFY(s.form->ComboBox1->count() > 1);
        QCOMPARE(s.form->panelText(3), QString("HW ID=02000000"));
        // The silent module has no parameter set to give.
        QCOMPARE(s.form->panelText(2), QString("Error load from ECU"));
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(VHApi.homePageAddress + "02/"));
    }

    // LOCAL_LOGO: the browser is given an empty address, at start and on refresh.
    void localLogoLoadsNoPage() {
        WebWorld s;
        s.w.WriteSettings(s.w.Settings() + "LOCAL_LOGO=1\n");
        QVERIFY(s.Start());
        QCOMPARE(s.w.browser->navigations, QStringList{QString()});
        QTest::mouseClick(s.form->btn_Reflash, Qt::LeftButton);
        QCOMPARE(s.w.browser->navigations, (QStringList{QString(), QString()}));
    }

    // A page that finishes loading while the start-up still runs reports its
    // address (engineering displays on) after the start-up's own texts, so
    // the start page's address is what panel 2 shows at the end.
    void pageLoadedDuringTheStartupIsShownAfterIt() {
        WebWorld s("3.62", 2, "JVT=1\n");
        QVERIFY(s.Start());
        QTest::qWait(20);
        QCOMPARE(s.form->panelText(2), QString::fromStdString(VHApi.startPage));
    }

    // With the trace on, the start-up opens it with a blank line pair and
    // the initialization header.
    void traceHeader() {
        WebWorld s("3.62", 2, "JVT=1\n");
        QVERIFY(s.Start());
        const std::string trace = ReadFile(s.w.home.file("ProgressBarImp.txt"));
        QVERIFY2(trace.rfind("\n\n\n====================== Initialization: ", 0) == 0, trace.substr(0, 80).c_str());
        const size_t end = trace.find('\n', 3);
        QVERIFY(end != std::string::npos);
        QVERIFY(trace.compare(end - 28, 28, std::string(28, '=')) == 0);
        QVERIFY(end - 3 > std::string("====================== Initialization: ").size() + 28);
    }
};

GUI_TEST(StartupWebTest);
#include "startup_web_test.moc"
