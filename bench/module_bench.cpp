// Module operations against mr561-module-sim on a pseudo-terminal, each timed
// against its floor: the waits the receive procedure must keep plus the
// frame's time on the line (a pseudo-terminal has no baud delay, so there the
// floor is the waits). Counters: median_ms and ratio (median / floor).
#include "ModuleSimProcess.h"

#include "module/ModuleLink.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"
#include "webprogram/SerialPort.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

struct Bench {
    std::string dir;
    std::unique_ptr<ModuleSimProcess> sim;

    Bench() {
        char tmpl[] = "/tmp/mr561-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        sim = std::make_unique<ModuleSimProcess>(std::string(MR561_BINARY_DIR) + "/mr561-module-sim", dir);
        SetProgramFolder(dir);
        IniFile(SettingsFilePath()).WriteString("Server", "PORTS", sim->port());
        SerialPort.SetDriver(nullptr);
    }
    ~Bench() {
        SerialPort.Close();
        sim.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Bench& Shared() {
    static Bench b;
    return b;
}

template <class Op>
void Measure(benchmark::State& state, double floorMs, Op op) {
    Shared();
    VHApi.Connect();
    if (VHApi.errorCode != 0) {
        state.SkipWithError(VHApi.errorText.c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        op();
        auto t1 = std::chrono::steady_clock::now();
        if (VHApi.errorCode != 0) {
            state.SkipWithError(VHApi.errorText.c_str());
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = median / floorMs;
}

// The waits a reply of this size must sit through: the first wait, and the
// second one when the reply is shorter than the top-up threshold (the
// ReadSVT reply of 100 bytes and the 4-byte WriteSVT reply always are). The
// simulated module answers at wire speed; the wire time of request and reply
// (at most 100 + 100 bytes, 104 ms at 19200 baud) ends within the first wait,
// so the floor stays the waits.
constexpr double WaitsMs(const ReceiveProfile& p, int replySize) {
    return p.firstWaitMs + (replySize < p.topUpBelow ? p.secondWaitMs : 0);
}

void BM_Connect(benchmark::State& state) {
    Measure(state, WaitsMs(kIdentifyProfile, 15), [] { VHApi.Connect(); });
}
void BM_ReadSVT(benchmark::State& state) {
    Measure(state, WaitsMs(kReadSvtProfile, 100), [] { VHApi.ReadSVT(); });
}
void BM_WriteSVT(benchmark::State& state) {
    Measure(state, WaitsMs(kWriteSvtProfile, 4), [] { VHApi.WriteSVT(); });
}

} // namespace

BENCHMARK(BM_Connect)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadSVT)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSVT)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
