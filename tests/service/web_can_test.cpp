// The CAN data download: request, the two cipher layers, the CAN text check,
// the module write with its retries and the two reports.
#include "WebFixture.h"

#include "ModuleSim.h"
#include "SimSerialDriver.h"
#include "module/ModuleFrame.h"
#include "platform/ProgramFolder.h"
#include "service/ModuleWriteCheck.h"
#include "service/PseudoRandom.h"
#include "webprogram/SerialPort.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

const std::string kCanText = "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0";

// The "candata" text as the service builds it: the CAN text enciphered,
// as the fourth word of a message enciphered again. The first word names
// the model, the second the request number (a word that is no number
// carries none).
std::string Candata(const std::string& canText, const std::string& firstWords = "1-2 SVC 2024") {
    UrlCodingScope plain(false);
    const DeploymentValues& d = Deployment();
    const std::string inner = EncryptText(canText, 5, d.canKeyText, d.ivText);
    return EncryptText(firstWords + " " + inner, 5, d.messageKeyText, d.ivText);
}

std::string CandataReply(const std::string& candata) {
    return "<?xml version='1.0'?><root><candata accomplishkey='AK-1'>" + candata + "</candata></root>";
}

using GetCanTest = WebFixture;

TEST_F(GetCanTest, DownloadWithoutProgrammingTakesTheDataAndSendsOneRequest) {
    VHApi.connected = true;
    VHApi.moduleId = 0x02001234;
    SeedPseudoRandom(99);
    const int r1 = NextPseudoRandom(), r2 = NextPseudoRandom();
    SeedPseudoRandom(99);
    const std::string rn = std::to_string(r1 * 65536 + r2);
    server.Reply(CandataReply(Candata(kCanText, "12-3 " + rn + " 2024")));

    EXPECT_EQ(VHApi.GetCan("Make A", "Car", "2010", "12-3", false), kCanText);
    EXPECT_EQ(VHApi.errorCode, 0);
    EXPECT_EQ(VHApi.accomplishKey, "AK-1");
    EXPECT_EQ(svtRecord.speedSignal().id(), 781u);
    EXPECT_EQ(svtRecord.neutralSignal().id(), 840u);
    EXPECT_EQ(SvtOrigin, 2);
    EXPECT_TRUE(urlCoding);
    ASSERT_EQ(server.RequestCount(), 1u);

    const std::string req = server.LastRequest();
    const std::string key = CaptureServer::Attribute(req, "securitykey var");
    EXPECT_EQ(CaptureServer::Body(req), "A=<root> <action var='getcan' carmodel='12-3' rn='" +
                                            std::to_string(r1 * 65536 + r2) + "' sn='33559092' ip='" + address +
                                            "'/> <unixtime var='" + stamp + "' /> <securitykey var='" + key +
                                            "' /> </root>");
    EXPECT_EQ(Decrypt(key, Deployment().keyText), KeyPlain("getcan"));
    const std::string trace = Trace();
    EXPECT_NE(trace.find("\n12-3 " + rn + " 2024 "), std::string::npos); // the outer layer
    EXPECT_NE(trace.find("\n" + kCanText + "\n"), std::string::npos);
}

// The window runs every call on a worker thread of its own: the request
// numbers still follow the sequence the connect seeded, one after the other,
// never a thread's own unseeded one (the same number in every call).
TEST_F(GetCanTest, RequestNumbersFollowTheConnectsSeedOnEveryThread) {
    VHApi.connected = true;
    VHApi.moduleId = 0x02001234;
    SeedPseudoRandom(4242);
    int32_t expected[2];
    for (int32_t& rn : expected) {
        const int r1 = NextPseudoRandom(), r2 = NextPseudoRandom();
        rn = r1 * 65536 + r2;
    }
    std::thread([] { SeedPseudoRandom(4242); }).join(); // seeded on the connect's thread
    ASSERT_NE(expected[0], expected[1]);
    for (const int32_t rn : expected) {
        server.Reply(CandataReply(Candata(kCanText, "12-3 " + std::to_string(rn) + " 2024")));
        std::string got;
        std::thread([&] { got = VHApi.GetCan("Make A", "Car", "2010", "12-3", false); }).join();
        EXPECT_EQ(got, kCanText) << VHApi.errorText;
        EXPECT_NE(CaptureServer::Body(server.LastRequest()).find(" rn='" + std::to_string(rn) + "'"),
                  std::string::npos)
            << server.LastRequest();
    }
}

TEST_F(GetCanTest, ModuleIdsAboveTheSignedRangeAreSentNegative) {
    VHApi.connected = true;
    VHApi.moduleId = 0xFFFFFFFEu;
    server.Reply("");
    VHApi.GetCan("M", "C", "T", "1-2", false);
    EXPECT_EQ(CaptureServer::Attribute(server.LastRequest(), "sn"), "-2");
}

