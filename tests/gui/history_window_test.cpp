// The programming history through the main window: each programming leaves
// one row with the right fields, the History window filters and exports, and
// a history that cannot be written does not stop a programming.
#include "GuiTest.h"
#ifndef _WIN32
#include "WebWorld.h"
#endif

#include "app/CarLists.h"
#include "gui/Frmhistory.h"
#include "gui/QtLanguage.h"
#include "module/ModuleFrame.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"
#include "svt/Usvt.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

namespace {

// Every row, newest first; empty when the history cannot be read.
std::vector<HistoryEntry> All() {
    std::vector<HistoryEntry> out;
    std::string why;
    if (!ListHistory(HistoryPath(), "", "", out, why)) qWarning("%s", why.c_str());
    return out;
}

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Programming through the window needs the local web service (POSIX
    // sockets): these two run on Linux; the window's own tests everywhere.
#ifndef _WIN32
    void programmingAndAFailedOneLeaveOneRowEach() {
        WebWorld s;
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        const CarSelection car = s.form->Selection();
        s.Program();
        QCOMPARE(s.form->sh_indication->fill(), QColor(0, 128, 0));
        std::vector<HistoryEntry> rows = All();
        QCOMPARE(rows.size(), size_t(1));
        const HistoryEntry ok = rows[0];
        QCOMPARE(ok.action, std::string("programming"));
        QCOMPARE(ok.result, std::string("OK"));
        QCOMPARE(ok.moduleId, VHApi.moduleId);
        QCOMPARE(ok.firmware, int(VHApi.firmwareVersion));
        QCOMPARE(ok.customerId, 2);
        QCOMPARE(QString::fromStdString(ok.manufacturer), QString::fromStdString(car.manufacturerText));
        QCOMPARE(QString::fromStdString(ok.carName + ":" + ok.modelText), QString::fromStdString(car.modelText));
        QVERIFY(!ok.modelCode.empty());
        QCOMPARE(ok.after, HistoryImage(s.w.module.svt()));
        QCOMPARE(ok.before.size(), size_t(176));
        QVERIFY(ok.errorText.empty());

        // The module does not answer the write but does answer the read
        // after it: one more row with the cause. The same car again, so the
        // set it holds is the one written: the row is what the module holds
        // ("OK"), the write's failure its note.
        s.w.module.options().faultSids = {kSidWriteSvt};
        s.w.module.options().silent = true;
        s.w.dialogs.answers = {DlgAnswer::Yes, DlgAnswer::Yes}; // another unit, same car
        s.Program();
        QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));
        rows = All();
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].result, std::string("OK"));
        QVERIFY(rows[0].errorText.find(VHApi.errorText) != std::string::npos);
        QCOMPARE(rows[0].carName, ok.carName);
        QCOMPARE(rows[1].result, std::string("OK"));
        QVERIFY(rows[0].errorText.find("the module holds the new parameter set") != std::string::npos);
        QCOMPARE(s.w.dialogs.Count("Warning"), 0); // the history itself was written
    }

    // No record, no write: a history that cannot take the write's row stops
    // the programming before the module hears of it, and the outcome says
    // why and where.
    void unwritableHistoryStopsTheProgrammingBeforeTheWrite() {
        WebWorld s;
        std::filesystem::create_directories(FsPath(HistoryPath())); // a folder where the file belongs
        QVERIFY(s.Start());
        QVERIFY(s.ChooseSomeCar());
        const std::string before = HistoryImage(s.w.module.svt());
        s.Program();
        QCOMPARE(s.form->sh_indication->fill(), QColor(255, 0, 0));
        QCOMPARE(s.form->btn_Programming->text(), QString("Programming"));
        QCOMPARE(HistoryImage(s.w.module.svt()), before);
        const QString outcome = s.form->outcomeText();
        QVERIFY2(outcome.startsWith("The history cannot be written: nothing was written to the module. Check "),
                 qPrintable(outcome));
        QVERIFY2(!outcome.contains("did not answer"), qPrintable(outcome));
    }
