// The catalogue scan against the real mr561-webservice program on loopback:
// a full Scan of a 500-model catalogue, in models per second, and the share
// of the run the client spends waiting rather than working.
#include "support/WebServiceProcess.h"

#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"
#include "tools/Uscancandata.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr int kModels = 500;

double Seconds(clockid_t id) {
    timespec ts{};
    ::clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// A program folder with the shipped default parameter set and a running
// service; the seed catalogue is repeated until it holds kModels models.
struct ScanSetup {
    std::string folder;
    std::unique_ptr<WebServiceProcess> service;

    ScanSetup() {
        char tmpl[] = "/tmp/mr561-scan-bench-XXXXXX";
        folder = ::mkdtemp(tmpl);
        namespace fs = std::filesystem;
        fs::create_directories(folder + "/SVT");
        fs::copy_file(std::string(MR561_BINARY_DIR) + "/SVT/default.svt", folder + "/SVT/default.svt");
        fs::copy_file(std::string(MR561_BINARY_DIR) + "/deployment.ini", folder + "/deployment.ini");
        SetProgramFolder(folder);
        ReloadDeployment();
        service = std::make_unique<WebServiceProcess>(std::string(MR561_BINARY_DIR) + "/mr561-webservice", folder);
        if (service->port() == 0) throw std::runtime_error("mr561-webservice did not start");

        VHApi = TVHApi{};
        VHApi.apiAddress = service->ApiAddress();
        VHApi.keyText = Deployment().keyText;
        VHApi.ivText = Deployment().ivText;
        VHApi.identityText = Deployment().identityText;
        VHApi.svtFolder = folder + "/SVT/";
        VHApi.connected = true; // the scan never programs: no module is needed
        VHApi.moduleId = kEngineeringModuleId;
        if (VHApi.Search("") != 0) throw std::runtime_error("search: " + VHApi.errorText);

        const std::vector<T_CarGroups> seed = VHApi.carGroups;
        std::vector<T_CarGroups> groups;
        int count = 0;
        for (size_t g = 0; count < kModels; g = (g + 1) % seed.size()) {
            T_CarGroups group = seed[g];
            if (group.modelCount() > kModels - count) group.models.resize(static_cast<size_t>(kModels - count));
            count += group.modelCount();
            groups.push_back(std::move(group));
        }
        VHApi.carGroups = std::move(groups);
        VHApi.groupCount = static_cast<int32_t>(VHApi.carGroups.size());
    }

    ~ScanSetup() {
        service.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_Scan500Models(benchmark::State& state) {
    ScanSetup setup;
    double wall = 0, cpu = 0;
    int models = 0, failed = 0;
    for (auto _ : state) {
        const double w0 = Seconds(CLOCK_MONOTONIC), c0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        CHNDBScan scan(VHApi);
        scan.Scan();
        wall += Seconds(CLOCK_MONOTONIC) - w0;
        cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
        models += scan.modelsScanned;
        failed += scan.modelsFailed;
    }
    state.counters["models_per_s"] = models / wall;
    // Time in which the client did no work of its own: the service's answers
    // and the loopback in between.
    state.counters["wait_share"] = wall > 0 ? 1.0 - cpu / wall : 0;
    state.counters["failed_per_scan"] = static_cast<double>(failed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Scan500Models)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
