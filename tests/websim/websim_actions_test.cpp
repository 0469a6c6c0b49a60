// The service's actions in-process, fed with request texts built as the
// downloader builds them.
#include "ClientTexts.h"

#include "module/Uxtea.h"
#include "svt/Usvt.h"
#include "web/CXMLFile.h"
#include "web/Uurlencode.h"
#include "webservice/SeedCatalogue.h"
#include "webservice/WebService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

using namespace clienttexts;

namespace {

// Drives a WebService in-process. SetUp opens the service at a fixed base address. Each test
// builds request texts with the client-text helpers, passes them through Handle, and reads the XML
// reply with CXMLFile. Store contents are read back through WithStore, which runs a callback on
// the WebStore and returns the callback's result. The tests check search output, key checks and
// replay refusal, the two-layer getcan cipher, one-time accomplish keys, done reports, svt
// storage, instruction logins and pages, the accepted request forms, injected faults and page
// languages. URL coding is left on for the key builders, and CanTextOf switches it off only while
// it decrypts.
class WebActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebServiceOptions o;
        // Instruction links are built on this address, and the instruction test strips exactly
        // this prefix to reach the page.
        o.baseAddress = "http://127.0.0.1:8561";
        std::string error;
        // A failed Open ends the test here, with the service's error text in the message.
        ASSERT_TRUE(service.Open(o, error)) << error;
        SetUrlCoding(true);
    }

    // Only the body is returned; the status is ignored.
    std::string Call(const std::string& text) { return service.Handle(ApiPost(text)).body; }

    // Attribute of the first element of that name in a reply; "<none>" when missing.
    static std::string ReplyAttr(const std::string& reply, const std::string& element, const std::string& attr) {
        CXMLFile doc;
        doc.Parse(reply);
        CXMLElement* e = doc.FindElement(element);
        if (!e) return "<none>";
        auto v = e->GetAttribute(attr);
        return v ? std::string(*v) : "<none>";
    }

    static std::string ReplyText(const std::string& reply, const std::string& element) {
        CXMLFile doc;
        doc.Parse(reply);
        CXMLElement* e = doc.FindElement(element);
        return e ? e->GetTextOrEmpty() : "<none>";
    }

    // Refusals and plain outcomes come back as the var attribute of a message element.
    static std::string Message(const std::string& reply) { return ReplyAttr(reply, "message", "var"); }

    ModelRecord Model(const std::string& manufacturer, const std::string& modelText) {
        // Takes the first model of the first group whose name matches; an empty modelText matches
        // any model. When nothing matches, the test records a failure but carries on with a
        // default record.
        return service.WithStore([&](WebStore& s) {
            for (const CatalogueGroup& g : s.Catalogue())
                if (g.name == manufacturer)
                    for (const CatalogueModel& m : g.models)
                        if (modelText.empty() || m.model == modelText) {
                            ModelRecord r;
                            r.groupId = g.id;
                            r.manufacturer = g.name;
                            r.model = m;
                            return r;
                        }
            ADD_FAILURE() << "no model " << manufacturer << " " << modelText;
            return ModelRecord{};
        });
    }

    // Deciphers a "candata" reply the way the downloader does.
    static std::string CanTextOf(const std::string& reply, std::vector<std::string>* words = nullptr) {
        const DeploymentValues d = DefaultDeployment();
        // Decryption runs with URL coding off, and coding is switched back on afterwards so later
        // key building is unaffected.
        SetUrlCoding(false);
        std::string message = DecryptText(ReplyText(reply, "candata"), 5, d.messageKeyText, d.ivText);
        std::istringstream split(message);
        // The outer message splits on whitespace into four words; words[0] is the model code and
        // words[1] the rn value, and any missing word stays empty.
        std::vector<std::string> w(4);
        for (auto& x : w) split >> x;
        // The fourth word is itself ciphertext, opened with the separate CAN key to give the CAN
        // text.
        std::string can = DecryptText(w[3], 5, d.canKeyText, d.ivText);
        SetUrlCoding(true);
        if (words) *words = w;
        return can;
    }

    WebService service;
};

