// The catalogue scan over a small catalogue served by a capturing server:
// the three report files byte for byte, the parameter files and the trace.
#include "service/WebFixture.h"

#include "tools/Uscancandata.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Served for every model with CAN data except 12-4. The report lines for Car and a/b end with it
// verbatim.
const std::string kCanAll = "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0";
// Served only for 12-4 (Van) and parsed first in SetUp. Van's report line ends with it verbatim.
const std::string kCanSpeedBrake = "500 781 63 48 1 0.01 0 0 0 0 0 0 0 520 25 25 1 1 -20 0 0 0 0 0 0";

// The answer names the model it is for.
std::string Candata(const std::string& canText, const std::string& model) {
    UrlCodingScope plain(false);
    const DeploymentValues& d = Deployment();
    // Two layers, both with profile 5 and the deployment's vector. The CAN text is encrypted with
    // the CAN key, then prefixed with the model and " SVC 3 ", and the whole is encrypted again
    // with the message key.
    return EncryptText(model + " SVC 3 " + EncryptText(canText, 5, d.canKeyText, d.ivText), 5, d.messageKeyText,
                       d.ivText);
}

// The six P values run from base upward. Record(1, 5, 0x13, 100) gives P00..P21 = 100..105,
// matching the tail "5 19 1 100 101 102 103 104 105" of Car's applist line (init, gain in decimal,
// pedal type, P values).
T_SVT_REC Record(unsigned pedal, unsigned init, unsigned gain, uint16_t base) {
    T_SVT_REC r;
    r.setABD(7);
    r.setCmType(false);
    r.setPedalType(pedal);
    r.setInit(init);
    r.setGain(gain);
    r.setP00(base);
    r.setP01(base + 1);
    r.setP10(base + 2);
    r.setP11(base + 3);
    r.setP20(base + 4);
    r.setP21(base + 5);
    r.refreshCheckValue();
    return r;
}

// Car has a stored set, Van and a/b get "NO RESULTS" and take the default, Bad's CAN download is
// refused and its upload denied, and group 15 has no models.
class ScanTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        ASSERT_EQ(SvtParseCanText(kCanSpeedBrake), 0);
        fs::create_directories(VHApi.svtFolder);
        svtRecord = Record(0, 2, 0x11, 11); // pedal type 0: P20 and P21 must not show
        ASSERT_TRUE(SvtSaveFile(VHApi.svtFolder + "default.svt"));
        // This is the set the service holds for 2010-2014. It is turned to text while svtRecord
        // holds it, then svtRecord is cleared so no scan starts from it.
        svtRecord = Record(1, 5, 0x13, 100);
        stored = VHApi.SvtToText();
        svtRecord = T_SVT_REC{};

        VHApi.connected = true;
        VHApi.moduleId = 0x0B00C3A7;
        // The fourth model field is echoed as the fourth column of canout2.txt and ends the
        // parameter file name ("_1.svt", "_0.svt"). Group 16 has path-like text to test file
        // naming.
        VHApi.carGroups = {
            T_CarGroups{"12", "Make A",
                        {T_CarModels{"3", "Car", "2010-2014", "1"}, T_CarModels{"4", "Van", "", "0"},
                         T_CarModels{"5", "Bad", "x", ""}}},
            T_CarGroups{"15", "Make B", {}},
            T_CarGroups{"16", "../evil/x", {T_CarModels{"6", "a/b", "..", "1"}}},
        };
        VHApi.groupCount = 3;

        // carmodel holds the model text for getsvt and setsvt, but the group-model id for getcan,
        // for example "12-4".
        server.SetHandler([this](const std::string& req) -> std::string {
            const std::string action = CaptureServer::Action(req);
            const std::string model = CaptureServer::Attribute(req, "carmodel");
            // Only 2010-2014 has a stored set. Every other model gets the service's "NO RESULTS",
            // which lets the default be uploaded.
            if (action == "getsvt")
                return "<root><svtfile data='" + (model == "2010-2014" ? stored : "NO RESULTS") + "'/></root>";
            // The upload for Bad (model text "x") is denied, which gives its "Fail" line in
            // svtout.txt.
            if (action == "setsvt") {
                uploads.push_back(CaptureServer::Attribute(req, "svt"));
                return model == "x" ? "<root><message var='denied'/></root>"
                                    : "<root><message var='success'/></root>";
            }
            if (action == "accomplish") return "<root><accomplishid var='1'/></root>";
            if (action != "getcan") return "";
            // Bad (12-5) gets no CAN data. This is the one failed model of the full scan, and its
            // message shows in the trace.
            if (model == "12-5") return "<root><message var='No such model'/></root>";
            const std::string text = model == "12-4" ? kCanSpeedBrake : kCanAll;
            // The key is "k" plus the group-model id, so each accomplish request can be matched to
            // its download.
            return "<root><candata accomplishkey='k" + model + "'>" + Candata(text, model) + "</candata></root>";
        });
    }

    std::string Report(const char* name) { return ReadFile(home.file(name)); }

    std::string stored;
    // Holds the svt attribute of every setsvt request in order. It is never cleared within a test.
    std::vector<std::string> uploads;
};

