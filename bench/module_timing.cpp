// Connect, ReadSVT and WriteSVT timed against their floor (the waits the
// receive procedure must keep), as bench_module does, without Google
// Benchmark: the same source builds for Linux and Windows, so the two builds
// can be timed side by side against one simulated module
// (scripts/bench-windows). The program folder (--home) names the port in
// its settings. Prints one line per operation: name, median_ms, floor_ms, ratio.
#include "module/ModuleLink.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "service/Ctl_harlin.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kIterations = 9;

constexpr double WaitsMs(const ReceiveProfile& p, int replySize) {
    return p.firstWaitMs + (replySize < p.topUpBelow ? p.secondWaitMs : 0);
}

template <class Op>
bool Measure(const char* name, double floorMs, Op op) {
    std::vector<double> ms;
    for (int i = 0; i < kIterations; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        op();
        const auto t1 = std::chrono::steady_clock::now();
        if (VHApi.errorCode != 0) {
            std::fprintf(stderr, "%s failed: %s\n", name, VHApi.errorText.c_str());
            return false;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("%s %.1f %.1f %.3f\n", name, median, floorMs, median / floorMs);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Utf8CommandLine(argc, argv);
    std::string error;
    if (!TakeHomeArgument(argc, argv, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    VHApi.Connect();
    if (VHApi.errorCode != 0) {
        std::fprintf(stderr, "no module: %s\n", VHApi.errorText.c_str());
        return 1;
    }
    const bool ok = Measure("Connect", WaitsMs(kIdentifyProfile, 15), [] { VHApi.Connect(); }) &&
                    Measure("ReadSVT", WaitsMs(kReadSvtProfile, 100), [] { VHApi.ReadSVT(); }) &&
                    Measure("WriteSVT", WaitsMs(kWriteSvtProfile, 4), [] { VHApi.WriteSVT(); });
    return ok ? 0 : 1;
}
