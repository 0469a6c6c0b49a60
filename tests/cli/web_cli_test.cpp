// Runs the built mr561ci-cli against a capturing loopback server: web
// actions, failures and the scan.
#include "platform/Deployment.h"
#include "service/WebEnvelope.h"
#include "support/CaptureServer.h"
#include "support/TestSupport.h"
#include "svt/Usvt.h"
#include "web/Uurlencode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace {

// Each test gets its own program folder. The settings name the capture server as VANTOR, turn
// SIMULATE on and list the pty as the only port.
class WebCli : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(home.file("mr561ci.INI"), "[Server]\nVANTOR=" + server.Url("/api/") + "\nSIMULATE=1\nPORTS=" +
                                                pty.slavePath() + "\n");
        // The default parameter file comes from the source tree's config folder. The scan writes
        // its .svt reports into this same SVT folder.
        std::filesystem::create_directories(home.file("SVT"));
        std::filesystem::copy_file(std::string(MR561_SOURCE_DIR) + "/config/SVT/default.svt",
                                   home.file("SVT/default.svt"));
    }

    CliResult Cli(const std::string& args) { return RunCli(home.path(), args); }

    // Members are constructed before SetUp runs, so the server's Url and the pty's slavePath are
    // ready for the settings file.
    TempDir home;
    Pty pty; // a port with nothing behind it: the simulation stands in
    CaptureServer server;
};

// This is the same CAN text the svt tests use. get-can output and the scan's report must repeat it
// unchanged.
const std::string kCanText = "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0";

// Encrypts canText with the CAN key, prefixes the model and " SVC 3 ", then encrypts the whole
// with the message key. Both layers use the deployment's IV. The model defaults to "12-3", the id
// pair of Make A's Car.
std::string Candata(const std::string& canText, const std::string& model = "12-3") {
    // The scope keeps its false setting only until Candata returns.
    UrlCodingScope plain(false);
    const DeploymentValues d = DefaultDeployment();
    // The answer names the model it is for: by default 12-3, the one most tests ask for.
    return EncryptText(model + " SVC 3 " + EncryptText(canText, 5, d.canKeyText, d.ivText), 5, d.messageKeyText, d.ivText);
}

// Make A has two models; Van has an empty model text and bus type 0. Make B has none, so search
// prints no line for it.
const std::string kCatalogue =
    "<root><manufacturerlist><m id='12' name='Make A'><carmodellist>"
    "<c id='3' name='Car' model='2010-2014' bustype='1'/><c id='4' name='Van' model='' bustype='0'/>"
    "</carmodellist></m><m id='15' name='Make B'><carmodellist></carmodellist></m></manufacturerlist></root>";

TEST_F(WebCli, SearchPrintsOneModelPerLine) {
    server.Reply(kCatalogue);
    const CliResult r = Cli("web search");
    EXPECT_EQ(r.status, 0) << r.err;
    // Each line has six tab-separated fields: manufacturer id and name, car id and name, model
    // text and bus type. Van's empty model text leaves two tabs in a row.
    EXPECT_EQ(r.out, "12\tMake A\t3\tCar\t2010-2014\t1\n12\tMake A\t4\tVan\t\t0\n");
}

// What the catalogue lacks goes to standard error; entries without their
// names make the search fail, models past the 200 only warn.
TEST_F(WebCli, SearchSaysWhatTheCatalogueLacks) {
    // This manufacturer has no name attribute. Its model still prints with an empty name field,
    // the warning counts it by position (1) and id, and the run exits 1.
    server.Reply("<root><manufacturerlist><m id='12'><carmodellist><c id='3' name='Car' model='x' bustype='1'/>"
                 "</carmodellist></m></manufacturerlist></root>");
    CliResult r = Cli("web search");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "12\t\t3\tCar\tx\t1\n");
    EXPECT_EQ(r.err, "warning: manufacturer 1 (id 12) has no name\n");

    std::string models;
    // There are 201 models under one manufacturer. Only 200 lines print, the warning counts the 1
    // left out, and the status stays 0.
    for (int i = 0; i < 201; ++i) models += "<c id='" + std::to_string(i) + "' name='C' model='' bustype='1'/>";
    server.Reply("<root><manufacturerlist><m id='1' name='A'><carmodellist>" + models +
                 "</carmodellist></m></manufacturerlist></root>");
    r = Cli("web search");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 200);
    EXPECT_EQ(r.err, "warning: A has 201 models: the 1 after the first 200 were left out\n");
}