// svtRecord is process-wide; tests that parse into it put it back.
struct SvtRecordGuard {
    // The record is copied when the guard is made and written back by the destructor, even when an
    // ASSERT ends the test early.
    T_SVT_REC saved = svtRecord;
    ~SvtRecordGuard() { svtRecord = saved; }
};

TEST_F(WebActionsTest, SearchAnswersTheWholeCatalogueAsTheClientWalksIt) {
    std::string reply = Call(SearchText());
    CXMLFile doc;
    doc.Parse(reply);
    CXMLElement* list = doc.FindElement("manufacturerlist");
    ASSERT_NE(list, nullptr) << reply.substr(0, 200);

    size_t groups = 0, models = 0;
    bool skoda = false, citroen = false, bus0 = false, bus1 = false;
    // Every child of the list must be an element group with a name, an id and a carmodellist, and
    // every model needs an id, a name and a model text.
    for (CXMLElement* g = list->FirstChild(); g; g = list->NextChild()) {
        ASSERT_EQ(g->GetType(), XML_ELEMENT);
        ++groups;
        std::string name = g->GetAttributeText("name");
        // These names must come back as exactly the byte sequences written here.
        skoda |= name == "\xC5\xA0koda";
        citroen |= name == "Citro\xC3\xABn";
        EXPECT_FALSE(g->GetAttributeText("id").empty());
        CXMLElement* cars = g->FindElement("carmodellist");
        ASSERT_NE(cars, nullptr) << name;
        for (CXMLElement* m = cars->FirstChild(); m; m = cars->NextChild()) {
            ++models;
            EXPECT_FALSE(m->GetAttributeText("id").empty());
            EXPECT_FALSE(m->GetAttributeText("name").empty());
            EXPECT_FALSE(m->GetAttributeText("model").empty());
            bus0 |= m->GetAttributeText("bustype") == "0";
            bus1 |= m->GetAttributeText("bustype") == "1";
        }
    }
    size_t storedModels = service.WithStore([](WebStore& s) { return s.ModelCount(); });
    EXPECT_GE(groups, 30u);
    EXPECT_GE(models, 200u);
    // The model count must equal the store's, so no model is dropped from the reply.
    EXPECT_EQ(models, storedModels);
    // Both bus types, 0 and 1, must appear somewhere in the catalogue.
    EXPECT_TRUE(skoda && citroen && bus0 && bus1);
    // A second search is served from the same text.
    EXPECT_EQ(Call(SearchText()), reply);
}

TEST_F(WebActionsTest, SearchKeywordKeepsMatchingModelsOnly) {
    // The lowercase keyword still matches the model named Octavia, and only that model's group
    // survives.
    std::string reply = Call(SearchText("octavia"));
    CXMLFile doc;
    doc.Parse(reply);
    CXMLElement* list = doc.FindElement("manufacturerlist");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetChildCount(), 1);
    CXMLElement* g = list->FirstChild();
    EXPECT_EQ(g->GetAttributeText("name"), "\xC5\xA0koda");
    for (CXMLElement* m = g->FindElement("carmodellist")->FirstChild(); m; m = m->NextChild())
        EXPECT_EQ(m->GetAttributeText("name"), "Octavia");
}

