// The programming workflow through the main window, against the simulated
// module (in-process, virtual clock) and the local web service on loopback.
#include "GuiTest.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "WebWorld.h"

#include "app/Programming.h"
#include "module/ModuleFrame.h"
#include "service/Ctl_harlin.h"
#include "gui/Frmhistory.h"
#include "service/History.h"
#include "service/PendingReports.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleBackup.h"
#include "service/ModuleWriteCheck.h"
#include "svt/Usvt.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

class ProgrammingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startWithModuleAndService() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.w.dialogs.shown.empty());
        QVERIFY(s.form->ComboBox1->count() > 1);
        QCOMPARE(s.form->panelText(2), QString("ID=02859011"));
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(VHApi.homePageAddress + "02/"));
        QVERIFY(!s.form->btn_download->isVisible());
    }

    void newerVersionShowsDownload() {
        WebWorld s("3.70");
        QVERIFY(s.Start());
        QVERIFY(s.form->btn_download->isVisible());
    }

    // The whole programming: confirmation, module, download, record,
    // instruction, "Next"; then the second unit and the reset.
    void wholeProgrammingAndNext() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        const CarSelection car = s.form->Selection();
        s.w.dialogs.shown.clear();
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        QCOMPARE(s.form->sh_indication->fill(), QColor(0, 128, 0));
        QCOMPARE(QString::fromStdString(s.w.dialogs.shown[0].title), QString("Confirm selection"));
        QCOMPARE(s.form->panelText(0), QString("Get instruction"));
        QCOMPARE(s.form->panelText(1), QString("Link"));
        QVERIFY(!VHApi.instructionLink.empty());
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(VHApi.instructionLink));
        QCOMPARE(s.form->btn_GetInstruction->text(), QString("Logout"));
        QVERIFY(s.form->btn_GetInstruction->isEnabled());
        QVERIFY(s.ModuleManualGearbox());
        QVERIFY(!s.form->panelText(6).isEmpty());
        QVERIFY(s.form->panelText(6).size() <= kProgramTextMax);
        QCOMPARE(s.form->panelText(6).toStdString(), GetProgramText());

        // Another unit, same car: no new instruction is asked for.
        const auto navigations = s.w.browser->navigations.size();
        s.w.dialogs.shown.clear();
        s.Program();
        QCOMPARE(QString::fromStdString(s.w.dialogs.shown[0].text), QString("Do you want to program another unit?"));
        QCOMPARE(QString::fromStdString(s.w.dialogs.shown[1].text), QString("Same car model?"));
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        QCOMPARE(s.w.browser->navigations.size(), navigations);
        // The instruction is shown already: panel 1 keeps the result, which
        // goes with the pedal warning.
        const bool pedalBox = s.w.dialogs.Count("Pedal Warning") == 1;
        QCOMPARE(s.form->panelText(1), pedalBox ? QString("Successfully programm, make sure learn pedal before operation")
                                                : QString("Successfully programmming"));
        QCOMPARE(s.form->Selection().modelText, car.modelText);

        // "Next", No: lists back to the start, instruction left, caption reset.
        s.w.dialogs.answers = {DlgAnswer::No};
        s.Program();
        QCOMPARE(s.form->ComboBox1->currentIndex(), 0);
        QCOMPARE(s.form->ComboBox2->currentIndex(), 0);
        QCOMPARE(s.w.browser->navigations.back(), QString());
        QVERIFY(!VHApi.instructionShown);
        QCOMPARE(s.form->btn_Programming->text(), QString("Programming"));
    }

    void automaticGearbox() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        s.form->rb_automatic->setChecked(true);
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        QVERIFY(!s.ModuleManualGearbox());
    }

    // A module without a type gets the customer's start page and is
    // programmed under the customer's number as its type.
    void typelessModuleTakesTheCustomerNumber() {
        WebWorld s("3.62", 26);
        s.w.module.options().moduleId = 0x00001234;
        QVERIFY(s.Start());
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(VHApi.homePageAddress + "1A/"));
        QVERIFY(s.ChooseSomeCar());
        s.Program();
        QCOMPARE(VHApi.moduleId, 0x1A000000u);
        // The module took the parameter set under its new type.
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        QCOMPARE(s.form->sh_indication->fill(), QColor(0, 128, 0));
        QCOMPARE(s.w.module.options().moduleId, 0x1A001234u);
        // Its backup and its history stay under the ID it answered with.
        QCOMPARE(ListBackups(0x00001234).size(), size_t(1));
        QVERIFY(ListBackups(0x1A000000).empty());
        std::vector<HistoryEntry> rows;
        std::string why;
        QVERIFY2(ListHistory(HistoryPath(), "00001234", "", rows, why), why.c_str());
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].result, std::string("OK"));
    }

    void serviceGoneBetweenSearchAndGetCan() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        s.service.Stop();
        s.Program();
        QCOMPARE(s.form->panelText(0), QString("Get CAN"));
        QCOMPARE(s.form->panelText(1), "Error: " + QString::number(VHApi.errorCode));
        QVERIFY(VHApi.errorCode >= 1 && VHApi.errorCode <= 4);
        QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));
        QCOMPARE(s.form->btn_Programming->text(), QString("Programming"));
        // Said in words, in the line and as the error box's next step.
        QCOMPARE(s.form->outcomeText(), QString(kOutcomeService));
        const ScriptedDialogs::Shown& box = s.w.dialogs.shown.back();
        QCOMPARE(QString::fromStdString(box.title), QString("Error Report"));
        QVERIFY2(QString::fromStdString(box.text).endsWith(QString("\n\n") + kOutcomeService), box.text.c_str());
    }

    // The service refuses the car: the line gives the service's own words,
    // the error text keeps its kind for the panel and the box.
    void aRefusedCarIsToldInTheServicesWords() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        FaultOptions refuse;
        refuse.failActions["getcan"] = "Model not released for this customer";
        s.service.Engine().SetFaults(refuse);
        s.Program();
        QCOMPARE(QString::fromStdString(VHApi.errorText), QString("ContentError: Model not released for this customer"));
        QCOMPARE(s.form->outcomeText(), QString(kOutcomeRefused).arg("Model not released for this customer"));
        QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));
    }

    void modulePulledDuringProgramming() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        s.w.module.options().faultSids = {kSidWriteSvt};
        s.w.module.options().silent = true;
        s.Program();
        QCOMPARE(s.form->panelText(0), QString("Get CAN"));
        // The module still answers reads: the user learns it kept its set.
        const std::string expected = VHApi.errorText +
                                     " - the module still holds its previous parameter set (backup of its earlier "
                                     "set: " + ProgramFolder() + "backups/02859011/";
        QCOMPARE(s.form->panelText(2).toStdString().substr(0, expected.size()), expected);
        QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));

        QCOMPARE(s.form->outcomeText(), QString(kOutcomeModule));

        s.w.port->plugged = false; // and now gone altogether
        s.w.module.options().faultSids.clear();
        s.Program();
        QCOMPARE(s.form->panelText(1), QString("Device error"));
        QCOMPARE(s.form->outcomeText(), QString(kOutcomeModule));
    }

    // The page beside a programmed car is that car's instruction: another
    // car programmed after it gets its own, and the outcome line names it.
    // Choosing a car turns the light white and the button back to
    // "Programming", so a new car never looks done.
    void anotherCarGetsItsOwnInstruction() {
        WebWorld s;
        QVERIFY(s.Start());
        // Two cars of the catalogue.
        std::vector<std::pair<int, int>> cars;
        for (int g = 1; g < s.form->ComboBox1->count() && cars.size() < 2; ++g) {
            s.form->ComboBox1->setCurrentIndex(g);
            s.form->ComboBox1Select(g);
            for (int m = 1; m < s.form->ComboBox2->count() && cars.size() < 2; ++m) cars.push_back({g, m});
        }
        QCOMPARE(cars.size(), size_t(2));
        auto choose = [&](std::pair<int, int> car) {
            s.form->ComboBox1->setCurrentIndex(car.first);
            s.form->ComboBox1Select(car.first);
            s.form->ComboBox2->setCurrentIndex(car.second);
            s.form->ComboBox2Select(car.second);
        };
        QStringList links, outcomes;
        for (const auto& car : cars) {
            choose(car);
            QCOMPARE(s.form->sh_indication->fill(), QColor(255, 255, 255));
            QCOMPARE(s.form->btn_Programming->text(), QString("Programming"));
            QVERIFY(s.form->outcomeText().isEmpty());
            const QString label = s.form->ComboBox2->currentText().split(':').first();
            s.Program();
            QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
            QVERIFY(VHApi.instructionShown);
            links << QString::fromStdString(VHApi.instructionLink);
            QCOMPARE(s.w.browser->navigations.back(), links.back());
            outcomes << s.form->outcomeText();
            QVERIFY2(outcomes.back().contains(label) && outcomes.back().contains(" programmed."),
                     qPrintable(outcomes.back()));
        }
        QVERIFY(links[0] != links[1]);
    }

    // A set the module did not keep fails the programming before the
    // service is told: no accomplish or done is stored; a sound module's
    // programming stores one of each.
    void setNotKeptIsNeverReported() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        auto reports = [&s] {
            return s.service.Engine().WithStore(
                [](WebStore& st) { return std::make_pair(st.Accomplishments().size(), st.DoneReports().size()); });
        };
        const auto none = reports();
        enum Fault { Lost, Corrupt, GoneAfterWrite };
        for (const Fault fault : {Lost, Corrupt, GoneAfterWrite}) {
            s.w.module.options().writeLost = fault == Lost;
            s.w.module.options().writeCorrupt = fault == Corrupt;
            // Acknowledged, then silence: unverified, not "did not keep".
            s.w.module.options().silentAfterWrite = fault == GoneAfterWrite;
            s.Program();
            QCOMPARE(s.form->panelText(0), QString("Get CAN"));
            QCOMPARE(s.form->panelText(1), QString(fault == GoneAfterWrite ? "Error: 1015" : "Error: 1013"));
            const QString held = fault == Lost      ? "the module still holds its previous parameter set"
                                 : fault == Corrupt ? "the module holds neither the new nor its previous parameter set"
                                                    : "the module cannot be asked which parameter set it holds "
                                                      "(MR561Ci communication Error(SVT)- lose connection)";
            const QString error = fault == GoneAfterWrite ? kWriteUnverifiedText : kWriteNotKeptText;
            QVERIFY2(s.form->panelText(2).startsWith(error + " - " + held + " (backup of its earlier set: " +
                                                     QString::fromStdString(ProgramFolder()) + "backups/02859011/"),
                     qPrintable(s.form->panelText(2)));
            QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));
            QCOMPARE(s.form->btn_Programming->text(), QString("Programming"));
            QCOMPARE(reports(), none);
        }
        s.w.module.options().writeLost = false;
        s.w.module.options().writeCorrupt = false;
        s.w.module.options().silentAfterWrite = false;
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        QCOMPARE(reports(), std::make_pair(none.first + 1, none.second + 1));
    }

    // With VERIFYWRITE=0 and BACKUP=0 the module is asked for nothing beyond
    // the bare programming: no read of its set before the write, none after.
    void bothChecksOffLeaveTheBareSequence() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        int before = s.w.module.requests();
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        const int checked = s.w.module.requests() - before;

        IniFile settings(SettingsFilePath());
        settings.WriteInteger("Server", "VERIFYWRITE", 0);
        settings.WriteInteger("Server", "BACKUP", 0);
        before = s.w.module.requests();
        s.Program(); // "Next": another unit, same car
        QCOMPARE(s.form->sh_indication->fill(), QColor(0, 128, 0));
        QCOMPARE(s.w.module.requests() - before, checked - 2);
    }

    void instructionInEngineeringMode() {
        WebWorld s("3.62", 2, "JVT=9\n");
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        s.form->btn_GetInstructionClick();
        QCOMPARE(s.form->panelText(1), QString("Link"));
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(VHApi.instructionLink));
        QCOMPARE(s.form->btn_GetInstruction->text(), QString("Logout"));
        s.form->btn_GetInstructionClick();
        QCOMPARE(s.form->btn_GetInstruction->text(), QString("Instruction"));
        QVERIFY(s.form->btn_GetInstruction->isEnabled());
    }

    // "Next" stands only after a success: a failure after it turns the
    // button back into "Programming", which tries the chosen car again
    // without asking for another module.
    void afterAFailureTheButtonRetriesTheCar() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        s.w.dialogs.defaultAnswer = DlgAnswer::Yes;
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        s.w.module.options().silent = true;
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Programming"));
        s.w.module.options().silent = false;
        s.w.dialogs.shown.clear();
        s.Program();
        QCOMPARE(s.w.dialogs.Count("Confirm selection"), 1);
        for (const auto& box : s.w.dialogs.shown)
            QVERIFY2(box.text != "Do you want to program another unit?", box.text.c_str());
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
    }

    // The History window opens the instruction of any row's car in the page
    // area, and closes so that it is seen.
    void historyOpensTheInstructionOfARowsCar() {
        WebWorld s;
        s.w.runHistory = [&](TfmHistory& h) {
            QVERIFY(!h.btn_instruction->isEnabled()); // no row chosen yet
            h.grid->selectRow(0);
            QVERIFY(h.btn_instruction->isEnabled());
            h.btn_instruction->click();
            QCOMPARE(h.result(), int(QDialog::Accepted));
        };
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        s.Program();
        s.form->btn_GetInstructionClick(); // "Logout": the instruction goes
        QCOMPARE(s.w.browser->navigations.back(), QString(""));
        const auto before = s.w.browser->navigations.size();
        s.form->btn_historyClick();
        QCOMPARE(s.w.browser->navigations.size(), before + 1);
        QVERIFY(!s.w.browser->navigations.back().isEmpty());
        QCOMPARE(s.w.browser->navigations.back(), QString::fromStdString(VHApi.instructionLink));
        QVERIFY(VHApi.instructionShown);
    }

    // The service away for the completion reports: the programming stands
    // with its record in the module, the window counts the reports that
    // wait, and "Reflash_List" gives them to the service once it is back.
    void reportsWaitWhileTheServiceIsAway() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.form->lb_reports->isHidden());
        QVERIFY(s.ChooseSomeCar());
        const CarSelection car = s.form->Selection();
        FaultOptions away;
        away.maintenance = true;
        away.onlyActions = {"accomplish", "done"};
        s.service.Engine().SetFaults(away);
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Next"));
        QCOMPARE(s.form->sh_indication->fill(), QColor(0, 128, 0));
        QVERIFY(!s.form->lb_reports->isHidden());
        // One programming's two reports: one car.
        QCOMPARE(s.form->lb_reports->text(),
                 QString("Reports of 1 programming wait for the web service - \"Reflash_List\" sends them"));
        QVERIFY(s.form->lb_reports->toolTip().contains("HTTP 503"));
        const QString carLine = QString::fromStdString(car.manufacturerText);
        QVERIFY2(s.form->outcomeText().contains("The web service was not told yet"), qPrintable(s.form->outcomeText()));
        std::string text;
        QCOMPARE(ReadProgramInfo(text), 1);
        QVERIFY(QString::fromStdString(text).startsWith(QString::fromStdString(car.manufacturerText) + "_"));
        auto reportOfRow = [] {
            std::vector<HistoryEntry> rows;
            std::string why;
            return ListHistory(HistoryPath(), "", "", rows, why) && !rows.empty() ? rows[0].report : why;
        };
        QCOMPARE(reportOfRow(), std::string("report waiting"));
        auto held = [&s] {
            return s.service.Engine().WithStore(
                [](WebStore& st) { return std::make_pair(st.Accomplishments().size(), st.DoneReports().size()); });
        };
        QCOMPARE(held(), std::make_pair(size_t{0}, size_t{0}));
        // Reports kept for another service than the settings name do not go
        // at the refresh by themselves: the line says where they wait.
        s.form->ShowWaitingReports(2, "2 reports wait for http://a/, not for the web service the settings name now", 2);
        QCOMPARE(s.form->lb_reports->text(),
                 QString("Reports of 2 programmings wait for another web service - \"Reflash_List\" asks where they go"));
        s.form->ShowWaitingReports(1, "HTTP 503", 0);
        QCOMPARE(s.form->lb_reports->text(),
                 QString("Reports of 1 programming wait for the web service - \"Reflash_List\" sends them"));

        s.service.Engine().SetFaults(FaultOptions{});
        QTest::mouseClick(s.form->btn_Reflash, Qt::LeftButton);
        QVERIFY(s.form->lb_reports->isHidden());
        QCOMPARE(held(), std::make_pair(size_t{1}, size_t{1}));
        // The line that said the service was not told yet says it was, and when.
        QVERIFY2(s.form->outcomeText().contains(" programmed. The web service was told at ") &&
                     !s.form->outcomeText().contains("not told yet"),
                 qPrintable(s.form->outcomeText()));
        QVERIFY2(s.form->outcomeText().contains(carLine), qPrintable(s.form->outcomeText()));
        QVERIFY(QString::fromStdString(reportOfRow()).startsWith("reported later at "));
        TfmHistory history;
        QVERIFY(history.grid->item(0, 8)->text().startsWith("reported later at "));
    }

    // A report the service refuses in its own words is not kept; the
    // programming fails as before, but the module's record is written.
    void refusedReportStillWritesTheRecord() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        const CarSelection car = s.form->Selection();
        FaultOptions refuse;
        refuse.failActions["accomplish"] = "Unknown accomplish key";
        s.service.Engine().SetFaults(refuse);
        s.Program();
        QCOMPARE(s.form->btn_Programming->text(), QString("Programming"));
        QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));
        QCOMPARE(s.form->panelText(1), QString("Error: 3021"));
        QVERIFY(s.form->lb_reports->isHidden());
        QCOMPARE(WaitingReportCount(HistoryPath()), 0);
        std::string text;
        QCOMPARE(ReadProgramInfo(text), 1);
        QVERIFY(QString::fromStdString(text).startsWith(QString::fromStdString(car.manufacturerText) + "_"));
        QVERIFY(s.form->panelText(6).startsWith(QString::fromStdString(car.manufacturerText) + "_"));
    }
};

GUI_TEST(ProgrammingWindowTest);
#include "programming_window_test.moc"
