/*
 * Tests how ReadProgramSettings turns mr561ci.INI into a ProgramSettings value, falling back to a
 * default for each missing or unusable key, and how ApplySettings copies that value onto a TVHApi
 * service object. Other tests check that WriteCloseSettings and WriteCustomerId write their own
 * keys and keep the rest of the file byte for byte, and that LanguageIndex maps language codes to
 * table positions. Outside Windows, a test checks that the desktop's locale variables pick the
 * language only while the file names none. Every test that touches files works in a TempDir of its
 * own.
 */
#include "app/Settings.h"

#include "platform/IniFile.h"
#include "platform/System.h"
#include "service/Ctl_harlin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The path names a file that does not exist in an empty folder, so each field must hold its
// default, and both default addresses must still carry the service paths checked at the end.
TEST(Settings, DefaultsWithoutFile) {
    TempDir dir;
    ProgramSettings s = ReadProgramSettings(dir.file("mr561ci.INI"));
    EXPECT_EQ(s.top, 100);
    EXPECT_EQ(s.left, 100);
    EXPECT_EQ(s.caption, "Default Caption");
    EXPECT_FALSE(s.initMax);
    EXPECT_EQ(s.vantor, DefaultApiAddress());
    EXPECT_TRUE(s.post);
    EXPECT_FALSE(s.simulate);
    EXPECT_TRUE(s.form);
    EXPECT_EQ(s.chomepage, DefaultHomePageAddress());
    EXPECT_EQ(s.jvt, 0);
    EXPECT_EQ(s.lang, DefaultLanguage());
    EXPECT_FALSE(s.dataLinkDriver);
    EXPECT_FALSE(s.localLogo);
    EXPECT_TRUE(s.gear);
    EXPECT_EQ(s.customerId, 0);
    EXPECT_FALSE(s.rpmlTol);
    EXPECT_EQ(s.webDeadlineMs, 60000);
    EXPECT_EQ(s.caFile, "");
    EXPECT_EQ(s.readProblem, "");
    EXPECT_NE(s.vantor.find("/RA5VUVUZ/api/"), std::string::npos);
    EXPECT_NE(s.chomepage.find("/RA5VUVUZ/customer/page/"), std::string::npos);
}

TEST(Settings, ValuesReachTheServiceObject) {
    TempDir dir;
    const std::string path = dir.file("mr561ci.INI");
    // Every key gets a value unlike its default, so a field that ApplySettings failed to copy
    // would show its default and fail below. LANG=xx lies outside the language table, and
    // CUSTOMERID=70000 does not fit in 16 bits.
    WriteFile(path,
              "[Form]\nTop=7\nLeft=-3\nCaption=Shop\nInitMax=1\nJVT=7948\nLANG=xx\n"
              "DATALINKDRIVER=2\nGEAR=0\nCUSTOMERID=70000\nRPML_TOL=1\n"
              "[Server]\nVANTOR=http://a/RA5VUVUZ/api/\nPOST=0\nSIMULATE=1\nFORM=0\n"
              "CHOMEPAGE=http://a/p/\nLOCAL_LOGO=1\nWEBDEADLINE=1500\nCAFILE=certs/ca.pem\n");
    ProgramSettings s = ReadProgramSettings(path);
    TVHApi api;
    ApplySettings(s, api);
    EXPECT_EQ(s.top, 7);
    EXPECT_EQ(s.left, -3);
    EXPECT_EQ(s.caption, "Shop");
    EXPECT_TRUE(s.initMax);
    EXPECT_FALSE(s.gear);
    EXPECT_EQ(api.apiAddress, "http://a/RA5VUVUZ/api/");
    EXPECT_EQ(api.homePageAddress, "http://a/p/");
    EXPECT_FALSE(api.usePost);
    EXPECT_TRUE(api.simulate);
    EXPECT_FALSE(api.useForm);
    EXPECT_EQ(api.engineeringCode, 7948);
    EXPECT_EQ(api.language, "xx"); // kept although it is not in the table
    EXPECT_TRUE(api.dataLinkDriver);
    EXPECT_TRUE(api.localLogo);
    EXPECT_TRUE(api.rpmlTol);
    // 70000 is 0x11170; only the low 16 bits, 0x1170, are kept, which is 4464.
    EXPECT_EQ(api.customerId, static_cast<int16_t>(70000)); // kept in 16 bits
    EXPECT_EQ(LanguageIndex(api.language), -1);
    EXPECT_EQ(api.webDeadlineMs, 1500);
    EXPECT_EQ(api.caFile, dir.file("certs/ca.pem")); // a relative CA file lies in the program folder
    EXPECT_EQ(s.readProblem, "");
}

// No deadline is no deadline at all: a value that cannot be one keeps the default.
TEST(Settings, WebDeadlineNeedsAPositiveNumber) {
    TempDir dir;
    // "0" and "-5" parse but are not above zero, and "soon" does not parse; each must leave the
    // 60000 ms default. The file is rewritten on each pass.
    for (const char* value : {"0", "-5", "soon"}) {
        WriteFile(dir.file("mr561ci.INI"), std::string("[Server]\nWEBDEADLINE=") + value + "\n");
        EXPECT_EQ(ReadProgramSettings(dir.file("mr561ci.INI")).webDeadlineMs, 60000) << value;
    }
}

