// The web actions against the real mr561-webservice program on loopback,
// with a simulated module behind an in-process port where one is needed.
#include "ModuleSim.h"
#include "SimSerialDriver.h"
#include "support/TestSupport.h"
#include "support/WebServiceProcess.h"
#include "webservice/StrictRequest.h"
#include "webservice/WebStore.h"

#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"
#include "web/Uurlencode.h"
#include "webprogram/SerialPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>

namespace {

// One service for the suite: its start (a fresh store, seeded) is the slow part.
class WebServiceE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        serviceHome = new TempDir;
        WriteFile(serviceHome->file("deployment.ini"),
                  ReadFile(std::string(MR561_SOURCE_DIR) + "/config/deployment.ini"));
        service = new WebServiceProcess(std::string(MR561_BINARY_DIR) + "/mr561-webservice", serviceHome->path());
    }
    static void TearDownTestSuite() {
        delete service;
        delete serviceHome;
    }

    void SetUp() override {
        ASSERT_NE(service->port(), 0) << ReadFile(serviceHome->file("webservice.out"));
        WriteFile(home.file("deployment.ini"), ReadFile(serviceHome->file("deployment.ini")));
        ReloadDeployment();
        // The module's waits run on a virtual clock; the service is real.
        clock.SetWallTime(std::time(nullptr));
        // SetCurrentClock hands back the clock it replaces; it is kept so TearDown can put it back
        // and the virtual clock does not leak into other suites.
        previousClock_ = SetCurrentClock(&clock);
        SerialPort.SetDriver(driver);
        SerialPort.SetEcho(0);
        // The name "ttyM" routes serial traffic through the shared driver to this test's
        // in-process ModuleSim, so nothing touches a real port.
        driver->AddPort("ttyM", &module);
        // VHApi is global and tests change it (keyText, usePost, carGroups), so it is rebuilt here
        // to keep one test's settings out of the next.
        VHApi = TVHApi{};
        VHApi.identityText = Deployment().identityText;
        VHApi.language = "en";
        VHApi.Connect();
        ASSERT_TRUE(VHApi.connected);
        // The address is set after Connect, so whatever Connect leaves there, the web actions
        // below go to the loopback service.
        VHApi.apiAddress = service->ApiAddress();
        // svtRecord is global too, and several tests compare against it after an action fills it;
        // a blank record keeps an earlier test's set from passing for a fresh one.
        svtRecord = T_SVT_REC{};
        SetUrlCoding(true);
        std::string error;
        // Opens the running service's own database file, so tests can compare the client's results
        // against what the service actually stored.
        ASSERT_TRUE(store.Open(service->DbPath(), error)) << error;
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the driver is released before the clock is restored.
        SerialPort.SetDriver(nullptr);
        SetCurrentClock(previousClock_);
    }

    // The stored model of a group and model index in the service's catalogue.
    ModelRecord StoredModel(size_t group, size_t model) {
        // The .at calls throw std::out_of_range when the seeded catalogue has fewer groups or
        // models than a test asks for, which fails that test.
        const std::vector<CatalogueGroup> cat = store.Catalogue();
        ModelRecord r;
        r.groupId = cat.at(group).id;
        r.manufacturer = cat.at(group).name;
        r.model = cat.at(group).models.at(model);
        return r;
    }

    // Static, so every test in the suite shares the one service process and its store; counts are
    // therefore compared as before/after deltas, never as absolutes.
    static inline TempDir* serviceHome = nullptr;
    static inline WebServiceProcess* service = nullptr;
    TempProgramFolder home;
    VirtualClock clock;
    WebStore store; // the service's own store, read beside it
    std::shared_ptr<SimSerialDriver> driver = std::make_shared<SimSerialDriver>();
    ModuleSim module;

private:
    Clock* previousClock_ = nullptr;
};

TEST_F(WebServiceE2E, SearchFillsTheCatalogueByPostAndByGet) {
    const std::vector<CatalogueGroup> expected = store.Catalogue();
    for (bool post : {true, false}) {
        VHApi.usePost = post;
        // Cleared before each pass so the GET pass cannot pass on groups left over from the POST
        // pass.
        VHApi.carGroups.clear();
        ASSERT_EQ(VHApi.Search(""), 0) << VHApi.errorText;
        ASSERT_EQ(VHApi.groupCount, static_cast<int>(expected.size()));
        for (size_t g = 0; g < expected.size(); ++g) {
            const T_CarGroups& got = VHApi.carGroups[g];
            // The client holds ids as text, so the store's numeric id is compared in its string
            // form.
            EXPECT_EQ(got.id, std::to_string(expected[g].id));
            EXPECT_EQ(got.name, expected[g].name);
            ASSERT_EQ(got.modelCount(), static_cast<int>(expected[g].models.size()));
            for (size_t m = 0; m < expected[g].models.size(); ++m) {
                EXPECT_EQ(got.models[m].name, expected[g].models[m].name);
                EXPECT_EQ(got.models[m].model, expected[g].models[m].model);
                EXPECT_EQ(got.models[m].bustype, expected[g].models[m].bustype);
            }
        }
    }
}