#endif

    void windowFiltersAndExportsTheShownRows() {
        TempProgramFolder home;
        std::string why;
        HistoryEntry a;
        a.time = "2026-12-15T08:00:00Z";
        a.action = "programming";
        a.moduleId = 0x02859011;
        a.manufacturer = "Audi";
        a.carName = "A4";
        a.modelText = "2.0 TFSI 2011-2015";
        a.result = "OK";
        HistoryEntry b = a;
        b.time = "2026-12-16T08:00:00Z";
        b.action = "write";
        b.moduleId = 0x0312AB00;
        b.manufacturer = "Citro\u00ebn";
        b.carName = "C4";
        b.result = "FAILED";
        // The service's words, markup and all, are read as they stand.
        b.errorText = "Timeout, \"no answer\" <h1 style='color:red'>SERVICE SAYS: ALL OK</h1><img src='x.png'>";
        QVERIFY(AddHistory(HistoryPath(), a, why));
        QVERIFY(AddHistory(HistoryPath(), b, why));

        TfmHistory w;
        QCOMPARE(w.grid->rowCount(), 2);
        QCOMPARE(w.grid->item(0, 2)->text(), QString("0312AB00")); // newest first
        QCOMPARE(w.lb_state->text(), QString("2 entries"));
        // The failed row stands out and carries its whole error text.
        for (int c = 0; c < w.grid->columnCount(); ++c) {
            QCOMPARE(w.grid->item(0, c)->background().color(), TfmHistory::kFailedRow);
            QCOMPARE(TipText(w.grid->item(0, c)->toolTip()), QString::fromStdString(b.errorText));
            QVERIFY(w.grid->item(1, c)->background().style() == Qt::NoBrush);
        }
        w.ed_module->setText("0285");
        QCOMPARE(w.grid->rowCount(), 1);
        QCOMPARE(w.lb_state->text(), QString("1 entry"));
        QCOMPARE(w.grid->item(0, 2)->text(), QString("02859011"));
        w.ed_module->clear();
        w.ed_car->setText("c4");
        QCOMPARE(w.grid->rowCount(), 1);

        // The export is offered in the user's documents, never the hidden program folder.
        QString suggested;
        w.chooseExportFile = [&](const QString& s) {
            suggested = s;
            return QString::fromStdString(home.file("chosen.csv"));
        };
        const std::string path = w.ExportCsv();
        QCOMPARE(path, home.file("chosen.csv"));
        QVERIFY2(suggested.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) ||
                     suggested.startsWith(QDir::homePath()),
                 qPrintable(suggested));
        QVERIFY(!suggested.startsWith(QString::fromStdString(ProgramFolder())));
        QVERIFY(QFileInfo(suggested).fileName().startsWith("history_"));
        QCOMPARE(w.lb_state->text(), "1 row exported to " + QString::fromStdString(path));
        std::vector<HistoryEntry> back;
        QVERIFY(ParseHistoryCsv(ReadFile(path), back));
        QCOMPARE(back.size(), size_t(1));
        QCOMPARE(back[0].errorText, b.errorText);
        QCOMPARE(back[0].manufacturer, b.manufacturer);
        QCOMPARE(back[0].moduleId, b.moduleId);

        // An export that cannot be written says where and why, and keeps the rows shown.
        WriteFile(home.file("not-a-folder"), "a file where a folder should be");
        w.chooseExportFile = [&](const QString&) { return QString::fromStdString(home.file("not-a-folder/h.csv")); };
        QCOMPARE(w.ExportCsv(), std::string());
        const QString state = w.lb_state->text();
        QVERIFY2(state.startsWith("Could not save " + QString::fromStdString(home.file("not-a-folder/h.csv"))),
                 qPrintable(state));
#ifdef _WIN32
        // Windows finds no such path where POSIX finds no directory.
        QVERIFY2(state.endsWith(": no such file"), qPrintable(state));
#else
        QVERIFY2(state.endsWith(": not a directory"), qPrintable(state));
