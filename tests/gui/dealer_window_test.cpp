// The main window as a dealer reads it: failures told whole, long texts
// elided with the whole text at hand, the page area never blank, the lists
// readable, the pages following the language, the settings offered when the
// service cannot be reached.
#include "GuiTest.h"
#include "WebWorld.h"

#include "app/CarLists.h"
#include "gui/QtLanguage.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

namespace {

// The panels' texts when a box was shown, and the box.
struct BoxSeen {
    std::string text, title;
    QString panel0, panel1, panel2;
    QColor light;
};

} // namespace

class DealerWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Every red end of a programming also puts its whole sentence in a box,
    // once the panels show their own texts.
    void redOutcomeShowsTheWholeSentence_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<QString>("mustSay");
        QTest::addColumn<bool>("elided");
        QTest::newRow("device error") << "unplugged" << "Device error" << "" << false;
        QTest::newRow("report refused after the write")
            << "done refused" << "Error: " << "the module holds the new parameter set (backup of its earlier set: "
            << true;
    }
    void redOutcomeShowsTheWholeSentence() {
        QFETCH(QString, fault);
        QFETCH(QString, panel1);
        QFETCH(QString, mustSay);
        QFETCH(bool, elided);
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        if (fault == "unplugged") s.w.port->plugged = false;
        FaultOptions f;
        if (fault == "done refused") f.failActions["done"] = "Report store closed";
        s.service.Engine().SetFaults(f);
        std::vector<BoxSeen> seen;
        s.w.dialogs.onShown = [&](const ScriptedDialogs::Shown& b) {
            seen.push_back({b.text, b.title, s.form->panelText(0), s.form->panelText(1), s.form->panelText(2),
                            s.form->sh_indication->fill()});
        };
        s.Program();
        QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));
        QVERIFY(!seen.empty());
        const BoxSeen& box = seen.back();
        QCOMPARE(QString::fromStdString(box.title), QString("Error Report"));
        QCOMPARE(box.light, QColor(255, 0, 0)); // after the panels and the light
        QVERIFY2(box.panel1.startsWith(panel1), qPrintable(box.panel1));
        // The panel keeps the specified text; the box has all of it, and the
        // outcome line's next step as a paragraph of its own.
        QCOMPARE(QString::fromStdString(box.text), box.panel2 + "\n\n" + s.form->outcomeText());
        QVERIFY(!s.form->outcomeText().isEmpty());
        QVERIFY(box.text.find(VHApi.errorText) != std::string::npos);
        if (!mustSay.isEmpty()) QVERIFY2(QString::fromStdString(box.text).contains(mustSay), box.text.c_str());
        if (!elided) return;
        // The panel is too narrow for it: shown shortened, whole as its tooltip.
        QVERIFY(s.form->panels[2]->shownText().endsWith(QChar(0x2026)));
        QCOMPARE(TipText(s.form->panels[2]->toolTip()), box.panel2);
    }

    // A long panel text never widens the window nor gets cut mid-word without
    // a sign; a short one is shown as it is, without a tooltip.
    void panelsElideLongTexts() {
        GuiWorld w;
        auto form = w.MakeWindow();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const int width = form->width();
        // Side by side at their widths, none on top of another.
        const int widths[] = {100, 100, 200, 150, 150, 150};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(form->panels[i]->width(), widths[i]);
            QVERIFY(form->panels[i]->geometry().right() < form->panels[i + 1]->geometry().left());
        }
        const std::string longText(400, 'x');
        for (int i : {2, 6}) {
            form->SetPanel(i, "Cause: " + longText);
            QCoreApplication::processEvents();
            QCOMPARE(form->panelText(i), QString::fromStdString("Cause: " + longText));
            QVERIFY2(form->panels[i]->shownText().endsWith(QChar(0x2026)), qPrintable(form->panels[i]->shownText()));
            QCOMPARE(TipText(form->panels[i]->toolTip()), form->panelText(i));
            QVERIFY(Fits(*form->panels[i]));
            QCOMPARE(form->width(), width);
            form->SetPanel(i, "OK");
            QCoreApplication::processEvents();
            QCOMPARE(form->panels[i]->shownText(), QString("OK"));
            QVERIFY(form->panels[i]->toolTip().isEmpty());
        }
        // A caption just wider than its panel's room is marked too, never cut
        // mid-letter by the frame's indent ("Get instruction" in panel 1).
        form->SetPanel(0, "Get instruction");
        QCoreApplication::processEvents();
        QVERIFY2(Fits(*form->panels[0]), qPrintable(form->panels[0]->shownText()));
        QVERIFY(form->minimumSizeHint().width() <= width);
    }

    // The shown text and QLabel's own indent inside a frame (half an "x" on each side) fit the panel.
    static bool Fits(const TElidedLabel& l) {
        const int indent = l.frameWidth() > 0 ? l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        return l.fontMetrics().horizontalAdvance(l.shownText()) + 2 * indent <= l.contentsRect().width();
    }

    // "Next", No: the light is white again and the page area says what to do;
    // without the service the page area says so too. A refresh is confirmed.
    void pageAreaIsNeverBlankAndTheResetClearsTheLight() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        s.Program();
        QCOMPARE(s.form->sh_indication->fill(), QColor(0, 128, 0));
        s.w.dialogs.answers = {DlgAnswer::No};
        s.Program();
        QCOMPARE(s.w.browser->navigations.back(), QString());
        QCOMPARE(s.form->sh_indication->fill(), QColor(Qt::white));
        QCOMPARE(s.w.browser->shownText(), QString("Choose the manufacturer and the car model, then press \"Programming\"."));

        QTest::mouseClick(s.form->btn_Reflash, Qt::LeftButton);
        QCOMPARE(s.form->panelText(1), QString("Lists refreshed"));
    }

    void svtOnlyModeSaysWhatToDo() {
        GuiWorld w("[Form]\nCUSTOMERID=2\n" + GuiWorld::DeadServiceSettings());
        w.dialogs.defaultAnswer = DlgAnswer::No;
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(form->btn_editSVT->isEnabled());
        QVERIFY2(w.browser->shownText().startsWith("The web service cannot be reached"),
                 qPrintable(w.browser->shownText()));
    }

    // The settings are offered with the web question; choosing them opens
    // them and the check runs again. Without a settings window the question
    // stays as it was.
    void unreachableServiceOffersTheSettings() {
        GuiWorld w;
        auto form = w.MakeWindow();
        int opened = 0;
        form->SetSettingsHandler([&] {
            ++opened;
            w.dialogs.defaultAnswer = DlgAnswer::No; // the user gives up after the second try
        });
        w.dialogs.answers = {DlgAnswer::Settings};
        QVERIFY(w.Start(*form));
        QCOMPARE(opened, 1);
        QCOMPARE(w.dialogs.Count("MR561Ci CAN downloader"), 2);
        for (const auto& box : w.dialogs.shown) {
            if (box.title != "MR561Ci CAN downloader") continue;
            QVERIFY(box.buttons == DlgButtons::YesNoSettings);
            QVERIFY(box.text.find("Make sure the internet accessible.") != std::string::npos);
            QVERIFY(box.text.find("Settings...: check the web service address.") != std::string::npos);
        }

        GuiWorld plain;
        plain.dialogs.defaultAnswer = DlgAnswer::No;
        auto bare = plain.MakeWindow();
        QVERIFY(plain.Start(*bare));
        QCOMPARE(plain.dialogs.Count("MR561Ci CAN downloader"), 1);
        QVERIFY(plain.dialogs.shown[0].buttons == DlgButtons::YesNo);
        QVERIFY(plain.dialogs.shown[0].text.find("Settings") == std::string::npos);
    }

    // The lists open wide enough for their longest entry, and typing over
    // "Select manufacturer" replaces it.
    void carListsReadWhole() {
        GuiWorld w;
        w.dialogs.defaultAnswer = DlgAnswer::No;
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        const std::string longest = "Range Rover Evoque 2.2 TD4 2011-2015 with its engine";
        VHApi.firmwareVersion = 0x0400; // every model listed
        VHApi.carGroups = {T_CarGroups{"20", "Land Rover and a long manufacturer name", {T_CarModels{"1", longest, "", "1"}}}};
        VHApi.groupCount = 1;
        form->ShowManufacturers(ManufacturerEntries(VHApi));
        form->ComboBox1->setCurrentIndex(1);
        form->ComboBox1Select(1);
        for (QComboBox* c : {form->ComboBox1, form->ComboBox2}) {
            QVERIFY(c->count() > 1);
            int widest = 0;
            for (int i = 0; i < c->count(); ++i)
                widest = std::max(widest, c->view()->fontMetrics().horizontalAdvance(c->itemText(i)));
            QVERIFY2(widest > c->width(), "the fixture's entry must be wider than the box");
            QVERIFY2(c->view()->minimumWidth() > widest, qPrintable(QString::number(c->view()->minimumWidth())));
        }

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->ComboBox1->setCurrentIndex(0);
        QLineEdit* edit = form->ComboBox1->lineEdit();
        QCOMPARE(edit->text(), QString("Select manufacturer"));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(40, edit->height() / 2));
        QTest::qWait(10);
        QTest::keyClicks(edit, "Land");
        // What was typed replaced the placeholder (the list may complete it).
        QVERIFY2(edit->text().startsWith("Land"), qPrintable(edit->text()));
    }

    // The language list names each language in its own language; a switch
    // asks for the page shown again, in the new language.
    void languageListAndPagesFollow() {
        GuiWorld w;
        UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations");
        auto form = w.MakeWindow();
        QStringList names;
        for (int i = 0; i < form->cb_language->count(); ++i) names << form->cb_language->itemText(i);
        QCOMPARE(names, QStringList({"English", "Deutsch", "Español", "Français", "Italiano", "Nederlands"}));

        const QString instruction = "http://127.0.0.1:8561/RA5VUVUZ/instruction/page?model=10-1&lang=de";
        form->Navigate(instruction.toStdString());
        form->cb_languageChange(3);
        QCOMPARE(w.browser->navigations.back(), QString("http://127.0.0.1:8561/RA5VUVUZ/instruction/page?model=10-1&lang=fr"));
        QCOMPARE(w.browser->language, QString("fr"));
        // A page without a language of its own is asked for again (the
        // request names the language); an empty page is not.
        form->Navigate("http://127.0.0.1:8561/RA5VUVUZ/customer/page/02/");
        const auto before = w.browser->navigations.size();
        form->cb_languageChange(5);
        QCOMPARE(w.browser->navigations.size(), before + 1);
        QCOMPARE(w.browser->navigations.back(), QString("http://127.0.0.1:8561/RA5VUVUZ/customer/page/02/"));
        form->Navigate("");
        form->cb_languageChange(0);
        QCOMPARE(w.browser->navigations.size(), before + 2);
        UiLanguage::Select("en");
    }

    void addressLanguage_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last") << "http://h/p?id=1&lang=de" << "http://h/p?id=1&lang=nl";
        QTest::newRow("first") << "http://h/p?lang=de&id=1" << "http://h/p?lang=nl&id=1";
        QTest::newRow("none") << "http://h/p?id=1" << "http://h/p?id=1";
        QTest::newRow("only a look-alike") << "http://h/p?slang=de" << "http://h/p?slang=de";
        QTest::newRow("fragment") << "https://h/p?lang=de#top" << "https://h/p?lang=nl#top";
    }
    void addressLanguage() {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(WithLanguage(address, "nl"), expected);
        QVERIFY(IsWebAddress(address));
        QVERIFY(!IsWebAddress("about:blank"));
        QVERIFY(!IsWebAddress(""));
    }
};

GUI_TEST(DealerWindowTest);
#include "dealer_window_test.moc"