TEST_F(WebServiceE2E, AWrongSecurityKeyIsRefused) {
    VHApi.keyText = "not the agreed key";
    // The refusal comes back as a content error from the search itself and leaves no groups
    // behind.
    EXPECT_EQ(VHApi.Search(""), 6021);
    EXPECT_TRUE(VHApi.errorText.starts_with("Search ContentError: ")) << VHApi.errorText;
    EXPECT_EQ(VHApi.groupCount, 0);
}

TEST_F(WebServiceE2E, GetCanWithoutProgrammingTouchesNeitherModuleNorReports) {
    const ModelRecord m = StoredModel(0, 0);
    const size_t accomplished = store.Accomplishments().size();
    const size_t reported = store.DoneReports().size();
    uint8_t moduleBefore[kSvtSize];
    std::memcpy(moduleBefore, module.svt(), kSvtSize);

    EXPECT_EQ(VHApi.GetCan(m.manufacturer, m.model.name, m.model.model, m.Code(), false), m.model.canText);
    EXPECT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_FALSE(VHApi.accomplishKey.empty());
    EXPECT_TRUE(svtRecord.speedInUse());
    EXPECT_EQ(std::memcmp(module.svt(), moduleBefore, kSvtSize), 0);
    EXPECT_EQ(store.Accomplishments().size(), accomplished);
    EXPECT_EQ(store.DoneReports().size(), reported);
}

TEST_F(WebServiceE2E, ProgrammingIsWrittenAndBothReportsAreRecorded) {
    const ModelRecord m = StoredModel(1, 0);
    const size_t accomplished = store.Accomplishments().size();
    const size_t reported = store.DoneReports().size();
    EXPECT_EQ(VHApi.GetCan(m.manufacturer, m.model.name, m.model.model, m.Code(), true), m.model.canText);
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    // With programming on, the module's bytes must equal the record the client received, and
    // exactly one accomplishment and one done report are added.
    EXPECT_EQ(std::memcmp(module.svt(), svtRecord.image, kSvtSize), 0);
    EXPECT_EQ(store.Accomplishments().size(), accomplished + 1);
    const std::vector<ServiceReport> done = store.DoneReports();
    ASSERT_EQ(done.size(), reported + 1);
    EXPECT_EQ(done.back().carmodel, m.ReportName());
    EXPECT_EQ(done.back().code, "02859011");
    // The service form-decodes the request once, as a real one does.
    EXPECT_EQ(done.back().svt, FormDecode(VHApi.SvtToText()));

    // An accomplish key serves once.
    VHApi.Accomplish();
    EXPECT_EQ(VHApi.errorCode, 3021);
}

TEST_F(WebServiceE2E, BrokenCanDataOfTheWorkshopModels) {
    ASSERT_EQ(VHApi.Search(""), 0);
    // The workshop group is taken to be the last one the search returns, and the name check guards
    // that assumption.
    const T_CarGroups& workshop = VHApi.carGroups[VHApi.groupCount - 1];
    ASSERT_EQ(workshop.name, "Workshop Test");
    std::vector<int> codes;
    for (const T_CarModels& m : workshop.models) {
        // The code is built as group id, "-", model id; the return value is ignored and only
        // errorCode is kept per model.
        VHApi.GetCan(workshop.name, m.name, m.model, workshop.id + "-" + m.id, false);
        codes.push_back(VHApi.errorCode);
    }
    // Comparing whole vectors checks both the number of workshop models (five) and the error each
    // one gives, in catalogue order.
    EXPECT_EQ(codes, (std::vector<int>{0, 2001, 2002, 2003, 2004}));
}

