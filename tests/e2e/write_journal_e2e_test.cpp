// The journal of module writes with the real programs: the companion (and the
// window) killed at each step of a write to the simulated module at wire
// speed, then started again; a history that cannot be written; the order in
// which a write is made durable.
#include "ModuleSimProcess.h"
#include "ShellRun.h"

#include "support/TestSupport.h"
#include "support/WebServiceProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string kBin = MR561_BINARY_DIR;

size_t LineCount(const std::string& path) {
    std::ifstream in(path);
    size_t n = 0;
    std::string line;
    while (std::getline(in, line)) ++n;
    return n;
}

// The history as the companion prints it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// One module at wire speed, logging each frame it sends back, in a program
// folder of its own; the web service is shared.
class Workshop {
public:
    explicit Workshop(const WebServiceProcess& web, std::vector<std::string> faults = {}) {
        std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                              std::filesystem::copy_options::recursive);
        std::vector<std::string> args{"--wire", "19200", "--log", Log()};
        args.insert(args.end(), faults.begin(), faults.end());
        sim = std::make_unique<ModuleSimProcess>(kBin + "/mr561-module-sim", simDir.path(), args);
        WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=2\nJVT=1\n[Server]\nPORTS=" + sim->port() +
                                                "\nVANTOR=" + web.ApiAddress() + "\n");
    }
    std::string Log() const { return simDir.file("frames.log"); }
    std::string Cli(const std::string& args) const {
        return kBin + "/mr561ci-cli --home '" + home.path() + "' " + args;
    }
    // Runs args in the background and kills it (SIGKILL: a crash, a power
    // cut) once the module has answered `answers` more frames; false when
    // the command ended first.
    bool KillAfter(const std::string& command, size_t answers) const {
        const size_t start = LineCount(Log());
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string quiet = command + " >/dev/null 2>&1";
            ::execl("/bin/sh", "sh", "-c", ("exec " + quiet).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            if (LineCount(Log()) >= start + answers) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return false;
    }
    // The set the module holds, as 176 hex digits.
    std::string ModuleImage() const {
        const ShellRun r = Shell(Cli("module read-svt"));
        const size_t at = r.out.find("image: ");
        return at == std::string::npos ? std::string() : r.out.substr(at + 7, 176);
    }

    TempDir home, simDir;
    std::unique_ptr<ModuleSimProcess> sim;
};

class WriteJournalE2e : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", webHome.path(),
                              std::filesystem::copy_options::recursive);
        web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", webHome.path());
        ASSERT_NE(web->port(), 0);
    }

    // Kills command after each answer of the module in turn (a fresh module
    // each time) and checks what the next connect makes of it: no write
    // unrecorded, none left open, and each row says what the module holds.
    void KillAtEachStep(const std::string& args, const char* action, const std::string& what) {
        size_t killed = 0, settledNew = 0, settledEarlier = 0;
        for (size_t answers = 1;; ++answers) {
            Workshop shop(*web);
            ASSERT_FALSE(shop.sim->port().empty());
            const std::string before = shop.ModuleImage();
            ASSERT_EQ(before.size(), 176u);
            if (!shop.KillAfter(shop.Cli(args), answers)) break; // it ran to its end: every step was hit
            ++killed;
            const ShellRun connect = Shell(shop.Cli("module connect"));
            ASSERT_EQ(connect.status, 0) << connect.out;
            const std::string held = shop.ModuleImage();
            const ShellRun history = Shell(shop.Cli("history"));
            ASSERT_EQ(history.status, 0) << history.out;
            const std::string context = what + " killed after answer " + std::to_string(answers) + "\n" +
                                        connect.out + history.out;
            EXPECT_EQ(history.out.find("unfinished"), std::string::npos) << context;
            EXPECT_EQ(history.out.find("unverified"), std::string::npos) << context;
            std::string rowLine;
            for (const std::string& line : Lines(history.out))
                if (line.find(std::string("  ") + action) != std::string::npos) rowLine = line;
            if (held != before) {
                // The module was written: the row is there and says so.
                ASSERT_FALSE(rowLine.empty()) << "a write went unrecorded: " << context;
                EXPECT_NE(rowLine.find("  OK  "), std::string::npos) << context;
            }
            if (!rowLine.empty() && rowLine.find("checked at") != std::string::npos) {
                // Settled by the connect, and told there in words.
                EXPECT_NE(connect.out.find("Checked after an unconfirmed write (" + std::string(action) + ": " + what + ", "),
                          std::string::npos)
                    << context;
                EXPECT_NE(rowLine.find(held == before ? "holds its earlier set" : "holds the new set"),
                          std::string::npos)
                    << context;
                ++(held == before ? settledEarlier : settledNew);
                // Told once: the next connect has nothing more to say.
                const ShellRun again = Shell(shop.Cli("module connect"));
                EXPECT_EQ(again.out.find("Checked after"), std::string::npos) << again.out;
            }
        }
        EXPECT_GT(killed, 3u) << "the write ended before the kills reached it";
        // Kills fell after the module took the set and before its answer.
        EXPECT_GT(settledNew, 0u);
        (void)settledEarlier;
    }

    TempDir webHome;
    std::unique_ptr<WebServiceProcess> web;
};

