// The main window's controls: lists and their filters, button rules,
// language, browser buttons, instruction and download, and the close.
#include "GuiTest.h"

#include "app/CarLists.h"
#include "app/Programming.h"
#include "gui/QtControls.h"
#include "gui/QtLanguage.h"
#include "platform/Deployment.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Fields go in the order id, name, model, bus. The lists below label a model as name and model
// joined by a colon, and on newer firmware they add the bus: "1" reads Lo, while "0" or an empty
// bus reads Hi, as in "X5::Hi".
T_CarModels Model(const std::string& id, const std::string& name, const std::string& model, const std::string& bus) {
    return T_CarModels{id, name, model, bus};
}

// Audi has only low-speed models, BMW mixes, "Empty" has an empty name and
// bus type, Audi appears twice (the first one counts).
void LoadCatalogue() {
    // VHApi is global and shared by every test, so each Started reloads this table after the
    // window has started and overwrites whatever groups were there.
    VHApi.carGroups = {
        T_CarGroups{"10", "Audi", {Model("1", "A4", "2008", "1"), Model("2", "A6", "2011", "1")}},
        T_CarGroups{"11", "BMW", {Model("1", "320", "E90", "0"), Model("2", "X5", "", ""), Model("3", "M3", "E92", "1")}},
        T_CarGroups{"12", "", {Model("1", "", "", "")}},
        T_CarGroups{"13", "Audi", {Model("9", "Q7", "2015", "0")}},
    };
    // The count is kept in step with carGroups by hand; with this table there are four groups.
    VHApi.groupCount = 4;
}

