// Runs the built mr561ci-cli: config list/get/set, and the suggestion of the
// nearest command for a mistyped one.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigCli, SetGetAndListShareTheSettingsFile) {
    TempDir home;
    // The file holds only a [Form] section, so setting VANTOR must add [Server] after it. The
    // expected text shows a blank line before the new section and the LF line ends kept.
    WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=2\n");

    // The key is typed in lower case, yet the get below finds it stored as VANTOR.
    CliResult r = RunCli(home.path(), "config set vantor https://svc.example/RA5VUVUZ/api/");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(RunCli(home.path(), "config get VANTOR").out, "https://svc.example/RA5VUVUZ/api/\n");
    EXPECT_EQ(ReadFile(home.file("mr561ci.INI")),
              "[Form]\nCUSTOMERID=2\n\n[Server]\nVANTOR=https://svc.example/RA5VUVUZ/api/\n");

    // DownloadPage is a deployment value, so it lands in deployment.ini and not in mr561ci.INI.
    ASSERT_EQ(RunCli(home.path(), "config set DownloadPage http://svc.example/dl/").status, 0);
    EXPECT_NE(ReadFile(home.file("deployment.ini")).find("DownloadPage=http://svc.example/dl/"), std::string::npos);

    // The list shows values from both files side by side.
    r = RunCli(home.path(), "config list");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("VANTOR=https://svc.example/RA5VUVUZ/api/\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("DownloadPage=http://svc.example/dl/\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LANG=en\n"), std::string::npos) << r.out; // not stored: the default
}

TEST(ConfigCli, ARefusedValueChangesNothingAndSaysWhy) {
    TempDir home;
    WriteFile(home.file("mr561ci.INI"), "[Server]\nVANTOR=http://old/RA5VUVUZ/api/\n");
    CliResult r = RunCli(home.path(), "config set VANTOR old/RA5VUVUZ/api/");
    // Status 1 marks a refused value. An unknown setting name gives 2 instead, as below.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "config set: VANTOR: it does not begin with http:// or https://\n");
    EXPECT_EQ(ReadFile(home.file("mr561ci.INI")), "[Server]\nVANTOR=http://old/RA5VUVUZ/api/\n");

    r = RunCli(home.path(), "config get VANTR");
    EXPECT_EQ(r.status, 2);
    // rfind at position 0 checks only the start of the message, so more text may follow the
    // suggestion.
    EXPECT_EQ(r.err.rfind("unknown setting: VANTR; did you mean VANTOR?\n", 0), 0u) << r.err;
}

TEST(ConfigCli, AMistypedCommandGetsTheNearest) {
    TempDir home;
    struct Case {
        const char* args;
        const char* told; // "" when nothing is near enough to name
    } cases[] = {
        {"conifg list", "unknown command: conifg; did you mean config?\n"},
        {"module conect", "unknown module command: conect; did you mean connect?\n"},
        {"web verison", "unknown web command: verison; did you mean version?\n"},
        {"svt shwo x.svt", "unknown svt command: shwo; did you mean show?\n"},
        {"frobnicate", "unknown command: frobnicate\n"},
    };
    // A mistyped word, whether at the top or under module, web or svt, exits with 2. "frobnicate"
    // is too far from every command for one to be named.
    for (const Case& c : cases) {
        const CliResult r = RunCli(home.path(), c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.told, 0), 0u) << c.args << ": " << r.err;
    }
}

} // namespace
