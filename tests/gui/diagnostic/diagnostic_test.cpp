// The diagnostics window: live displays, the missed-poll rule, the poll
// never sharing the port, trouble codes, speed offset and TUNE, closing.
#include "QtTestMain.h"
#include "WindowBench.h"
#include "../TipText.h"

#include "app/Programming.h"
#include "gui/QtBusy.h"
#include "gui/QtControls.h"
#include "gui/Frmdiagnostic.h"
#include "gui/QtSpeedChart.h"
#include "platform/Bytes.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "service/Mdiagnostic.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

// A live-data reply built in place. The array starts with three fixed leading bytes and the rest
// zero, and each setter returns *this, so a test chains only the fields it checks, e.g.
// Frame().U16(9, 22750).U16(28, 123).
struct Frame {
    uint8_t b[kLiveDataFrameSize] = {0x80, 0x1F, 0x60};
    // Writes v high byte first at offset at through PutU16BE. at must leave two bytes inside the
    // kLiveDataFrameSize array.
    Frame& U16(int at, uint16_t v) {
        PutU16BE(b + at, v);
        return *this;
    }
    Frame& Byte(int at, uint8_t v) {
        b[at] = v;
        return *this;
    }
};

// Builds the text the window is expected to show, using the system locale's decimal separator, so
// the same rows hold whether the machine writes "12.3" or "12,3". Decimal("0", "5") gives "0.5" or
// "0,5".
QString Decimal(const char* whole, const char* tenth) {
    return QString(whole) + QLocale::system().decimalPoint() + tenth;
}

} // namespace

// Each test function gets a new WindowBench from init() and at most one TfmDiagnostic in diag.
// Window() and the tests that build their own options both replace diag, and the tests reach the
// window only through these two members.
class DiagnosticTest : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowBench> bench;
    // The window under test. cleanup() destroys it before bench, because its options hold a
    // pointer to bench->dialogs.
    std::unique_ptr<TfmDiagnostic> diag;

    // Builds a window that uses the bench's scripted dialogs and its inline runner. With
    // pollInline true (the default), a call to tm_pollRs232Timer finishes its poll before
    // returning, so a test can check missedPolls and the displays on the next line. With false,
    // the poll runs on its own, as the timer-driven tests need.
    TfmDiagnostic& Window(bool pollInline = true) {
        DiagnosticOptions o;
        o.dialogs = &bench->dialogs;
        o.runBlocking = bench->Inline();
        o.pollInline = pollInline;
        diag = std::make_unique<TfmDiagnostic>(o);
        return *diag;
    }
    // Shows the window on a record (the offset and the unit are read anew).
    TfmDiagnostic& ShowOn(TfmDiagnostic& w, const T_SVT_REC& r) {
        // Works on a copy so refreshCheckValue leaves the caller's record untouched. The copy's
        // image becomes the stored SVT before the window shows, because showing reads the offset
        // and the unit from it.
        T_SVT_REC copy = r;
        copy.refreshCheckValue();
        SvtSetImage(copy.image);
        // Hiding first makes the show handling run again even when the window is already visible.
        // recordLineAndReopening and the reset checks rely on this to reopen the window.
        w.hide();
        w.show();
        return w;
    }
    // A default record with tap step 1, which the speed rows show in km/h.
    static T_SVT_REC Km() {
        T_SVT_REC r;
        r.setTapStep(1);
        return r;
    }