TEST_F(ScanTest, ReportsParameterFilesAndTrace) {
    CHNDBScan scan(VHApi);
    scan.Scan();

    // Only the three models with CAN data get lines. Bad's failed download and the empty group 15
    // add none, and path-like text is quoted unchanged.
    const std::string can = "\"Make A\" \"Car\" \"2010-2014\" \"1\" " + kCanAll + "\n" +
                            "\"Make A\" \"Van\" \"\" \"0\" " + kCanSpeedBrake + "\n" +
                            "\"../evil/x\" \"a/b\" \"..\" \"1\" " + kCanAll + "\n";
    // Car shows its stored set (P values 100..105). Van and a/b show the default, whose P20 and
    // P21 print as 0 because its pedal type is 0.
    const std::string applist =
        "\"Make A\" \"Car\" \"2010-2014\" \"Low\" \"V\" \"V\" \"V\" \"V\" \" \" 5 19 1 100 101 102 103 104 105\n"
        "\"Make A\" \"Van\" \"\" \"High\" \"V\" \" \" \"V\" \" \" \" \" 2 17 0 11 12 13 14 0 0\n"
        "\"../evil/x\" \"a/b\" \"..\" \"Low\" \"V\" \"V\" \"V\" \"V\" \" \" 2 17 0 11 12 13 14 0 0\n";
    EXPECT_EQ(Report("canout2.txt"), can);
    EXPECT_EQ(Report("canout2_applist.txt"), applist);
    EXPECT_FALSE(fs::exists(home.file("svtout.txt")));
    // Four models were tried, Bad among them. Group 15 adds none.
    EXPECT_EQ(scan.modelsScanned, 4);
    EXPECT_EQ(scan.modelsFailed, 1);

    // One parameter file per model with CAN data, all inside the SVT folder.
    std::set<std::string> files;
    // The walk also lists folders, hence the plain "SVT" entry. Path-like catalogue text ends up
    // as one file name inside SVT.
    for (const auto& e : fs::recursive_directory_iterator(home.path()))
        files.insert(fs::relative(e.path(), home.path()).string());
    EXPECT_EQ(files, (std::set<std::string>{"SVT", "SVT/default.svt", "SVT/V2H_Make A_Car_2010-2014_1.svt",
                                            "SVT/V2H_Make A_Van__0.svt", "SVT/V2H_..-evil-x_a-b_.._1.svt",
                                            "canout2.txt", "canout2_applist.txt", "ProgressBarImp.txt"}));
    svtRecord = T_SVT_REC{};
    // Car's file is read back after clearing svtRecord. It holds the stored set (pedal type 1)
    // together with data from kCanAll.
    ASSERT_TRUE(SvtLoadFile(VHApi.svtFolder + "V2H_Make A_Car_2010-2014_1.svt", false));
    EXPECT_EQ(svtRecord.pedalType(), 1u);
    EXPECT_EQ(svtRecord.speedSignal().id(), 781u);

    EXPECT_NE(Trace().find("Scan error:ContentError: No such model\n"), std::string::npos);

    // Accomplish after every download, with that download's key; no done.
    std::vector<std::string> keys;
    // Each successful download is followed by an accomplish with its own key. Bad's refused
    // download adds none.
    for (const std::string& r : server.Requests()) {
        EXPECT_NE(CaptureServer::Action(r), "done");
        if (CaptureServer::Action(r) == "accomplish") keys.push_back(CaptureServer::Attribute(r, "key"));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"k12-3", "k12-4", "k16-6"}));

    // A second run appends.
    scan.Scan();
    EXPECT_EQ(Report("canout2.txt"), can + can);
    EXPECT_EQ(Report("canout2_applist.txt"), applist + applist);
}

