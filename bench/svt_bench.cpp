// Parameter files and the CAN message text: one load plus one save of a
// parameter file, and one CAN text parse.
#include "svt/Usvt.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A fresh folder under base ("" when it cannot be made).
std::string TempFolder(const std::string& base) {
    std::string tmpl = base + "/mr561-bench-XXXXXX";
    const char* p = mkdtemp(tmpl.data());
    return p ? p : "";
}

// The save writes beside the file, syncs and renames: on a disk the file
// system's sync and rename dominate, in memory (/dev/shm) the code's own cost shows.
void BM_SvtLoadAndSaveFile(benchmark::State& state, const char* base) {
    const std::string dir = TempFolder(base);
    if (dir.empty()) {
        state.SkipWithError("no folder to write in");
        return;
    }
    const std::string path = dir + "/model.svt";
    svtRecord = T_SVT_REC{};
    SvtParseCanText("500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0");
    if (!SvtSaveFile(path)) state.SkipWithError("cannot write the parameter file");
    for (auto _ : state) {
        bool ok = SvtLoadFile(path, false) && SvtSaveFile(path);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    unlink(path.c_str());
    rmdir(dir.c_str());
}
BENCHMARK_CAPTURE(BM_SvtLoadAndSaveFile, memory, "/dev/shm")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SvtLoadAndSaveFile, disk, "/tmp")->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SvtLoadFile(benchmark::State& state) {
    const std::string dir = TempFolder("/tmp");
    const std::string path = dir + "/model.svt";
    svtRecord = T_SVT_REC{};
    if (!SvtSaveFile(path)) state.SkipWithError("cannot write the parameter file");
    for (auto _ : state) benchmark::DoNotOptimize(SvtLoadFile(path, true));
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    unlink(path.c_str());
    rmdir(dir.c_str());
}
BENCHMARK(BM_SvtLoadFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SvtParseCanText(benchmark::State& state) {
    const std::string text =
        "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 0 27 27 1 1 0 840 27 27 1 1 0";
    svtRecord = T_SVT_REC{};
    for (auto _ : state) benchmark::DoNotOptimize(SvtParseCanText(text));
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SvtParseCanText)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
