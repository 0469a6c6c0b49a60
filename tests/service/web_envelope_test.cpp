// The request envelope: time stamp, request texts in both layouts and both
// ways of sending, attribute values, trace, transport failures and the guard.
#include "WebFixture.h"

#include "webservice/StrictRequest.h"

#include "module/Udump.h"
#include "web/CRijndael.h"
#include "web/CXMLFile.h"

namespace {

using Envelope = WebFixture;

// The expected values equal utc + offsetEast + biasWest in every case, so only the part of the
// offset beyond standard time is added; in the summer row, utc10 - 3600 + 10800 - 7200 gives utc10
// (12:00 local, not 13:00), and in the last row, utc10 - 14400 + 18000 gives utc10 + 3600.
TEST(UnixTime, StandardTimeOffsetWithoutDaylightSaving) {
    // Subtracting the remainder rounds down to a multiple of 86400 seconds, a UTC midnight, and
    // adding 10 * 3600 lands on 10:00:00 of that day.
    const time_t utc10 = 1700000000 - 1700000000 % 86400 + 10 * 3600; // 10:00:00 UTC
    struct Case {
        time_t utc;
        long offsetEast;
        long biasWest;
        time_t expected;
    } cases[] = {
        {utc10, 7200, -7200, utc10},              // two hours east, winter: 12:00 local
        {utc10 - 3600, 10800, -7200, utc10},      // summer, three hours east: 12:00 local runs an hour ahead
        {utc10, 0, 0, utc10},                     // UTC
        {utc10, -5 * 3600, 5 * 3600, utc10},      // west of UTC
        {utc10, -4 * 3600, 5 * 3600, utc10 + 3600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnixTimeAt(c.utc, c.offsetEast, c.biasWest), static_cast<uint32_t>(c.expected))
            << c.offsetEast << " " << c.biasWest;
}

// Only what could end or confuse a quoted attribute is coded: ', " and < become numeric
// references, and > stays. A bare & becomes &amp; unless it already begins a complete reference,
// so a value the service sent coded passes unchanged, while "&#;", "&#x;" and "&;" are incomplete
// and get coded.
TEST(AttributeValueTest, NothingCanEndTheAttributeAndReferencesStay) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Alfa Romeo 159 (2005-2011)", "Alfa Romeo 159 (2005-2011)"},
        {"O'Neil", "O&#39;Neil"},
        {"a\"b<c>d", "a&#34;b&#60;c>d"},
        {"A&B", "A&amp;B"},
        {"A&amp;B", "A&amp;B"},            // as the service sent it
        {"Citro&#235;n &#xEB; &x", "Citro&#235;n &#xEB; &amp;x"},
        {"&#; &#x; &; & ;", "&amp;#; &amp;#x; &amp;; &amp; ;"},
        {"abc%2b%3d", "abc%2b%3d"},
        {"\xC3\xB6l", "\xC3\xB6l"},
    };
    for (const Case& c : cases) EXPECT_EQ(AttributeValue(c.in), c.out) << c.in;
}