// Van and a/b get "NO RESULTS" and receive the default. Bad's upload is sent but denied, and Car
// is left as "Exists".
TEST_F(ScanTest, SvtScanUploadsTheDefaultWhereNoneIsStored) {
    CHNDBScan scan(VHApi);
    scan.ScanSvt();
    EXPECT_EQ(Report("svtout.txt"), "\"Make A\" \"Car\" \"2010-2014\" \"Exists\"\n"
                                    "\"Make A\" \"Van\" \"\" \"Insert new\"\n"
                                    "\"Make A\" \"Bad\" \"x\" \"Fail\"\n"
                                    "\"../evil/x\" \"a/b\" \"..\" \"Insert new\"\n");
    EXPECT_EQ(scan.modelsFailed, 1);
    EXPECT_FALSE(fs::exists(home.file("canout2.txt")));
    // The three uploads are for Van, Bad and a/b. The first is Van's, the default set with P00 11
    // and init 2.
    ASSERT_EQ(uploads.size(), 3u);
    svtRecord = T_SVT_REC{};
    ASSERT_TRUE(VHApi.TextToSvt(uploads[0]));
    EXPECT_EQ(svtRecord.P00(), 11);
    EXPECT_EQ(svtRecord.init(), 2u);
}

// Only the service's own "no set stored here" lets the default set be
// uploaded: a passing fault must never overwrite what the service holds.
TEST_F(ScanTest, SvtScanUploadsNothingWhenTheServiceCouldNotSay) {
    const std::string replies[] = {
        "<root><message var='busy'/></root>",       // no svtfile: 21
        "",                                         // nothing usable: 21
        "<root><svtfile data='damaged'/></root>",   // not a parameter set: 22
    };
    // The reply is captured by reference and the handler is replaced each round. Because uploads
    // is never cleared, an upload in any round fails this and every later round.
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        server.SetHandler([&](const std::string& req) -> std::string {
            if (CaptureServer::Action(req) == "setsvt") uploads.push_back(CaptureServer::Attribute(req, "svt"));
            return reply;
        });
        fs::remove(home.file("svtout.txt"));
        CHNDBScan scan(VHApi);
        // Failed models alone do not make ScanSvt return false. Only a stopping error does, as the
        // next tests show.
        EXPECT_TRUE(scan.ScanSvt());
        EXPECT_EQ(Report("svtout.txt"), "\"Make A\" \"Car\" \"2010-2014\" \"Fail\"\n"
                                        "\"Make A\" \"Van\" \"\" \"Fail\"\n"
                                        "\"Make A\" \"Bad\" \"x\" \"Fail\"\n"
                                        "\"../evil/x\" \"a/b\" \"..\" \"Fail\"\n");
        EXPECT_EQ(scan.modelsFailed, 4);
        EXPECT_TRUE(uploads.empty());
    }
}