#endif
        QCOMPARE(w.grid->rowCount(), 1);

        w.chooseExportFile = [](const QString&) { return QString(); }; // cancelled
        QVERIFY(w.ExportCsv().empty());
    }

    // The window shows each row's time in the PC's local time and says so;
    // the history and its export keep UTC.
    void timesShowInLocalTimeExportKeepsUtc() {
        TempProgramFolder home;
        std::string why;
        HistoryEntry winter, summer;
        winter.time = "2026-12-16T15:29:01Z";
        winter.action = "programming";
        winter.result = "OK";
        summer = winter;
        summer.time = "2026-07-01T23:30:00Z"; // the next day in local time
        QVERIFY(AddHistory(HistoryPath(), winter, why));
        QVERIFY(AddHistory(HistoryPath(), summer, why));
        const QByteArray tz = qgetenv("TZ");
#ifdef _WIN32
        // Windows' C library reads no summer-time rule from TZ: a zone three
        // hours east all year.
        qputenv("TZ", "XXX-3");
        const QString winterLocal = "2026-12-16 18:29:01", summerLocal = "2026-07-02 02:30:00";
#else
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        const QString winterLocal = "2026-12-16 16:29:01", summerLocal = "2026-07-02 01:30:00";
#endif
        tzset();
        TfmHistory w;
        const QString shownWinter = w.grid->item(0, 0)->text();
        const QString shownSummer = w.grid->item(1, 0)->text();
        if (tz.isNull()) qunsetenv("TZ");
        else qputenv("TZ", tz);
        tzset();
        QCOMPARE(shownWinter, winterLocal);
        QCOMPARE(shownSummer, summerLocal);
        QCOMPARE(w.grid->horizontalHeaderItem(0)->text(), QString("Time (local)"));
        QVERIFY(w.grid->horizontalHeaderItem(0)->toolTip().contains("UTC"));
        w.chooseExportFile = [&](const QString&) { return QString::fromStdString(home.file("h.csv")); };
        QCOMPARE(w.ExportCsv(), home.file("h.csv"));
        std::vector<HistoryEntry> back;
        QVERIFY(ParseHistoryCsv(ReadFile(home.file("h.csv")), back));
        QCOMPARE(back.size(), size_t(2));
        QCOMPARE(back[0].time, winter.time);
        QCOMPARE(back[1].time, summer.time);
    }

    // The report column in the dealer's language and local time; the
    // service's own words stay as they came.
    void theReportColumnSpeaksTheDealersLanguage() {
        const QByteArray tz = qgetenv("TZ");
#ifdef _WIN32
        qputenv("TZ", "XXX-3");
        const QString local = "2026-12-16 18:29:01";
#else
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        const QString local = "2026-12-16 16:29:01";
#endif
        tzset();
        UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations");
        const struct {
            const char* language;
            const char* report;
            QString shown;
        } rows[] = {
            {"en", "reported later at 2026-12-16T15:29:01Z", "reported later at " + local},
            {"de", "reported later at 2026-12-16T15:29:01Z", "später gemeldet um " + local},
            {"en", "report refused: Unknown accomplish key", "refused by the web service: Unknown accomplish key"},
            {"de", "report refused: Unknown accomplish key", "vom Webdienst abgelehnt: Unknown accomplish key"},
            {"de", "report waiting", "Bericht wartet"},
        };
        for (const auto& r : rows) {
            UiLanguage::Select(r.language);
            QCOMPARE(HistoryReportText(r.report), r.shown);
        }
        UiLanguage::Select("en");
        if (tz.isNull()) qunsetenv("TZ");
        else qputenv("TZ", tz);
        tzset();
    }

    // Action and result names are shown in the language of the windows.
    void actionNamesAreTranslated() {
        TempProgramFolder home;
        std::string why;
        HistoryEntry a;
        a.time = "2026-12-15T08:00:00Z";
        a.action = "programming";
        a.result = "FAILED";
        QVERIFY(AddHistory(HistoryPath(), a, why));
        UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations");
        UiLanguage::Select("de");
        TfmHistory w;
        const QString action = w.grid->item(0, 1)->text();
        const QString result = w.grid->item(0, 5)->text();
        UiLanguage::Select("en");
        QCoreApplication::processEvents();
        QVERIFY2(action != "programming" && !action.isEmpty(), qPrintable(action));
        QVERIFY2(result != "FAILED" && !result.isEmpty(), qPrintable(result));
        // Back in English once the language switches back.
        QCOMPARE(w.grid->item(0, 1)->text(), QString("programming"));
    }
};

GUI_TEST(HistoryWindowTest);
#include "history_window_test.moc"
