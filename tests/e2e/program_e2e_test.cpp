// One whole programming with the real programs: mr561-module-sim on a
// pseudo-terminal, mr561-webservice on loopback, and the downloader, first as
// mr561ci-cli program and then as the window program itself.
#include "ModuleSimProcess.h"
#include "ShellRun.h"

#include "support/TestSupport.h"
#include "support/WebServiceProcess.h"
#include "webservice/WebStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>
#include <filesystem>
#include <sys/wait.h>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

const std::string kBin = MR561_BINARY_DIR;
const std::string kCar = "Audi/A4/2.0 TFSI 2011-2015";

class ProgramE2e : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                              std::filesystem::copy_options::recursive);
        sim = std::make_unique<ModuleSimProcess>(kBin + "/mr561-module-sim", home.path());
        web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", home.path());
        ASSERT_FALSE(sim->port().empty());
        ASSERT_NE(web->port(), 0);
        const std::string base = "http://127.0.0.1:" + std::to_string(web->port());
        WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" + sim->port() +
                                                "\nVANTOR=" + web->ApiAddress() + "\nCHOMEPAGE=" + base +
                                                "/RA5VUVUZ/customer/page/\n");
    }
    std::string Home() const { return "'" + home.path() + "'"; }
    // The web service again on the same store and the same address (kept
    // reports belong to the service at that address), with extra options;
    // the settings follow it should the port have to change.
    void RestartWeb(std::vector<std::string> extra) {
        const std::string before = web->ApiAddress();
        const int port = web->port();
        web.reset();
        extra.insert(extra.begin(), {"--port", std::to_string(port)});
        web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", home.path(), std::move(extra));
        ASSERT_NE(web->port(), 0);
        std::string ini = ReadFile(home.file("mr561ci.INI"));
        ini.replace(ini.find(before), before.size(), web->ApiAddress());
        WriteFile(home.file("mr561ci.INI"), ini);
    }
    // What the service's store holds for the module: accomplish and done reports.
    std::pair<size_t, size_t> ServiceReports() {
        WebStore store;
        std::string error;
        EXPECT_TRUE(store.Open(web->DbPath(), error)) << error;
        size_t dones = 0;
        for (const ServiceReport& r : store.DoneReports()) dones += r.code == "02859011";
        size_t accomplishments = 0;
        for (const ServiceReport& r : store.Accomplishments()) accomplishments += r.code == "02859011";
        return {accomplishments, dones};
    }
    ShellRun Cli(const std::string& args) { return Shell(kBin + "/mr561ci-cli --home " + Home() + " " + args); }

    TempDir home;
    std::unique_ptr<ModuleSimProcess> sim;
    std::unique_ptr<WebServiceProcess> web;
};

TEST_F(ProgramE2e, CliProgramsTheModule) {
    // The car as a dealer may type it: the case does not matter.
    const ShellRun r = Shell(kBin + "/mr561ci-cli --home " + Home() + " program audi a4 '2.0 tfsi 2011-2015' --automatic");
    EXPECT_EQ(r.status, 0) << r.out;
    // The dealer's result first; the window's workings only when asked for.
    EXPECT_EQ(r.out.rfind("result: programmed\n", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("indicator:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("panel "), std::string::npos) << r.out;

    // The record stuck in the module: a fresh connection reads it back.
    const ShellRun info = Shell(kBin + "/mr561ci-cli --home " + Home() + " module read-info");
    EXPECT_NE(info.out.find("Audi_A42.0 TFSI 2011-2015"), std::string::npos) << info.out;
}

// A car that is not in the catalogue: the result names the part that did
// not match and what is near it, and nothing is written.
TEST_F(ProgramE2e, CliNamesWhatDidNotMatch) {
    const ShellRun r = Shell(kBin + "/mr561ci-cli --home " + Home() + " program Audi A44 '2.0 TFSI 2011-2015' --automatic");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.rfind("result: no car selected: car \"A44\" is not among the cars of Audi; closest: \"A4\"", 0), 0u)
        << r.out;
    const ShellRun info = Shell(kBin + "/mr561ci-cli --home " + Home() + " module read-info");
    EXPECT_EQ(info.out.find("Audi_A4"), std::string::npos) << info.out;
}

// A module with a serial number but no web service: the start-up ends in the
// SVT-only mode, where the window allows no programming; the run stops there
// instead of trying a car it has no catalogue for.
TEST_F(ProgramE2e, CliStopsInTheSvtOnlyMode) {
    WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" + sim->port() +
                                            "\nVANTOR=http://127.0.0.1:9/RA5VUVUZ/api/\n");
    const ShellRun r = Shell(kBin + "/mr561ci-cli --home " + Home() + " program Audi A4 '2.0 TFSI 2011-2015' --verbose");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("mode: SVT only"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Select car to program"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result: start-up failed"), std::string::npos) << r.out;

    // Without --verbose the error panel still says why.
    const ShellRun quiet = Shell(kBin + "/mr561ci-cli --home " + Home() + " program Audi A4 '2.0 TFSI 2011-2015'");
    EXPECT_EQ(quiet.out.find("mode: SVT only"), std::string::npos) << quiet.out;
    EXPECT_NE(quiet.out.find("\nwhy: Local Web is not accessible!"), std::string::npos) << quiet.out;
}