// A report line or parameter file that does not reach the disk stops the
// run at once and names the file; what was written before it stays.
TEST_F(ScanTest, AFailedWriteStopsTheRunAndNamesTheFile) {
    // Report files refuse a link in their place (a full disk is tried on
    // the append itself with the files' tests).
    const std::string kLinkRefused = "a link stands in the file's place and is not followed";
    const std::string firstSvt = VHApi.svtFolder + "V2H_Make A_Car_2010-2014_1.svt";
    struct Case {
        const char* blocked; // made unwritable: a link (to /dev/full, never followed), or a folder for the parameter file
        bool svtScan;
        std::string error;
        // canLines and appLines are the line counts expected afterwards, empty when that file is a
        // link or absent. The cases show the order for one model: CAN line, then applist line,
        // then parameter file.
        const char* canLines;
        const char* appLines;
    } cases[] = {
        {"canout2.txt", false, "cannot write " + home.file("canout2.txt") + ": " + kLinkRefused, "", ""},
        {"canout2_applist.txt", false, "cannot write " + home.file("canout2_applist.txt") + ": " + kLinkRefused,
         "1", ""},
        {"SVT/V2H_Make A_Car_2010-2014_1.svt", false, "cannot write " + firstSvt + ": is a directory", "1", "1"},
        {"svtout.txt", true, "cannot write " + home.file("svtout.txt") + ": " + kLinkRefused, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        // Reports and Car's parameter file are removed, so each case starts with only its own
        // blocked file.
        for (const char* f : {"canout2.txt", "canout2_applist.txt", "svtout.txt"}) fs::remove(home.file(f));
        fs::remove(firstSvt);
        if (std::string(c.blocked).starts_with("SVT/"))
            fs::create_directory(home.file(c.blocked));
        else
            fs::create_symlink("/dev/full", home.file(c.blocked));
        // Requests from earlier cases are skipped in the check below.
        const size_t requestsBefore = server.RequestCount();

        CHNDBScan scan(VHApi);
        EXPECT_FALSE(c.svtScan ? scan.ScanSvt() : scan.Scan());
        EXPECT_EQ(scan.fileError, c.error);
        EXPECT_EQ(scan.modelsScanned, 1); // stopped at the first model
        EXPECT_NE(Trace().find("Scan stopped: " + c.error), std::string::npos);
        const auto lines = [&](const char* name) {
            if (fs::is_symlink(home.file(name)) || !fs::exists(home.file(name))) return std::string();
            const std::string text = Report(name);
            return std::to_string(std::count(text.begin(), text.end(), '\n'));
        };
        const std::string can = lines("canout2.txt"), app = lines("canout2_applist.txt");
        EXPECT_EQ(can, c.canLines);
        EXPECT_EQ(app, c.appLines);
        // Nothing was asked of the service after the failed write.
        const std::vector<std::string> requests = server.Requests();
        // Van's getcan (12-4) would be the next request after Car, so no request in this case may
        // name it.
        for (size_t i = requestsBefore; i < requests.size(); ++i)
            EXPECT_EQ(CaptureServer::Attribute(requests[i], "carmodel").find("12-4"), std::string::npos);
        // This removes either the link or the folder made for this case.
        fs::remove_all(home.file(c.blocked));
    }
}

// Without its default parameter set a model would be reported, saved and
// uploaded with whatever set the model before it left: the run stops.
TEST_F(ScanTest, AMissingDefaultSetStopsTheRun) {
    // Car's stored set lets it through. Van, the second model, needs default.svt, so the run stops
    // after one report line.
    fs::remove(VHApi.svtFolder + "default.svt");
    for (bool svtScan : {false, true}) {
        SCOPED_TRACE(svtScan);
        for (const char* f : {"canout2.txt", "canout2_applist.txt", "svtout.txt"}) fs::remove(home.file(f));
        CHNDBScan scan(VHApi);
        EXPECT_FALSE(svtScan ? scan.ScanSvt() : scan.Scan());
        EXPECT_EQ(scan.fileError, "cannot read " + VHApi.svtFolder + "default.svt: no such file");
        EXPECT_EQ(scan.modelsScanned, 2); // the first model has a stored set; the second needs the default
        const std::string report = Report(svtScan ? "svtout.txt" : "canout2.txt");
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1);
        EXPECT_TRUE(uploads.empty());
    }
}

// With no groups nothing is requested, and neither scan creates a report file.
TEST_F(ScanTest, EmptyCatalogueWritesNothing) {
    VHApi.groupCount = 0;
    VHApi.carGroups.clear();
    CHNDBScan scan(VHApi);
    scan.Scan();
    scan.ScanSvt();
    EXPECT_EQ(server.RequestCount(), 0u);
    for (const char* f : {"canout2.txt", "canout2_applist.txt", "svtout.txt"}) EXPECT_FALSE(fs::exists(home.file(f)));
}

TEST(ScanFileName, NoCatalogueTextLeavesTheFolder) {
    struct Case {
        const char* group;
        const char* car;
        const char* model;
        const char* expected;
    } cases[] = {
        {"Make A", "Car", "2010-2014", "V2H_Make A_Car_2010-2014_1.svt"},
        {"..", "..", "..", "V2H_.._.._.._1.svt"},
        {"../../etc", "a\\b", "c:d*e?f\"g<h>i|j", "V2H_..-..-etc_a-b_c-d-e-f-g-h-i-j_1.svt"},
        {"tab\there", "nl\nx", "\xC3\x96l", "V2H_tab-here_nl-x_\xC3\x96l_1.svt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanSvtFileName(c.group, c.car, c.model, "1"), c.expected);
}

} // namespace
