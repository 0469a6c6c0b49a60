// The cable pulled and put back under the editor and the diagnostics window:
// the real mr561-module-sim on a pseudo-terminal at wire speed, reached under
// a stable name through the program's serial port, with real waits.
#include "EditorRig.h"
#include "QtTestMain.h"

#include "ModuleSimProcess.h"
#include "gui/Umain.h"
#include "platform/Bytes.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

using Ms = std::chrono::milliseconds;

Ms Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - t0);
}

bool LinkThere(const std::string& link) { return ::access(link.c_str(), F_OK) == 0; }

// A module state whose parameter set is not the factory one; returns path.
std::string WriteStartState(const std::string& path) {
    ModuleSim m;
    uint8_t svt[kSvtSize];
    std::memcpy(svt, m.svt(), kSvtSize);
    svt[10] ^= 0x42;
    PutU16BE(svt + 86, SvtCrc16(svt, 86));
    m.SetSvt(svt);
    WriteFile(path, m.SaveState());
    return path;
}

// The simulated module behind a stable name, named in the settings, with the
// system clock and the real serial devices in place of the bench's own.
struct RealModule {
    explicit RealModule(EditorRig& rig)
        : link(rig.bench.home.file("usb-Prolific_PL2303-if00-port0")),
          stateFile(WriteStartState(rig.bench.home.file("sim.state"))),
          startSet(HeldSet()),
          sim(std::string(MR561_BINARY_DIR) + "/mr561-module-sim", rig.bench.home.path(), {"--link", link}) {
        SerialPort.SetDriver(nullptr);
        SetCurrentClock(nullptr);
        IniFile(SettingsFilePath()).WriteString("Server", "PORTS", link);
    }
    ~RealModule() { SerialPort.Close(); }
    // The module's parameter set as its state file keeps it (after Stop).
    std::string HeldSet() {
        ModuleSim m;
        if (!m.LoadState(ReadFile(stateFile))) return {};
        return std::string(reinterpret_cast<const char*>(m.svt()), kSvtSize);
    }
    bool Pull() {
        sim.Signal(SIGUSR1);
        return QTest::qWaitFor([&] { return !LinkThere(link); }, 5000);
    }
    bool PutBack() {
        sim.Signal(SIGUSR2);
        return QTest::qWaitFor([&] { return LinkThere(link); }, 5000);
    }

    std::string link;
    std::string stateFile;
    std::string startSet;
    ModuleSimProcess sim;
};

} // namespace

class EditorCableTest : public QObject {
    Q_OBJECT
private slots:
    void init() { missedPolls = 0; }

    // "ReConnect" with the cable out fails after its six attempts; with the
    // cable put back during its attempts it finds the module again, which
    // still holds its parameter set.
    void reConnectFindsTheModuleAgain() {
        EditorRig rig;
        RealModule real(rig);
        QVERIFY(!real.sim.port().empty());
        TfrmSVT& e = rig.ShowOn(PlainRecord());
        e.btn_connect->click();
        QCOMPARE(VHApi.errorCode, 0);
        QCOMPARE(VHApi.portName, real.link);

        QVERIFY(real.Pull());
        auto t0 = std::chrono::steady_clock::now();
        e.btn_connect->click();
        Ms took = Since(t0);
        QCOMPARE(VHApi.errorCode, 5);
        QVERIFY2(VHApi.errorText.find(real.link + ": no such device") != std::string::npos, VHApi.errorText.c_str());
        QVERIFY(!VHApi.connected);
        // Six attempts with five waits of 300 ms between them; each attempt
        // at most a second (an identify on every other serial device there).
        const Ms sixAttempts(6 * 1000 + 5 * 300);
        QVERIFY2(took >= Ms(5 * 300) && took < sixAttempts, std::to_string(took.count()).c_str());

        // Put back 700 ms into the next "ReConnect": a later attempt finds it.
        std::thread putBack([&] {
            std::this_thread::sleep_for(Ms(700));
            real.sim.Signal(SIGUSR2);
        });
        t0 = std::chrono::steady_clock::now();
        e.btn_connect->click();
        took = Since(t0);
        putBack.join();
        QCOMPARE(VHApi.errorCode, 0);
        QVERIFY(VHApi.connected);
        QCOMPARE(VHApi.portName, real.link);
        QCOMPARE(VHApi.moduleId, 0x02859011u);
        QVERIFY2(took >= Ms(700) && took < sixAttempts, std::to_string(took.count()).c_str());

        e.btn_loadECU->click();
        QCOMPARE(VHApi.errorCode, 0);
        const std::string read(reinterpret_cast<const char*>(svtRecord.image), kSvtSize);
        SerialPort.Close();
        QCOMPARE(real.sim.Stop(), 0);
        QVERIFY(read == real.startSet);
        QVERIFY(real.HeldSet() == real.startSet);
    }

    // Polling when the cable is pulled: three missed polls turn the
    // indicator white and the values 0; the window closes without a hang;
    // after "ReConnect" polling shows the module again.
    void diagnosticsSurviveACablePulled() {
        EditorRig rig;
        RealModule real(rig);
        QVERIFY(!real.sim.port().empty());
        TfrmSVT& e = rig.ShowOn(PlainRecord());
        e.btn_connect->click();
        QCOMPARE(VHApi.errorCode, 0);

        DiagnosticOptions o;
        o.dialogs = &rig.bench.dialogs;
        o.runBlocking = rig.bench.Inline();
        o.pollInline = false; // the real timer and the worker thread
        TfmDiagnostic w(o);
        w.show();
        w.btn_active->click();
        const QColor green(0x00, 0x80, 0x00), white(Qt::white);
        auto showsModule = [&] {
            return missedPolls == 0 && w.Shape1->fill() == green && w.ed_rpm->text().toInt() >= 800 &&
                   w.rb_ign->isChecked();
        };
        QVERIFY(QTest::qWaitFor(showsModule, 5000));

        auto t0 = std::chrono::steady_clock::now();
        QVERIFY(real.Pull());
        QVERIFY(QTest::qWaitFor([&] { return w.Shape1->fill() == white; }, 5000));
        const Ms took = Since(t0);
        QVERIFY(missedPolls >= 3);
        for (QLineEdit* ed : {w.ed_speed, w.ed_rpm, w.ed_tps, w.ed_EP, w.ed_SPL, w.ed_errorcode})
            QCOMPARE(ed->text(), QString("0"));
        for (QCheckBox* c : w.checkBoxes()) QVERIFY(!c->isChecked());
        // The third miss comes two poll intervals after the first at the
        // earliest; a missed poll on a vanished port waits for nothing.
        QVERIFY2(took >= Ms(200) && took < Ms(3000), std::to_string(took.count()).c_str());
        QCOMPARE(w.btn_active->text(), QString("Disable")); // still polling
        QVERIFY(!SerialPort.IsOpen());

        // Closing on a vanished port tells nobody and does not wait.
        t0 = std::chrono::steady_clock::now();
        w.Button2->click();
        QVERIFY(Since(t0) < Ms(1000));
        QCOMPARE(w.btn_active->text(), QString("Enable"));

        QVERIFY(real.PutBack());
        e.btn_connect->click();
        QCOMPARE(VHApi.errorCode, 0);
        w.show();
        w.btn_active->click();
        QVERIFY(QTest::qWaitFor(showsModule, 5000));
        w.Button2->click();
        SerialPort.Close();
        QCOMPARE(real.sim.Stop(), 0);
        QVERIFY(real.HeldSet() == real.startSet);
    }
};

REGISTER_QT_TEST(EditorCableTest);
#include "editor_cable_test.moc"