TEST_F(WebActionsTest, StandardKeysThatDoNotFitAreRefused) {
    const DeploymentValues d = DefaultDeployment();
    DeploymentValues other = d;
    other.keyText = "AnotherKeyText0000";
    // The dealername is 'h' while the keys sign kHost; the accepted calls below show the host
    // inside the key is never compared with the element.
    auto searchWith = [](const std::string& stamp, const std::string& key, const std::string& ip = kAddress) {
        return LayoutA(" <action var='search' keyword='' dealername='h' ip='" + ip + "'/>", stamp, key);
    };
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"key of another action", searchWith(kStamp, StandardKey("getcan", kHost, kAddress, kStamp))},
        {"key of another stamp", searchWith("1700000001", StandardKey("search", kHost, kAddress, kStamp))},
        {"key of another address", searchWith(kStamp, StandardKey("search", kHost, "10.0.0.9", kStamp))},
        {"key of another deployment", searchWith(kStamp, StandardKey("search", kHost, kAddress, kStamp, other))},
        {"garbage key", searchWith(kStamp, "bm90IGEga2V5")},
        {"empty key", searchWith(kStamp, "")},
        {"stamp that is no number", searchWith("17000x0000", StandardKey("search", kHost, kAddress, "17000x0000"))},
        {"no key element", "<root> <action var='search' keyword='' ip='" + kAddress + "'/> <unixtime var='" + kStamp +
                               "' /> </root>"},
    };
    // Each case differs from a fitting key in one respect only, and every one gets kBadKey,
    // including a missing key element and a stamp that is not a number.
    for (const Case& c : cases) EXPECT_EQ(Message(Call(c.text)), WebActions::kBadKey) << c.what;

    // Accepted: any host name, and an empty address when the client found none.
    EXPECT_NE(Call(searchWith(kStamp, StandardKey("search", "other-host", kAddress, kStamp))).find("manufacturerlist"),
              std::string::npos);
    // A request whose ip attribute is empty is accepted when its key was also signed with an empty
    // address.
    EXPECT_NE(Call(searchWith(kStamp, StandardKey("search", "h", "", kStamp), "")).find("manufacturerlist"),
              std::string::npos);
}

TEST_F(WebActionsTest, GetCanDeliversTheModelsCanTextInTwoLayers) {
    ModelRecord m = Model("Volkswagen", "");
    // Model returns the group's first model, and its Code is what the getcan text carries as
    // carmodel.
    std::string reply = Call(GetCanText(m.Code()));
    std::string key = ReplyAttr(reply, "candata", "accomplishkey");
    EXPECT_GE(key.size(), 16u);
    std::vector<std::string> words;
    std::string can = CanTextOf(reply, &words);
    // The decrypted text must equal the stored canText exactly and must parse without error.
    EXPECT_EQ(can, m.model.canText);
    // The outer words echo the model code and the request's rn value of 123456789.
    EXPECT_EQ(words[0], m.Code());
    EXPECT_EQ(words[1], "123456789");

    SvtRecordGuard guard;
    EXPECT_EQ(SvtParseCanText(can), 0);
    // Every getcan hands out a key of its own.
    EXPECT_NE(ReplyAttr(Call(GetCanText(m.Code(), "33559093")), "candata", "accomplishkey"), key);
}

// A signed getcan read from a trace and sent again gets no fresh accomplish
// key; the same action with other attributes in the same second is a request
// of its own.
TEST_F(WebActionsTest, ARequestSentAgainIsRefused) {
    ModelRecord m = Model("Toyota", "");
    const std::string getcan = GetCanText(m.Code());
    // The first send hands out a key; the identical text sent again is answered with kReplayed
    // instead.
    ASSERT_NE(ReplyAttr(Call(getcan), "candata", "accomplishkey"), "<none>");
    EXPECT_EQ(Message(Call(getcan)), WebActions::kReplayed);
    HttpRequest unprefixed = ApiPost(getcan);
    unprefixed.body = getcan; // sent in another form, the same request
    // Without the A= prefix the body differs, yet it is still refused, so the replay check looks
    // at the request text rather than the raw body.
    EXPECT_EQ(Message(service.Handle(unprefixed).body), WebActions::kReplayed);
    // A different sn makes a different text, so a fresh key is handed out in the same second.
    EXPECT_NE(ReplyAttr(Call(GetCanText(m.Code(), "33559093")), "candata", "accomplishkey"), "<none>");
}