TEST_F(ProgramE2e, WindowProgramProgramsTheModule) {
    if (!std::filesystem::exists(kBin + "/mr561ci")) GTEST_SKIP() << "built without the windows";
    const std::string shot = home.file("shot.png");
    const ShellRun r = Shell("QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 " + kBin + "/mr561ci --home " +
                        Home() + " --demo-program '" + kCar + "' --demo-shot '" + shot + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("demo: panels: [Get instruction] [Link]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[Audi_A42.0 TFSI 2011-2015]"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The page engine came from its own module, loaded once the window was usable.
    EXPECT_NE(r.out.find("demo: page view: Qt WebEngine ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/mr561ci-webengine.so)"), std::string::npos) << r.out;
    // Closing wrote the three settings.
    EXPECT_NE(ReadFile(home.file("mr561ci.INI")).find("GEAR=1"), std::string::npos);
}

// Several cars in one window session, as a dealer does them: each is chosen,
// programmed and said in the outcome line, and the page beside it is that
// car's own instruction.
TEST_F(ProgramE2e, WindowProgramsSeveralCarsEachWithItsInstruction) {
    if (!std::filesystem::exists(kBin + "/mr561ci")) GTEST_SKIP() << "built without the windows";
    // A second Audi on the module's bus from the catalogue.
    const ShellRun search = Shell(kBin + "/mr561ci-cli --home " + Home() + " web search");
    std::string second;
    size_t at = 0;
    while (second.empty() && (at = search.out.find("\tAudi\t", at)) != std::string::npos) {
        const size_t end = search.out.find('\n', at);
        std::vector<std::string> f;
        std::string line = search.out.substr(at + 1, end - at - 1), field;
        for (char c : line + "\t") {
            if (c == '\t') { f.push_back(field); field.clear(); } else field += c;
        }
        // Audi, model id, car, model text, bus type
        if (f.size() >= 5 && f[4] != "1" && f[2] != "A4") second = "Audi/" + f[2] + "/" + f[3];
        at = end;
    }
    ASSERT_FALSE(second.empty()) << search.out;
    const ShellRun r = Shell("QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 " + kBin + "/mr561ci --home " +
                             Home() + " --demo-program '" + kCar + ";" + second + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> outcomes, pages;
    for (size_t p = 0; (p = r.out.find("demo: outcome: ", p)) != std::string::npos; ++p)
        outcomes.push_back(r.out.substr(p + 15, r.out.find('\n', p) - p - 15));
    for (size_t p = 0; (p = r.out.find("demo: page: ", p)) != std::string::npos; ++p)
        pages.push_back(r.out.substr(p + 12, r.out.find('\n', p) - p - 12));
    ASSERT_EQ(outcomes.size(), 2u) << r.out;
    ASSERT_EQ(pages.size(), 2u) << r.out;
    EXPECT_EQ(outcomes[0].rfind("Audi A4 2.0 TFSI 2011-2015 programmed.", 0), 0u) << outcomes[0];
    const std::string secondCar = second.substr(5, second.find('/', 5) - 5);
    EXPECT_EQ(outcomes[1].rfind("Audi " + secondCar + " ", 0), 0u) << outcomes[1];
    EXPECT_NE(pages[0], pages[1]) << "each car has its own instruction page";
    // Each question box names its buttons.
    EXPECT_NE(r.out.find("demo: box \"Confirm selection\" [Yes/No]: Programming "), std::string::npos) << r.out;
    const ShellRun info = Shell(kBin + "/mr561ci-cli --home " + Home() + " module read-info");
    EXPECT_NE(info.out.find("Audi_" + secondCar), std::string::npos) << info.out;
}

// The window program on a module that answers the write but does not keep
// the set: the programming fails with what the module holds, and the service
// has no accomplish or done for it.
TEST_F(ProgramE2e, WindowProgramReportsNoSetTheModuleDidNotKeep) {
    if (!std::filesystem::exists(kBin + "/mr561ci")) GTEST_SKIP() << "built without the windows";
    const std::string ini = ReadFile(home.file("mr561ci.INI"));
    const std::string firstPort = sim->port();
    for (const char* fault : {"--fault-write-lost", "--fault-write-corrupt"}) {
        sim.reset();
        sim = std::make_unique<ModuleSimProcess>(kBin + "/mr561-module-sim", home.path(),
                                                 std::vector<std::string>{fault});
        ASSERT_FALSE(sim->port().empty());
        std::string settings = ini;
        settings.replace(settings.find(firstPort), firstPort.size(), sim->port());
        WriteFile(home.file("mr561ci.INI"), settings);
        const ShellRun r = Shell("QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 " + kBin + "/mr561ci --home " +
                                 Home() + " --demo-program '" + kCar + "'");
        EXPECT_EQ(r.status, 0) << fault;
        EXPECT_NE(r.out.find("demo: panels: [Get CAN] [Error: 1013] [Write SVT Error: the module did not keep the "
                             "parameter set - the module "),
                  std::string::npos)
            << fault << "\n" << r.out;
    }
    web->Stop();
    WebStore store;
    std::string error;
    ASSERT_TRUE(store.Open(web->DbPath(), error)) << error;
    EXPECT_TRUE(store.Accomplishments().empty());
    EXPECT_TRUE(store.DoneReports().empty());
}

// Starts Xvfb on a free display from :150 on; its pid and display name, or
// pid -1 when none could be started.
std::pair<pid_t, std::string> StartXvfb() {
    for (int n = 150; n < 200; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        const std::string display = ":" + std::to_string(n);
        const pid_t pid = fork();
        if (pid == 0) {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1400x900x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) usleep(50000);
        if (std::filesystem::exists(socket)) return {pid, display};
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return {-1, ""};
}

// The window program is ended once the module acknowledged the write (and
// then fell silent): by SIGTERM, by SIGHUP (the terminal closed) or by its
// display going away. Each time it finishes the write's check and its
// history row first, says so, and only then ends.
TEST_F(ProgramE2e, WindowProgramFinishesTheWriteWhateverEndsIt) {
    if (!std::filesystem::exists(kBin + "/mr561ci")) GTEST_SKIP() << "built without the windows";
    const std::string ini = ReadFile(home.file("mr561ci.INI"));
    const std::string firstPort = sim->port();
    enum End { Term, HangUp, DisplayLost };
    struct Row {
        End end;
        int status;
        const char* said;
    } rows[] = {
        {Term, 143, "mr561ci: stopped by SIGTERM after the write to the module was finished and checked"},
        {HangUp, 129, "mr561ci: stopped by SIGHUP after the write to the module was finished and checked"},
        {DisplayLost, 1, "mr561ci: the display was lost during the write to the module; the write was finished and "
                         "checked"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.said);
        std::filesystem::remove(home.file("history.db"));
        const std::string log = home.file("replies.log");
        std::filesystem::remove(log);
        const std::string port = sim->port();
        sim.reset();
        sim = std::make_unique<ModuleSimProcess>(kBin + "/mr561-module-sim", home.path(),
                                                 std::vector<std::string>{"--log", log, "--fault-silent-after-write"});
        ASSERT_FALSE(sim->port().empty());
        std::string settings = ini;
        settings.replace(settings.find(firstPort), firstPort.size(), sim->port());
        WriteFile(home.file("mr561ci.INI"), settings);

        std::pair<pid_t, std::string> x{-1, ""};
        std::string platform = "QT_QPA_PLATFORM=offscreen";
        if (row.end == DisplayLost) {
            x = StartXvfb();
            ASSERT_GT(x.first, 0) << "no X server";
            platform = "QT_QPA_PLATFORM=xcb DISPLAY=" + x.second;
        }
        ShellRun r;
        std::thread run([&] {
            r = Shell(platform + " QTWEBENGINE_DISABLE_SANDBOX=1 exec " + kBin + "/mr561ci --home " + Home() +
                      " --demo-program '" + kCar + "'");
        });
        bool acknowledged = false;
        for (int i = 0; i < 6000 && !acknowledged; ++i) {
            const std::string text = ReadFile(log);
            acknowledged = text.rfind("58 ", 0) == 0 || text.find("\n58 ") != std::string::npos;
            if (!acknowledged) usleep(5000);
        }
        pid_t window = -1;
        for (const auto& proc : std::filesystem::directory_iterator("/proc")) {
            const std::string cmdline = ReadFile(proc.path() / "cmdline");
            const std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
            if (argv0 == kBin + "/mr561ci" && cmdline.find(home.path()) != std::string::npos)
                window = static_cast<pid_t>(std::stol(proc.path().filename().string()));
        }
        if (acknowledged && window > 0) {
            if (row.end == Term) ::kill(window, SIGTERM);
            if (row.end == HangUp) ::kill(window, SIGHUP);
        }
        if (x.first > 0) {
            ::kill(x.first, SIGKILL);
            ::waitpid(x.first, nullptr, 0);
        }
        run.join();
        ASSERT_TRUE(acknowledged) << r.out;
        ASSERT_GT(window, 0);
        EXPECT_EQ(r.status, row.status) << r.out;
        if (row.end != DisplayLost)
            EXPECT_NE(r.out.find("Interrupted: the parameter set is being written into the module"), std::string::npos)
                << r.out;
        EXPECT_NE(r.out.find(row.said), std::string::npos) << r.out;
        const ShellRun history = Shell(kBin + "/mr561ci-cli --home " + Home() + " history --csv");
        EXPECT_NE(history.out.find(",programming,2,02859011,"), std::string::npos) << history.out;
        EXPECT_NE(history.out.find(",unverified,"), std::string::npos) << history.out;
        if (row.end == DisplayLost)
            EXPECT_NE(history.out.find("the window's display was lost"), std::string::npos) << history.out;
    }
}

// The service in maintenance for the completion reports: the programming
// stands (the record is in the module), both reports are kept and listed,
// and "reports send" gives them to the service once it is back, once.
TEST_F(ProgramE2e, CliKeepsTheReportsWhileTheServiceIsAway) {
    RestartWeb({"--maintenance", "--fault-only", "accomplish,done"});
    const ShellRun r = Cli("program Audi A4 '2.0 TFSI 2011-2015' --automatic");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.rfind("result: programmed; report waiting: the web service could not take the completion report; "
                          "it is kept and sent later (RequestServerError:4 (",
                          0),
              0u)
        << r.out;
    EXPECT_NE(r.out.find("HTTP 503"), std::string::npos) << r.out;
    EXPECT_NE(Cli("module read-info").out.find("Audi_A42.0 TFSI 2011-2015"), std::string::npos);
    EXPECT_EQ(ServiceReports(), std::make_pair(size_t{0}, size_t{0}));

    // A new run of the companion (a restart) finds both.
    ShellRun list = Cli("reports");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out.rfind("2 reports wait for the web service\n", 0), 0u) << list.out;
    EXPECT_NE(list.out.find("accomplish 02859011  Audi A4 2.0 TFSI 2011-2015  programmed 20"), std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("done       02859011"), std::string::npos) << list.out;
    EXPECT_NE(Cli("history").out.find("report waiting"), std::string::npos);

    // Still away: nothing sent, a failing status, the cause told.
    ShellRun send = Cli("reports send");
    EXPECT_EQ(send.status, 1) << send.out;
    EXPECT_NE(send.out.find("sent: 0, refused: 0, waiting: 2"), std::string::npos) << send.out;

    RestartWeb({});
    send = Cli("reports send");
    EXPECT_EQ(send.status, 0) << send.out;
    EXPECT_NE(send.out.find("sent: 2, refused: 0, waiting: 0"), std::string::npos) << send.out;
    EXPECT_EQ(ServiceReports(), std::make_pair(size_t{1}, size_t{1}));
    send = Cli("reports send");
    EXPECT_NE(send.out.find("sent: 0, refused: 0, waiting: 0"), std::string::npos) << send.out;
    EXPECT_EQ(ServiceReports(), std::make_pair(size_t{1}, size_t{1}));
    EXPECT_EQ(Cli("reports").out.rfind("no reports wait for the web service\n", 0), 0u);
    const ShellRun history = Cli("history");
    EXPECT_NE(history.out.find("reported later at 20"), std::string::npos) << history.out;
}

// The same through the window: the waiting count after the programming, and
// at the next start of the window the reports go before anything else.
TEST_F(ProgramE2e, WindowKeepsTheReportsAndSendsThemAtTheNextStart) {
    if (!std::filesystem::exists(kBin + "/mr561ci")) GTEST_SKIP() << "built without the windows";
    RestartWeb({"--maintenance", "--fault-only", "accomplish,done"});
    const std::string window = "QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 " + kBin + "/mr561ci --home " +
                               Home() + " --demo-program '" + kCar + "'";
    ShellRun r = Shell(window);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("demo: reports at start: []"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("demo: reports: [Reports of 1 programming wait for the web service - \"Reflash_List\" sends them]"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[Audi_A42.0 TFSI 2011-2015]"), std::string::npos) << r.out;
    EXPECT_EQ(ServiceReports(), std::make_pair(size_t{0}, size_t{0}));

    RestartWeb({});
    r = Shell(window);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("demo: reports at start: []"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("demo: reports: []"), std::string::npos) << r.out;
    // The kept pair, then the second programming's own pair.
    EXPECT_EQ(ServiceReports(), std::make_pair(size_t{2}, size_t{2}));
    const ShellRun history = Cli("history");
    EXPECT_NE(history.out.find("reported later at 20"), std::string::npos) << history.out;
    EXPECT_EQ(Cli("reports").out.rfind("no reports wait for the web service\n", 0), 0u);
}

} // namespace