TEST_F(WriteJournalE2e, AProgrammingKilledAtAnyStepIsSettledAtTheNextConnect) {
    KillAtEachStep("program Audi A4 '2.0 TFSI 2011-2015' --automatic", "programming", "Audi A4 2.0 TFSI 2011-2015");
}

TEST_F(WriteJournalE2e, AModuleWriteKilledAtAnyStepIsSettledAtTheNextConnect) {
    KillAtEachStep("module write-svt '" + std::string(MR561_SOURCE_DIR) + "/config/SVT/default.svt'", "module write",
                   std::string(MR561_SOURCE_DIR) + "/config/SVT/default.svt");
}

// Killed while the module stays silent to the write (it never took it): the
// next connect finds its earlier set and says the write did not take.
TEST_F(WriteJournalE2e, AWriteTheModuleNeverTookIsSettledAsNotTaken) {
    Workshop shop(*web, {"--fault-service", "write-svt", "--silent"});
    const std::string before = shop.ModuleImage();
    const std::string trace = shop.home.file("ProgressBarImp.txt");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string command = "exec " + shop.Cli("module write-svt '" + std::string(MR561_SOURCE_DIR) +
                                                       "/config/SVT/default.svt'") + " >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    bool sent = false;
    for (int i = 0; i < 2000 && !sent; ++i) {
        sent = ReadFile(trace).find("module write: parameter set sent") != std::string::npos;
        if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(sent) << ReadFile(trace);
    ASSERT_NE(Shell(shop.Cli("history")).out.find("  unfinished  "), std::string::npos);
    const ShellRun connect = Shell(shop.Cli("module connect"));
    EXPECT_NE(connect.out.find("the module still holds its earlier parameter set; the write did not take"),
              std::string::npos)
        << connect.out;
    EXPECT_EQ(shop.ModuleImage(), before);
    const ShellRun history = Shell(shop.Cli("history"));
    EXPECT_NE(history.out.find("  FAILED  file "), std::string::npos) << history.out;
    EXPECT_NE(history.out.find("holds its earlier set"), std::string::npos) << history.out;
}

// The window killed in the middle of a programming's write, then started
// again: its start-up reads the module, settles the row and says so in the
// outcome line.
TEST_F(WriteJournalE2e, TheWindowKilledMidWriteSaysAtItsNextStartWhatTheModuleHolds) {
    if (!std::filesystem::exists(kBin + "/mr561ci")) GTEST_SKIP() << "built without the windows";
    Workshop shop(*web, {"--fault-service", "write-svt", "--silent"});
    const std::string window = "QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 exec " + kBin + "/mr561ci --home '" +
                               shop.home.path() + "'";
    const std::string trace = shop.home.file("ProgressBarImp.txt");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string command = window + " --demo-program 'Audi/A4/2.0 TFSI 2011-2015' >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    bool sent = false;
    for (int i = 0; i < 6000 && !sent; ++i) {
        sent = ReadFile(trace).find("module write: parameter set sent") != std::string::npos;
        if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(sent) << ReadFile(trace);
    const ShellRun again = Shell(window + " --exit-when-ready");
    EXPECT_NE(again.out.find("outcome: Checked after an unconfirmed write (programming: Audi A4 2.0 TFSI 2011-2015, "
                             "02859011, "),
              std::string::npos)
        << again.out;
    EXPECT_NE(again.out.find("the module still holds its earlier parameter set"), std::string::npos) << again.out;
    const ShellRun history = Shell(shop.Cli("history"));
    EXPECT_NE(history.out.find("  FAILED  Audi A4 2.0 TFSI 2011-2015  checked at "), std::string::npos) << history.out;
}

// The order that makes a write survive a power cut: the backup on the disk
// with its folder, then the journal row, then the module.
TEST_F(WriteJournalE2e, TheBackupAndTheRowAreOnTheDiskBeforeTheModuleIsWritten) {
    Workshop shop(*web);
    const ShellRun r = Shell(shop.Cli("module write-svt '" + std::string(MR561_SOURCE_DIR) + "/config/SVT/default.svt'"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string trace = ReadFile(shop.home.file("ProgressBarImp.txt"));
    const size_t backup = trace.find("backup kept: ");
    const size_t row = trace.find("history: journal row ");
    const size_t sent = trace.find("module write: parameter set sent");
    const size_t completed = trace.find("completed: OK");
    ASSERT_NE(backup, std::string::npos) << trace;
    ASSERT_NE(row, std::string::npos) << trace;
    ASSERT_NE(sent, std::string::npos) << trace;
    ASSERT_NE(completed, std::string::npos) << trace;
    EXPECT_LT(backup, row);
    EXPECT_LT(row, sent);
    EXPECT_LT(sent, completed);
    EXPECT_NE(trace.find("(synced, with its folder)", backup), std::string::npos);
}

// A history that cannot take the write's row stops the write, and the
// dealer reads why and where, with a failing exit status.
TEST_F(WriteJournalE2e, AHistoryThatCannotBeWrittenStopsTheWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    struct Case {
        const char* what;
        const char* expect; // in the output
    } cases[] = {
        // The backup comes first, and on a full or read-only disk it is what
        // cannot be written.
        {"full", "cannot be written (disk full): nothing was written to the module. Free space in " },
        {"read-only", "cannot be written (read-only): nothing was written to the module. Make "},
        {"immutable", "The history cannot be written (read-only): nothing was written to the module."},
    };
    for (const Case& c : cases) {
        Workshop shop(*web);
        // The program folder on a small disk of its own.
        TempDir mountDir;
        const std::string folder = mountDir.file("home");
        std::filesystem::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
            std::printf("skipped %s: tmpfs cannot be mounted here (%s)\n", c.what, std::strerror(errno));
            continue;
        }
        for (const auto& e : std::filesystem::directory_iterator(shop.home.path()))
            std::filesystem::copy(e.path(), folder + "/" + e.path().filename().string(),
                                  std::filesystem::copy_options::recursive);
        const std::string cli = kBin + "/mr561ci-cli --home '" + folder + "' ";
        // A first write makes the history and the backup folder.
        const ShellRun first = Shell(cli + "module write-svt '" + folder + "/SVT/default.svt'");
        ASSERT_EQ(first.status, 0) << c.what << ": " << first.out;
        bool ready = true;
        if (std::string(c.what) == "full") {
            // Fill the disk to the last block.
            std::ofstream fill(folder + "/fill", std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), block.size())) {}
        } else if (std::string(c.what) == "read-only") {
            ready = ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        } else {
            ready = Shell("chattr +i '" + folder + "/history.db'").status == 0;
        }
        if (!ready) {
            std::printf("skipped %s: cannot be set up here\n", c.what);
            ::umount2(folder.c_str(), MNT_DETACH);
            continue;
        }
        const std::string written = shop.ModuleImage();
        // Another set, so that a write would show.
        // The module's first set back: a write that would show.
        const ShellRun r = Shell(cli + "module restore latest --yes");
        EXPECT_NE(r.status, 0) << c.what << ": " << r.out;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.what << ": " << r.out;
        EXPECT_EQ(r.out.find("did not answer"), std::string::npos) << c.what << ": " << r.out;
        EXPECT_EQ(shop.ModuleImage(), written) << c.what << ": the module was written without its row";
        if (std::string(c.what) == "immutable") Shell("chattr -i '" + folder + "/history.db'");
        ::umount2(folder.c_str(), MNT_DETACH);
    }
}

// The program folder moved away and another put in its place while a
// programming runs: the write does not go on with the other folder's files.
TEST_F(WriteJournalE2e, AProgramFolderReplacedMidProgrammingStopsTheWrite) {
    Workshop shop(*web);
    const std::string before = shop.ModuleImage();
    const std::string out = shop.simDir.file("program.out");
    const size_t start = LineCount(shop.Log());
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string command =
            "exec " + shop.Cli("program Audi A4 '2.0 TFSI 2011-2015' --automatic") + " >'" + out + "' 2>&1";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int i = 0; i < 6000 && LineCount(shop.Log()) < start + 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string moved = shop.home.path() + ".moved";
    std::filesystem::rename(shop.home.path(), moved);
    std::filesystem::copy(moved, shop.home.path(), std::filesystem::copy_options::recursive);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string said = ReadFile(out);
    std::filesystem::remove_all(moved);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << said;
    EXPECT_NE(said.find("the program folder " + shop.home.path() +
                        " is no longer the folder checked at the start (it was moved or replaced)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("Nothing was written to the module"), std::string::npos) << said;
    EXPECT_EQ(shop.ModuleImage(), before);
}

} // namespace