TEST_F(GetCanTest, CanTextCheckFailures) {
    const T_SVT_REC before = [] {
        T_SVT_REC r;
        r.setGain(0x13);
        r.setABD(9);
        r.refreshCheckValue();
        return r;
    }();
    struct Case {
        std::string candata;
        int code;
        const char* text;
    } cases[] = {
        {Candata("333 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20"), 2001, "CAN data Baud rate error."},
        {Candata("500 0 63 48 1 0.01 0 520 63 48 1 0.13 0 0 0 0 0 0 0"), 2002, "No speed signal error."},
        {Candata("500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 0 0 0 0 0 0"), 2003, "No brake signal error."},
        {Candata("500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 x"), 2004, "Format error."},
        // A damaged reply says nothing about the car's bus: it is told as
        // damaged, never as the empty text's baud rate error.
        {Candata("", "1-2 SVC"), 2004, "Format error. (damaged reply: the CAN data has no fourth word)"},
        {EncryptText("1-2 SVC 2024 " + EncryptText(kCanText, 5, "wrong", "x"), 5, "wrong", "x"), 2004,
         "Format error. (damaged reply: the CAN data does not decipher)"},
        {"!!!!not base64 at all!!!!", 2004, "Format error. (damaged reply: the CAN data does not decipher)"},
        {"", 2004, "Format error. (damaged reply: the CAN data does not decipher)"},
        {Candata("", "1-2 SVC 2024 " + std::string(40, 'A')), 2004,
         "Format error. (damaged reply: the inner CAN data does not decipher)"},
    };
    VHApi.connected = true;
    for (const Case& c : cases) {
        svtRecord = before;
        server.Reply(CandataReply(c.candata));
        VHApi.GetCan("M", "C", "T", "1-2", true);
        EXPECT_EQ(VHApi.errorCode, c.code) << c.candata;
        if (c.text) {
            EXPECT_EQ(VHApi.errorText, c.text);
        }
        EXPECT_EQ(std::memcmp(svtRecord.image, before.image, kSvtSize), 0) << c.candata;
        EXPECT_TRUE(urlCoding);
    }
    EXPECT_EQ(server.RequestCount(), std::size(cases)); // no reports after a failed check
}

TEST_F(GetCanTest, LongWordsInTheOuterLayerDoNotHideTheFourth) {
    VHApi.connected = true;
    server.Reply(CandataReply(Candata(kCanText, "1-2 " + std::string(300, 'a') + "\tc\n")));
    EXPECT_EQ(VHApi.GetCan("M", "C", "T", "1-2", false), kCanText);
    EXPECT_EQ(VHApi.errorCode, 0);
}

// With a simulated module behind an in-process port.
class ProgrammingTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        SerialPort.SetDriver(driver);
        SerialPort.SetEcho(0);
        driver->AddPort("ttyM", &module);
        const std::string api = VHApi.apiAddress;
        VHApi.Connect();
        ASSERT_TRUE(VHApi.connected);
        VHApi.apiAddress = api;
        server.SetHandler([this](const std::string& req) {
            const std::string action = CaptureServer::Action(req);
            if (action == "getcan")
                return CandataReply(Candata(kCanText, answerFor.empty() ? CaptureServer::Attribute(req, "carmodel") + " " +
                                                                              CaptureServer::Attribute(req, "rn") + " 2024"
                                                                        : answerFor));
            if (action == "accomplish") return accomplishReply;
            if (action == "done") return std::string("<root><doneid var='5'/></root>");
            return std::string();
        });
    }
    void TearDown() override {
        SerialPort.SetDriver(nullptr);
        WebFixture::TearDown();
    }

    std::shared_ptr<SimSerialDriver> driver = std::make_shared<SimSerialDriver>();
    ModuleSim module;
    std::string accomplishReply = "<root><accomplishid var='9'/></root>";
    // The first words of the getcan answer; empty: the model and the
    // request number the request carried.
    std::string answerFor;
};

TEST_F(ProgrammingTest, AWriteThatFailsTwiceThenSucceedsIsReported) {
    module.options().faultSids = {kSidWriteSvt};
    module.options().answerFrom = 3;
    const uint64_t slept = clock.sleptMs;

    EXPECT_EQ(VHApi.GetCan("Make A", "Car", "2010", "12-3", true), kCanText);
    EXPECT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_GE(clock.sleptMs - slept, 2u * 500u);
    EXPECT_EQ(std::memcmp(module.svt(), svtRecord.image, kSvtSize), 0);

    const auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(CaptureServer::Action(reqs[1]), "accomplish");
    EXPECT_EQ(CaptureServer::Attribute(reqs[1], "key"), "AK-1");
    // The writes took virtual time: each request carries its own stamp.
    stamp = CaptureServer::Attribute(reqs[1], "unixtime var");
    EXPECT_EQ(Decrypt(CaptureServer::Attribute(reqs[1], "securitykey var"), Deployment().keyText),
              KeyPlain("accomplish"));
    stamp = CaptureServer::Attribute(reqs[2], "unixtime var");

    // The done report: its exact text, its key and the parameter set it carries.
    const std::string done = CaptureServer::Body(reqs[2]);
    const std::string key = CaptureServer::Attribute(done, "securitykey var");
    const std::string svt = CaptureServer::Attribute(done, "key");
    EXPECT_EQ(done, "A=<root> <action var='done' code ='02859011' succeed='true' dealername='" + host + "' ip='" +
                        address + "' carmodel='Make A_Car_2010' key='" + svt + "'/> <unixtime var='" + stamp +
                        "' /> <securitykey var='" + key + "' /> </root>");
    EXPECT_EQ(Decrypt(key, Deployment().doneKeyText), host + " " + address + " " + stamp + " Make A Car 2010");
    EXPECT_EQ(svt, VHApi.SvtToText());
}

