// The local web service under the load of a catalogue scan: every model costs
// a getsvt, a getcan and an accomplish. Measured in-process (the engine alone)
// and over loopback with the downloader's own HTTP client.
#include "../tests/websim/ClientTexts.h"

#include "web/CXMLFile.h"
#include "webprogram/Request.h"
#include "webservice/LocalWebService.h"
#include "webservice/WebService.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace clienttexts;

namespace {

struct ScanModel {
    std::string code, mfg, name, model;
};

std::vector<ScanModel> Models(WebService& service) {
    std::vector<ScanModel> out;
    for (const CatalogueGroup& g : service.WithStore([](WebStore& s) { return s.Catalogue(); }))
        for (const CatalogueModel& m : g.models)
            out.push_back({std::to_string(g.id) + "-" + std::to_string(m.id), g.name, m.name, m.model});
    return out;
}

std::string AccomplishKeyOf(const std::string& reply) {
    CXMLFile doc;
    doc.Parse(reply);
    CXMLElement* e = doc.FindElement("candata");
    return e ? e->GetAttributeText("accomplishkey") : std::string();
}

void OpenService(WebService& service) {
    std::string error;
    if (!service.Open(WebServiceOptions{}, error)) throw std::runtime_error(error);
}

// Serves a fresh store on a free port; answers the API address.
std::string Serve(LocalWebService& service) {
    std::string error;
    if (!service.Start(WebServiceOptions{}, 0, error)) throw std::runtime_error(error);
    return service.ApiAddress();
}

// One model of a scan, engine only.
void BM_ScanModelInProcess(benchmark::State& state) {
    WebService service;
    OpenService(service);
    std::vector<ScanModel> models = Models(service);
    size_t i = 0;
    for (auto _ : state) {
        const ScanModel& m = models[i++ % models.size()];
        benchmark::DoNotOptimize(service.Handle(ApiPost(GetSvtText(m.mfg, m.name, m.model))));
        std::string key = AccomplishKeyOf(service.Handle(ApiPost(GetCanText(m.code))).body);
        benchmark::DoNotOptimize(service.Handle(ApiPost(AccomplishText(key))));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ScanModelInProcess)->Unit(benchmark::kMicrosecond);

// One model of a scan over loopback TCP, one connection per request.
void BM_ScanModelOverLoopback(benchmark::State& state) {
    LocalWebService service;
    const std::string api = Serve(service);
    std::vector<ScanModel> models = Models(service.Engine());
    auto post = [&api](const std::string& text) {
        Request r;
        std::string data = "A=" + text, head, body;
        r.SendRequest(true, api, data, head, body);
        return body;
    };
    size_t i = 0;
    for (auto _ : state) {
        const ScanModel& m = models[i++ % models.size()];
        benchmark::DoNotOptimize(post(GetSvtText(m.mfg, m.name, m.model)));
        std::string key = AccomplishKeyOf(post(GetCanText(m.code)));
        if (key.empty()) state.SkipWithError("no candata");
        benchmark::DoNotOptimize(post(AccomplishText(key)));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ScanModelOverLoopback)->Unit(benchmark::kMicrosecond);

// The whole catalogue, as the start-up sequence asks for it.
void BM_SearchOverLoopback(benchmark::State& state) {
    LocalWebService service;
    const std::string api = Serve(service);
    for (auto _ : state) {
        Request r;
        std::string data = "A=" + SearchText(), head, body;
        r.SendRequest(true, api, data, head, body);
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(body.size()));
    }
}
BENCHMARK(BM_SearchOverLoopback)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