// The body must match byte for byte, and Content-Length must be exactly its size.
TEST_F(Envelope, SearchIsPostedAsAFormWithTheStandardKey) {
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    ASSERT_EQ(VHApi.Search(""), 0);

    const std::string req = server.LastRequest();
    EXPECT_EQ(CaptureServer::RequestLine(req), "POST /RA5VUVUZ/api/ HTTP/1.0");
    EXPECT_NE(req.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    const std::string key = CaptureServer::Attribute(req, "securitykey var");
    const std::string body = CaptureServer::Body(req);
    EXPECT_EQ(body, "A=<root> <action var='search' keyword='' dealername='" + host + "' ip='" + address +
                        "'/> <unixtime var='" + stamp + "' /> <securitykey var='" + key + "' /> </root>");
    EXPECT_NE(req.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
    EXPECT_EQ(Decrypt(key, Deployment().keyText), KeyPlain("search"));
    // base64's '+', '/' and '=' must arrive URL-coded, so the key may hold only letters, digits
    // and '%'.
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%"),
              std::string::npos);
}

TEST_F(Envelope, WithoutFormTheBodyIsTheXmlText) {
    // With useForm off the body starts directly at the XML, without the "A=" form field.
    VHApi.useForm = false;
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    VHApi.Search("");
    EXPECT_TRUE(CaptureServer::Body(server.LastRequest()).starts_with("<root> <action var='search' keyword=''"));
}

// A GET's query is encoded only where a request line needs it, so that one
// form decoding gives exactly what one form decoding of the POST body gives:
// the key's URL coding ("%2b") arrives as it was, not coded twice.
TEST_F(Envelope, GetCarriesTheTextInTheAddressAsAFormServiceReadsIt) {
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    // The POST body is captured first as the reference that the GET's query must decode to.
    VHApi.usePost = true;
    VHApi.Search("a b'c+d");
    const std::string postBody = CaptureServer::Body(server.LastRequest());

    VHApi.usePost = false;
    VHApi.Search("a b'c+d");
    const std::string req = server.LastRequest();
    const std::string line = CaptureServer::RequestLine(req);
    // In the expected prefix, the apostrophe was first turned into "&#39;" by the attribute
    // coding, and then only its '#' was coded for the request line; the '+' and '&' pass as they
    // are.
    ASSERT_TRUE(line.starts_with("GET /RA5VUVUZ/api/?A=%3Croot%3E%20%3Caction%20var=%27search%27%20keyword=%27a%20b&%2339;c+d%27"))
        << line;
    ASSERT_TRUE(line.ends_with(" HTTP/1.0"));
    // One request line: nothing in the text may split it.
    const std::string query = line.substr(line.find('?') + 1, line.size() - 9 - line.find('?') - 1);
    EXPECT_EQ(query.find_first_of(" '<>\"#\r\n"), std::string::npos);
    EXPECT_EQ(query.find("%25"), std::string::npos) << query; // nothing coded twice
    EXPECT_EQ(FormDecode(query), FormDecode(postBody));
    // The key reaches a form reader as base64, its URL coding undone once.
    const std::string key = CaptureServer::Attribute(FormDecode(query), "securitykey var");
    // The key taken from the decoded query is already plain base64, so it is decrypted with URL
    // coding off for the rest of the test.
    UrlCodingScope plain(false);
    EXPECT_EQ(Decrypt(key, Deployment().keyText), KeyPlain("search"));
    // A GET carries nothing in its body, so neither body header is sent.
    EXPECT_EQ(req.find("Content-Length"), std::string::npos);
    EXPECT_EQ(req.find("Content-Type"), std::string::npos);
    EXPECT_TRUE(CaptureServer::Body(req).empty());
}

// The cases show the rule: space, quotes, <, >, #, control bytes, DEL and non-ASCII bytes are
// coded, and a valid %XX escape is left alone. In "100% %zz %4", each '%' begins no escape (space
// follows, "zz" is not hex, "4" is one digit), so each becomes %25.
TEST(RequestLineEncodeTest, OnlyWhatARequestLineCannotCarry) {
    struct Case {
        std::string text, encoded;
    } cases[] = {
        {"<a b='c'>", "%3Ca%20b=%27c%27%3E"},
        {"key%2b%3d", "key%2b%3d"},         // escapes stay as they are
        {"100% %zz %4", "100%25%20%25zz%20%254"}, // a "%" that begins none is coded
        {"a+b&c=d/e?f", "a+b&c=d/e?f"},
        {"#\"\t\r\n\x7f\xc3\xa9", "%23%22%09%0D%0A%7F%C3%A9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RequestLineEncode(c.text), c.encoded) << c.text;
        // Decoding the coded text equals decoding the original, which is what keeps "%2b" from
        // being coded twice.
        EXPECT_EQ(FormDecode(RequestLineEncode(c.text)), FormDecode(c.text)) << c.text;
    }
}

// The keyword tries to close the action element and open another; it must stay inside one
// attribute.
TEST_F(Envelope, ValuesCannotBreakTheRequestXml) {
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    VHApi.Search("x' /><action var='getcan");
    CXMLFile doc;
    // substr(2) drops the "A=" form prefix before parsing.
    doc.Parse(CaptureServer::Body(server.LastRequest()).substr(2));
    CXMLElement* action = doc.FindElement("action");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetAttributeText("var"), "search");
    EXPECT_EQ(action->GetAttributeText("keyword"), "x&#39; />&#60;action var=&#39;getcan");
    // No second action element may follow the first.
    EXPECT_EQ(doc.FindElement("action", action), nullptr);
}

// Two calls within the same second share stamp and key; after the clock moves 1000 ms, the stamp
// is one higher and the key differs.
TEST_F(Envelope, KeyChangesWithTheSecondAndOnlyThen) {
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    VHApi.Search("");
    VHApi.Search("");
    clock.Advance(1000);
    VHApi.Search("");
    const auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 3u);
    const std::string k1 = CaptureServer::Attribute(reqs[0], "securitykey var");
    EXPECT_EQ(k1, CaptureServer::Attribute(reqs[1], "securitykey var"));
    EXPECT_NE(k1, CaptureServer::Attribute(reqs[2], "securitykey var"));
    EXPECT_EQ(CaptureServer::Attribute(reqs[2], "unixtime var"), std::to_string(std::stoul(stamp) + 1));
}