TEST_F(WebActionsTest, EverySeededCanTextIsTakenExceptTheDeliberatelyBrokenOnes) {
    SvtRecordGuard guard;
    std::vector<CatalogueGroup> groups = service.WithStore([](WebStore& s) { return s.Catalogue(); });
    std::map<std::string, int> broken;
    for (const CatalogueGroup& g : groups)
        for (const CatalogueModel& m : g.models) {
            int r = SvtParseCanText(m.canText);
            // Only the workshop manufacturer's models are allowed to fail; their parse result is
            // recorded by model text and compared with the table below.
            if (g.name == kWorkshopManufacturer)
                broken[m.model] = r;
            else
                EXPECT_EQ(r, 0) << g.name << " " << m.name << " " << m.model << ": " << m.canText;
        }
    std::map<std::string, int> expected = {{"Sound CAN data", 0},
                                           {"Unknown bit rate", 1},
                                           {"No speed signal", 2},
                                           {"No brake signal", 3},
                                           {"Format error", 4}};
    EXPECT_EQ(broken, expected);
    // Two catalogues built apart are the same.
    std::vector<CatalogueGroup> again = BuildSeedCatalogue();
    ASSERT_EQ(again.size(), groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(again[i].name, groups[i].name);
        ASSERT_EQ(again[i].models.size(), groups[i].models.size());
        for (size_t k = 0; k < groups[i].models.size(); ++k)
            EXPECT_EQ(again[i].models[k].canText, groups[i].models[k].canText);
    }
}

TEST_F(WebActionsTest, GetCanForAnUnknownModelIsRefused) {
    // Unknown codes, malformed codes and an empty code all get kNoModel.
    for (const char* code : {"9999-1", "10-99999", "abc", "", "10-", "-5"})
        EXPECT_EQ(Message(Call(GetCanText(code))), WebActions::kNoModel) << code;
    // After these refusals the store yields no accomplish key for an empty key.
    EXPECT_TRUE(service.WithStore([](WebStore& s) {
        AccomplishKey k;
        return !s.TakeAccomplishKey("", k);
    }));
}

