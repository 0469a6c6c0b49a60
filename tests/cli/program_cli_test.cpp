// The companion's program command as a dealer types it.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A model of several words typed without quotes is told how to quote it.
TEST(CliProgram, AnUnquotedModelIsToldHowToQuoteIt) {
    TempDir home;
    const CliResult r = RunCli(home.path(), "program Audi A4 2.0 TFSI 2011-2015");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: program MFG CAR MODEL"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("5 words where MFG, CAR and MODEL are three; quote a name that has blanks: "
                         "program 'Audi' 'A4' '2.0 TFSI 2011-2015'"),
              std::string::npos)
        << r.err;
    const CliResult two = RunCli(home.path(), "program Audi A4");
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err.find("quote"), std::string::npos) << two.err;
}

} // namespace
