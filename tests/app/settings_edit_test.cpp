// The settings a dealer changes from the Settings window or "config set":
// what is refused, that a refused change writes nothing, and that a saved one
// reaches the right file without touching the rest of it.
#include "app/SettingsEdit.h"

#include "platform/Deployment.h"
#include "service/Ctl_harlin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string Why(const char* key, const std::string& value) {
    const EditableSetting* s = FindEditableSetting(key);
    return s ? CheckSettingValue(*s, value) : "no key " + std::string(key);
}

TEST(SettingsEdit, ValuesAreCheckedByKind) {
    TempProgramFolder home;
    WriteFile(home.file("ca.pem"), "-----BEGIN CERTIFICATE-----\n");
    struct Case {
        const char* key;
        std::string value;
        std::string refusal; // part of the reason; empty: accepted
    } cases[] = {
        {"VANTOR", "http://127.0.0.1:8561/RA5VUVUZ/api/", ""},
        {"vantor", "HTTPS://service.example.com/RA5VUVUZ/api/", ""},
        {"CHOMEPAGE", "http://shop-1.example:80", ""},
        {"VANTOR", "127.0.0.1:8561/RA5VUVUZ/api/", "does not begin with http:// or https://"},
        {"VANTOR", "ftp://example.com/", "scheme \"ftp\" is neither http nor https"},
        {"VANTOR", "http:///RA5VUVUZ/api/", "names no host"},
        {"VANTOR", "http://example.com:99999/", "port \"99999\""},
        {"VANTOR", "http://exa mple.com/", "host \"exa mple.com\""},
        {"DownloadPage", "http://example.com/new files/", "blank"},
        {"PORTS", "/dev/ttyUSB1;/dev/ttyUSB0", ""},
        // A line break would end the value and start a key of its own.
        {"PORTS", "/dev/ttyUSB1\nVANTOR=http://evil/", "line break"},
        {"PORTS", "/dev/ttyUSB1\rVANTOR=http://evil/", "line break"},
        {"PORTS", "/dev/ttyUSB1\x1b]0;x\x07", "control character"},
        {"PORTS", "/dev/ttyUSB1\x7f", "control character"},
        {"LANG", "de\xc2\x85", "control character"},        // NEL, a C1 control
        {"PORTS", "a\xc2\x9b" "2J", "control character"},     // CSI
        {"PORTS", "a\xe2\x80\xa8VANTOR=x", "line break"},  // U+2028
        {"PORTS", "a\xe2\x80\xa9" "b", "line break"},         // U+2029
        {"PORTS", "Ger\xc3\xa4t", ""},                      // a letter outside ASCII is fine
        {"VANTOR", "http://example.com:0/", "port \"0\""},
        {"VANTOR", "http://[::1]:8561/RA5VUVUZ/api/", "IPv6 literals such as [::1] are not supported"},
        {"VANTOR", "http://user@example.com/", "user part"},
        {"VANTOR", "http://127.0.0.1:80:evil.example/", "port \"80:evil.example\""},
        {"CAFILE", "", ""},
        {"CAFILE", "ca.pem", ""},
        {"CAFILE", "missing.pem", home.file("missing.pem") + ": no such file"},
#ifndef _WIN32
        {"CAFILE", "/dev/null", "/dev/null: is not a regular file"},
#endif
        {"CAFILE", home.path(), ": is a folder, not a file"},
        {"JVT", "7948", ""},
        {"JVT", "on", "not a whole number"},
        {"WEBDEADLINE", "0", "above 0"},
        {"VERIFYWRITE", "2", "neither 0 nor 1"},
        {"LANG", "nl", ""},
        {"LANG", "xx", "none of en, de"},
    };
    for (const Case& c : cases) {
        const std::string why = Why(c.key, c.value);
        if (c.refusal.empty())
            EXPECT_EQ(why, "") << c.key << "=" << c.value;
        else
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.key << "=" << c.value << ": " << why;
    }
    EXPECT_EQ(FindEditableSetting("NOSUCH"), nullptr);
    // A huge value is named, never repeated whole.
    const std::string huge = "http://" + std::string(1 << 20, 'a') + "/";
    const std::string why = Why("VANTOR", huge);
    EXPECT_NE(why.find("more than 2048"), std::string::npos) << why.substr(0, 200);
    EXPECT_LT(why.size(), 300u);
    const std::string hugeHost = "http://" + std::string(2000, 'a') + "!/";
    EXPECT_LT(Why("VANTOR", hugeHost).size(), 300u);
}

