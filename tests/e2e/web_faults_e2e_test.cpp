// What a user of the companion sees when the service misbehaves: the real
// mr561ci-cli against the real mr561-webservice started with its fault
// options, and the simulated module where a command needs one. Every row
// checks the exit, the message and what is stored (the service's store,
// report and parameter files) before and after.
#include "ModuleSimProcess.h"

#include "support/TestCertificates.h"
#include "support/TestSupport.h"
#include "support/WebServiceProcess.h"
#include "tools/Uscancandata.h"
#include "webservice/WebStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
const std::string kBin = MR561_BINARY_DIR;

class WebFaultsE2e : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(), fs::copy_options::recursive);
        sim = std::make_unique<ModuleSimProcess>(kBin + "/mr561-module-sim", home.path());
        ASSERT_FALSE(sim->port().empty());
        // The store is seeded once, by a service without faults.
        StartService({});
    }

    // tls: the service speaks HTTPS and the settings name it so, with
    // extraSettings added to section Server.
    void StartService(const std::vector<std::string>& faults, int deadlineMs = 60000, bool tls = false,
                      const std::string& extraSettings = "") {
        web.reset();
        web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", home.path(), faults);
        ASSERT_NE(web->port(), 0) << ReadFile(home.file("webservice.out"));
        WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" + sim->port() +
                                                "\nVANTOR=" + Api(tls) + "\nWEBDEADLINE=" +
                                                std::to_string(deadlineMs) + "\n" + extraSettings);
    }
    std::string Api(bool tls) const {
        return tls ? "https://127.0.0.1:" + std::to_string(web->port()) + "/RA5VUVUZ/api/" : web->ApiAddress();
    }

    CliResult Cli(const std::string& args) { return RunCli(home.path(), args); }

    // Which catalogue models the service holds a parameter set for.
    std::map<std::string, std::string> StoredSets() {
        WebStore store;
        std::string error;
        EXPECT_TRUE(store.Open(web->DbPath(), error)) << error;
        std::map<std::string, std::string> sets;
        for (const CatalogueGroup& g : store.Catalogue())
            for (const auto& m : g.models) {
                std::string text;
                if (store.GetSvt(g.name, m.name, m.model, text)) sets[g.name + "/" + m.name + "/" + m.model] = text;
            }
        return sets;
    }

    ModelRecord FirstModel(size_t index = 0) {
        WebStore store;
        std::string error;
        EXPECT_TRUE(store.Open(web->DbPath(), error)) << error;
        const std::vector<CatalogueGroup> cat = store.Catalogue();
        ModelRecord r;
        r.groupId = cat.at(0).id;
        r.manufacturer = cat.at(0).name;
        r.model = cat.at(0).models.at(index);
        return r;
    }

    TempDir home;
    std::unique_ptr<ModuleSimProcess> sim;
    std::unique_ptr<WebServiceProcess> web;
};

// One row per fault: the command fails, says the specified text with the
// address and the cause, and leaves nothing behind that looks like success.
TEST_F(WebFaultsE2e, TransportAndContentFaultsOfTheWebCommands) {
    const ModelRecord m = FirstModel();
    const std::string car = "'" + m.manufacturer + "' '" + m.model.name + "' '" + m.model.model + "'";
    const std::string out = home.file("fetched.svt");
    struct Case {
        const char* name;
        std::vector<std::string> faults;
        int deadlineMs;
        std::string command;
        int status;
        int code; // errorCode of a failure
        std::string message; // found in standard error (standard output for a success); {address}: the service's
    } cases[] = {
        {"catalogue cut short", {"--cut", "3000"}, 60000, "web search", 1, 4, "reply cut at "},
        {"status 502", {"--status", "502", "--fault-only", "getsvt"}, 60000, "web version", 1, 4,
         "errorText: RequestServerError:4 ({address}: HTTP 502 Bad Gateway)"},
        {"error page", {"--non-xml"}, 60000, "web search", 1, 4, "HTTP 503 Service Unavailable)"},
        {"a byte now and then", {"--dribble", "20:100"}, 800, "web search", 1, 4, "timed out after 800 ms"},
        {"service's own word", {"--fail-action", "getsvt=Closed for maintenance"}, 60000, "web version", 1, 21,
         "errorText: Download svt ContentError: no message (the service answered: Closed for maintenance)"},
        {"a PC clock the service refuses", {"--fail-action", "getsvt=Invalid time stamp"}, 60000, "web version", 1, 21,
         "errorText: Download svt ContentError: no message (the service answered: Invalid time stamp) (the PC's "
         "date and time differ from the web service's: set the PC's clock"},
        {"version cut", {"--cut", "120", "--fault-only", "getsvt"}, 60000, "web version", 1, 4, "reply cut at "},
        {"instruction cut", {"--cut", "150", "--fault-only", "getinstruction"}, 60000, "web instruction " + m.Code(),
         1, 4, "reply cut at "},
        {"CAN data cut", {"--cut", "200", "--fault-only", "getcan"}, 60000, "web get-can " + car + " " + m.Code(), 1, 4,
         "reply cut at "},
        {"parameter set cut", {"--cut", "150", "--fault-only", "getsvt"}, 60000, "web get-svt " + car + " '" + out + "'",
         1, 4, "reply cut at "},
        {"slow but whole", {"--delay", "300"}, 60000, "web version", 0, 0, "version: 3.62"},
        {"chunked by a proxy", {"--chunked", "7"}, 60000, "web version", 0, 0, "version: 3.62"},
        {"chunked and cut", {"--chunked", "50", "--cut", "150", "--fault-only", "getsvt"}, 60000, "web version", 1, 4,
         "({address}: chunked reply cut after "},
        {"an error page for a catalogue", {"--status", "200", "--non-xml", "--fault-only", "search"}, 60000,
         "web search", 1, 6022,
         "errorText: Search ContentError: no message (the reply is not XML: text/plain; charset=utf-8, "
         "\"Service Unavailable: the server is temporarily unable to ser...\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartService(c.faults, c.deadlineMs);
        const auto setsBefore = StoredSets();
        const CliResult r = Cli(c.command);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::string& said = c.status == 0 ? r.out : r.err;
        std::string message = c.message;
        if (const size_t at = message.find("{address}"); at != std::string::npos)
            message.replace(at, 9, web->ApiAddress());
        EXPECT_NE(said.find(message), std::string::npos) << said;
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");  // no manufacturers, no version, no link
            EXPECT_NE(r.err.find("errorCode: " + std::to_string(c.code) + "\n"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("Baud rate"), std::string::npos) << r.err;
        }
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(StoredSets(), setsBefore);
    }
}

// A catalogue a proxy sends in chunks is the same catalogue.
TEST_F(WebFaultsE2e, AChunkedCatalogueIsTheWholeCatalogue) {
    const CliResult plain = Cli("web search");
    ASSERT_EQ(plain.status, 0) << plain.err;
    StartService({"--chunked", "37"});
    const CliResult chunked = Cli("web search");
    EXPECT_EQ(chunked.status, 0) << chunked.err;
    EXPECT_EQ(chunked.out, plain.out);
}

// The CAN data's first three words are the service's own: whatever they say,
// the car is programmed.
TEST_F(WebFaultsE2e, AnyFirstWordsOfTheCanDataProgramTheCar) {
    // A car the simulated module's firmware can take.
    ModelRecord m;
    {
        WebStore store;
        std::string error;
        ASSERT_TRUE(store.Open(web->DbPath(), error)) << error;
        for (const CatalogueGroup& g : store.Catalogue())
            for (const auto& model : g.models)
                if (g.name == "Audi" && model.name == "A4" && model.model == "2.0 TFSI 2011-2015") {
                    m.groupId = g.id;
                    m.manufacturer = g.name;
                    m.model = model;
                }
        ASSERT_FALSE(m.manufacturer.empty());
    }
    StartService({"--getcan-words", "alpha beta gamma"});
    const CliResult r =
        Cli("program '" + m.manufacturer + "' '" + m.model.name + "' '" + m.model.model + "' --automatic");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("result: programmed"), std::string::npos) << r.out << r.err;
}