TEST_F(WebServiceE2E, ParameterSetRoundTripAndVersion) {
    T_SVT_REC sample;
    sample.setABD(7);
    sample.setGain(0x12);
    sample.setP00(1234);
    sample.setInit(6);
    // Called after the setters so the check value covers the fields just set.
    sample.refreshCheckValue();
    svtRecord = sample;
    VHApi.SetSvt("Make Q", "Car Q", "2020 test");
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    uint8_t sent[kSvtSize];
    SvtGetImage(sent);

    svtRecord = T_SVT_REC{};
    VHApi.GetSvt("Make Q", "Car Q", "2020 test");
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_EQ(std::memcmp(svtRecord.image, sent, kSvtSize), 0);

    VHApi.GetSvt("Make Q", "Car Q", "no such model");
    // An unknown model name gives error 23 instead of a set.
    EXPECT_EQ(VHApi.errorCode, 23);

    VHApi.GetVersionRecord();
    EXPECT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_EQ(VHApi.resultText, kDefaultPublishedVersion);
}

// Names as the catalogue hands them out (its references unreplaced) and as a
// user types them (escaped by the client) reach the service's store as the
// plain names, and the done report's key still matches.
TEST_F(WebServiceE2E, NamesWithQuotesAndAmpersandsTravelBothWays) {
    // mfg carries character references the way the catalogue hands them out, and model carries the
    // raw characters a user types; both must reach the store as the plain forms on the next line.
    const std::string mfg = "O&apos;Neil &amp; Sons", car = "Van", model = "Cargo 2'0 <L>";
    const std::string plainMfg = "O'Neil & Sons", plainModel = "Cargo 2'0 <L>";
    T_SVT_REC sample;
    sample.setABD(9);
    sample.refreshCheckValue();
    svtRecord = sample;
    VHApi.SetSvt(mfg, car, model);
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    std::string stored;
    // Looking the set up by the plain names proves the service decoded the references before it
    // stored them.
    EXPECT_TRUE(store.GetSvt(plainMfg, car, plainModel, stored));

    svtRecord = T_SVT_REC{};
    VHApi.GetSvt(mfg, car, model);
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_EQ(svtRecord.ABD(), 9);

    const size_t before = store.DoneReports().size();
    VHApi.Done(mfg, car, model);
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    const std::vector<ServiceReport> done = store.DoneReports();
    ASSERT_EQ(done.size(), before + 1);
    // The done report's key joins the plain names with underscores.
    EXPECT_EQ(done.back().carmodel, plainMfg + "_" + car + "_" + plainModel);
}

TEST_F(WebServiceE2E, InstructionLinkArrivesWithAPlainAmpersand) {
    const ModelRecord m = StoredModel(0, 1);
    // This guards a precondition on the seeded data: the test means nothing unless the stored path
    // contains an ampersand.
    ASSERT_NE(m.model.instructionPath.find('&'), std::string::npos);
    EXPECT_EQ(VHApi.GetInstruction(m.Code()), 0) << VHApi.errorText;
    EXPECT_NE(VHApi.instructionLink.find(m.model.instructionPath), std::string::npos) << VHApi.instructionLink;
    EXPECT_EQ(VHApi.instructionLink.find("&amp;"), std::string::npos);

    // A code that matches no model gives error 7021.
    EXPECT_EQ(VHApi.GetInstruction("999-999"), 7021);
}

// The service reads requests as strictly as a real one: every action goes
// through by POST and by GET alike, with the same outcome.
TEST_F(WebServiceE2E, EveryActionPassesTheStrictServiceByPostAndByGet) {
    const ModelRecord m = StoredModel(2, 0);
    for (bool post : {true, false}) {
        SCOPED_TRACE(post ? "POST" : "GET");
        VHApi.usePost = post;
        const auto ok = [&](const char* action) { EXPECT_EQ(VHApi.errorCode, 0) << action << ": " << VHApi.errorText; };
        // Each pass runs GetCan again before Accomplish, so each pass has its own accomplish key;
        // a key serves only once.
        VHApi.Search("");
        ok("search");
        VHApi.GetCan(m.manufacturer, m.model.name, m.model.model, m.Code(), false);
        ok("getcan");
        VHApi.Accomplish();
        ok("accomplish");
        VHApi.Done(m.manufacturer, m.model.name, m.model.model);
        ok("done");
        VHApi.SetSvt(m.manufacturer, m.model.name, m.model.model);
        ok("setsvt");
        uint8_t sent[kSvtSize];
        // Takes the bytes SetSvt just uploaded, so the GetSvt that follows has to return exactly
        // those.
        SvtGetImage(sent);
        svtRecord = T_SVT_REC{};
        VHApi.GetSvt(m.manufacturer, m.model.name, m.model.model);
        ok("getsvt");
        EXPECT_EQ(std::memcmp(svtRecord.image, sent, kSvtSize), 0);
        VHApi.GetVersionRecord();
        ok("version");
        VHApi.GetInstruction(m.Code());
        ok("getinstruction");
    }
}

} // namespace
