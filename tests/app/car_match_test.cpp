// A car as typed on the command line, found in the catalogue: any case, and
// when it is not there, which part did not match and what is near it.
#include "app/CarLists.h"

#include "app/NearestNames.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TVHApi Catalogue(int firmware, int busType) {
    TVHApi api;
    api.carGroups = {
        T_CarGroups{"7", "Audi", {T_CarModels{"3", "A4", "2.0 TFSI 2011-2015", "0"}, T_CarModels{"4", "A6", "3.0 TDI", "0"},
                                  T_CarModels{"5", "A4", "1.9 TDI 2001-2004", "1"}}},
        T_CarGroups{"9", "Citro\u00ebn", {T_CarModels{"1", "C4", "1.6 HDi", "1"}}},
        T_CarGroups{"8", "Alfa Romeo", {T_CarModels{"2", "159", "1.9 JTD", "0"}}},
    };
    api.groupCount = 3;
    api.firmwareVersion = firmware;
    api.moduleBusType = busType;
    return api;
}

TEST(CarMatch, WhichPartDidNotMatch) {
    const TVHApi api = Catalogue(0x300, 0);
    struct Case {
        const char *mfg, *car, *model;
        int group, model_;
        const char* problem; // part of it; "" when found
    } cases[] = {
        {"Audi", "A4", "2.0 TFSI 2011-2015", 0, 0, ""},
        {"audi", "a4", "2.0 tfsi 2011-2015", 0, 0, ""},
        {"AUDI", "A4", "1.9 TDI 2001-2004", 0, 2, ""},
        {"Audio", "A4", "2.0 TFSI 2011-2015", -1, -1, "manufacturer \"Audio\" is not in the catalogue; closest: \"Audi\""},
        {"Audi", "A5", "2.0 TFSI 2011-2015", -1, -1, "car \"A5\" is not among the cars of Audi; closest: \"A4\", \"A6\""},
        {"Audi", "A4", "2.0 TFSI", -1, -1,
         "model \"2.0 TFSI\" is not among the models of Audi A4; closest: \"2.0 TFSI 2011-2015\""},
    };
    for (const Case& c : cases) {
        const CarMatch m = MatchCar(api, c.mfg, c.car, c.model);
        EXPECT_EQ(m.group, c.group) << c.mfg << "/" << c.car << "/" << c.model;
        EXPECT_EQ(m.model, c.model_) << c.mfg << "/" << c.car << "/" << c.model;
        if (*c.problem == 0) EXPECT_EQ(m.problem, "");
        else EXPECT_NE(m.problem.find(c.problem), std::string::npos) << m.problem;
    }
}

// Older firmware lists only the cars of the module's bus; such a car is
// there but cannot be chosen, and that is what the dealer is told.
TEST(CarMatch, ACarTheBusTypeLeavesOutSaysSo) {
    const TVHApi api = Catalogue(0x107, 0);
    CarMatch m = MatchCar(api, "Audi", "A4", "1.9 TDI 2001-2004");
    EXPECT_EQ(m.group, -1);
    EXPECT_EQ(m.problem, "Audi A4 1.9 TDI 2001-2004 is for a LOW CAN bus; the module's bus type is HIGH");
    // A manufacturer with no car of the bus at all is left out of the list too.
    m = MatchCar(api, "citro\u00cbn", "C4", "1.6 HDi");
    EXPECT_NE(m.problem.find("is for a LOW CAN bus"), std::string::npos) << m.problem;
    EXPECT_EQ(MatchCar(api, "Audi", "A4", "2.0 TFSI 2011-2015").model, 0);
}

TEST(CarMatch, ClosestNamesRankNearMissesAndParts) {
    EXPECT_EQ(EditDistance("conect", "connect"), 1u);
    EXPECT_EQ(EditDistance("raed-svt", "read-svt"), 1u); // a swap is one edit
    EXPECT_EQ(EditDistance("CONNECT", "connect"), 0u);
    const std::vector<std::string> names = {"backups", "connect", "read-svt", "restore"};
    EXPECT_EQ(ClosestNames("conect", names, 1), std::vector<std::string>{"connect"});
    EXPECT_EQ(ClosestNames("svt", names, 1), std::vector<std::string>{"read-svt"});
    EXPECT_EQ(ClosestNames("x", {}, 3), std::vector<std::string>{});
}

// Names match without regard to case in every script, and whatever locale
// the PC runs in: no C library case function decides.
TEST(CarMatch, CaseIsIgnoredInEveryScriptAndLocale) {
    struct Row {
        const char *a, *b;
        bool same;
    } rows[] = {
        {"\u0160koda", "\u0161koda", true},           // Škoda / škoda (Latin extended-A)
        {"\u0141ada", "\u0142ada", true},             // Łada
        {"\u0152uvre", "\u0153uvre", true},           // Œ
        {"\u0178", "\u00ff", true},                   // Ÿ / ÿ
        {"\u0413\u0410\u0417", "\u0433\u0430\u0437", true}, // ГАЗ / газ
        {"\u0401\u0416", "\u0451\u0436", true},      // ЁЖ
        {"\u03a3\u039a\u039f\u0394\u0391", "\u03c3\u03ba\u03bf\u03b4\u03b1", true}, // Greek
        {"\u1eb8", "\u1eb9", true},                   // Vietnamese Ẹ
        {"\uff21\uff34", "\uff41\uff54", true},      // full-width
        {"\u0130stanbul", "istanbul", true},           // İ as Turkish writes it
        {"FIAT", "fiat", true},
        {"Citro\u00ebn", "CITRO\u00cbN", true},
        {"\u0160koda", "Skoda", false},
        {"\u00d7", "\u00f7", false},                   // × and ÷ are no letters
        {"ab\xff", "AB\xff", true},                   // a stray byte stays as it is
    };
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool turkish = std::setlocale(LC_ALL, "tr_TR.UTF-8") || std::setlocale(LC_ALL, "tr_TR.ISO-8859-9");
    for (const Row& r : rows) EXPECT_EQ(SameNoCase(r.a, r.b), r.same) << r.a << " / " << r.b << (turkish ? " (tr)" : "");
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