TEST_F(WebActionsTest, AccomplishTakesEachHandedOutKeyOnce) {
    ModelRecord m = Model("Toyota", "");
    std::string key = ReplyAttr(Call(GetCanText(m.Code(), "33559092")), "candata", "accomplishkey");

    // A request with a wrong proof does not use the key up.
    std::string forged = LayoutA(" <action var='accomplish' succeed='true' key='" + key + "' ip='" + kAddress + "' />",
                                 kStamp, StandardKey("getcan", kHost, kAddress, kStamp));
    // The accomplish text is signed as getcan and is refused; the successful accomplish below
    // shows the key was not used up.
    EXPECT_EQ(Message(Call(forged)), WebActions::kBadKey);

    std::string reply = Call(AccomplishText(key));
    std::string id = ReplyAttr(reply, "accomplishid", "var");
    ASSERT_NE(id, "<none>") << reply;
    // The same key used a second time, and a key that was never handed out, both get kUnknownKey.
    EXPECT_EQ(Message(Call(AccomplishText(key))), WebActions::kUnknownKey);
    EXPECT_EQ(Message(Call(AccomplishText("made-up-key"))), WebActions::kUnknownKey);

    auto rows = service.WithStore([](WebStore& s) { return s.Accomplishments(); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::to_string(rows[0].id), id);
    EXPECT_EQ(rows[0].code, "02001234");
    EXPECT_EQ(rows[0].address, kAddress);
    // The accomplish text names no car, so the model in the row can only come from the getcan that
    // handed out the key.
    EXPECT_EQ(rows[0].carmodel, m.ReportName());
    EXPECT_EQ(rows[0].stamp, kStamp);
}

TEST_F(WebActionsTest, DoneRecordsTheReportWhenItsKeyNamesTheSameCar) {
    // Blanks inside the texts, and one with an underscore of its own.
    std::string svt = "AbC%2bdef%3d%3d";
    // The model text contains an underscore of its own, so the joined carmodel has more
    // underscores than separators; the record still has to fit the key signed over the
    // blank-separated pieces.
    std::string reply = Call(DoneText("Land Rover", "Range Rover Evoque", "2.2 SD4_Auto 2014-2018", svt));
    std::string id = ReplyAttr(reply, "doneid", "var");
    ASSERT_NE(id, "<none>") << reply;

    // In each forged text one piece disagrees with what its key signs: the car, the stamp, the
    // address, or the kind of key.
    auto wrongCar = LayoutA(" <action var='done' code ='02001234' succeed='true' dealername='" + kHost + "' ip='" +
                                kAddress + "' carmodel='Audi_A4_2.0 TDI 2010-2014' key='x'/>",
                            kStamp, DoneKey(kHost, kAddress, kStamp, "Audi", "A3", "2.0 TDI 2010-2014"));
    auto wrongStamp = LayoutA(" <action var='done' code ='02001234' succeed='true' dealername='" + kHost + "' ip='" +
                                  kAddress + "' carmodel='Audi_A3_x' key='x'/>",
                              "1700000005", DoneKey(kHost, kAddress, kStamp, "Audi", "A3", "x"));
    auto wrongAddress = LayoutA(" <action var='done' code ='02001234' succeed='true' dealername='" + kHost +
                                    "' ip='10.1.1.1' carmodel='Audi_A3_x' key='x'/>",
                                kStamp, DoneKey(kHost, kAddress, kStamp, "Audi", "A3", "x"));
    auto standardKey = LayoutA(" <action var='done' code ='02001234' succeed='true' dealername='" + kHost + "' ip='" +
                                   kAddress + "' carmodel='Audi_A3_x' key='x'/>",
                               kStamp, StandardKey("done", kHost, kAddress, kStamp));
    for (const auto& text : {wrongCar, wrongStamp, wrongAddress, standardKey})
        EXPECT_EQ(Message(Call(text)), WebActions::kBadKey);

    auto rows = service.WithStore([](WebStore& s) { return s.DoneReports(); });
    // Only the first done was recorded; none of the refused texts added a row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::to_string(rows[0].id), id);
    EXPECT_EQ(rows[0].code, "02001234");
    EXPECT_EQ(rows[0].dealer, kHost);
    EXPECT_EQ(rows[0].address, kAddress);
    // The carmodel is stored as the underscore-joined text, and svt is stored exactly as sent.
    EXPECT_EQ(rows[0].carmodel, "Land Rover_Range Rover Evoque_2.2 SD4_Auto 2014-2018");
    EXPECT_EQ(rows[0].succeed, "true");
    EXPECT_EQ(rows[0].svt, svt);
}

TEST_F(WebActionsTest, GetSvtAnswersStoredSetsTheVersionOrNoResults) {
    // This model triple answers with the version text instead of a stored set.
    EXPECT_EQ(ReplyAttr(Call(GetSvtText("LT", "CF", "Search")), "svtfile", "data"), "3.62");

    // A seeded set is the web text of a sound image.
    std::vector<CatalogueGroup> groups = service.WithStore([](WebStore& s) { return s.Catalogue(); });
    const CatalogueGroup& g = groups[3];
    // When model 0 has a stored set, it is the stored model and the missing one is model 1, or
    // model 2 if model 1 is stored too; otherwise model 1 is the stored model and model 0 the
    // missing one.
    size_t stored = SeedHasStoredSvt(g, 0) ? 0 : 1;
    size_t missing = SeedHasStoredSvt(g, 0) ? (SeedHasStoredSvt(g, 1) ? 2 : 1) : 0;
    ASSERT_LT(missing, g.models.size());
    const CatalogueModel& m = g.models[stored];
    std::string data = ReplyAttr(Call(GetSvtText(g.name, m.name, m.model)), "svtfile", "data");
    ASSERT_NE(data.find("%3d%3d"), std::string::npos) << data;
    std::vector<uint8_t> bytes = Base64Decode(data);
    // The decoded set must be exactly 88 bytes, which DecodeBuffer turns into the image that
    // SvtSetImage must accept.
    ASSERT_EQ(bytes.size(), 88u);
    uint8_t image[88];
    DecodeBuffer(bytes.data(), 88, image);
    SvtRecordGuard guard;
    EXPECT_EQ(SvtSetImage(image), 0);

    const CatalogueModel& none = g.models[missing];
    // A model with no stored set and a model that does not exist both answer "NO RESULTS".
    EXPECT_EQ(ReplyAttr(Call(GetSvtText(g.name, none.name, none.model)), "svtfile", "data"), "NO RESULTS");
    EXPECT_EQ(ReplyAttr(Call(GetSvtText("Nobody", "Nothing", "Never")), "svtfile", "data"), "NO RESULTS");
}

TEST_F(WebActionsTest, SetSvtStoresForGetSvtButNeverTheVersion) {
    std::string text = "Zm9vYmFy%2b%2fAAAA%3d%3d";
    EXPECT_EQ(Message(Call(SetSvtText("Audi", "A3", "Custom 2020", text))), "success");
    // getsvt returns the stored text exactly as given, and a second setsvt replaces it.
    EXPECT_EQ(ReplyAttr(Call(GetSvtText("Audi", "A3", "Custom 2020")), "svtfile", "data"), text);
    EXPECT_EQ(Message(Call(SetSvtText("Audi", "A3", "Custom 2020", "b3RoZXI%3d"))), "success");
    EXPECT_EQ(ReplyAttr(Call(GetSvtText("Audi", "A3", "Custom 2020")), "svtfile", "data"), "b3RoZXI%3d");

    // The version triple cannot be overwritten, an empty svt is refused, and the version still
    // reads 3.62 afterwards.
    EXPECT_EQ(Message(Call(SetSvtText("LT", "CF", "Search", "9.99"))), WebActions::kReserved);
    EXPECT_EQ(Message(Call(SetSvtText("Audi", "A3", "Empty", ""))), WebActions::kNoSvt);
    EXPECT_EQ(ReplyAttr(Call(GetSvtText("LT", "CF", "Search")), "svtfile", "data"), "3.62");
}

TEST_F(WebActionsTest, GetInstructionChecksTheServiceLoginAndLinksTheModelsPage) {
    ModelRecord m = Model("Renault", "");
    std::string reply = Call(GetInstructionText(m.Code()));
    // The query's ampersand travels as a character reference.
    EXPECT_NE(reply.find("&amp;lang=de"), std::string::npos) << reply;
    std::string link = HtmlDecode(ReplyAttr(reply, "instruction", "link"));
    EXPECT_EQ(link, "http://127.0.0.1:8561" + m.model.instructionPath + "&lang=de");

    // The page behind the link.
    HttpRequest page;
    page.method = "GET";
    std::string target = link.substr(std::string("http://127.0.0.1:8561").size());
    // The part after the base address is replayed as a GET, which must return the page naming the
    // manufacturer and the model.
    ASSERT_TRUE(ParseRequestHead("GET " + target + " HTTP/1.0\r\n\r\n", page));
    HttpResponse r = service.Handle(page);
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.find("Renault"), std::string::npos);
    EXPECT_NE(r.body.find(m.model.model), std::string::npos);

    // A wrong password, a wrong user and an empty password all get kBadLogin; with a good login,
    // an unknown model gets kNoModel.
    EXPECT_EQ(Message(Call(GetInstructionText(m.Code(), "zivurarer", "plomim"))), WebActions::kBadLogin);
    EXPECT_EQ(Message(Call(GetInstructionText(m.Code(), "someone", "plomin"))), WebActions::kBadLogin);
    EXPECT_EQ(Message(Call(GetInstructionText(m.Code(), "zivurarer", ""))), WebActions::kBadLogin);
    EXPECT_EQ(Message(Call(GetInstructionText("10-1"))), WebActions::kNoModel);
}

