// The two completion reports when their answer goes astray, with the real
// programs: the web service takes a report and then cuts the connection,
// resets it, answers only while the downloader is stopped (a laptop asleep),
// or the downloader is killed while it waits. Whether it happens at the
// programming itself or in a later "reports send", the service ends with the
// accomplish once and at least one done, and nothing is left waiting.
#include "ModuleSimProcess.h"
#include "ShellRun.h"

#include "support/TestSupport.h"
#include "support/WebServiceProcess.h"
#include "webservice/WebStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const std::string kBin = MR561_BINARY_DIR;
const std::string kProgram = "program Audi A4 '2.0 TFSI 2011-2015' --automatic";

enum class Fault { Cut, Reset, Stopped, Killed };

struct Case {
    const char* name;
    Fault fault;
    const char* at;      // "accomplish" or "done"
    bool atProgramming;  // the fault meets the programming itself, else a later "reports send"
};

// Named by its row in test listings.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A whole web exchange may take 5 s; the service answers the faulted report
// after 6 s, so only a downloader that reads what arrived while it was
// stopped (8 s) takes that answer.
constexpr int kDeadlineMs = 5000;
constexpr int kLateAnswerMs = 6000;
constexpr int kStoppedMs = 8000;

std::vector<std::string> FaultOptions(const Case& c) {
    std::vector<std::string> out{"--fault-only", c.at};
    switch (c.fault) {
    case Fault::Cut: out.insert(out.end(), {"--cut", "0"}); break;
    case Fault::Reset: out.push_back("--reset"); break;
    case Fault::Stopped: out.insert(out.end(), {"--delay", std::to_string(kLateAnswerMs)}); break;
    case Fault::Killed: out.insert(out.end(), {"--delay", "30000"}); break;
    }
    return out;
}

class ReportAnswersE2e : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", webHome.path(),
                              std::filesystem::copy_options::recursive);
        sim = std::make_unique<ModuleSimProcess>(kBin + "/mr561-module-sim", simDir.path());
        ASSERT_FALSE(sim->port().empty());
        StartWeb({});
        WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" + sim->port() +
                                                "\nVANTOR=" + web->ApiAddress() +
                                                "\nWEBDEADLINE=" + std::to_string(kDeadlineMs) + "\n");
    }

    // The service (again) on the same store and port, with these faults.
    void StartWeb(std::vector<std::string> faults) {
        int port = 0;
        if (web) {
            port = web->port();
            web.reset();
        }
        if (port != 0) faults.insert(faults.begin(), {"--port", std::to_string(port)});
        web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", webHome.path(), std::move(faults));
        ASSERT_NE(web->port(), 0);
        if (port != 0) ASSERT_EQ(web->port(), port);
    }

    // Accomplish and done reports in the service's store.
    std::pair<size_t, size_t> Stored() const {
        WebStore store;
        std::string error;
        if (!store.Open(web->DbPath(), error)) return {0, 0};
        return {store.Accomplishments().size(), store.DoneReports().size()};
    }
    size_t StoredOf(const std::string& action) const {
        const auto s = Stored();
        return action == "accomplish" ? s.first : s.second;
    }

    std::string Cli(const std::string& args) const {
        return kBin + "/mr561ci-cli --home '" + home.path() + "' " + args;
    }

    // Runs args while the service holds the fault; a stopped or killed
    // downloader is stopped or killed as soon as the service has taken the
    // report (it answers late). Returns what the run printed when it ended
    // by itself.
    std::string RunAgainstFault(const std::string& args, const Case& c) {
        const std::string out = home.file("run.out");
        const size_t before = StoredOf(c.at);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string command = "exec " + Cli(args) + " >'" + out + "' 2>&1";
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        if (c.fault == Fault::Stopped || c.fault == Fault::Killed) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            bool taken = false;
            while (!taken && std::chrono::steady_clock::now() < until) {
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    ADD_FAILURE() << c.name << ": the run ended before the service took the " << c.at << "\n"
                                  << ReadFile(out);
                    return ReadFile(out);
                }
                taken = StoredOf(c.at) > before;
                if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            EXPECT_TRUE(taken) << c.name;
            if (c.fault == Fault::Killed) {
                ::kill(pid, SIGKILL);
            } else {
                ::kill(pid, SIGSTOP);
                std::this_thread::sleep_for(std::chrono::milliseconds(kStoppedMs));
                ::kill(pid, SIGCONT);
            }
        }
        ::waitpid(pid, &status, 0);
        return ReadFile(out);
    }

    TempDir home, webHome, simDir;
    std::unique_ptr<ModuleSimProcess> sim;
    std::unique_ptr<WebServiceProcess> web;
};