TEST_F(WebCli, FailuresPrintTheCodeAndText) {
    // A message reply where data was expected is a failure. version reports code 21 plus the
    // service's text, search reports 6021, and both go to standard error with status 1.
    server.Reply("<root><message var='maintenance'/></root>");
    CliResult r = Cli("web version");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "errorCode: 21\nerrorText: Download svt ContentError: no message (the service answered: "
                     "maintenance)\n");

    r = Cli("web search");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "errorCode: 6021\nerrorText: Search ContentError: maintenance\n");

    // The data attribute of an svtfile reply is printed as the version.
    server.Reply("<root><svtfile data='3.62'/></root>");
    r = Cli("web version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "version: 3.62\n");
}

TEST_F(WebCli, GetCanWithTheSimulatedModule) {
    server.Reply("<root><candata accomplishkey='k'>" + Candata(kCanText) + "</candata></root>");
    const CliResult r = Cli("web get-can 'Make A' Car 2010-2014 12-3");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.out.starts_with("can: " + kCanText + "\nimage: ")) << r.out;
    const std::string hex = r.out.substr(r.out.find("image: ") + 7);
    // 177 characters: the image's 176 hex digits plus the final newline.
    EXPECT_EQ(hex.size(), 177u);
    // The simulated module's identity travels as the serial number.
    EXPECT_EQ(CaptureServer::Attribute(server.LastRequest(), "sn"), std::to_string(0x02000000));
    EXPECT_EQ(server.RequestCount(), 1u); // no programming, no reports
}

TEST_F(WebCli, GetSvtSavesAndSetSvtUploads) {
    // The stored text as the service would send it.
    T_SVT_REC r;
    r.setABD(7);
    r.setGain(0x12);
    r.setP00(4321);
    r.refreshCheckValue();
    svtRecord = r;
    const std::string stored = TVHApi().SvtToText();

    server.Reply("<root><svtfile data='" + stored + "'/></root>");
    CliResult c = Cli("web get-svt 'Make A' Car 2010 '" + home.file("car.svt") + "'");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(c.out.starts_with("image: "));
    // svtRecord is reset before each load, so P00 can only read 4321 if the file, or later the
    // upload, carried it.
    svtRecord = T_SVT_REC{};
    ASSERT_TRUE(SvtLoadFile(home.file("car.svt"), false));
    EXPECT_EQ(svtRecord.P00(), 4321);

    server.Reply("<root><message var='success'/></root>");
    c = Cli("web set-svt 'Make A' Car 2010 '" + home.file("car.svt") + "'");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.out, "stored\n");
    svtRecord = T_SVT_REC{};
    // The upload's svt attribute, turned back into a record with TextToSvt, must give the same
    // P00.
    ASSERT_TRUE(TVHApi().TextToSvt(CaptureServer::Attribute(server.LastRequest(), "svt")));
    EXPECT_EQ(svtRecord.P00(), 4321);
}

