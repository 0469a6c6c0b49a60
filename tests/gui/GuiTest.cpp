/*
 * Runs every registered window test class and builds the setting each test runs in. Static
 * registrars fill GuiTests before main starts. main may pick one class by name and hands the
 * remaining arguments to each QTest::qExec. GuiWorld's constructor points process-wide state
 * (clock, serial driver, module records, dump and driver paths) at the test's own objects and a
 * fresh program folder. Its destructor hands most of that back, and MakeWindow gives each window
 * pointers to the world's dialogs and browser.
 */
#include "GuiTest.h"

#include "module/Udump.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "svt/Usvt.h"
#include "webprogram/SerialPort.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <filesystem>

// A function-local static exists before its first use, so registrars in other files can add to it
// during static initialization in any order.
std::map<std::string, GuiTestFactory>& GuiTests() {
    static std::map<std::string, GuiTestFactory> tests;
    return tests;
}

std::string GuiWorld::DeadServiceSettings() {
    // Port 9 (discard) has no listener here: every request is refused at once.
    return "[Server]\nVANTOR=http://127.0.0.1:9/RA5VUVUZ/api/\nCHOMEPAGE=http://127.0.0.1:9/RA5VUVUZ/customer/page/\n";
}

std::string GuiWorld::DefaultSettings() { return "[Form]\nCUSTOMERID=2\n" + DeadServiceSettings(); }

GuiWorld::GuiWorld(const std::string& settings) {
    // An English desktop, whatever the machine's: a window test that wants
    // another sets LC_ALL after this.
    qputenv("LC_ALL", "C.UTF-8");
    // LANGUAGE is cleared as well, since it can override LC_ALL when the interface language is
    // chosen.
    qunsetenv("LANGUAGE");
    // The previous clock is kept so the destructor can put it back.
    previousClock_ = SetCurrentClock(&clock);
    SerialPort.SetDriver(driver);
    SerialPort.SetEcho(0);
    // Module, SVT and service globals are reset so that nothing from an earlier test carries into
    // this one.
    VHApi = TVHApi{};
    svtRecord = T_SVT_REC{};
    SvtOrigin = 0;
    ResetServiceBuffers();
    SetDumpPath("");
    // Both paths name files inside the test's folder that the constructor never creates.
    SetDataLinkDriverPath(home.file("no-pl2303-driver"));
    SetKernelModulesPath(home.file("no-kernel-modules"));
    port = &driver->AddPort("ttyM", &module);
    std::filesystem::create_directories(FsPath(home.file("SVT")));
    std::filesystem::copy_file(FsPath(std::string(MR561_SOURCE_DIR) + "/config/SVT/default.svt"),
                               FsPath(home.file("SVT/default.svt")));
    // An empty string writes no settings file; WebWorld passes "" and writes its own.
    if (!settings.empty()) WriteSettings(settings);
}

GuiWorld::~GuiWorld() {
    SetDumpEnabled(false);
    SetDataLinkDriverPath("");
    SetKernelModulesPath("");
    SerialPort.SetDriver(nullptr);
    SetCurrentClock(previousClock_);
}

void GuiWorld::WriteSettings(const std::string& text) { WriteFile(home.file("mr561ci.INI"), text); }
std::string GuiWorld::Settings() const { return ReadFile(home.file("mr561ci.INI")); }

std::unique_ptr<TForm1> GuiWorld::MakeWindow(std::function<int(TfmLogin&)> runLogin) {
    MainWindowOptions o;
    o.dialogs = &dialogs;
    // The browser pointer is kept so tests can read the addresses it recorded.
    browser = new RecordingBrowser;
    o.browser = browser;
    o.runLogin = std::move(runLogin);
    o.runSettings = runSettings;
    o.runHistory = runHistory;
    return std::make_unique<TForm1>(o);
}

bool GuiWorld::Start(TForm1& form) {
    form.show();
    // The start-up is done only once the window also reports it is not busy; the limit is 20 s of
    // real time.
    if (!QTest::qWaitFor([&] { return form.startupDone() && !form.busy(); }, 20000)) return false;
    QTest::qWait(5); // a close asked for at the end of the start-up happens now
    return true;
}

int ConnectAttempts(const GuiWorld& w) { return w.port->opens; }

int main(int argc, char** argv) {
    // Qt needs this attribute set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    std::string only;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // Only the first argument that names a registered class selects it. For "test_gui BusyTest
        // -v2", only BusyTest runs and it gets -v2.
        if (only.empty() && GuiTests().count(argv[i])) only = argv[i];
        else args.push_back(argv[i]);
    }
    int failed = 0;
    for (auto& [name, make] : GuiTests()) {
        if (!only.empty() && name != only) continue;
        std::unique_ptr<QObject> t(make());
        // qExec returns the number of failed tests, so the sum counts failures across all classes.
        failed += QTest::qExec(t.get(), static_cast<int>(args.size()), args.data());
    }
    return failed == 0 ? 0 : 1;
}