TEST_F(Envelope, BeforeConnectTheKeyUsesZeroKeyAndVector) {
    VHApi.keyText.clear();
    VHApi.ivText.clear();
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    VHApi.Search("");
    const std::string key = CaptureServer::Attribute(server.LastRequest(), "securitykey var");
    EXPECT_EQ(DecryptText(key, 5, "", std::string(16, '\0')), KeyPlain("search"));
}

// The trace must hold, in this order, the service address, the request with its key masked, and
// the reply. The raw key and the identity text must never appear.
TEST_F(Envelope, TraceHoldsAddressRequestAndReplyButNeverTheKeyPlainText) {
    server.Reply("<manufacturerlist><g id='1' name='N'/></manufacturerlist>");
    VHApi.Search("");
    const std::string trace = Trace();
    const std::string req = CaptureServer::Body(server.LastRequest());
    const size_t a = trace.find(VHApi.apiAddress + "\n");
    // The request as sent, its security key masked down to its first characters.
    const std::string key = CaptureServer::Attribute(server.LastRequest(), "securitykey var");
    ASSERT_GT(key.size(), 8u);
    EXPECT_EQ(trace.find(key), std::string::npos);
    const size_t r = trace.find(MaskTraceSecrets(req) + "\n");
    const size_t b = trace.find("<manufacturerlist><g id='1' name='N'/></manufacturerlist>\n");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(r, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(a, r);
    EXPECT_LT(r, b);
    EXPECT_EQ(trace.find(Deployment().identityText), std::string::npos);
}

// Each address fails before anything reaches the capture server: code 1 for a scheme other than
// HTTP or HTTPS, and code 4 for a refused connection or an unknown host. Done reports the same
// code and cause behind "Senddone ".
TEST_F(Envelope, TransportFailuresGiveTheirCodesAddressAndCause) {
    struct Case {
        const char* address;
        int code;
        const char* cause;
    } cases[] = {
        {"ftp://127.0.0.1/api/", 1, "the address's scheme FTP is neither HTTP nor HTTPS"},
        {"http://127.0.0.1:1/api/", 4, "connection refused"},
        {"http://no-such-host.invalid/api/", 4, "host not found"},
    };
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    for (const Case& c : cases) {
        VHApi.apiAddress = c.address;
        // The code is reset so that each case's check sees only what this Search set.
        VHApi.errorCode = 0;
        VHApi.Search("");
        EXPECT_EQ(VHApi.errorCode, c.code) << c.address;
        const std::string where = " (" + std::string(c.address) + ": " + c.cause;
        EXPECT_TRUE(VHApi.errorText.starts_with("RequestServerError:" + std::to_string(c.code) + where))
            << VHApi.errorText;

        VHApi.Done("M", "C", "T");
        EXPECT_EQ(VHApi.errorCode, c.code) << c.address;
        EXPECT_TRUE(VHApi.errorText.starts_with("Senddone RequestServerError:" + std::to_string(c.code) + where))
            << VHApi.errorText;
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

// A GET carries the request text (the service login among it) in its
// address; a failure names the service's address only.
TEST_F(Envelope, AFailedGetNamesTheAddressWithoutTheRequestText) {
    // The failure text must end after the address and cause, because a GET's address also holds
    // the request text, and the trace must not hold the service password.
    VHApi.usePost = false;
    VHApi.connected = true;
    VHApi.apiAddress = "http://127.0.0.1:1/api/";
    VHApi.GetInstruction("1-2");
    EXPECT_EQ(VHApi.errorText, "RequestServerError:4 (http://127.0.0.1:1/api/: connection refused)");
    EXPECT_EQ(Trace().find(Deployment().servicePassword), std::string::npos);
}

// Any exception becomes code 1000, with the text of a CRijndaelError as errorText. Fields set
// before the throw are kept, not rolled back.
TEST_F(Envelope, GuardTurnsAnExceptionIntoCode1000AndKeepsWhatWasSet) {
    GuardWebAction(VHApi, [] {
        VHApi.accomplishKey = "set before";
        throw CRijndaelError("Key length not 16, 24 or 32");
    });
    EXPECT_EQ(VHApi.errorCode, 1000);
    EXPECT_EQ(VHApi.errorText, "Key length not 16, 24 or 32");
    EXPECT_EQ(VHApi.accomplishKey, "set before");

    VHApi.errorCode = 0;
    // A thrown value that is no exception class still yields 1000.
    GuardWebAction(VHApi, [] { throw 42; });
    EXPECT_EQ(VHApi.errorCode, 1000);
}

// A successful call returns 0 but leaves errorText as an earlier failure left it.
TEST_F(Envelope, SuccessKeepsThePreviousErrorText) {
    VHApi.errorText = "earlier";
    VHApi.errorCode = 7;
    server.Reply("<root><manufacturerlist></manufacturerlist></root>");
    EXPECT_EQ(VHApi.Search(""), 0);
    EXPECT_EQ(VHApi.errorText, "earlier");
}

} // namespace
