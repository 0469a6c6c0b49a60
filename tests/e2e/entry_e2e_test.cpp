// What the two programs say before they need a program folder or a display:
// --version from the one version of the build, --help with the program
// folder rule, and the window program's refusal to start as root while the
// browser's sandbox is on.
#include "platform/Version.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kBin = MR561_BINARY_DIR;
const std::string kWindowProgram = kBin + "/mr561ci";

struct Output {
    int status = -1; // -1: still running when it was ended
    std::string text; // standard output and standard error together
};

// Runs the window program with args, without a display, and the sandbox
// switches of the engine removed from its environment. Reads its output
// until it ends or until `until` shows up (then it is ended).
Output RunWindowProgram(const std::vector<std::string>& args, const std::string& until = "") {
    Output out;
    int pipefd[2];
    if (pipe(pipefd) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        dup2(pipefd[1], 2);
        close(pipefd[0]);
        close(pipefd[1]);
        for (const char* v : {"QTWEBENGINE_DISABLE_SANDBOX", "QTWEBENGINE_CHROMIUM_FLAGS", "DISPLAY", "WAYLAND_DISPLAY"})
            unsetenv(v);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv = {const_cast<char*>(kWindowProgram.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!until.empty() && out.text.find(until) != std::string::npos) break;
        pollfd p{pipefd[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(pipefd[0], buf, sizeof buf);
        if (n <= 0) {
            ended = true;
            break;
        }
        out.text.append(buf, static_cast<size_t>(n));
    }
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ended && WIFEXITED(status)) out.status = WEXITSTATUS(status);
    close(pipefd[0]);
    return out;
}

bool HaveWindowProgram() { return std::filesystem::exists(kWindowProgram); }

TEST(ProgramEntry, VersionComesFromTheBuild) {
    const std::string version = kBuildVersion;
    EXPECT_EQ(version, "3.62"); // also the version compared with the web service's
    TempDir home;
    const CliResult cli = RunCli(home.path(), "--version");
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out, "mr561ci-cli " + version + "\n");
    if (!HaveWindowProgram()) GTEST_SKIP() << "built without the windows";
    // Neither a display nor a program folder is needed for it.
    const Output gui = RunWindowProgram({"--home", "/no/such", "--version"});
    EXPECT_EQ(gui.status, 0);
    EXPECT_EQ(gui.text, "mr561ci " + version + "\n");
}

TEST(ProgramEntry, HelpTellsTheProgramFolderRule) {
    TempDir home;
    const CliResult cli = RunCli(home.path(), "--help");
    std::vector<Output> helps = {{cli.status, cli.out}};
    if (HaveWindowProgram()) helps.push_back(RunWindowProgram({"--help"}));
    for (const Output& help : helps) {
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.text.find("--home DIR"), std::string::npos) << help.text;
        EXPECT_NE(help.text.find("~/.local/share/mr561ci"), std::string::npos) << help.text;
        EXPECT_NE(help.text.find("--version"), std::string::npos) << help.text;
    }
}

TEST(ProgramEntry, RootWithTheSandboxOnIsToldWhatToDo) {
    if (!HaveWindowProgram()) GTEST_SKIP() << "built without the windows";
    if (geteuid() != 0) GTEST_SKIP() << "needs to run as root";
    TempDir home;
    // The message box then waits for somebody to press OK: the run is ended
    // once the whole text is out.
    const Output r = RunWindowProgram({"--home", home.path()}, "QTWEBENGINE_DISABLE_SANDBOX=1 mr561ci\n");
    EXPECT_NE(r.text.find("mr561ci: mr561ci was started as root"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("normal user"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("QTWEBENGINE_DISABLE_SANDBOX=1 mr561ci"), std::string::npos) << r.text;
}

} // namespace
