// A car as typed on the command line, found in the catalogue: any case, and
// when it is not there, which part did not match and what is near it.
#include "app/CarLists.h"

#include "app/NearestNames.h"

#include <gtest/gtest.h>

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

} // namespace
