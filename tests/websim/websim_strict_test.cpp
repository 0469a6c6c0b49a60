// The strict local service: requests are taken only as a real service takes
// them, so the downloader's own tests cannot pass a request a real one would
// refuse. The lenient service keeps the earlier acceptance.
#include "ClientTexts.h"

#include "platform/Clock.h"
#include "service/WebEnvelope.h"
#include "web/Uurlencode.h"
#include "webservice/StrictRequest.h"
#include "webservice/WebService.h"

#include <gtest/gtest.h>

using namespace clienttexts;

namespace {

class StrictService : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetCurrentClock(&clock);
        clock.SetWallTime(1800000000);
        now = std::to_string(UnixTime());
        for (WebService* s : {&strict, &lenient}) {
            WebServiceOptions o;
            o.strict = s == &strict;
            std::string error;
            ASSERT_TRUE(s->Open(o, error)) << error;
        }
        SetUrlCoding(true);
    }
    void TearDown() override { SetCurrentClock(previous_); }

    static std::string Message(const std::string& reply) {
        const size_t at = reply.find("<message var='");
        return at == std::string::npos ? "" : reply.substr(at + 14, reply.find('\'', at + 14) - at - 14);
    }
    static std::string GetSvt(const std::string& attributes, const std::string& stamp, const char* eol = "\r\n") {
        return std::string("<root>") + eol + "<action var='getsvt' " + attributes + " />" + eol + "<unixtime var='" +
               stamp + "' />" + eol + "</root>" + eol;
    }

    VirtualClock clock;
    std::string now;
    WebService strict, lenient;

private:
    Clock* previous_ = nullptr;
};

const std::string kCar = "mfg ='Audi' carname='A4' carmodel='2.0 TFSI 2011-2015' dealername='" + kHost + "' ip='" +
                         kAddress + "'";

TEST_F(StrictService, RefusesWhatARealServiceRefuses) {
    const std::string old = std::to_string(std::stoll(now) - 601);
    const std::string recent = std::to_string(std::stoll(now) - 599);
    const std::string ahead = std::to_string(std::stoll(now) + 601);
    const std::string nearlyAhead = std::to_string(std::stoll(now) + 599);
    // A key made on another host than the dealername the request names.
    const std::string otherHostSearch =
        LayoutA(" <action var='search' keyword='' dealername='" + kHost + "' ip='" + kAddress + "'/>", now,
                StandardKey("search", "OTHER-PC", kAddress, now));
    struct Case {
        const char* name;
        std::string text;
        std::string strictMessage; // "": answered
        bool lenientAnswers;
    } cases[] = {
        {"as the client writes it", GetSvt(kCar, now), "", true},
        {"misspelled attribute", GetSvt("mfgx ='Audi' carname='A4' carmodel='x' dealername='h' ip='a'", now),
         "Invalid request: attribute mfgx = where mfg = belongs in getsvt", true},
        {"blank before = missing", GetSvt("mfg='Audi' carname='A4' carmodel='x' dealername='h' ip='a'", now),
         "Invalid request: attribute mfg where mfg = belongs in getsvt", true},
        {"attribute left out", GetSvt("mfg ='Audi' carname='A4' carmodel='x' ip='a'", now),
         "Invalid request: attribute ip where dealername belongs in getsvt", true},
        {"attribute added", GetSvt(kCar + " extra='1'", now), "Invalid request: attribute extra not known in getsvt",
         true},
        {"bare line feeds", GetSvt(kCar, now, "\n"), "Invalid request: not in the layout of getsvt", true},
        {"layout A blanks doubled", "<root>  <action var='search' keyword='' dealername='" + kHost + "' ip='" +
                                        kAddress + "'/> <unixtime var='" + now + "' /> <securitykey var='" +
                                        StandardKey("search", kHost, kAddress, now) + "' /> </root>",
         "Invalid request: not in the layout of search", true},
        {"stamp 601 s old", SearchText("", old), "Invalid time stamp", true},
        {"stamp 599 s old", SearchText("", recent), "", true},
        // a clock ahead is as wrong as one behind
        {"stamp 601 s ahead", SearchText("", ahead), "Invalid time stamp", true},
        {"stamp 599 s ahead", SearchText("", nearlyAhead), "", true},
        {"key made on another host", otherHostSearch, "Invalid security key", true},
        {"unknown action", GetSvt(kCar, now).replace(GetSvt(kCar, now).find("getsvt"), 6, "getxyz"),
         "Invalid request: unknown action getxyz", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string strictReply = strict.Handle(ApiPost(c.text)).body;
        EXPECT_EQ(Message(strictReply), c.strictMessage) << strictReply;
        const std::string lenientReply = lenient.Handle(ApiPost(c.text)).body;
        EXPECT_EQ(Message(lenientReply).empty(), c.lenientAnswers) << lenientReply;
    }
}

// A form-reading service decodes the body and the query once: a key coded
// twice ("%252b", the earlier GET form) no longer passes, the client's own
// forms do.
TEST_F(StrictService, DecodesBodyAndQueryExactlyOnce) {
    // A stamp whose key holds a "+", which a second decoding would spoil.
    std::string stamp = now;
    for (int back = 0; StandardKey("search", kHost, kAddress, stamp).find("%2b") == std::string::npos; ++back)
        stamp = std::to_string(std::stoll(now) - back);
    const std::string text = SearchText("", stamp);
    const auto get = [](const std::string& query) {
        HttpRequest r;
        r.method = "GET";
        r.path = kApiPath;
        r.query = query;
        r.hasQuery = true;
        return r;
    };
    EXPECT_EQ(Message(strict.Handle(ApiPost(text)).body), "");
    EXPECT_EQ(Message(strict.Handle(get("A=" + RequestLineEncode(text))).body), "");
    EXPECT_EQ(Message(strict.Handle(get("A=" + UrlEncode(text))).body), "Invalid security key");
    // The lenient service takes both the client's query and the earlier one.
    EXPECT_EQ(Message(lenient.Handle(get("A=" + RequestLineEncode(text))).body), "");
    EXPECT_EQ(Message(lenient.Handle(get("A=" + UrlEncode(text))).body), "");
    EXPECT_EQ(Message(lenient.Handle(ApiPost(text)).body), "");
    EXPECT_EQ(FormDecode("a+b%2b%2Bc%zz%4"), "a b++c%zz%4");
}

} // namespace
