// The service's SQLite store: seeding once, keeping what was stored, and
// taking every text as data.
#include "support/TestSupport.h"
#include "svt/Usvt.h"
#include "svt/Usvtedit.h"
#include "webservice/SeedCatalogue.h"
#include "webservice/WebService.h"
#include "webservice/WebStore.h"

#include <gtest/gtest.h>

#include <regex>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The first Open seeds the catalogue. The second Open must find the same model count, which shows
// seeding is not repeated, together with the set, version and report stored before.
TEST(WebStore, SeedsOnceAndKeepsWhatWasStoredAcrossRestarts) {
    TempDir dir;
    const std::string path = dir.file("ws.db");
    size_t models = 0;
    {
        WebStore s;
        std::string error;
        ASSERT_TRUE(s.Open(path, error)) << error;
        models = s.ModelCount();
        EXPECT_GE(models, 300u);
#ifndef _WIN32
        // The issued keys and the reports are the owner's alone.
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Only the owner's read and write bits may be set.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
        s.SetSvt("Audi", "A3", "Own 2021", "c3Z0", 5);
        s.SetVersion("3.70");
        ServiceReport r;
        r.carmodel = "Audi_A3_Own 2021";
        // The first report in a fresh store gets id 1.
        EXPECT_EQ(s.AddDoneReport(r), 1);
    }
    WebStore s;
    std::string error;
    ASSERT_TRUE(s.Open(path, error)) << error;
    // An unchanged count after reopening shows the seed was not added a second time.
    EXPECT_EQ(s.ModelCount(), models);
    std::string text;
    EXPECT_TRUE(s.GetSvt("Audi", "A3", "Own 2021", text));
    EXPECT_EQ(text, "c3Z0");
    EXPECT_EQ(s.Version(), "3.70");
    ASSERT_EQ(s.DoneReports().size(), 1u);
    EXPECT_EQ(s.DoneReports()[0].carmodel, "Audi_A3_Own 2021");
}

// Every stored set draws each of its pedal lines inside the editor's graph
// (an A6 once showed one of its three), and the car the demo programs by
// default finds a stored set.
TEST(SeedCatalogue, StoredSetsDrawEveryPedalLineAndTheDemoCarHasOne) {
    constexpr int kSide = 200;
    // A line counts as inside when both ends lie strictly between 0 and kSide vertically, on a 200
    // × 200 graph.
    auto inside = [](uint16_t from, uint16_t to) {
        const PedalLine l = PedalGraphLine(from, to, kSide, kSide);
        return l.y0 > 0 && l.y0 < kSide && l.y1 > 0 && l.y1 < kSide;
    };
    const std::vector<CatalogueGroup> groups = BuildSeedCatalogue();
    size_t stored = 0;
    bool demoCarStored = false;
    for (const CatalogueGroup& g : groups) {
        for (size_t i = 0; i < g.models.size(); ++i) {
            // Models without a stored set have no image to check.
            if (!SeedHasStoredSvt(g, i)) continue;
            ++stored;
            const CatalogueModel& m = g.models[i];
            if (g.name == kDemoCar.manufacturer && m.name == kDemoCar.carName && m.model == kDemoCar.modelText)
                demoCarStored = true;
            T_SVT_REC r;
            // The image is built from the model's id alone, so it comes out the same on every
            // call.
            SeedSvtImage(m.id, r.image);
            const std::string what = g.name + " " + m.name + " " + m.model;
            EXPECT_TRUE(inside(r.P00(), r.P01())) << what;
            EXPECT_TRUE(inside(r.P10(), r.P11())) << what;
            // The third pedal line is drawn only for pedal type 1.
            if (r.pedalType() == 1) EXPECT_TRUE(inside(r.P20(), r.P21())) << what;
        }
    }
    EXPECT_GT(stored, 100u);
    EXPECT_TRUE(demoCarStored);

    // The demo's default car is the one named here.
    std::smatch match;
    const std::string demo = ReadFile(std::string(MR561_SOURCE_DIR) + "/scripts/demo");
    // Reads the shell default in "${DEMO_CAR:-...}" up to the closing brace. It must read
    // manufacturer/car/model, as in kDemoCar.
    ASSERT_TRUE(std::regex_search(demo, match, std::regex(R"(DEMO_CAR:-([^}]*)\})")));
    EXPECT_EQ(match[1].str(), std::string(kDemoCar.manufacturer) + "/" + kDemoCar.carName + "/" + kDemoCar.modelText);
}

TEST(WebStore, TextsWithQuotesAndSqlStayPlainData) {
    WebStore s;
    std::string error;
    // ":memory:" gives SQLite a database that never touches the disk.
    ASSERT_TRUE(s.Open(":memory:", error)) << error;
    // Spliced into an SQL literal, this text would close the quote and drop the table.
    const std::string evil = "x'); DROP TABLE svtsets; --";
    s.SetSvt(evil, "O'Brien", "\"quoted\"", "data", 1);
    std::string text;
    EXPECT_TRUE(s.GetSvt(evil, "O'Brien", "\"quoted\"", text));
    EXPECT_EQ(text, "data");
    // Lookups match every name exactly: a different manufacturer finds nothing.
    EXPECT_FALSE(s.GetSvt("x", "O'Brien", "\"quoted\"", text));
    ModelRecord m;
    // These texts would match every row if spliced into SQL; taken as data, they match none, while
    // the real code below is still found.
    EXPECT_FALSE(s.FindModelByNames("' OR '1'='1", "' OR '1'='1", "' OR '1'='1", m));
    EXPECT_FALSE(s.FindModelByCode("10-101 OR 1=1", m));
    EXPECT_TRUE(s.FindModelByCode("10-101", m));
    EXPECT_EQ(m.Code(), "10-101");
}

TEST(WebStore, VersionOptionOfTheEngineReplacesThePublishedVersion) {
    TempDir dir;
    WebServiceOptions o;
    o.dbPath = dir.file("ws.db");
    o.version = "4.01";
    {
        WebService service;
        std::string error;
        ASSERT_TRUE(service.Open(o, error)) << error;
        EXPECT_EQ(service.WithStore([](WebStore& s) { return s.Version(); }), "4.01");
    }
    // An empty version option keeps the version stored by the earlier open.
    o.version.clear();
    WebService service;
    std::string error;
    ASSERT_TRUE(service.Open(o, error)) << error;
    EXPECT_EQ(service.WithStore([](WebStore& s) { return s.Version(); }), "4.01");
}

TEST(WebStore, UnopenableFileIsReported) {
    WebStore s;
    std::string error;
    // The folder does not exist, so the file cannot be created: Open fails and fills in the error.
    EXPECT_FALSE(s.Open("/nonexistent-folder/ws.db", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
