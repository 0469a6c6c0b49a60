// How every action reads its reply: the error table, and the catalogue
// search with well-formed, odd and broken replies.
#include "WebFixture.h"

#include <functional>

namespace {

using Replies = WebFixture;

struct ActionCase {
    const char* action;
    std::function<void()> run;
};

const ActionCase kActions[] = {
    {"getcan", [] { VHApi.GetCan("M", "C", "T", "1-2", false); }},
    {"accomplish", [] { VHApi.Accomplish(); }},
    {"done", [] { VHApi.Done("M", "C", "T"); }},
    {"search", [] { VHApi.Search(""); }},
    {"getinstruction", [] { VHApi.GetInstruction("1-2"); }},
    {"getsvt", [] { VHApi.GetSvt("M", "C", "T"); }},
    {"setsvt", [] { VHApi.SetSvt("M", "C", "T"); }},
    {"version", [] { VHApi.GetVersionRecord(); }},
};

void RunAction(const std::string& action) {
    for (const ActionCase& a : kActions)
        if (action == a.action) return a.run();
    FAIL() << "no action " << action;
}

TEST_F(Replies, ErrorTable) {
    const std::string msgX = "<root><message var='No such model'/></root>";
    const std::string page = "<html><body><h1>502 Bad Gateway</h1></body></html>";
    struct Case {
        const char* action;
        std::string reply;
        int code;
        const char* text; // nullptr: errorText stays as it was
    } cases[] = {
        {"getcan", msgX, 21, "ContentError: No such model"},
        {"getcan", "<root><message></message></root>", 21, "ContentError: "},
        // a reply that cannot hold an answer says what it was instead
        {"getcan", "", 22, "ContentError: no message (the reply is empty)"},
        {"getcan", page, 22,
         "ContentError: no message (the reply is not XML: text/xml, \"<html><body><h1>502 Bad Gateway</h1></body></html>\")"},
        {"getcan", "<root><other/></root>", 22, "ContentError: no message"},
        {"accomplish", msgX, 3021, "SendAccomplish ContentError: No such model"},
        {"accomplish", "", 3022, "SendAccomplish ContentError: no message (the reply is empty)"},
        {"accomplish", "<root><accomplishid var='77'/></root>", 0, nullptr},
        {"accomplish", "<root><approved var='1'/></root>", 0, nullptr},
        {"done", msgX, 4021, "Senddone ContentError: No such model"},
        {"done", page, 4022,
         "Senddone ContentError: no message (the reply is not XML: text/xml, \"<html><body><h1>502 Bad Gateway</h1></body></html>\")"},
        {"done", "<root><doneid var='12'/></root>", 0, nullptr},
        {"search", msgX, 6021, "Search ContentError: No such model"},
        {"search", "not xml at all", 6022, "Search ContentError: no message (the reply is not XML: text/xml, \"not xml at all\")"},
        {"search", "\r\n <!DOCTYPE HTML>\n<html>\n<head><title>Login</title></head>" + std::string(100, 'x'), 6022,
         "Search ContentError: no message (the reply is not XML: text/xml, \"<!DOCTYPE HTML> <html> <head><title>Login</title></head>xxxx...\")"},
        {"getinstruction", msgX, 7021, "No such model"},
        {"getinstruction", page, 7022,
         "not a correct message (the reply is not XML: text/xml, \"<html><body><h1>502 Bad Gateway</h1></body></html>\")"},
        {"getinstruction", "<root><instruction/></root>", 7022,
         "not a correct message (the service sent no instruction link)"},
        {"getinstruction", "<root><instruction link=''/></root>", 7022,
         "not a correct message (the service sent no instruction link)"},
        {"getsvt", msgX, 21, "Download svt ContentError: no message (the service answered: No such model)"},
        {"getsvt", "<root/>", 21, "Download svt ContentError: no message"},
        {"version", msgX, 21, "Download svt ContentError: no message (the service answered: No such model)"},
        {"getsvt", "<root><svtfile data='NO RESULTS'/></root>", 23, "Not exists in server."},
        {"getsvt", "<root><svtfile data='abc'/></root>", 22, "Download svt ContentError, not a correct data"},
        // an svtfile without data is one whose data does not decode
        {"getsvt", "<root><svtfile/></root>", 22, "Download svt ContentError, not a correct data"},
        {"getsvt", "<root><svtfile /></root>", 22, "Download svt ContentError, not a correct data"},
        {"getsvt", page, 21,
         "Download svt ContentError: no message (the reply is not XML: text/xml, \"<html><body><h1>502 Bad Gateway</h1></body></html>\")"},
        {"version", "", 21, "Download svt ContentError: no message (the reply is empty)"},
        {"version", "<root><svtfile data='NO RESULTS'/></root>", 23, "Not exists in server."},
        {"setsvt", "", 21, "Upload svt ContentError: no message (the reply is empty)"},
        {"setsvt", "<root><message var='denied'/></root>", 22, "Request id ContentError: denied"},
        {"setsvt", "<root><message var='success'/></root>", 0, nullptr},
    };
    VHApi.connected = true;
    for (const Case& c : cases) {
        server.Reply(c.reply);
        VHApi.errorCode = -1;
        VHApi.errorText = "before";
        RunAction(c.action);
        EXPECT_EQ(VHApi.errorCode, c.code) << c.action << " " << c.reply;
        EXPECT_EQ(VHApi.errorText, c.text ? c.text : "before") << c.action << " " << c.reply;
        EXPECT_EQ(CaptureServer::Action(server.LastRequest()),
                  std::string(c.action) == "version" ? "getsvt" : c.action);
    }
}

TEST_F(Replies, WithoutAModuleGetcanAndGetinstructionSendNothing) {
    VHApi.connected = false;
    EXPECT_EQ(VHApi.GetCan("M", "C", "T", "1-2", true), "0");
    EXPECT_EQ(VHApi.errorCode, 6);
    EXPECT_EQ(VHApi.errorText, "CAN't load CAN data");
    VHApi.errorCode = 0;
    EXPECT_EQ(VHApi.GetInstruction("1-2"), 6);
    EXPECT_EQ(VHApi.errorText, "CAN't load CAN data");
    EXPECT_EQ(server.RequestCount(), 0u);
}

// ---- the catalogue

std::string Model(const std::string& id, const std::string& name, const std::string& model,
                  const std::string& bus) {
    return "<carmodel id='" + id + "' name='" + name + "' model='" + model + "' bustype='" + bus + "'/>";
}

std::string Group(const std::string& id, const std::string& name, const std::string& models) {
    return "<manufacturer id='" + id + "' name='" + name + "'><carmodellist>" + models +
           "</carmodellist></manufacturer>";
}

std::string Catalogue(const std::string& groups, const std::string& listAttributes = "") {
    return "<?xml version='1.0' encoding='utf-8'?><root><manufacturerlist" + listAttributes + ">" + groups +
           "</manufacturerlist></root>";
}

// A catalogue that must survive every failed search.
void InstallPrevious() {
    VHApi.carGroups = {T_CarGroups{"9", "Previous", {T_CarModels{"1", "Old", "1999", "1"}}}};
    VHApi.groupCount = 1;
}

void ExpectPrevious() {
    ASSERT_EQ(VHApi.groupCount, 1);
    ASSERT_EQ(VHApi.carGroups.size(), 1u);
    EXPECT_EQ(VHApi.carGroups[0].name, "Previous");
    EXPECT_EQ(VHApi.carGroups[0].models.at(0).name, "Old");
}

TEST_F(Replies, SearchFillsTheCatalogueInReplyOrder) {
    server.Reply(Catalogue(Group("12", "Make A", Model("3", "Car", "2010-2014", "1")) +
                           Group("15", "Make B", "")));
    InstallPrevious();
    ASSERT_EQ(VHApi.Search(""), 0);
    ASSERT_EQ(VHApi.groupCount, 2);
    const T_CarGroups& a = VHApi.carGroups[0];
    EXPECT_EQ(a.id, "12");
    EXPECT_EQ(a.name, "Make A");
    ASSERT_EQ(a.modelCount(), 1);
    EXPECT_EQ(a.models[0].id, "3");
    EXPECT_EQ(a.models[0].name, "Car");
    EXPECT_EQ(a.models[0].model, "2010-2014");
    EXPECT_EQ(a.models[0].bustype, "1");
    EXPECT_EQ(VHApi.carGroups[1].name, "Make B");
    EXPECT_EQ(VHApi.carGroups[1].modelCount(), 0);
}

TEST_F(Replies, CatalogueShapes) {
    std::string many;
    for (int i = 0; i < 250; ++i) many += Model(std::to_string(i), "Car " + std::to_string(i), "", "0");
    struct Case {
        std::string reply;
        int groups;
        int firstModels;
    } cases[] = {
        // attributes of the list and texts between groups are not groups
        {Catalogue(Group("1", "A", "") + " " + Group("2", "B", "") + Group("3", "C", ""), " count='3'"), 3, 0},
        {Catalogue(Group("1", "A", many)), 1, 200},
        {Catalogue("<manufacturer id='1' name='A'/>"), 1, 0},
        {Catalogue("<manufacturer id='1' name='A'><x><carmodellist>" + Model("1", "n", "m", "") +
                   "</carmodellist></x></manufacturer>"),
         1, 1},
        {Catalogue(""), 0, 0},
        {Catalogue("<anything><carmodellist> <a></a>text<b></b></carmodellist></anything>"), 1, 2},
    };
    for (const Case& c : cases) {
        InstallPrevious();
        VHApi.errorCode = -1;
        VHApi.ParseSearchReply(c.reply);
        EXPECT_EQ(VHApi.errorCode, -1) << c.reply; // the evaluation sets codes only on failure
        ASSERT_EQ(VHApi.groupCount, c.groups) << c.reply;
        ASSERT_EQ(static_cast<int>(VHApi.carGroups.size()), c.groups);
        if (c.groups) EXPECT_EQ(VHApi.carGroups[0].modelCount(), c.firstModels) << c.reply;
    }
    // the 200 kept are the first 200, in order
    VHApi.ParseSearchReply(Catalogue(Group("1", "A", many)));
    EXPECT_EQ(VHApi.carGroups[0].models[199].name, "Car 199");
}

// What a catalogue lacks is taken as sent and said; entries without their
// names or lists make it incomplete, models past the 200 are only warned of.
TEST_F(Replies, WhatACatalogueLacksIsSaid) {
    std::string many;
    for (int i = 0; i < 250; ++i) many += Model(std::to_string(i), "Car", "", "0");
    std::string nameless;
    for (int i = 0; i < 30; ++i) nameless += "<m id='" + std::to_string(i) + "'><carmodellist></carmodellist></m>";
    struct Case {
        const char* name;
        std::string reply;
        std::vector<std::string> warnings;
        bool incomplete;
    } cases[] = {
        {"whole", Catalogue(Group("1", "A", Model("3", "Car", "x", "1"))), {}, false},
        {"a manufacturer without a name",
         Catalogue(Group("1", "A", "") + "<m id='7'><carmodellist>" + Model("3", "Car", "", "1") + "</carmodellist></m>"),
         {"manufacturer 2 (id 7) has no name"}, true},
        {"a model without a name", Catalogue(Group("1", "A", Model("2", "Car", "", "1") + "<c id='3' model='x' bustype='1'/>")),
         {"model 2 (id 3) of A has no name"}, true},
        {"a model with an empty name", Catalogue(Group("1", "A", Model("3", "", "x", "1"))),
         {"model 1 (id 3) of A has no name"}, true},
        {"a manufacturer without its model list", Catalogue("<manufacturer id='1' name='A'><models/></manufacturer>"),
         {"A has no model list"}, true},
        {"more than 200 models", Catalogue(Group("1", "A", many)),
         {"A has 250 models: the 50 after the first 200 were left out"}, false},
        {"many faults", Catalogue(nameless), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reply(c.reply);
        ASSERT_EQ(VHApi.Search(""), 0);
        EXPECT_EQ(VHApi.searchIncomplete, c.incomplete);
        if (std::string(c.name) == "many faults") {
            ASSERT_EQ(VHApi.searchWarnings.size(), 21u);
            EXPECT_EQ(VHApi.searchWarnings[19], "manufacturer 20 (id 19) has no name");
            EXPECT_EQ(VHApi.searchWarnings[20], "10 more warnings of this catalogue left out");
        } else {
            EXPECT_EQ(VHApi.searchWarnings, c.warnings);
        }
    }
    // A failed search keeps the catalogue and what was said of it.
    server.Reply("<root><message var='x'/></root>");
    EXPECT_EQ(VHApi.Search(""), 6021);
    EXPECT_TRUE(VHApi.searchIncomplete);
    EXPECT_EQ(VHApi.searchWarnings.size(), 21u);
}

// Replies far beyond anything the service sends stop the reader, not the
// program: the action fails with the cause, the previous catalogue stays.
TEST_F(Replies, RepliesBeyondTheReadersLimits) {
    const std::string deep = "<root>" + [] {
        std::string s;
        for (size_t i = 0; i <= CXMLFile::kMaxDepth; ++i) s += "<a>";
        return s;
    }() + "<manufacturerlist/></root>";
    std::string wide = "<root><manufacturerlist>";
    for (size_t i = 0; i < CXMLFile::kMaxNodes / 3 + 10; ++i) wide += "<m id='1' name='A'></m>";
    wide += "</manufacturerlist></root>";
    struct Case {
        const char* name;
        std::string reply;
        std::string text;
    } cases[] = {
        {"nested too deep", deep,
         "Search ContentError: no message (the reply cannot be read: elements nested deeper than 64 levels at byte "},
        {"too many nodes", wide,
         "Search ContentError: no message (the reply cannot be read: more than 1000000 elements, attributes and texts at byte "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallPrevious();
        server.Reply(c.reply);
        EXPECT_EQ(VHApi.Search(""), 6022);
        EXPECT_TRUE(VHApi.errorText.starts_with(c.text)) << VHApi.errorText;
        ExpectPrevious();
    }
    // The same holds for an answer found before the limit: a part of a reply answers nothing.
    server.Reply("<root><doneid var='1'/>" + deep.substr(6));
    VHApi.Done("M", "C", "T");
    EXPECT_EQ(VHApi.errorCode, 4022);
    EXPECT_TRUE(VHApi.errorText.starts_with("Senddone ContentError: no message (the reply cannot be read: elements nested"))
        << VHApi.errorText;
}

TEST_F(Replies, ThousandsOfGroupsAreTaken) {
    std::string groups;
    for (int i = 0; i < 5000; ++i) groups += Group(std::to_string(i), "G" + std::to_string(i), Model("1", "c", "m", "1"));
    server.Reply(Catalogue(groups));
    ASSERT_EQ(VHApi.Search(""), 0);
    EXPECT_EQ(VHApi.groupCount, 5000);
    EXPECT_EQ(VHApi.carGroups[4999].name, "G4999");
}

TEST_F(Replies, FailedSearchesKeepThePreviousCatalogue) {
    struct Case {
        std::string reply;
        int code;
    } cases[] = {
        {"", 6022},
        {"<root><message var='x'/></root>", 6021},
        {std::string(3 << 20, 'x'), 6022}, // megabytes of junk
        {"<root><manufacturer></root>", 6022},
    };
    for (const Case& c : cases) {
        InstallPrevious();
        server.Reply(c.reply);
        EXPECT_EQ(VHApi.Search(""), c.code);
        ExpectPrevious();
    }
    InstallPrevious();
    VHApi.apiAddress = "http://127.0.0.1:1/";
    EXPECT_EQ(VHApi.Search(""), 4);
    ExpectPrevious();
}

TEST_F(Replies, ACatalogueCutAnywhereNeverHalfReplacesTheOldOne) {
    const std::string full = Catalogue(Group("12", "Make A", Model("3", "Car", "2010", "1") + Model("4", "Van", "", "0")) +
                                       Group("15", "Make B", Model("5", "X", "y", "1")));
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        InstallPrevious();
        VHApi.errorCode = 0;
        VHApi.ParseSearchReply(full.substr(0, cut));
        if (VHApi.errorCode != 0) {
            EXPECT_EQ(VHApi.errorCode, 6022) << cut;
            ExpectPrevious();
            continue;
        }
        // The list's start tag came through: what arrived of it is the catalogue.
        EXPECT_NE(full.substr(0, cut).find("<manufacturerlist"), std::string::npos) << cut;
        ASSERT_LE(VHApi.groupCount, 2) << cut;
        EXPECT_EQ(static_cast<int>(VHApi.carGroups.size()), VHApi.groupCount);
        for (const T_CarGroups& g : VHApi.carGroups) EXPECT_LE(g.modelCount(), 2);
    }
}

} // namespace