TEST_F(WebCli, ScanWritesTheReportsIntoTheProgramFolder) {
    // The handler answers by action. Only carmodel 12-3 gets CAN data, so Van receives "No such
    // model". getsvt answers NO RESULTS.
    server.SetHandler([](const std::string& req) -> std::string {
        const std::string action = CaptureServer::Action(req);
        if (action == "search") return kCatalogue;
        if (action == "getsvt") return "<root><svtfile data='NO RESULTS'/></root>";
        if (action == "accomplish") return "<root><accomplishid var='1'/></root>";
        if (action == "getcan" && CaptureServer::Attribute(req, "carmodel") == "12-3")
            return "<root><candata accomplishkey='k'>" + Candata(kCanText) + "</candata></root>";
        return "<root><message var='No such model'/></root>";
    });
    const CliResult r = Cli("scan");
    // The reports are written, and the model without CAN data makes the run fail.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "models: 2\nwithout CAN data: 1\n");
    EXPECT_EQ(r.err, "scan finished, 1 of 2 models failed\n");
    // One line per model with CAN data: manufacturer, car, model text and bus type, each quoted,
    // then the CAN text.
    EXPECT_EQ(ReadFile(home.file("canout2.txt")), "\"Make A\" \"Car\" \"2010-2014\" \"1\" " + kCanText + "\n");
    // The report name joins V2H, manufacturer, car, model text and bus type with underscores,
    // blanks kept.
    EXPECT_TRUE(std::filesystem::exists(home.file("SVT/V2H_Make A_Car_2010-2014_1.svt")));
}

// A scan's exit status tells a script whether every model went through.
TEST_F(WebCli, ScanExitStatusCountsTheFailedModels) {
    // Each case makes one service step fail, or none. scan fails its models on getcan, and
    // scan-svt fails them on getsvt.
    struct Case {
        const char* command;
        bool canFails;
        bool svtFails;
        int status;
        const char* err;
    } cases[] = {
        {"scan", false, false, 0, ""},
        {"scan", true, false, 1, "scan finished, 2 of 2 models failed\n"},
        {"scan-svt", false, false, 0, ""},
        {"scan-svt", false, true, 1, "scan finished, 2 of 2 models failed\n"},
    };
    for (const Case& c : cases) {
        // The lambda holds c by reference, and it is replaced on every iteration before that
        // case's run. getcan echoes the request's carmodel, so each model gets data naming itself.
        server.SetHandler([&c](const std::string& req) -> std::string {
            const std::string action = CaptureServer::Action(req);
            if (action == "search") return kCatalogue;
            if (action == "getsvt")
                return c.svtFails ? "<root><message var='maintenance'/></root>"
                                  : "<root><svtfile data='NO RESULTS'/></root>";
            if (action == "accomplish") return "<root><accomplishid var='1'/></root>";
            if (action == "setsvt") return "<root><message var='success'/></root>";
            if (action == "getcan" && !c.canFails)
                return "<root><candata accomplishkey='k'>" +
                       Candata(kCanText, CaptureServer::Attribute(req, "carmodel")) + "</candata></root>";
            return "<root><message var='No such model'/></root>";
        });
        const CliResult r = Cli(c.command);
        EXPECT_EQ(r.status, c.status) << c.command << " " << r.err;
        EXPECT_EQ(r.err, c.err) << c.command;
    }
    // Both scan exit rules must appear in the help text.
    const CliResult help = Cli("--help");
    EXPECT_NE(help.out.find("exits 1 when a model got no CAN data"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("exits 1 when a model failed"), std::string::npos) << help.out;
}

// A settings file that is there but cannot be read is told, not passed
// over: the defaults that then apply may point at another service.
TEST_F(WebCli, AnUnreadableSettingsFileIsReported) {
    // A folder under the settings file's name makes the file present but unreadable. The warning
    // must name the path and the cause.
    std::filesystem::remove(home.file("mr561ci.INI"));
    std::filesystem::create_directories(home.file("mr561ci.INI"));
    const CliResult r = Cli("web version");
    EXPECT_TRUE(r.err.starts_with("Settings not read, defaults used: " + home.file("mr561ci.INI") +
                                  ": is a directory\n"))
        << r.err;
}

} // namespace