private slots:
    // Qt Test calls init and cleanup around every test function, so each test starts from a fresh
    // simulated module, port, clock and dialog log.
    void init() { bench = std::make_unique<WindowBench>(); }
    void cleanup() {
        diag.reset();
        bench.reset();
    }

    // Each row pairs a tap step and the raw speed and throttle words with the three texts shown.
    // 22750 at step 1 shows "100" km/h, while 22749 at step 0 shows "99", so the speed is not
    // rounded up. Throttle 123 shows "12.3" (locale separator), but 120 shows a plain "12" with no
    // tenth. Steps 3 and 4 give mph.
    void speedAndThrottleDisplays_data() {
        QTest::addColumn<int>("tapStep");
        QTest::addColumn<int>("speedRaw");
        QTest::addColumn<int>("throttle");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("tps");
        QTest::newRow("100 km/h") << 1 << 22750 << 123 << "100" << "km/h" << Decimal("12", "3");
        QTest::newRow("just below") << 0 << 22749 << 120 << "99" << "km/h" << "12";
        QTest::newRow("mph") << 3 << 36629 << 5 << "99" << "mph" << Decimal("0", "5");
        QTest::newRow("stopped") << 4 << 0 << 0 << "0" << "mph" << "0";
    }
    void speedAndThrottleDisplays() {
        QFETCH(int, tapStep);
        QFETCH(int, speedRaw);
        QFETCH(int, throttle);
        QFETCH(QString, speed);
        QFETCH(QString, unit);
        QFETCH(QString, tps);
        T_SVT_REC r;
        r.setTapStep(static_cast<unsigned>(tapStep));
        TfmDiagnostic& w = ShowOn(Window(), r);
        Frame f;
        // Speed goes in the word at offset 9 and throttle in the word at offset 28. Every other
        // field stays zero.
        f.U16(9, static_cast<uint16_t>(speedRaw)).U16(28, static_cast<uint16_t>(throttle));
        w.ShowReply(f.b);
        QCOMPARE(w.ed_speed->text(), speed);
        QCOMPARE(w.lb_unit->text(), unit);
        QCOMPARE(w.ed_tps->text(), tps);
    }

    // One frame with every field set, traced to its display: the word 2450 at offset 11 gives the
    // rpm, 22750 at 24 gives SPL 100, 18200 at 26 gives EP 80, and 512 and 300 at 13 and 15 feed
    // p1 and p2. The byte at 8 and the flag bytes at 19 and 20 must check exactly the seven boxes
    // in on, and every other box from checkBoxes() must stay clear.
    void everyFieldOfAFrame() {
        TfmDiagnostic& w = ShowOn(Window(), Km());
        Frame f;
        f.Byte(8, 1).U16(11, 2450).U16(13, 512).U16(15, 300).Byte(19, kCmOnOff | kCmCoast | kCmMem2 | kCmS1);
        f.Byte(20, kInIgnition | kInNeutral).U16(22, 0x0102).U16(24, 22750).U16(26, 18200);
        w.ShowReply(f.b);
        QCOMPARE(w.ed_rpm->text(), QString("2450"));
        // The word 0x0102 at offset 22 is shown in decimal: 1 × 256 + 2 = 258.
        QCOMPARE(w.ed_errorcode->text(), QString("258"));
        QCOMPARE(w.ed_SPL->text(), QString("100"));
        QCOMPARE(w.ed_EP->text(), QString("80"));
        const QCheckBox* on[] = {w.cb_engage, w.rb_cmonoff, w.rb_cmcoast, w.rb_cmm2, w.rb_s1, w.rb_ign, w.rb_neutral};
        for (QCheckBox* c : w.checkBoxes()) {
            const bool expected = std::find(std::begin(on), std::end(on), c) != std::end(on);
            QVERIFY2(c->isChecked() == expected, qPrintable(c->text()));
        }
        // p1 and p2 stay empty while VHApi.engineeringCode is 0. The same frame fills them once
        // the code is 1.
        QCOMPARE(w.lb_p1->text(), QString()); // JVT 0
        QCOMPARE(w.lb_p2->text(), QString());
        VHApi.engineeringCode = 1;
        w.ShowReply(f.b);
        QCOMPARE(w.lb_p1->text(), QString("512"));
        QCOMPARE(w.lb_p2->text(), QString("300"));
    }

    // Two missed polls leave the last values; the third shows the module as
    // silent. Here the module stops answering while polling.
    void thirdMissedPollClearsTheDisplays() {
        // missedPolls is a counter the window raises by one on each unanswered poll and sets back
        // to 0 on an answered one. The test reads it directly after each tick.
        QVERIFY(bench->Connect());
        VHApi.engineeringCode = 1;
        TfmDiagnostic& w = ShowOn(Window(), Km());
        w.btn_active->click();
        QCOMPARE(w.btn_active->text(), QString("Disable"));
        bench->clock.Advance(20000); // cruising in the simulated drive
        w.tm_pollRs232Timer();
        QCOMPARE(missedPolls, 0);
        QCOMPARE(w.Shape1->fill(), QColor(0x00, 0x80, 0x00));
        const QString rpm = w.ed_rpm->text();
        const QString p1 = w.lb_p1->text();
        QVERIFY(rpm != "0");
        QVERIFY(w.rb_ign->isChecked());

        // With the module silent, the first two misses keep the last rpm and the green light. Only
        // the third miss (missedPolls == 3) turns the light white and sets every field to "0".
        bench->module.options().silent = true;
        for (int miss = 1; miss <= 2; ++miss) {
            w.tm_pollRs232Timer();
            QCOMPARE(missedPolls, miss);
            QCOMPARE(w.ed_rpm->text(), rpm);
            QCOMPARE(w.Shape1->fill(), QColor(0x00, 0x80, 0x00));
        }
        w.tm_pollRs232Timer();
        QCOMPARE(missedPolls, 3);
        QCOMPARE(w.Shape1->fill(), QColor(Qt::white));
        for (QLineEdit* e : {w.ed_speed, w.ed_rpm, w.ed_tps, w.ed_EP, w.ed_SPL, w.ed_errorcode})
            QCOMPARE(e->text(), QString("0"));
        for (QCheckBox* c : w.checkBoxes()) QVERIFY(!c->isChecked());
        // The third miss zeroes the edits and the boxes but leaves the p1 label as it was.
        QCOMPARE(w.lb_p1->text(), p1);

        // One answered poll is enough to bring the counter from 3 back to 0 and show live values
        // again.
        bench->module.options().silent = false;
        w.tm_pollRs232Timer();
        QCOMPARE(missedPolls, 0);
        QVERIFY(w.ed_rpm->text() != "0");
    }

    // A request the port does not take whole (the cable is gone) and a reply
    // with a wrong checksum are missed polls like a reply that never came: the
    // third in a row shows the module as silent.
    void unsentOrDamagedPollCountsAsMissed_data() {
        // The row's number selects the failure: 0 limits the port's write, 1 unplugs it, 2
        // corrupts the module's checksum.
        QTest::addColumn<int>("fault");
        QTest::newRow("short write") << 0;
        QTest::newRow("cable pulled") << 1;
        QTest::newRow("wrong checksum") << 2;
    }
    void unsentOrDamagedPollCountsAsMissed() {
        QFETCH(int, fault);
        QVERIFY(bench->Connect());
        TfmDiagnostic& w = ShowOn(Window(), Km());
        w.btn_active->click();
        bench->clock.Advance(20000);
        w.tm_pollRs232Timer();
        QVERIFY(w.ed_rpm->text() != "0");
        // The test starts at two misses, so a single failed poll of any kind reaches the threshold
        // of three.
        missedPolls = 2; // two misses already
        // The port accepts only 3 bytes of the request, so the request is not sent whole.
        if (fault == 0) bench->port->maxWrite = 3;
        if (fault == 1) bench->port->plugged = false;
        if (fault == 2) bench->module.options().badChecksum = true;
        w.tm_pollRs232Timer();
        QCOMPARE(missedPolls, 3);
        QCOMPARE(w.Shape1->fill(), QColor(Qt::white));
        for (QLineEdit* e : {w.ed_speed, w.ed_rpm, w.ed_tps, w.ed_EP, w.ed_SPL, w.ed_errorcode})
            QCOMPARE(e->text(), QString("0"));
        for (QCheckBox* c : w.checkBoxes()) QVERIFY(!c->isChecked());
        if (fault != 1) return;
        // The port was closed with the cable; plugged back and connected
        // again, polling goes on.
        QVERIFY(!SerialPort.IsOpen());
        // With the port closed, a further tick still counts as a miss and takes the counter to 4.
        // The displays are already cleared.
        w.tm_pollRs232Timer();
        QCOMPARE(missedPolls, 4);
        bench->port->plugged = true;
        QVERIFY(bench->Connect());
        w.tm_pollRs232Timer();
        // After plugging back in and connecting again, the first answered poll resets the counter
        // from 4 to 0.
        QCOMPARE(missedPolls, 0);
        QCOMPARE(w.Shape1->fill(), QColor(0x00, 0x80, 0x00));
        QVERIFY(w.ed_rpm->text() != "0");
    }

    // A poll that falls due while another exchange runs is skipped.
    void pollSkippedWhileAnotherExchangeRuns() {
        // The window polls on its own here (pollInline false). The single-shot timer fires while
        // QtBusy::Run waits 150 ms, as ticks == 1 shows. That tick sends nothing, since the
        // module's request count stays unchanged and no poll is left running.
        QVERIFY(bench->Connect());
        TfmDiagnostic& w = ShowOn(Window(false), Km());
        const int requests = bench->module.requests();
        int ticks = 0;
        QTimer::singleShot(10, &w, [&] {
            w.tm_pollRs232Timer();
            ++ticks;
        });
        QtBusy::Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
        QCOMPARE(ticks, 1);
        QVERIFY(!w.pollRunning());
        QCOMPARE(bench->module.requests(), requests);

        // One poll on its way: the next tick does not start a second one.
        w.tm_pollRs232Timer();
        // Once a poll is under way, a second tick adds no request. FinishPoll then completes the
        // only one, so the count rises by exactly 1 and the answer resets missedPolls.
        QVERIFY(w.pollRunning());
        w.tm_pollRs232Timer();
        w.FinishPoll();
        QCOMPARE(bench->module.requests(), requests + 1);
        QCOMPARE(missedPolls, 0);
    }

    // The real timer and worker-thread polls: values arrive, the chart
    // fills, and closing stops everything and tells the module.
    void pollingFeedsTheChartUntilClosed() {
        // The real polling timer is used here. QTRY_VERIFY_WITH_TIMEOUT processes events for up to
        // 5000 ms until the chart holds at least three samples.
        QVERIFY(bench->Connect());
        bench->clock.Advance(20000);
        TfmDiagnostic& w = ShowOn(Window(false), Km());
        w.btn_active->click();
        QVERIFY(w.tm_pollRs232->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(w.chart->trend().samples().size() >= 3, 5000);
        QCOMPARE(w.Shape1->fill(), QColor(0x00, 0x80, 0x00));
        QVERIFY(w.chart->redrawTimer().isActive());
        // The chart redraws on its own 100 ms timer, separate from the poll timer. Closing must
        // stop both timers.
        QCOMPARE(w.chart->redrawTimer().interval(), 100);
        QVERIFY(w.chart->trend().samples().back().rpm > 0);

        // The count is taken before closing, so the check proves Button2 sends exactly one stop
        // message to the module.
        const int stops = bench->module.stopMessages();
        w.Button2->click();
        QVERIFY(!w.pollRunning());
        QCOMPARE(bench->module.stopMessages(), stops + 1);
        QVERIFY(!w.tm_pollRs232->isActive());
        QCOMPARE(w.btn_active->text(), QString("Enable"));
        QCOMPARE(w.Shape1->fill(), QColor(Qt::white));
        QVERIFY(!w.chart->redrawTimer().isActive());

        // Showing the window again does not restart polling. The button still offers "Enable", and
        // the fields and the chart start empty.
        w.show();
        QVERIFY(!w.tm_pollRs232->isActive());
        QCOMPARE(w.btn_active->text(), QString("Enable"));
        // A reopened window shows nothing stale before its first new sample.
        QCOMPARE(w.ed_rpm->text(), QString("0"));
        QVERIFY(w.chart->trend().samples().empty());
    }

    // "Record": each accepted poll is one row with what the window showed; a
    // missed poll adds none; stopping closes the file in the program folder.
    void recordingWritesEveryAcceptedSample() {
        // nowMs adds 200 ms at every call, so each read of the time is a later instant. The file
        // name takes the second of the first read, and each row's stamp stays within that minute.
        QVERIFY(bench->Connect());
        bench->clock.Advance(20000); // cruising in the simulated drive
        DiagnosticOptions o;
        o.dialogs = &bench->dialogs;
        o.runBlocking = bench->Inline();
        o.pollInline = true;
        int64_t now = 1797434941000; // 2026-12-16 15:29:01 UTC
        o.nowMs = [&now] { return now += 200; };
        diag = std::make_unique<TfmDiagnostic>(o);
        TfmDiagnostic& w = ShowOn(*diag, Km());
        w.btn_record->click();
        QVERIFY(w.recorder().IsOpen());
        const std::string path = w.recorder().path();
        // The file sits in the bench's home folder and is named "live_", then the module id as 8
        // hex digits, then the start stamp.
        QCOMPARE(QString::fromStdString(path),
                 QString::fromStdString(bench->home.file("live_" + Hex(VHApi.moduleId, 8) + "_20261216-152901.csv")));
        w.btn_active->click();
        QStringList expected;
        for (int tick = 0; tick < 4; ++tick) {
            // Only tick 2 finds the module silent, so four ticks give three accepted samples and
            // three rows. The miss is skipped before its expected row is built.
            bench->module.options().silent = tick == 2;
            bench->clock.Advance(200);
            w.tm_pollRs232Timer();
            if (tick == 2) continue;
            // Each expected row holds cells 1 to 4: speed, unit, rpm and throttle. The locale
            // separator is replaced by '.', because the CSV always uses a dot.
            expected << w.ed_speed->text() + ",km/h," + w.ed_rpm->text() + "," +
                            QString(w.ed_tps->text()).replace(QLocale::system().decimalPoint(), ".");
        }
        w.btn_record->click();
        QVERIFY(!w.recorder().IsOpen());
        QVERIFY(w.lb_record->text().contains("3 samples"));
        const QStringList lines = QString::fromStdString(ReadFile(path)).split('\n', Qt::SkipEmptyParts);
        // The file holds the header line plus one line per accepted sample, so 1 + 3 = 4 lines.
        // Each data line has 20 cells, the time stamp first and ignition in cell 5.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QString::fromStdString(LiveCsvHeader()));
        for (int i = 0; i < 3; ++i) {
            const QStringList cells = lines[i + 1].split(',');
            QCOMPARE(cells.size(), 20);
            QVERIFY2(cells[0].startsWith("2026-12-16T15:29:0"), qPrintable(cells[0]));
            QCOMPARE(QStringList(cells.mid(1, 4)).join(','), expected[i]);
            QCOMPARE(cells[5], QString("1")); // ignition on while driving
        }
        // Recording, polling and stopping raise no dialog.
        QCOMPARE(bench->dialogs.shown.size(), size_t(0));

        // Recording again within the same second keeps the first file.
        now -= 400;
        w.btn_record->click();
        QVERIFY(w.recorder().IsOpen());
        QVERIFY(w.recorder().path() != path);
        QVERIFY(QString::fromStdString(w.recorder().path()).endsWith("_20261216-152901-2.csv"));
        w.btn_record->click();
        QCOMPARE(QString::fromStdString(ReadFile(path)).split('\n', Qt::SkipEmptyParts).size(), 4);

        // The chart, saved later, takes the last recording's name; a second
        // one keeps the first.
        now += 60000;
        const std::string chart = bench->home.file("live_" + Hex(VHApi.moduleId, 8) + "_20261216-152901-2");
        w.btn_saveChart->click();
        QVERIFY(w.lb_record->text().endsWith(".png"));
        QVERIFY(FileExists(chart + ".png"));
        w.btn_saveChart->click();
        QVERIFY(FileExists(chart + "-2.png"));
    }

    // The saved chart says what it shows: the module, the car its record
    // names and the local date and time, drawn above the chart and in the
    // picture's text fields; without a record the car is left out.
    void savedChartCarriesModuleCarAndTime() {
        QVERIFY(bench->Connect());
        // Stores the car name in the record, so the caption and the "Car" text field can name it.
        QCOMPARE(WriteProgramInfo("Toyota Corolla 1.8"), 1);
        DiagnosticOptions o;
        o.dialogs = &bench->dialogs;
        o.runBlocking = bench->Inline();
        o.pollInline = true;
        const int64_t now = 1797434941000; // 2026-12-16 15:29:01 UTC
        // Every call returns the same instant, so the caption's time is fixed.
        o.nowMs = [now] { return now; };
        diag = std::make_unique<TfmDiagnostic>(o);
        TfmDiagnostic& w = ShowOn(*diag, Km());
        // TZ is set only around the save and then restored, or unset if it was absent. tzset()
        // follows each change so the C library rereads it. The expected times are the UTC instant
        // plus one hour, marked UTC+01:00.
        const QByteArray tz = qgetenv("TZ");
        qputenv("TZ", "CET-1"); // an hour east of UTC, all year
        tzset();
        w.btn_saveChart->click();
        if (tz.isNull()) qunsetenv("TZ");
        else qputenv("TZ", tz);
        tzset();
        const QString path = w.lb_record->path();
        QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        const QString id = QString::fromStdString(Hex(VHApi.moduleId, 8));
        QCOMPARE(picture.text("Module ID"), id);
        QCOMPARE(picture.text("Car"), QString("Toyota Corolla 1.8"));
        QCOMPARE(picture.text("Creation Time"), QString("2026-12-16 16:29:01 UTC+01:00"));
        QCOMPARE(picture.text("Title"), "Module ID " + id + "    Toyota Corolla 1.8    2026-12-16 16:29:01 UTC+01:00");
        // The caption is drawn above the chart itself.
        const int header = picture.height() - w.chart->height();
        QVERIFY(header > w.fontMetrics().height());
        bool drawn = false;
        for (int y = 0; y < header && !drawn; ++y)
            for (int x = 0; x < picture.width() && !drawn; ++x) drawn = picture.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY(drawn);

        // A module without a record: no car in the caption.
        ResetServiceBuffers();
        w.btn_saveChart->click();
        QImage bare(w.lb_record->path());
        QVERIFY(!bare.isNull());
        QCOMPARE(bare.text("Car"), QString());
        QVERIFY(bare.text("Title").startsWith("Module ID " + id + "    20"));

        // Where no file manager takes the folder (the offscreen platform has
        // none), the line says so and names the folder; the button stays.
        // Windows' shell opens it, and the line keeps naming the chart.
        const QString folder = QFileInfo(w.lb_record->path()).absolutePath();
        const QString saved = w.lb_record->text();
        w.btn_openFolder->click();
        // Only the Windows shell is expected to open the folder and leave the line unchanged.
        // Elsewhere the line reports the failure and names the folder.
        if (QGuiApplication::platformName() == "windows")
            QCOMPARE(w.lb_record->text(), saved);
        else
            QCOMPARE(w.lb_record->text(), "Could not open the folder " + folder + " in a file manager");
        QVERIFY(w.btn_openFolder->isVisible());
    }

    // The outcome line is one line whatever the path: the offset controls
    // keep their room, at the first showing and after a reopening. The
    // file's name shows whole, the folder gives way in the middle, the whole
    // path is the tooltip, and "Open folder" opens the file's folder. A
    // reopened window shows nothing of the last showing's samples until the
    // first new one.
    void recordLineAndReopening() {
        // openFolder is replaced by a lambda that only records the folder it was given, so no file
        // manager is started.
        DiagnosticOptions o;
        o.dialogs = &bench->dialogs;
        o.runBlocking = bench->Inline();
        o.pollInline = true;
        QStringList opened;
        o.openFolder = [&opened](const QString& folder) { opened << folder; };
        diag = std::make_unique<TfmDiagnostic>(o);
        TfmDiagnostic& w = ShowOn(*diag, Km());
        // A fixed size makes the measured heights and widths comparable across both showings.
        w.resize(675, 640);
        QGroupBox* offset = qobject_cast<QGroupBox*>(w.ed_speed_offset->parentWidget());
        QVERIFY(offset);
        QCoreApplication::processEvents();
        QVERIFY(!w.btn_openFolder->isVisible()); // no file named yet
        // These sizes are taken before any file is named, while the open-folder button is hidden.
        // The record line must keep them once the button shows and after a reopening.
        const int offsetHeight = offset->height();
        const int lineHeight = w.lb_record->height();
        // The hidden button keeps its room: the line does not move when it shows.
        const int lineWidth = w.lb_record->width();
        // A folder deep enough not to fit beside the file's name.
        const std::string deep = bench->home.file("dealer-files/" + std::string(120, 'x') + "/");
        std::filesystem::create_directories(FsPath(deep));
        // The program folder is switched only for this save and then restored, so later saves go
        // back to the bench home.
        const std::string savedFolder = ProgramFolder();
        SetProgramFolder(deep);
        w.btn_saveChart->click();
        SetProgramFolder(savedFolder);
        const QString path = w.lb_record->path();
        QVERIFY2(path.startsWith(QString::fromStdString(deep)) && path.endsWith(".png"), qPrintable(path));
        const QString name = QFileInfo(path).fileName();
        for (int showing = 0; showing < 2; ++showing) {
            QCoreApplication::processEvents();
            QCOMPARE(w.lb_record->height(), lineHeight);
            QCOMPARE(w.lb_record->width(), lineWidth);
            QVERIFY(offset->height() >= offsetHeight);
            const QString shown = w.lb_record->shownText();
            // The shown text keeps the start of the path and the whole file name, with an ellipsis
            // between them, and its width fits the label's contents rect.
            QVERIFY2(shown.startsWith("Chart saved as " + QString::fromStdString(deep).left(2)) && shown.endsWith("/" + name) && shown.contains(QChar(0x2026)),
                     qPrintable(shown));
            QVERIFY(w.lb_record->fontMetrics().horizontalAdvance(shown) <= w.lb_record->contentsRect().width());
            QCOMPARE(TipText(w.lb_record->toolTip()), path);
            QVERIFY(w.btn_openFolder->isVisible());
            // Reopening at the end of the first pass means the second pass checks the same things
            // after a reopening.
            ShowOn(w, Km());
        }
        w.btn_openFolder->click();
        QCOMPARE(opened, QStringList{QFileInfo(path).absolutePath()});
        // Canonical paths are compared because deep ends with a slash while absolutePath does not,
        // and either one may pass through a link.
        QCOMPARE(QFileInfo(opened[0]).canonicalFilePath(), QFileInfo(QString::fromStdString(deep)).canonicalFilePath());

        QVERIFY(bench->Connect());
        w.btn_active->click();
        bench->clock.Advance(200);
        w.tm_pollRs232Timer();
        // The check is true as soon as any edit shows something other than "0" or any box is
        // checked.
        auto anyShown = [&w] {
            for (QLineEdit* e : {w.ed_speed, w.ed_rpm, w.ed_tps, w.ed_EP, w.ed_SPL, w.ed_errorcode})
                if (e->text() != "0") return true;
            for (QCheckBox* c : w.checkBoxes())
                if (c->isChecked()) return true;
            return false;
        };
        QVERIFY(anyShown()); // the fixture: a sample arrived
        // Polling is stopped before the reopening, so no new sample can refill the fields that
        // must read as empty.
        w.btn_active->click();
        ShowOn(w, Km());
        QVERIFY(!anyShown());
    }

    // The time source returns now, and samples are added at t = 0 to 70. Afterwards the oldest
    // kept sample is at t = 10, that is 70 − 60, so anything older than a minute before the newest
    // sample is dropped.
    void chartKeepsTheLastMinute() {
        QtSpeedChart chart;
        double now = 0;
        chart.SetTimeSource([&] { return now; });
        for (int i = 0; i <= 70; ++i) {
            now = i;
            chart.AddSample(i, 1000 + i, 10);
        }
        QCOMPARE(chart.trend().samples().front().t, 10.0);
        QCOMPARE(chart.trend().samples().back().speed, 70.0);
        chart.resize(640, 210);
        QImage img(chart.size(), QImage::Format_RGB32);
        chart.render(&img); // paints without complaint with data and a time axis
        QVERIFY(chart.redraws() >= 1);
    }

    // The record stores half the offset and the window shows twice it: −3 shows −6 and 5 shows 10.
    // A stored 6 is out of range and shows 0, and so does a record not marked valid.
    void offsetFromTheRecord_data() {
        QTest::addColumn<int>("half");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("offset");
        QTest::newRow("-3 shows -6") << -3 << true << -6;
        QTest::newRow("6 is out of range") << 6 << true << 0;
        QTest::newRow("5 is the top") << 5 << true << 10;
        QTest::newRow("not marked valid") << 4 << false << 0;
    }
    void offsetFromTheRecord() {
        QFETCH(int, half);
        QFETCH(bool, valid);
        QFETCH(int, offset);
        T_SVT_REC r = Km();
        r.setSpeedOffsetHalf(static_cast<int8_t>(half));
        r.setSpeedOffsetValid(valid);
        TfmDiagnostic& w = ShowOn(Window(), r);
        QCOMPARE(w.speedOffset, offset);
        QCOMPARE(w.ed_speed_offset->currentText(), QString::number(offset));
    }

    // The minus and plus buttons are clicked more often than the range needs, 5 times from −6 and
    // 25 times from −10. Both ends hold at −10 and 10 in the value and in the box text.
    void plusAndMinusStopAtTheEnds() {
        T_SVT_REC r = Km();
        r.setSpeedOffsetHalf(-3);
        r.setSpeedOffsetValid(true);
        TfmDiagnostic& w = ShowOn(Window(), r);
        for (int i = 0; i < 5; ++i) w.btn_speedoffset_minus->click();
        QCOMPARE(w.speedOffset, -10);
        QCOMPARE(w.ed_speed_offset->currentText(), QString("-10"));
        for (int i = 0; i < 25; ++i) w.btn_speedoffset_add->click();
        QCOMPARE(w.speedOffset, 10);
        QCOMPARE(w.ed_speed_offset->currentText(), QString("10"));
    }

    // Stored half = offset / 2 truncated toward zero, so 5 gives 2 and −5 gives −2, and the
    // reopened window shows twice that (4, −4). A typed 13 is stored as 5 and shows 10. Only the
    // row with engineering code 7948 keeps RES at 0x0400; the others clear it to 0.
    void tune_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("engineeringCode");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("shownNext");
        QTest::addColumn<bool>("resKept");
        QTest::newRow("5 -> 2 -> 4") << 5 << 0 << 2 << 4 << false;
        QTest::newRow("-5 -> -2 -> -4") << -5 << 0 << -2 << -4 << false;
        QTest::newRow("engineering keeps RES") << 6 << 7948 << 3 << 6 << true;
        QTest::newRow("typed beyond the list") << 13 << 0 << 5 << 10 << false;
    }
    void tune() {
        QFETCH(int, offset);
        QFETCH(int, engineeringCode);
        QFETCH(int, half);
        QFETCH(int, shownNext);
        QFETCH(bool, resKept);
        QVERIFY(bench->Connect());
        VHApi.engineeringCode = engineeringCode;
        T_SVT_REC r = Km();
        r.speedSignal().setRes(0x0400);
        TfmDiagnostic& w = ShowOn(Window(), r);
        // Feeds the typed text straight to the change handler, as if the user had typed it into
        // the box.
        w.ed_speed_offsetChange(QString::number(offset));
        QCOMPARE(w.speedOffset, offset);
        w.btn_tuneClick();
        QVERIFY(bench->dialogs.shown.empty());
        QVERIFY2(w.lb_record->text().startsWith("Parameter set written and read back; backup: "),
                 qPrintable(w.lb_record->text()));
        // The module's SVT is read back from the simulation. It must carry the new half and be
        // byte-for-byte equal to the window's svtRecord.
        T_SVT_REC stored;
        std::memcpy(stored.image, bench->module.svt(), kSvtSize);
        QVERIFY(stored.speedOffsetValid());
        QCOMPARE(int(stored.speedOffsetHalf()), half);
        QCOMPARE(int(stored.speedSignal().res()), resKept ? 0x0400 : 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(svtRecord.image), kSvtSize),
                 QByteArray(reinterpret_cast<const char*>(stored.image), kSvtSize));
        // Reopening reads the offset again from the stored record, so the shown value is twice the
        // stored half.
        w.hide();
        w.show();
        QCOMPARE(w.speedOffset, shownNext);
    }

    // The cable is pulled after connecting, so the tune write fails. A single "Error Report" names
    // VHApi.errorCode in its "(Fail:…)" part.
    void tuneFailureIsReported() {
        QVERIFY(bench->Connect());
        bench->port->plugged = false;
        TfmDiagnostic& w = ShowOn(Window(), Km());
        w.btn_tune->click();
        QCOMPARE(bench->dialogs.Count("Error Report"), 1);
        QVERIFY(bench->dialogs.shown[0].text.find("(Fail:" + std::to_string(VHApi.errorCode) + ")") !=
                std::string::npos);
    }

    // Typing text that is no number leaves the last valid offset (3) in place. Return raises one
    // conversion error and puts "3" back in the box. A valid "-7" is taken while it is typed,
    // without Return.
    void typedOffsetThatIsNoNumber() {
        TfmDiagnostic& w = ShowOn(Window(), Km());
        w.ed_speed_offsetChange("3");
        QCOMPARE(w.speedOffset, 3);
        QLineEdit* edit = w.ed_speed_offset->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, "abc");
        QCOMPARE(w.speedOffset, 3);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(bench->dialogs.Count(kConversionErrorTitle), 1);
        QCOMPARE(QString::fromStdString(bench->dialogs.shown[0].text), QString("'abc' is not a valid integer value"));
        QCOMPARE(w.speedOffset, 3);
        QCOMPARE(w.ed_speed_offset->currentText(), QString("3"));
        edit->selectAll();
        QTest::keyClicks(edit, "-7");
        QCOMPARE(w.speedOffset, -7);
    }

    void troubleCodes() {
        QVERIFY(bench->Connect());
        auto& memory = bench->module.memory();
        // Counters for the 24 codes are written into module memory. Only codes 0, 7 and 23 (counts
        // 3, 1 and 127) appear in the list; code 5 with −1 and every zero counter are left out.
        const int8_t counters[kDtcCount] = {3, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 127};
        std::memcpy(memory.data() + kDtcAddress, counters, kDtcCount);
        TfmDiagnostic& w = ShowOn(Window(), Km());
        w.btn_readdtc->click();
        QCOMPARE(w.ValueListEditor1->rowCount(), 3);
        const int codes[] = {0, 7, 23};
        for (int row = 0; row < 3; ++row) {
            const int i = codes[row];
            QCOMPARE(w.ValueListEditor1->item(row, 0)->text(), QString::number(i) + ": " + DtcText(i));
            QCOMPARE(w.ValueListEditor1->item(row, 1)->text(), QString::number(counters[i]));
        }
        // The header keeps its trailing space, and the first column is 500 pixels wide.
        QCOMPARE(w.ValueListEditor1->horizontalHeaderItem(0)->text(), QString("DTC CODE "));
        QCOMPARE(w.ValueListEditor1->columnWidth(0), 500);

        // Clearing empties the list and sets every counter in module memory to 0, so the next read
        // lists nothing.
        w.btn_cleardtc->click();
        QCOMPARE(w.ValueListEditor1->rowCount(), 0);
        for (int i = 0; i < kDtcCount; ++i) QCOMPARE(int(memory[kDtcAddress + i]), 0);
        w.btn_readdtc->click();
        QCOMPARE(w.ValueListEditor1->rowCount(), 0);
    }

    // Nothing cleared or nothing read: the user is told, the list stays and
    // the module keeps its counters.
    void troubleCodesNotClearedOrNotRead_data() {
        // Firmware 0203 is refused before anything is sent. On 0204 the module answers the armed
        // services with negative code 0x31, which appears as "31" in both messages.
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("told");
        QTest::newRow("clear, firmware 0203") << 0x0203 << true
                                              << "Trouble codes not cleared: firmware 0203 cannot clear them; "
                                                 "nothing was sent.";
        QTest::newRow("clear refused") << 0x0204 << true
                                       << "Trouble codes not cleared: the module did not confirm the cleared "
                                          "counters (Write memory Error: Error Response:31).";
        QTest::newRow("read refused") << 0x0204 << false
                                      << "Trouble codes not read: MR561Ci communication Error(Negative Resp):31. The "
                                         "list shows the counters as they were last read.";
    }
    void troubleCodesNotClearedOrNotRead() {
        QFETCH(int, firmware);
        QFETCH(bool, clear);
        QFETCH(QString, told);
        bench->module.options().firmware = static_cast<uint16_t>(firmware);
        QVERIFY(bench->Connect());
        TfmDiagnostic& w = ShowOn(Window(), Km());
        w.btn_readdtc->click();
        QCOMPARE(w.ValueListEditor1->rowCount(), 2); // codes 3 and 7 of the simulated module
        // The faults are armed only after the first read succeeded, so the list has rows for the
        // failure to leave in place.
        bench->module.options().faultSids = {0x21, 0x22};
        bench->module.options().negativeCode = 0x31;
        if (clear) w.btn_cleardtc->click();
        else w.btn_readdtc->click();
        QCOMPARE(bench->dialogs.Count("Error Report"), 1);
        QCOMPARE(QString::fromStdString(bench->dialogs.shown[0].text), told);
        QCOMPARE(w.ValueListEditor1->rowCount(), 2);
        QCOMPARE(w.ValueListEditor1->item(0, 0)->text(), QString("3: ") + DtcText(3));
        // The module still holds its earlier counter of 2 for code 3, so nothing was cleared.
        QCOMPARE(int(bench->module.memory()[kDtcAddress + 3]), 2);
    }

    // Old firmware answers nothing: an empty list, no message.
    void troubleCodesOfOldFirmware() {
        // Firmware 0x0107 has a counter set for code 0, yet the read yields an empty list and no
        // dialog.
        bench->module.options().firmware = 0x0107;
        QVERIFY(bench->Connect());
        bench->module.memory()[kDtcAddress] = 4;
        TfmDiagnostic& w = ShowOn(Window(), Km());
        w.btn_readdtc->click();
        QCOMPARE(w.ValueListEditor1->rowCount(), 0);
        QVERIFY(bench->dialogs.shown.empty());
    }
};

// Registers the class with the test main, and each private slot runs as a test between init and
// cleanup.
REGISTER_QT_TEST(DiagnosticTest);
#include "diagnostic_test.moc"