// The SVT scan uploads the default set only where the service answered that
// it holds none; a fault on the way is "Fail" and overwrites nothing.
TEST_F(WebFaultsE2e, SvtScanOverwritesNothingWhenTheServiceFails) {
    StartService({"--status", "503", "--fault-only", "getsvt"});
    const auto before = StoredSets();
    const CliResult r = Cli("scan-svt");
    EXPECT_EQ(r.status, 1) << r.err; // the failed models make the run fail
    EXPECT_NE(r.err.find(" models failed\n"), std::string::npos) << r.err;
    const std::string report = ReadFile(home.file("svtout.txt"));
    EXPECT_NE(report.find("\"Fail\"\n"), std::string::npos);
    EXPECT_EQ(report.find("\"Insert new\""), std::string::npos);
    EXPECT_EQ(StoredSets(), before);
}

// A report or parameter file that cannot be written ends the run at once
// with the file's name and a failing exit.
TEST_F(WebFaultsE2e, ScanStopsAtAFileItCannotWrite) {
    const ModelRecord m = FirstModel();
    const std::string firstSvt = home.file("SVT/" + ScanSvtFileName(m.manufacturer, m.model.name, m.model.model,
                                                                    m.model.bustype));
    fs::create_directory(home.file("svtout.txt")); // report files follow no link, so a folder blocks it
    const auto before = StoredSets();
    CliResult r = Cli("scan-svt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("scan stopped: cannot write " + home.file("svtout.txt") + ": is a directory"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("models: 1\n"), std::string::npos) << r.out;
    const auto after = StoredSets();
    EXPECT_LE(after.size(), before.size() + 1); // at most the one model it reached

    fs::create_directory(firstSvt);
    r = Cli("scan");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("scan stopped: cannot write " + firstSvt + ": is a directory"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("models: 1\n"), std::string::npos) << r.out;
    const std::string can = ReadFile(home.file("canout2.txt"));
    EXPECT_EQ(std::count(can.begin(), can.end(), '\n'), 1);
}

// Over HTTPS the companion gets what it gets over plain HTTP; a service
// whose certificate it cannot trust gets no request at all.
TEST_F(WebFaultsE2e, TheCompanionTalksHttpsAsItTalksHttp) {
    const CliResult plainSearch = Cli("web search");
    const CliResult plainVersion = Cli("web version");
    ASSERT_EQ(plainSearch.status, 0) << plainSearch.err;

    TestCertificates certs;
    const TestCertificates::Pair good = certs.Good();
    StartService({"--tls-cert", good.cert, "--tls-key", good.key}, 60000, true, "CAFILE=" + certs.caFile() + "\n");
    CliResult r = Cli("web search");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plainSearch.out);
    r = Cli("web version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plainVersion.out);

    // Without the CA file the service is a stranger.
    StartService({"--tls-cert", good.cert, "--tls-key", good.key}, 60000, true);
    r = Cli("web search");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("errorText: RequestServerError:4 (" + Api(true) +
                         ": TLS handshake failed: certificate refused: unknown issuer"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
}

} // namespace