TEST_F(ProgrammingTest, FiveFailedWritesStopBeforeTheReports) {
    module.options().faultSids = {kSidWriteSvt};
    module.options().silent = true;
    const uint64_t slept = clock.sleptMs;
    VHApi.GetCan("M", "C", "T", "1-2", true);
    EXPECT_EQ(VHApi.errorCode, 1012);
    EXPECT_EQ(VHApi.errorText, "Write SVT Error:-Timeout:");
    EXPECT_GE(clock.sleptMs - slept, 4u * 500u);
    EXPECT_EQ(module.requests(), 1 + 5); // identify, five writes
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(ProgrammingTest, AFailedAccomplishSendsNoDone) {
    accomplishReply = "<root><message var='key expired'/></root>";
    VHApi.GetCan("M", "C", "T", "1-2", true);
    EXPECT_EQ(VHApi.errorCode, 3021);
    EXPECT_EQ(VHApi.errorText, "SendAccomplish ContentError: key expired");
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(std::memcmp(module.svt(), svtRecord.image, kSvtSize), 0); // the module keeps the new data
}

// The written set is read back before the service hears of it: a set the
// module did not keep sends neither report; with VERIFYWRITE=0 the module
// and the service see the bare sequence (identify, one write, both reports).
TEST_F(ProgrammingTest, OnlyASetTheModuleKeptIsReported) {
    enum Fault { None, Lost, Corrupt };
    struct Row {
        const char* what;
        Fault fault;
        bool verify;
        int code;
        int moduleRequests;
        std::vector<std::string> actions;
    } rows[] = {
        {"kept", None, true, 0, 1 + 1 + 1, {"getcan", "accomplish", "done"}},
        {"lost", Lost, true, kWriteNotKept, 1 + 1 + 1, {"getcan"}},
        {"corrupted", Corrupt, true, kWriteNotKept, 1 + 1 + 1, {"getcan"}},
        {"lost, verification off", Lost, false, 0, 1 + 1, {"getcan", "accomplish", "done"}},
    };
    for (const Row& r : rows) {
        ModuleSim m;
        m.options().writeLost = r.fault == Lost;
        m.options().writeCorrupt = r.fault == Corrupt;
        uint8_t before[kSvtSize];
        std::memcpy(before, m.svt(), kSvtSize);
        auto d = std::make_shared<SimSerialDriver>();
        d->AddPort("ttyM", &m);
        SerialPort.SetDriver(d);
        WriteFile(SettingsFilePath(), r.verify ? "" : "[Server]\nVERIFYWRITE=0\n");
        const std::string api = VHApi.apiAddress;
        VHApi.Connect();
        ASSERT_TRUE(VHApi.connected) << r.what;
        VHApi.apiAddress = api;
        const size_t requestsBefore = server.RequestCount();

        SetCheck check;
        check.previous = before;
        VHApi.GetCan("M", "C", "T", "1-2", true, &check);
        EXPECT_EQ(VHApi.errorCode, r.code) << r.what << ": " << VHApi.errorText;
        EXPECT_EQ(m.requests(), r.moduleRequests) << r.what;
        std::vector<std::string> actions;
        const auto reqs = server.Requests();
        for (size_t i = requestsBefore; i < reqs.size(); ++i) actions.push_back(CaptureServer::Action(reqs[i]));
        EXPECT_EQ(actions, r.actions) << r.what;
        if (r.code == kWriteNotKept) {
            EXPECT_EQ(VHApi.errorText, kWriteNotKeptText) << r.what;
            EXPECT_EQ(check.held, r.fault == Lost ? "the module still holds its previous parameter set"
                                                  : "the module holds neither the new nor its previous parameter set")
                << r.what;
        }
    }
}

// The first three words of the outer layer are the service's own: whatever
// they say, the fourth word is the car's CAN data and it is programmed.
TEST_F(ProgrammingTest, TheFirstThreeWordsAreTheServicesOwn) {
    for (const char* words : {"alpha beta gamma", "10-104 12345 2024", "SVC 2024 x"}) {
        answerFor = words;
        const uint32_t writes = VHApi.svtWritesSent;
        const size_t requests = server.RequestCount();
        EXPECT_EQ(VHApi.GetCan("M", "C", "T", "10-103", true), kCanText) << words;
        EXPECT_EQ(VHApi.errorCode, 0) << words << ": " << VHApi.errorText;
        EXPECT_GT(VHApi.svtWritesSent, writes) << words;
        EXPECT_EQ(server.RequestCount(), requests + 3) << words; // getcan, accomplish, done
    }
}

} // namespace