// What is shown is the value in force: a switch or number the program cannot
// read counts as its default, and is shown so.
TEST(SettingsEdit, ShownValuesAreTheValuesInForce) {
    TempProgramFolder home;
    WriteFile(home.file("mr561ci.INI"),
              "[Server]\nBACKUP=off\nVERIFYWRITE=0\nWEBDEADLINE=-5\n[Form]\nJVT=lots\nLANG=de\n");
    const std::pair<const char*, const char*> shown[] = {
        {"BACKUP", "1"}, {"VERIFYWRITE", "0"}, {"WEBDEADLINE", "60000"}, {"JVT", "0"}, {"LANG", "de"}};
    for (const auto& [key, value] : shown) EXPECT_EQ(SettingValue(*FindEditableSetting(key)), value) << key;
}

TEST(SettingsEdit, OneRefusedValueSavesNothing) {
    TempProgramFolder home;
    const std::string before = "; the dealer's notes\r\n[Server]\r\nVANTOR=http://old/RA5VUVUZ/api/\r\n";
    WriteFile(home.file("mr561ci.INI"), before);
    std::string error;
    EXPECT_FALSE(SaveSettings({{"CHOMEPAGE", "http://new/p/"}, {"VANTOR", "new/RA5VUVUZ/api/"}}, error));
    EXPECT_NE(error.find("VANTOR: it does not begin with http://"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(home.file("mr561ci.INI")), before);
    EXPECT_FALSE(std::filesystem::exists(home.file("deployment.ini")));
}

TEST(SettingsEdit, SavedValuesReachTheirFilesAndTheProgram) {
    // The process's deployment values are put back afterwards: the ones this
    // folder's file gives would reach the tests after it.
    const DeploymentValues before = Deployment();
    TempProgramFolder home;
    WriteFile(home.file("mr561ci.INI"), "; the dealer's notes\r\n[Server]\r\nVANTOR=http://old/RA5VUVUZ/api/\r\n");
    WriteFile(home.file("deployment.ini"), "[Deployment]\nServiceUser=someone\n");
    std::string error;
    ASSERT_TRUE(SaveSettings({{"vantor", "  https://svc.example/RA5VUVUZ/api/ "},
                              {"PORTS", "/dev/ttyUSB1"},
                              {"DownloadPage", "https://svc.example/RA5VUVUZ/"}},
                             error))
        << error;
    EXPECT_EQ(ReadFile(home.file("mr561ci.INI")),
              "; the dealer's notes\r\n[Server]\r\nVANTOR=https://svc.example/RA5VUVUZ/api/\r\nPORTS=/dev/ttyUSB1\r\n");
    // The download page stays a deployment value, beside the others.
    EXPECT_EQ(ReadFile(home.file("deployment.ini")),
              "[Deployment]\nServiceUser=someone\nDownloadPage=https://svc.example/RA5VUVUZ/\n");
    EXPECT_EQ(SettingValue(*FindEditableSetting("PORTS")), "/dev/ttyUSB1");
    EXPECT_EQ(SettingValue(*FindEditableSetting("LANG")), "en"); // missing: the default

    TVHApi api;
    ApplySavedSettings(api);
    EXPECT_EQ(api.apiAddress, "https://svc.example/RA5VUVUZ/api/");
    EXPECT_EQ(Deployment().downloadPage, "https://svc.example/RA5VUVUZ/");
    EXPECT_EQ(Deployment().serviceUser, "someone");
    SetDeployment(before);
}

TEST(SettingsEdit, AFileThatCannotBeReadIsLeftAloneAndNamed) {
    TempProgramFolder home;
    std::filesystem::create_directory(home.file("mr561ci.INI"));
    std::string error;
    EXPECT_FALSE(SaveSettings({{"PORTS", "/dev/ttyUSB1"}}, error));
    EXPECT_NE(error.find("Settings not saved: " + home.file("mr561ci.INI")), std::string::npos) << error;
}

// The test asks the address given, and the program's own address and last
// error are as they were afterwards.
TEST(SettingsEdit, TestingAnAddressLeavesTheProgramAsItWas) {
    TempProgramFolder home;
    VHApi.apiAddress = "http://kept/RA5VUVUZ/api/";
    VHApi.errorCode = 0;
    VHApi.errorText.clear();
    std::string version, error;
    EXPECT_FALSE(TestServiceAddress("http://127.0.0.1:9/RA5VUVUZ/api/", "", version, error));
    EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
    EXPECT_EQ(VHApi.apiAddress, "http://kept/RA5VUVUZ/api/");
    EXPECT_EQ(VHApi.errorCode, 0);
    EXPECT_EQ(VHApi.errorText, "");
}

// When the three addresses shared a host and the dealer moved some of them,
// the others are offered on the new host with their own paths.
TEST(SettingsEdit, AddressesOnOneHostMoveAlong) {
    const std::string api = "http://old.example:8561/RA5VUVUZ/api/", pages = "http://old.example:8561/RA5VUVUZ/customer/page/",
                      download = "http://old.example:8561/RA5VUVUZ/";
    const std::vector<SettingChange> before = {{"VANTOR", api}, {"CHOMEPAGE", pages}, {"DownloadPage", download}};
    struct Row {
        const char* what;
        std::vector<SettingChange> before, after, along;
    } rows[] = {
        {"the service moved", before,
         {{"VANTOR", "https://new.example/RA5VUVUZ/api/"}, {"CHOMEPAGE", pages}, {"DownloadPage", download}},
         {{"CHOMEPAGE", "https://new.example/RA5VUVUZ/customer/page/"}, {"DownloadPage", "https://new.example/RA5VUVUZ/"}}},
        {"two moved, one left", before,
         {{"VANTOR", "http://new.example/a/"}, {"CHOMEPAGE", "http://NEW.example/b/"}, {"DownloadPage", download}},
         {{"DownloadPage", "http://new.example/RA5VUVUZ/"}}},
        {"nothing moved", before, before, {}},
        {"all moved", before,
         {{"VANTOR", "http://n.example/a/"}, {"CHOMEPAGE", "http://n.example/b/"}, {"DownloadPage", "http://n.example/c/"}},
         {}},
        {"moved to two hosts", before,
         {{"VANTOR", "http://a.example/a/"}, {"CHOMEPAGE", "http://b.example/b/"}, {"DownloadPage", download}}, {}},
        {"never on one host", {{"VANTOR", api}, {"CHOMEPAGE", "http://pages.example/p/"}, {"DownloadPage", download}},
         {{"VANTOR", "http://new.example/a/"}, {"CHOMEPAGE", "http://pages.example/p/"}, {"DownloadPage", download}},
         {}},
    };
    for (const Row& r : rows) {
        const std::vector<SettingChange> along = AddressesToMoveAlong(r.before, r.after);
        ASSERT_EQ(along.size(), r.along.size()) << r.what;
        for (size_t i = 0; i < along.size(); ++i) {
            EXPECT_EQ(along[i].name, r.along[i].name) << r.what;
            EXPECT_EQ(along[i].value, r.along[i].value) << r.what;
        }
    }
}

} // namespace