TEST_P(ReportAnswersE2e, TheServiceEndsWithOneAccomplishAndItsDone) {
    const Case c = GetParam();
    if (c.atProgramming) {
        StartWeb(FaultOptions(c));
        const std::string run = RunAgainstFault(kProgram, c);
        if (c.fault != Fault::Killed)
            EXPECT_NE(run.find("result: programmed"), std::string::npos) << c.name << "\n" << run;
        if ((c.fault == Fault::Cut || c.fault == Fault::Reset) && std::string(c.at) == "accomplish") {
            // The dealer reads which report went with its answer lost; its
            // done, which never went, is not said to have gone.
            const ShellRun listing = Shell(Cli("reports"));
            const size_t done = listing.out.find("  done ");
            ASSERT_NE(done, std::string::npos) << listing.out;
            EXPECT_NE(listing.out.substr(0, done).find("sent, answer lost (goes again)"), std::string::npos)
                << listing.out;
            EXPECT_EQ(listing.out.find("answer lost", done), std::string::npos) << listing.out;
        }
    } else {
        // The programming meets a service in maintenance: both reports are kept.
        StartWeb({"--maintenance", "--fault-only", "accomplish,done"});
        const ShellRun program = Shell(Cli(kProgram));
        ASSERT_EQ(program.status, 0) << program.out;
        ASSERT_EQ(Stored(), std::make_pair(size_t{0}, size_t{0}));
        StartWeb(FaultOptions(c));
        RunAgainstFault("reports send", c);
    }

    if (c.fault == Fault::Stopped) {
        // The answer came while the program was stopped: it was read, and
        // nothing was left to send.
        const ShellRun listing = Shell(Cli("reports"));
        EXPECT_NE(listing.out.find("no reports wait for the web service"), std::string::npos)
            << c.name << "\n" << listing.out;
    }

    // The service is whole again; the next connect checks a write a kill
    // left open, and what waits goes.
    StartWeb({});
    if (c.fault == Fault::Killed && c.atProgramming) {
        const ShellRun connect = Shell(Cli("module connect"));
        EXPECT_EQ(connect.status, 0) << connect.out;
    }
    const ShellRun send = Shell(Cli("reports send"));
    EXPECT_EQ(send.status, 0) << c.name << "\n" << send.out;
    EXPECT_EQ(send.out.find("refused: 1"), std::string::npos) << c.name << "\n" << send.out;

    const auto stored = Stored();
    EXPECT_EQ(stored.first, 1u) << c.name;
    EXPECT_GE(stored.second, 1u) << c.name;
    // The dealer reads that nothing waits and nothing was refused.
    const ShellRun all = Shell(Cli("reports --all"));
    EXPECT_NE(all.out.find("no reports wait for the web service"), std::string::npos) << c.name << "\n" << all.out;
    EXPECT_EQ(all.out.find("refused"), std::string::npos) << c.name << "\n" << all.out;
    // A done went only after its accomplish.
    WebStore store;
    std::string error;
    ASSERT_TRUE(store.Open(web->DbPath(), error)) << error;
    if (store.Accomplishments().empty() || store.DoneReports().empty()) return;
    EXPECT_LE(store.Accomplishments().front().time, store.DoneReports().front().time) << c.name;
}

const Case kCases[] = {
    {"cut_accomplish_programming", Fault::Cut, "accomplish", true},
    {"cut_done_programming", Fault::Cut, "done", true},
    {"cut_accomplish_send", Fault::Cut, "accomplish", false},
    {"cut_done_send", Fault::Cut, "done", false},
    {"reset_accomplish_programming", Fault::Reset, "accomplish", true},
    {"reset_done_programming", Fault::Reset, "done", true},
    {"reset_accomplish_send", Fault::Reset, "accomplish", false},
    {"reset_done_send", Fault::Reset, "done", false},
    {"stopped_accomplish_programming", Fault::Stopped, "accomplish", true},
    {"stopped_done_programming", Fault::Stopped, "done", true},
    {"stopped_accomplish_send", Fault::Stopped, "accomplish", false},
    {"stopped_done_send", Fault::Stopped, "done", false},
    {"killed_accomplish_programming", Fault::Killed, "accomplish", true},
    {"killed_done_programming", Fault::Killed, "done", true},
    {"killed_accomplish_send", Fault::Killed, "accomplish", false},
    {"killed_done_send", Fault::Killed, "done", false},
};

INSTANTIATE_TEST_SUITE_P(Faults, ReportAnswersE2e, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