// The texts come back in list order, including the placeholder at index 0, which is why each
// expected list starts with "Select manufacturer" or "Select car model".
QStringList Items(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// A started window in the SVT-only mode (no web service) with a catalogue.
struct Started {
    // The module options are set before MakeWindow and Start so that the start sees this firmware
    // and bus type. The catalogue is loaded only after the start, so the lists come from the fixed
    // table above.
    explicit Started(uint16_t firmware, int busType, const std::string& settings = GuiWorld::DefaultSettings())
        : w(settings) {
        w.module.options().firmware = firmware;
        w.module.options().busType = busType;
        // Any question asked during the start is answered No.
        w.dialogs.defaultAnswer = DlgAnswer::No;
        form = w.MakeWindow();
        ok = w.Start(*form);
        LoadCatalogue();
        form->ShowManufacturers(ManufacturerEntries(VHApi));
        // The boxes from the start are dropped, so each test counts only the dialogs its own steps
        // raised.
        w.dialogs.shown.clear();
    }
    GuiWorld w;
    std::unique_ptr<TForm1> form;
    // Holds Start's result, and each test checks it before anything else.
    bool ok = false;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The window is never shown here, so isVisibleTo(form) checks the hidden-by-default buttons
    // relative to the form. Programming starts disabled until a car is chosen, while editing is
    // allowed at once.
    void layout() {
        GuiWorld w;
        auto form = w.MakeWindow();
        QCOMPARE(form->panels.size(), size_t(7));
        QCOMPARE(form->panels[2]->width(), 200);
        QCOMPARE(form->btn_Programming->toolTip(), QString("Program data in cruise control"));
        QCOMPARE(form->btn_editSVT->toolTip(), QString("Edit cruise control parameters"));
        QCOMPARE(form->SpeedButton1->toolTip(), QString("Goback"));
        QCOMPARE(form->SpeedButton2->toolTip(), QString("Goforward"));
        QVERIFY(!form->btn_Programming->isEnabled());
        QVERIFY(form->btn_editSVT->isEnabled());
        QVERIFY(!form->btn_download->isVisibleTo(form.get()));
        QVERIFY(!form->btn_GetInstruction->isVisibleTo(form.get()));
        QCOMPARE(Items(form->cb_language),
                 QStringList({"English", "Deutsch", "Español", "Français", "Italiano", "Nederlands"}));
        QCOMPARE(form->sh_indication->fill(), QColor(Qt::white));
    }

    // On old firmware with bus type 1, only groups that hold a model with bus "1" are listed. That
    // gives the first Audi and BMW, through the M3. The second Audi holds only the bus "0" Q7 and
    // is dropped, and BMW then shows only the M3.
    void oldFirmwareLowBusFiltersManufacturersAndModels() {
        Started s(0x0204, 1);
        QVERIFY(s.ok);
        QCOMPARE(Items(s.form->ComboBox1), QStringList({"Select manufacturer", "Audi", "BMW"}));
        s.form->ChooseCar("BMW", "");
        QCOMPARE(Items(s.form->ComboBox2), QStringList({"Select car model", "M3:E92"}));
    }

    // With bus type 0, a group is listed when it holds a model with bus "0" or an empty bus. That
    // gives BMW through the 320 and X5, the nameless group, and the second Audi through the Q7, in
    // table order.
    void oldFirmwareHighBusListsEmptyAndZeroBusTypes() {
        Started s(0x0204, 0);
        QVERIFY(s.ok);
        QCOMPARE(Items(s.form->ComboBox1), QStringList({"Select manufacturer", "BMW", "", "Audi"}));
        s.form->ChooseCar("BMW", "");
        QCOMPARE(Items(s.form->ComboBox2), QStringList({"Select car model", "320:E90", "X5:"}));
        // The first "Audi" group counts, whose models are all low-speed.
        s.form->ChooseCar("Audi", "");
        // ChooseCar looks the name up and lands on the first Audi, whose two models are both bus
        // "1", so only the placeholder remains.
        QCOMPARE(Items(s.form->ComboBox2), QStringList({"Select car model"}));
    }

    // Newer firmware skips the bus filter entirely. All four groups appear, including the
    // duplicate Audi and the empty name, and every model label gains :Hi or :Lo.
    void newFirmwareListsEverythingWithBusInLabels() {
        Started s(0x0300, 1);
        QVERIFY(s.ok);
        QCOMPARE(Items(s.form->ComboBox1), QStringList({"Select manufacturer", "Audi", "BMW", "", "Audi"}));
        s.form->ChooseCar("BMW", "");
        QCOMPARE(Items(s.form->ComboBox2),
                 QStringList({"Select car model", "320:E90:Hi", "X5::Hi", "M3:E92:Lo"}));
    }

    void choosingEnablesAndDisablesTheButtons() {
        Started s(0x0300, 0);
        QVERIFY(s.ok);
        QVERIFY(s.form->ChooseCar("BMW", "320:E90:Hi"));
        QVERIFY(s.form->btn_Programming->isEnabled());
        QVERIFY(s.form->btn_editSVT->isEnabled());
        s.form->ChooseCar("Audi", "");
        QVERIFY(!s.form->btn_Programming->isEnabled());
        QVERIFY(!s.form->btn_editSVT->isEnabled());
        // setCurrentIndex alone is not relied on here, so the select handler is called directly
        // for the placeholder at index 0.
        s.form->ComboBox2->setCurrentIndex(0);
        s.form->ComboBox2Select(0);
        QVERIFY(!s.form->btn_Programming->isEnabled());
    }

    // "Edit" hands the editor the lists' choice as the user sees it.
    void editPassesTheChosenCar() {
        Started s(0x0300, 0);
        QVERIFY(s.ok);
        std::vector<CarSelection> calls;
        // The handler replaces the editor with a recorder. modelIndex is 1 because "320:E90:Hi" is
        // the first entry after the placeholder.
        s.form->SetEditHandler([&](const CarSelection& car) { calls.push_back(car); });
        QVERIFY(s.form->ChooseCar("BMW", "320:E90:Hi"));
        QTest::mouseClick(s.form->btn_editSVT, Qt::LeftButton);
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].manufacturerText, std::string("BMW"));
        QCOMPARE(calls[0].modelText, std::string("320:E90:Hi"));
        QCOMPARE(calls[0].manufacturerIndex, s.form->ComboBox1->currentIndex());
        QCOMPARE(calls[0].modelIndex, 1);
    }

    void emptyCatalogueAndManyEntries() {
        Started s(0x0300, 0);
        QVERIFY(s.ok);
        VHApi.carGroups.clear();
        VHApi.groupCount = 0;
        // With no groups, selecting index 1 finds nothing, and the model list keeps just its
        // placeholder.
        s.form->ComboBox1Select(1); // nothing happens
        QCOMPARE(s.form->ComboBox2->count(), 1);
        T_CarGroups big{"1", "Big", {}};
        for (int i = 0; i < 200; ++i) big.models.push_back(Model(std::to_string(i), "M" + std::to_string(i), "", "0"));
        // assign copies the 200-model group 3000 times. The loop after it then gives each copy a
        // distinct name so ChooseCar can find "G2999". This yields 3000 entries plus the
        // placeholder, 3001, and 200 models plus the placeholder, 201. Each model has an empty
        // model field and bus "0", hence "M199::Hi".
        VHApi.carGroups.assign(3000, big);
        for (int i = 0; i < 3000; ++i) VHApi.carGroups[i].name = "G" + std::to_string(i);
        VHApi.groupCount = 3000;
        s.form->ShowManufacturers(ManufacturerEntries(VHApi));
        QCOMPARE(s.form->ComboBox1->count(), 3001);
        QVERIFY(s.form->ChooseCar("G2999", "M199::Hi"));
        QCOMPARE(s.form->ComboBox2->count(), 201);
    }

    void languageAndGearAreWrittenAtClose() {
        // GEAR=0 shows up as automatic checked. The unknown code "xx" falls back to index 0 but is
        // written back unchanged at close.
        GuiWorld w("[Form]\nCUSTOMERID=2\nGEAR=0\nLANG=xx\nTop=5\nCaption=Mine\n" + GuiWorld::DeadServiceSettings());
        // A snapshot of the whole file, so that after the two closes it can be compared byte for
        // byte.
        const std::string before = w.Settings();
        {
            auto form = w.MakeWindow();
            QVERIFY(form->rb_automatic->isChecked());
            QCOMPARE(form->cb_language->currentIndex(), 0);
            form->close(); // LANG stays the unmatched code
        }
        IniFile ini(SettingsFilePath());
        QCOMPARE(QString::fromStdString(ini.ReadString("Form", "LANG", "")), QString("xx"));
        QCOMPARE(ini.ReadInteger("Form", "GEAR", -1), 0);
        {
            auto form = w.MakeWindow();
            // Index 5 is "Nederlands", and the change handler stores its code "nl" in
            // VHApi.language.
            form->cb_language->setCurrentIndex(5);
            form->cb_languageChange(5);
            QCOMPARE(QString::fromStdString(VHApi.language), QString("nl"));
            form->rb_manual->setChecked(true);
            form->close();
        }
        QCOMPARE(QString::fromStdString(ini.ReadString("Form", "LANG", "")), QString("nl"));
        QCOMPARE(ini.ReadInteger("Form", "GEAR", -1), 1);
        // Exactly the three keys changed; every other line is as it was.
        std::string expected = before;
        // The lambda replaces the first occurrence only. If the text is missing, find returns npos
        // and std::string::replace throws out_of_range, which fails the test.
        auto replace = [&](const std::string& a, const std::string& b) { expected.replace(expected.find(a), a.size(), b); };
        replace("GEAR=0", "GEAR=1");
        replace("LANG=xx", "LANG=nl");
        std::string after = w.Settings();
        // DATALINKDRIVER is the one key that is added rather than changed. It is erased together
        // with its newline (size + 1), so every remaining line must match the snapshot.
        const std::string driverLine = "DATALINKDRIVER=0";
        QVERIFY(after.find(driverLine) != std::string::npos);
        after.erase(after.find(driverLine), driverLine.size() + 1);
        QCOMPARE(QString::fromStdString(after), QString::fromStdString(expected));
    }

    void browserButtonsAndNavigateComplete() {
        Started s(0x0204, 0, "[Form]\nCUSTOMERID=2\nJVT=0\n" + GuiWorld::DeadServiceSettings());
        QVERIFY(s.ok);
        s.form->SetPanel(2, "before");
        s.form->Navigate("http://a/1");
        s.form->Navigate("http://a/2");
        // The back and forward buttons step through the browser history: from /2 back to /1, then
        // forward again.
        QTest::mouseClick(s.form->SpeedButton1, Qt::LeftButton);
        QCOMPARE(s.w.browser->CurrentAddress(), QString("http://a/1"));
        QTest::mouseClick(s.form->SpeedButton2, Qt::LeftButton);
        QCOMPARE(s.w.browser->CurrentAddress(), QString("http://a/2"));
        // The short wait lets any pending navigation completion arrive, so that an unchanged panel
        // really means engineering code 0 keeps panel 2 from following navigations.
        QTest::qWait(20);
        QCOMPARE(s.form->panelText(2), QString("before")); // engineering code 0
        VHApi.engineeringCode = 3;
        s.form->Navigate("http://a/3");
        // Once the code is nonzero, the completion writes the address into panel 2. QTRY polls
        // because that happens later.
        QTRY_COMPARE(s.form->panelText(2), QString("http://a/3"));
    }

    // A text put together from lines reads on the one line of its panel,
    // in every language; a one-line text is shown as it is.
    void panelTextsReadOnOneLine() {
        Started s(0x0204, 0, "[Form]\nCUSTOMERID=2\nJVT=0\n" + GuiWorld::DeadServiceSettings());
        QVERIFY(s.ok);
        // Blank lines are dropped, the trailing blank of "Programming " is trimmed, and the parts
        // are joined with " - ". After the language switch the first part is translated again
        // while the car names stay as they are.
        s.form->SetPanel(2, "Programming \n\nCitro\u00ebn\n\nC4:2010");
        QCOMPARE(s.form->panelText(2), QString("Programming - Citro\u00ebn - C4:2010"));
        UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations");
        UiLanguage::Select("de");
        QTRY_COMPARE(s.form->panelText(2), QString("Programmieren - Citro\u00ebn - C4:2010"));
        UiLanguage::Select("en");
        // A text without line breaks keeps its leading and trailing blanks.
        s.form->SetPanel(2, " Select the manufacture and car model before programming ");
        QCOMPARE(s.form->panelText(2), QString(" Select the manufacture and car model before programming "));
    }

    void downloadGoesToTheDownloadPage() {
        Started s(0x0204, 0);
        QVERIFY(s.ok);
        // The download button is hidden by default, so it is shown by hand before the click.
        s.form->btn_download->show();
        QTest::mouseClick(s.form->btn_download, Qt::LeftButton);
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(Deployment().downloadPage));
        QVERIFY(s.w.browser->navigations.back().endsWith("/RA5VUVUZ/"));
    }

    void instructionButtonWithoutEngineeringCode() {
        Started s(0x0204, 0);
        QVERIFY(s.ok);
        // The navigation count is kept so that the test can prove no new navigation was made.
        const int navigations = static_cast<int>(s.w.browser->navigations.size());
        s.form->btn_GetInstructionClick(); // nothing shown, code 0: nothing happens
        QCOMPARE(static_cast<int>(s.w.browser->navigations.size()), navigations);
        QVERIFY(s.w.dialogs.shown.empty());
        // Leaving a shown instruction: empty address, "Logout" disabled.
        VHApi.instructionShown = true;
        s.form->SetInstructionButton("Logout", true);
        s.form->btn_GetInstructionClick();
        QCOMPARE(s.w.browser->navigations.back(), QString());
        QVERIFY(!VHApi.instructionShown);
        QCOMPARE(s.form->btn_GetInstruction->text(), QString("Logout"));
        QVERIFY(!s.form->btn_GetInstruction->isEnabled());
    }

    void instructionAskedInEngineeringMode() {
        Started s(0x0300, 0, "[Form]\nCUSTOMERID=2\nJVT=5\n" + GuiWorld::DeadServiceSettings());
        QVERIFY(s.ok);
        // With no car chosen, the click only puts the selection hint in panel 2.
        s.form->btn_GetInstructionClick();
        QCOMPARE(s.form->panelText(2), QString(" Select manufacturer and car model before get instruction "));
        QVERIFY(s.form->ChooseCar("BMW", "M3:E92:Lo"));
        s.w.dialogs.answers = {DlgAnswer::No};
        // The confirmation text is the action followed by a blank line, then the manufacturer and
        // the model label. Answering No writes CANCEL to panel 2.
        s.form->btn_GetInstructionClick();
        QCOMPARE(QString::fromStdString(s.w.dialogs.shown.back().text), QString("Get instruction \n\nBMW\nM3:E92:Lo"));
        QCOMPARE(s.form->panelText(2), QString("CANCEL"));
        // Yes without a module or service: connected is set, the error is boxed.
        VHApi.connected = false;
        s.w.dialogs.answers = {DlgAnswer::Yes};
        // After Yes, connected is set before anything fails. Panels 0 and 1 then read "Get
        // instruction" and "Error", and the error box repeats panel 2's text.
        s.form->btn_GetInstructionClick();
        QVERIFY(VHApi.connected);
        QCOMPARE(s.form->panelText(0), QString("Get instruction"));
        QCOMPARE(s.form->panelText(1), QString("Error"));
        QCOMPARE(QString::fromStdString(s.w.dialogs.shown.back().title), QString("Error"));
        QCOMPARE(s.form->panelText(2).toStdString(), s.w.dialogs.shown.back().text);
    }

    // A close asked for while a handler runs waits for the handler's end.
    void closeDuringAWorkflowWaitsForIt() {
        Started s(0x0300, 0);
        QVERIFY(s.ok);
        QVERIFY(s.form->ChooseCar("BMW", "320:E90:Hi"));
        TForm1* f = s.form.get();
        bool visibleWhileAsked = false;
        // The close is asked for from inside the confirmation. Since the window is still visible
        // right after it, the close waits until the Programming handler has finished.
        s.w.dialogs.answerFor = [&](const std::string&, const std::string& title) {
            if (title == kConfirmTitle) {
                f->close();
                visibleWhileAsked = f->isVisible();
                return DlgAnswer::No;
            }
            return DlgAnswer::Cancel;
        };
        QTest::mouseClick(f->btn_Programming, Qt::LeftButton);
        QVERIFY(visibleWhileAsked);
        QCOMPARE(f->panelText(2), QString("CANCEL"));
        // QTRY polls because the close only takes effect after the handler returns with CANCEL.
        QTRY_VERIFY(!f->isVisible());
    }

    void programmingWithoutSelectionShowsTheHint() {
        Started s(0x0300, 0);
        QVERIFY(s.ok);
        // The button is forced on without a selection to reach the hint path, and the indicator
        // stays white.
        s.form->btn_Programming->setEnabled(true);
        QTest::mouseClick(s.form->btn_Programming, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(s.w.dialogs.shown.back().text), QString(kSelectionHintBox));
        QCOMPARE(s.form->panelText(2), QString(kSelectionHintPanel));
        QCOMPARE(s.form->sh_indication->fill(), QColor(Qt::white));
    }

    // The step under way and its bar never make the window wider than it may
    // be when idle (a 1366x768 screen at 125% leaves it no more), and the last
    // panel has its room back afterwards.
    void aStepUnderWayDoesNotWidenTheWindow() {
        Started s(0x0300, 0);
        QVERIFY(s.ok);
        TForm1* f = s.form.get();
        f->show();
        // Both the idle width and the last panel's minimum width are taken before the step, so
        // they can be compared during and after it.
        const int idle = f->minimumSizeHint().width();
        const int lastPanel = f->panels[6]->minimumWidth();
        int busy = 0;
        bool barShown = false;
        QString stepShown;
        TElidedLabel* step = f->findChild<TElidedLabel*>("stepText");
        QVERIFY(step);
        // The call waits until the window has been measured while it runs
        // (at most 10 s), however slow the machine.
        std::atomic<bool> measured{false};
        // This timer can only fire while RunBlocking keeps events flowing. It therefore measures
        // the window, the progress bar and the step label in the middle of the step.
        QTimer::singleShot(50, f, [&] {
            busy = f->minimumSizeHint().width();
            barShown = f->findChild<QProgressBar*>()->isVisible();
            if (step->isVisible()) stepShown = step->text();
            // measured is atomic because the GUI thread writes it and the worker reads it.
            measured = true;
        });
        f->RunBlocking("Reading the module", [&measured] {
            // The worker polls every 10 ms at most 1000 times, 10 s in all, and ends as soon as
            // the measurement is taken.
            for (int i = 0; i < 1000 && !measured; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        QVERIFY(barShown);
        QVERIFY2(busy <= idle, qPrintable(QString("%1 wide while busy, %2 when idle").arg(busy).arg(idle)));
        QCOMPARE(f->panels[6]->minimumWidth(), lastPanel);
        QVERIFY(!f->findChild<QProgressBar*>()->isVisible());
        // The step's words go with the step.
        QCOMPARE(stepShown, QString("Reading the module"));
        QVERIFY(!step->isVisible());
        // The width may settle only after further layout passes, so it is polled back to the idle
        // value.
        QTRY_COMPARE(f->minimumSizeHint().width(), idle);
    }
};

GUI_TEST(MainWindowTest);
#include "mainwindow_test.moc"