TEST(Settings, CloseWritesExactlyThreeKeys) {
    TempDir dir;
    const std::string path = dir.file("mr561ci.INI");
    // The CRLF line ends and the unrelated keys must survive. LANG already exists, so it is
    // replaced in place, while DATALINKDRIVER and GEAR are added at the end of [Form], before
    // [Server].
    const std::string before = "[Form]\r\nTop=7\r\nLANG=xx\r\nJVT=1\r\n[Server]\r\nPOST=0\r\n";
    WriteFile(path, before);
    ASSERT_TRUE(WriteCloseSettings(path, "xx", true, true));
    EXPECT_EQ(ReadFile(path),
              "[Form]\r\nTop=7\r\nLANG=xx\r\nJVT=1\r\nDATALINKDRIVER=1\r\nGEAR=1\r\n"
              "[Server]\r\nPOST=0\r\n");

    // No file yet: it is created with the three keys alone.
    const std::string fresh = dir.file("fresh.INI");
    ASSERT_TRUE(WriteCloseSettings(fresh, "en", false, false));
    IniFile ini(fresh);
    EXPECT_EQ(ini.ReadString("Form", "LANG", "?"), "en");
    // Reading with a default of true and getting false shows that the key was really written.
    EXPECT_FALSE(ini.ReadBool("Form", "DATALINKDRIVER", true));
    EXPECT_FALSE(ini.ReadBool("Form", "GEAR", true));
    EXPECT_EQ(ReadFile(fresh), "[Form]\r\nLANG=en\r\nDATALINKDRIVER=0\r\nGEAR=0\r\n");
}

TEST(Settings, CustomerIdWrittenAndReadBack) {
    TempDir dir;
    const std::string path = dir.file("mr561ci.INI");
    ASSERT_TRUE(WriteCustomerId(path, 12));
    EXPECT_EQ(ReadProgramSettings(path).customerId, 12);
}

TEST(Settings, LanguageTable) {
    EXPECT_EQ(LanguageIndex("en"), 0);
    // The lookup is case-sensitive, so "EN" is not found, and an empty code gives -1 like any
    // unknown one.
    EXPECT_EQ(LanguageIndex("nl"), 5);
    EXPECT_EQ(LanguageIndex("EN"), -1);
    EXPECT_EQ(LanguageIndex(""), -1);
}

#ifndef _WIN32
// The desktop's language counts while the settings name none; the settings'
// own stands once there. Only the six languages are taken.
TEST(Settings, TheDesktopsLanguageUntilTheSettingsNameOne) {
    // Each variable's value is saved first and restored at the end, so the tests after this one
    // see the environment as it was. A variable that was unset is marked with "\x01" and unset
    // again.
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        saved.emplace_back(n, v ? v : std::string("\x01"));
    }
    // Each row sets all four variables, an empty string included, and gives what DesktopLanguage
    // reports and which language a file without LANG takes. For example, pl_PL gives "pl", but pl
    // is not one of the six, so "en" is taken.
    const struct {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* desktop;
        const char* taken;
    } rows[] = {
        {"", "", "", "de_DE.UTF-8", "de", "de"},
        {"", "", "fr_FR.UTF-8", "de_DE.UTF-8", "fr", "fr"},
        {"", "it_IT@euro", "fr_FR", "de_DE", "it", "it"},
        {"nl:de", "de_DE.UTF-8", "", "", "nl", "nl"},
        {"", "", "", "pl_PL.UTF-8", "pl", "en"},
        {"", "", "", "C.UTF-8", "", "en"},
        {"", "POSIX", "", "de_DE.UTF-8", "", "en"},
        {"", "", "", "", "", "en"},
        {"", "", "", "es", "es", "es"},
        // LANGUAGE counts only beside a locale that is not "C", as for gettext.
        {"de", "", "", "C.UTF-8", "", "en"},
        {"de", "", "", "", "", "en"},
    };
    TempDir dir;
    const std::string none = dir.file("none.INI"), named = dir.file("named.INI");
    WriteFile(named, "[Form]\nLANG=fr\n");
    for (const auto& r : rows) {
        const char* values[] = {r.language, r.lcAll, r.lcMessages, r.lang};
        // An empty string leaves the variable set but empty, and the rows count that as naming
        // nothing.
        for (int i = 0; i < 4; ++i) setenv(names[i], values[i], 1);
        EXPECT_EQ(DesktopLanguage(), r.desktop) << r.lang;
        EXPECT_EQ(ReadProgramSettings(none).lang, r.taken) << r.lang;
        // named.INI names fr, and it must win over every row's environment.
        EXPECT_EQ(ReadProgramSettings(named).lang, "fr") << r.lang;
    }
    for (const auto& [n, v] : saved) {
        if (v == "\x01") unsetenv(n.c_str());
        else setenv(n.c_str(), v.c_str(), 1);
    }
}
#endif

} // namespace