TEST_F(WebActionsTest, RequestTextArrivesByPostOrGetWithOrWithoutFormPrefix) {
    std::string text = SearchText();
    auto request = [](const std::string& method, const std::string& target, const std::string& body) {
        HttpRequest r;
        EXPECT_TRUE(ParseRequestHead(method + " " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", r));
        r.body = body;
        return r;
    };
    struct Case {
        const char* what;
        HttpRequest req;
    } cases[] = {
        {"POST with A=", request("POST", kApiPath, "A=" + text)},
        {"POST without A=", request("POST", kApiPath, text)},
        {"GET as sent, blanks and all", request("GET", std::string(kApiPath) + "?A=" + text, "")},
        {"GET without A=", request("GET", std::string(kApiPath) + "?" + text, "")},
        {"GET percent-encoded once", request("GET", std::string(kApiPath) + "?" + UrlEncode("A=" + text), "")},
        {"path without the last slash", request("POST", "/RA5VUVUZ/api", "A=" + text)},
    };
    // All six forms must reach the same search handling, returning 200 and the manufacturer list.
    for (const Case& c : cases) {
        HttpResponse r = service.Handle(c.req);
        EXPECT_EQ(r.status, 200) << c.what;
        EXPECT_NE(r.body.find("<manufacturerlist>"), std::string::npos) << c.what << ": " << r.body.substr(0, 120);
    }
}

TEST_F(WebActionsTest, RequestsWithoutAKnownActionGetAMessage) {
    // XML with an unknown action gets kUnknownAction, while text that is not a request at all,
    // empty text included, gets the fixed message "Invalid request".
    EXPECT_EQ(Message(Call("<root> <action var='format' /> </root>")), WebActions::kUnknownAction);
    EXPECT_EQ(Message(Call("hello")), "Invalid request");
    EXPECT_EQ(Message(Call("")), "Invalid request");
}

TEST_F(WebActionsTest, FaultsHitTheChosenActionsOnly) {
    FaultOptions f;
    f.failActions["getcan"] = "No such model";
    // failActions replaces an action's reply with the given message, and actions not listed are
    // answered normally.
    service.SetFaults(f);
    ModelRecord m = Model("Opel", "");
    EXPECT_EQ(service.Handle(ApiPost(GetCanText(m.Code()))).body, "<root><message var='No such model'/></root>");
    EXPECT_NE(Call(SearchText()).find("manufacturerlist"), std::string::npos);

    // SetFaults takes the whole options object, so the options are reset first to keep earlier
    // fields from carrying over.
    f = FaultOptions{};
    f.nonXml = true;
    f.delayMs = 50;
    f.dribbleBytes = 3;
    f.onlyActions = {"search"};
    service.SetFaults(f);
    HttpResponse hit = service.Handle(ApiPost(SearchText()));
    EXPECT_EQ(hit.body.find('<'), std::string::npos);
    // A non-XML reply comes with status 503; the delay and dribble are only recorded in delivery
    // for the layer that sends the reply.
    EXPECT_EQ(hit.status, 503);
    EXPECT_EQ(hit.delivery.delayMs, 50);
    EXPECT_EQ(hit.delivery.dribbleBytes, 3);
    // getcan is not among onlyActions, so it gets a normal reply and no delivery settings.
    HttpResponse spared = service.Handle(ApiPost(GetCanText(m.Code())));
    EXPECT_NE(spared.body.find("<candata"), std::string::npos);
    EXPECT_EQ(spared.delivery.delayMs, 0);
    EXPECT_EQ(spared.delivery.dribbleBytes, 0);

    f = FaultOptions{};
    f.status = 502;
    f.onlyActions = {"getcan"};
    service.SetFaults(f);
    // A status fault limited to getcan leaves search at 200.
    EXPECT_EQ(service.Handle(ApiPost(GetCanText(m.Code()))).status, 502);
    EXPECT_EQ(service.Handle(ApiPost(SearchText())).status, 200);
}

TEST_F(WebActionsTest, PagesForCustomersDownloadAndUnknownPaths) {
    auto get = [this](const std::string& target, const std::string& method = "GET") {
        HttpRequest r;
        EXPECT_TRUE(ParseRequestHead(method + " " + target + " HTTP/1.0\r\n\r\n", r));
        return service.Handle(r);
    };
    HttpResponse customer = get("/RA5VUVUZ/customer/page/1A/");
    EXPECT_EQ(customer.status, 200);
    EXPECT_NE(customer.body.find("Cruise Point Benelux"), std::string::npos);
    // A lowercase id is found and shown upper-case.
    EXPECT_NE(get("/RA5VUVUZ/customer/page/7f/").body.find("Customer 7F"), std::string::npos);
    HttpResponse download = get("/RA5VUVUZ/");
    EXPECT_EQ(download.status, 200);
    EXPECT_NE(download.body.find("3.62"), std::string::npos);
    EXPECT_EQ(download.contentType.rfind("text/html", 0), 0u);

    // An id with an unexpected character, an id of three characters and an instruction for an
    // unknown model are all 404; a POST to the download page and a PUT to the API are 405.
    EXPECT_EQ(get("/RA5VUVUZ/customer/page/1G/").status, 404);
    EXPECT_EQ(get("/RA5VUVUZ/customer/page/123/").status, 404);
    EXPECT_EQ(get("/RA5VUVUZ/instruction/?model=1-1").status, 404);
    EXPECT_EQ(get("/elsewhere").status, 404);
    EXPECT_EQ(get("/RA5VUVUZ/", "POST").status, 405);
    EXPECT_EQ(get(kApiPath, "PUT").status, 405);
}

// Pages speak the language asked for: the instruction link's "lang", else the
// browser's first Accept-Language; English for anything else.
TEST_F(WebActionsTest, PagesSpeakTheLanguageAskedFor) {
    auto get = [this](const std::string& target, const std::string& acceptLanguage) {
        HttpRequest r;
        std::string head = "GET " + target + " HTTP/1.0\r\n";
        if (!acceptLanguage.empty()) head += "Accept-Language: " + acceptLanguage + "\r\n";
        EXPECT_TRUE(ParseRequestHead(head + "\r\n", r));
        return service.Handle(r).body;
    };
    struct Case {
        const char* target;
        const char* acceptLanguage;
        const char* htmlLang;
        const char* words;
    };
    const Case cases[] = {
        {"/RA5VUVUZ/customer/page/1A/", "", "en", "Welcome, Cruise Point Benelux"},
        {"/RA5VUVUZ/customer/page/1A/", "nl-NL,nl;q=0.9,en;q=0.8", "nl", "Welkom, Cruise Point Benelux"},
        {"/RA5VUVUZ/customer/page/1A/", "FR", "fr", "Bienvenue, Cruise Point Benelux"},
        {"/RA5VUVUZ/customer/page/1A/", "pt-BR,de;q=0.5", "en", "Welcome"},
        {"/RA5VUVUZ/", "de-DE", "de", "Programm-Download"},
        {"/RA5VUVUZ/", "en-us", "en", "Program download"},
        {"/RA5VUVUZ/instruction/?model=10-102&sheet=2&lang=it", "de", "it", "Istruzioni di montaggio"},
        {"/RA5VUVUZ/instruction/?model=10-102&sheet=2&lang=es", "", "es", "al par CAN de baja velocidad"},
        {"/RA5VUVUZ/instruction/?model=10-102&sheet=2&lang=pt", "", "en", "to the Low-speed CAN pair"},
        {"/RA5VUVUZ/instruction/?model=10-102&sheet=2", "fr-CH", "fr", "Notice de montage"},
    };
    // A lang in the query wins over the header; only the first Accept-Language entry counts, so
    // pt-BR,de gives English; region suffixes and letter case are ignored; an unsupported language
    // falls back to English.
    for (const Case& c : cases) {
        const std::string body = get(c.target, c.acceptLanguage);
        EXPECT_NE(body.find(std::string("<html lang=\"") + c.htmlLang + "\""), std::string::npos)
            << c.target << " " << c.acceptLanguage;
        EXPECT_NE(body.find(c.words), std::string::npos) << c.target << " " << c.acceptLanguage;
    }
}

} // namespace
