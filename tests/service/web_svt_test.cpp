// Parameter sets at the service, the version record and the instructions.
#include "WebFixture.h"

#include <cstring>

namespace {

T_SVT_REC SampleRecord() {
    T_SVT_REC r;
    for (int i = 0; i < kSvtSize; ++i) r.image[i] = static_cast<uint8_t>(0x30 + 3 * i);
    r.setGain(0x11);
    r.setABD(7);
    r.setCmType(false);
    r.setCanOwnNumbering(true);
    r.refreshCheckValue();
    return r;
}

// What SvtGetImage hands out for a record (it marks the image and refreshes
// the check value).
T_SVT_REC AsSent(const T_SVT_REC& r) {
    const T_SVT_REC saved = svtRecord;
    svtRecord = r;
    T_SVT_REC out;
    SvtGetImage(out.image);
    svtRecord = saved;
    return out;
}

bool SameImage(const T_SVT_REC& a, const T_SVT_REC& b) { return std::memcmp(a.image, b.image, kSvtSize) == 0; }

using SvtText = WebFixture;

TEST_F(SvtText, RoundTripInBothCodings) {
    const T_SVT_REC sample = AsSent(SampleRecord());
    svtRecord = sample;
    const std::string text = VHApi.SvtToText();
    SetUrlCoding(false);
    const std::string plain = VHApi.SvtToText();
    SetUrlCoding(true);
    EXPECT_EQ(plain.size(), 120u);
    EXPECT_TRUE(plain.ends_with("=="));
    EXPECT_TRUE(text.ends_with("%3d%3d"));
    EXPECT_EQ(UrlDecode(text), plain);

    for (const std::string& t : {text, plain}) {
        svtRecord = T_SVT_REC{};
        EXPECT_TRUE(VHApi.TextToSvt(t)) << t;
        EXPECT_TRUE(SameImage(svtRecord, sample)) << t;
        EXPECT_TRUE(urlCoding);
    }
}

TEST_F(SvtText, RefusedTextsLeaveTheParameterSetAlone) {
    svtRecord = SampleRecord();
    const std::string good = VHApi.SvtToText();
    const T_SVT_REC before = svtRecord;
    std::string damaged = UrlDecode(good);
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    for (const std::string& t : {std::string("0123456789"), std::string(), damaged, good.substr(0, 100)}) {
        EXPECT_FALSE(VHApi.TextToSvt(t)) << t;
        EXPECT_TRUE(SameImage(svtRecord, before)) << t;
        EXPECT_TRUE(urlCoding);
    }
}

TEST_F(SvtText, GetsvtRequestAndAnswer) {
    const T_SVT_REC sample = AsSent(SampleRecord());
    svtRecord = sample;
    const std::string stored = VHApi.SvtToText();
    svtRecord = T_SVT_REC{};
    server.Reply("<root><svtfile data='" + stored + "'/></root>");

    VHApi.GetSvt("Make A", "Car", "2010-2014");
    EXPECT_EQ(VHApi.errorCode, 0);
    EXPECT_TRUE(SameImage(svtRecord, sample));
    EXPECT_EQ(CaptureServer::Body(server.LastRequest()),
              "A=<root>\r\n<action var='getsvt' mfg ='Make A' carname='Car' carmodel='2010-2014' dealername='" +
                  host + "' ip='" + address + "' />\r\n<unixtime var='" + stamp + "' />\r\n</root>\r\n");
}

TEST_F(SvtText, FailedGetsvtKeepsTheParameterSet) {
    svtRecord = SampleRecord();
    const T_SVT_REC before = svtRecord;
    for (const std::string& reply : {std::string("<root><svtfile data='NO RESULTS'/></root>"),
                                     std::string("<root><svtfile data='abc'/></root>"), std::string(1 << 20, '<'),
                                     std::string("<root><svtfile data='") + std::string(5000, 'A') + "'/></root>"}) {
        server.Reply(reply);
        VHApi.GetSvt("M", "C", "T");
        EXPECT_NE(VHApi.errorCode, 0);
        EXPECT_TRUE(SameImage(svtRecord, before));
    }
}

TEST_F(SvtText, SetsvtCarriesTheCurrentParameterSet) {
    svtRecord = SampleRecord();
    server.Reply("<root><message var='success'/></root>");
    VHApi.SetSvt("Make A", "Car", "2010");
    EXPECT_EQ(VHApi.errorCode, 0);
    const std::string body = CaptureServer::Body(server.LastRequest());
    const std::string svt = CaptureServer::Attribute(body, "svt");
    EXPECT_EQ(body, "A=<root>\r\n<action var='setsvt' mfg ='Make A' carname='Car' carmodel='2010' dealername='" + host +
                        "' ip='" + address + "' svt='" + svt + "' />\r\n<unixtime var='" + stamp +
                        "' />\r\n</root>\r\n");
    const T_SVT_REC sent = svtRecord;
    svtRecord = T_SVT_REC{};
    ASSERT_TRUE(VHApi.TextToSvt(svt));
    EXPECT_TRUE(SameImage(svtRecord, sent));
}

TEST_F(SvtText, VersionRecordIsTheReservedEntrysData) {
    svtRecord = SampleRecord();
    const T_SVT_REC before = svtRecord;
    server.Reply("<root><svtfile data='3.62'/></root>");
    VHApi.GetVersionRecord();
    EXPECT_EQ(VHApi.errorCode, 0);
    EXPECT_EQ(VHApi.resultText, "3.62");
    EXPECT_TRUE(SameImage(svtRecord, before));
    const std::string req = server.LastRequest();
    EXPECT_EQ(CaptureServer::Attribute(req, "mfg"), "LT");
    EXPECT_EQ(CaptureServer::Attribute(req, "carname"), "CF");
    EXPECT_EQ(CaptureServer::Attribute(req, "carmodel"), "Search");

    server.Reply("<root><svtfile data='NO RESULTS'/></root>");
    VHApi.GetVersionRecord();
    EXPECT_EQ(VHApi.errorCode, 23);
    EXPECT_EQ(VHApi.resultText, "3.62");
}

using Instruction = WebFixture;

TEST_F(Instruction, LinkIsDecodedAndThePasswordStaysOutOfTheTrace) {
    VHApi.connected = true;
    VHApi.moduleId = 0x02001234;
    VHApi.language = "de";
    server.Reply("<root><instruction link='http://127.0.0.1:8561/doc?model=12-3&amp;lang=de'/></root>");
    EXPECT_EQ(VHApi.GetInstruction("12-3"), 0);
    EXPECT_EQ(VHApi.instructionLink, "http://127.0.0.1:8561/doc?model=12-3&lang=de");

    const std::string body = CaptureServer::Body(server.LastRequest());
    const std::string key = CaptureServer::Attribute(body, "securitykey var");
    EXPECT_EQ(body, "A=<root> <action var='getinstruction' carmodel='12-3' sn='33559092' language='de' username='" +
                        Deployment().serviceUser + "' password='" + Deployment().servicePassword + "' ip='" +
                        address + "'/> <unixtime var='" + stamp + "' /> <securitykey var='" + key + "' /> </root>");
    EXPECT_EQ(Decrypt(key, Deployment().keyText), KeyPlain("getinstruction"));

    const std::string trace = Trace();
    EXPECT_NE(trace.find("http://127.0.0.1:8561/doc?model=12-3&lang=de\n"), std::string::npos);
    EXPECT_EQ(trace.find(Deployment().servicePassword), std::string::npos);
    EXPECT_EQ(trace.find("getinstruction"), std::string::npos);
    EXPECT_EQ(trace.find(VHApi.apiAddress), std::string::npos);
}

TEST_F(Instruction, CredentialsComeFromTheDeployment) {
    DeploymentValues d = Deployment();
    const DeploymentValues saved = d;
    d.serviceUser = "other-user";
    d.servicePassword = "s3cret&";
    SetDeployment(d);
    VHApi.connected = true;
    server.Reply("<root><instruction link='x'/></root>");
    VHApi.GetInstruction("1-2");
    SetDeployment(saved);
    const std::string req = server.LastRequest();
    EXPECT_EQ(CaptureServer::Attribute(req, "username"), "other-user");
    EXPECT_EQ(CaptureServer::Attribute(req, "password"), "s3cret&amp;");
}

TEST_F(Instruction, AFailureKeepsTheLastLink) {
    VHApi.connected = true;
    VHApi.instructionLink = "http://earlier/";
    server.Reply("<root><message var='No such model'/></root>");
    EXPECT_EQ(VHApi.GetInstruction("1-2"), 7021);
    EXPECT_EQ(VHApi.instructionLink, "http://earlier/");
}

// The browser is sent to any web page with a plain host (a service may keep
// its instructions on another host than its API), never to a file, a script
// or a host that a user part or a second colon hides; anything else is "Not
// found" with the cause, and the last link stays.
TEST_F(Instruction, OnlyWebPagesArePassedOn) {
    VHApi.connected = true;
    VHApi.homePageAddress = "https://pages.example:8443/RA5VUVUZ/customer/page/";
    struct Case {
        std::string link;
        std::string refused; // empty: taken
    } cases[] = {
        {"http://127.0.0.1:9/doc?a=1", ""},
        {"HTTPS://127.0.0.1/doc", ""},
        {"https://pages.example/manual.pdf", ""},
        {"http://PAGES.example:81", ""},
        {"http://docs.other-host.example/doc", ""},
        {"javascript:alert(1)", "the instruction link \"javascript:alert(1)\" is no http or https address"},
        {"file:///etc/passwd", "the instruction link \"file:///etc/passwd\" is no http or https address"},
        {"data:text/html,x", "the instruction link \"data:text/html,x\" is no http or https address"},
        {"ftp://127.0.0.1/doc", "the instruction link \"ftp://127.0.0.1/doc\" is no http or https address"},
        {"//127.0.0.1/doc", "the instruction link \"//127.0.0.1/doc\" is no http or https address"},
        {"http://127.0.0.1@evil.example/",
         "the instruction link \"http://127.0.0.1@evil.example/\" names no plain host (it names a user part "
         "(\"127.0.0.1@evil.example\"))"},
        {"http://127.0.0.1:80:evil.example/",
         "the instruction link \"http://127.0.0.1:80:evil.example/\" names no plain host (its port "
         "\"80:evil.example\" is not a number from 1 to 65535)"},
        {"http:///doc", "the instruction link \"http:///doc\" names no plain host (it names no host)"},
    };
    // A service address without a host must not make a link without one pass.
    for (const char* home : {"http://127.0.0.1:1/", "http://"}) {
        VHApi.homePageAddress = home;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(home) + " " + c.link);
            VHApi.instructionLink = "http://earlier/";
            server.Reply("<root><instruction link='" + c.link + "'/></root>");
            const int code = VHApi.GetInstruction("1-2");
            if (c.refused.empty()) {
                EXPECT_EQ(code, 0) << VHApi.errorText;
                EXPECT_EQ(VHApi.instructionLink, c.link);
            } else {
                EXPECT_EQ(code, 7022);
                EXPECT_EQ(VHApi.errorText, "not a correct message (" + c.refused + ")");
                EXPECT_EQ(VHApi.instructionLink, "http://earlier/");
            }
        }
    }
}

} // namespace
