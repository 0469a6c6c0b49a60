// Whole-program timings against the real programs: mr561-module-sim on a
// pseudo-terminal and mr561-webservice on loopback.
//   BM_StartupToReadyWindow: from the start of mr561ci to the window being
//     usable (module connected, version record and catalogue fetched, lists
//     filled, parameter set read), which --exit-when-ready reports with "ready".
//   BM_CliProgram: one whole mr561ci-cli program MFG CAR MODEL (its start-up
//     and the programming), start to exit.
// Each is timed against its floor: the waits the module exchanges actually
// made must sit through. The simulated module logs every reply it sends
// (--log), and each reply adds its service's first wait, plus the second wait
// when the reply is shorter than the top-up threshold. No exchange on this
// path is retried, so there are no pauses between attempts; a negative or
// missing reply makes the run an error rather than a figure.
// Counters: median_ms, floor_ms, ratio (median / floor), exchanges, and for
// the window program exit_ms (start to process exit, WebEngine teardown included).
#include "ModuleSimProcess.h"

#include "support/WebServiceProcess.h"
#include "module/ModuleFrame.h"
#include "module/ModuleLink.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <csignal>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const std::string kBin = MR561_BINARY_DIR;
constexpr double kGiveUpMs = 60000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct World {
    std::string dir;
    std::string log;
    std::unique_ptr<ModuleSimProcess> sim;
    std::unique_ptr<WebServiceProcess> web;

    World() {
        char tmpl[] = "/tmp/mr561-program-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", dir,
                              std::filesystem::copy_options::recursive);
        log = dir + "/sim.log";
        sim = std::make_unique<ModuleSimProcess>(kBin + "/mr561-module-sim", dir, std::vector<std::string>{"--log", log});
        web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", dir);
        const std::string base = "http://127.0.0.1:" + std::to_string(web->port());
        std::ofstream(dir + "/mr561ci.INI") << "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" << sim->port()
                                            << "\nVANTOR=" << web->ApiAddress() << "\nCHOMEPAGE=" << base
                                            << "/RA5VUVUZ/customer/page/\n";
    }
    ~World() {
        web.reset();
        sim.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool up() const { return !sim->port().empty() && web->port() != 0; }
};

World& Shared() {
    static World w;
    return w;
}

struct Floor {
    double ms = 0;
    int exchanges = 0;
    std::string error;
};

// The waits the replies in the module's log stood for.
Floor FloorFromLog(const std::string& path) {
    Floor f;
    std::ifstream in(path);
    std::string sid;
    int size = 0;
    auto waits = [](const ReceiveProfile& p, int replySize) {
        return p.firstWaitMs + (replySize < p.topUpBelow ? p.secondWaitMs : 0);
    };
    while (in >> sid >> size) {
        ++f.exchanges;
        if (sid == "57") f.ms += waits(kIdentifyProfile, size);
        else if (sid == "59") f.ms += waits(kReadSvtProfile, size);
        else if (sid == "58") f.ms += waits(kWriteSvtProfile, size);
        else if (sid == "61") f.ms += waits(ReadMemoryProfile(size - 4), size);
        else if (sid == "62") f.ms += waits(kWriteMemoryProfile, size);
        else f.error = "unexpected reply " + sid + " in the module's log";
    }
    return f;
}

struct Run {
    double readyMs = -1; // when the line "ready" came; -1 if it never did
    double exitMs = 0;
    int status = -1;
    std::string out;
};

// Runs a program with its output on a pipe, noting when a line equal to
// readyLine arrives and when the program ends.
Run RunProgram(const std::vector<std::string>& args, const std::string& readyLine) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buf[4096];
    for (;;) {
        // A program that hangs (a message box nobody answers) is ended.
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 1000) == 0) {
            if (Ms(Clock::now() - t0) > kGiveUpMs) kill(pid, SIGKILL);
            continue;
        }
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        r.out.append(buf, static_cast<size_t>(n));
        if (r.readyMs < 0 && !readyLine.empty() && ("\n" + r.out).find("\n" + readyLine + "\n") != std::string::npos)
            r.readyMs = Ms(Clock::now() - t0);
    }
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    r.exitMs = Ms(Clock::now() - t0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the program once per iteration and reports against the floor. once
// sets the part of the run that counts (to "ready", or the whole run) and the
// time to the program's end; it answers an error text or nothing.
template <class Once>
void Measure(benchmark::State& state, Once once) {
    World& w = Shared();
    if (!w.up()) {
        state.SkipWithError("the simulated module or the web service did not start");
        return;
    }
    std::vector<double> times, exits, floors;
    int exchanges = 0;
    for (auto _ : state) {
        std::ofstream(w.log, std::ios::trunc).close();
        double timed = 0, exitMs = 0;
        std::string error = once(w, timed, exitMs);
        const Floor f = FloorFromLog(w.log);
        if (error.empty()) error = f.error;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(timed / 1000.0);
        times.push_back(timed);
        exits.push_back(exitMs);
        floors.push_back(f.ms);
        exchanges = f.exchanges;
    }
    const double median = Median(times), floorMs = Median(floors);
    state.counters["median_ms"] = median;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = median / floorMs;
    state.counters["exchanges"] = exchanges;
    state.counters["exit_ms"] = Median(exits);
}

void BM_StartupToReadyWindow(benchmark::State& state) {
    Measure(state, [](World& w, double& timed, double& exitMs) -> std::string {
        const Run r = RunProgram({kBin + "/mr561ci", "--home", w.dir, "--exit-when-ready"}, "ready");
        if (r.readyMs < 0) return "the window did not become ready: " + r.out;
        timed = r.readyMs;
        exitMs = r.exitMs;
        return {};
    });
}

void BM_CliProgram(benchmark::State& state) {
    Measure(state, [](World& w, double& timed, double& exitMs) -> std::string {
        const Run r = RunProgram(
            {kBin + "/mr561ci-cli", "--home", w.dir, "program", "Audi", "A4", "2.0 TFSI 2011-2015", "--automatic"}, "");
        if (r.status != 0 || r.out.find("result: programmed") == std::string::npos)
            return "the programming failed: " + r.out;
        timed = exitMs = r.exitMs;
        return {};
    });
}

} // namespace

BENCHMARK(BM_StartupToReadyWindow)->Iterations(7)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CliProgram)->Iterations(7)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
