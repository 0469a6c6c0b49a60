// The Windows driver check: the adapter's driver files in the system's
// drivers folder.
#include "app/DataLinkDriver.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <windows.h>

namespace {

// Points SystemRoot at a folder of the test's for the life of the object.
class FakeSystemRoot {
public:
    FakeSystemRoot() : old_(std::getenv("SystemRoot") ? std::getenv("SystemRoot") : "") {
        std::filesystem::create_directories(dir_.path() + "/System32/drivers");
        _putenv_s("SystemRoot", dir_.path().c_str());
    }
    ~FakeSystemRoot() { _putenv_s("SystemRoot", old_.c_str()); }
    std::string driver(const std::string& name) const { return dir_.path() + "/System32/drivers/" + name; }

private:
    TempDir dir_;
    std::string old_;
};

} // namespace

TEST(DataLinkDriverWin32, EitherDriverFileCounts) {
    for (const char* file : {"ser2pl.sys", "ser2pl64.sys"}) {
        FakeSystemRoot root;
        EXPECT_FALSE(DataLinkDriverPresent());
        WriteFile(root.driver(file), "driver");
        EXPECT_TRUE(DataLinkDriverPresent()) << file;
    }
}

TEST(DataLinkDriverWin32, MissingInstallerIsNamedWithItsCause) {
    TempProgramFolder folder;
    std::string why;
    EXPECT_FALSE(StartDriverInstaller(&why));
    EXPECT_NE(why.find("PL2303_Prolific_DriverInstaller.exe: "), std::string::npos) << why;
    EXPECT_NE(why.find("no such file"), std::string::npos) << why;
}

// An installed copy ships the installer beside the program while its program
// folder is the user's: that one is started. A harmless program of Windows'
// own stands in for it.
TEST(DataLinkDriverWin32, AnInstallerBesideTheProgramIsStarted) {
    TempProgramFolder folder;
    const std::string beside = ExecutableFolder() + "PL2303_Prolific_DriverInstaller.exe";
    const char* root = std::getenv("SystemRoot");
    ASSERT_NE(root, nullptr);
    std::filesystem::copy_file(std::string(root) + "/System32/hostname.exe", beside,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(DriverInstallerPath(), beside);
    std::string why;
    EXPECT_TRUE(StartDriverInstaller(&why)) << why;
    // One in the program folder comes first.
    WriteFile(folder.file("PL2303_Prolific_DriverInstaller.exe"), "");
    EXPECT_EQ(DriverInstallerPath(), folder.file("PL2303_Prolific_DriverInstaller.exe"));
    std::error_code ec;
    for (int i = 0; i < 50 && !std::filesystem::remove(beside, ec); ++i) Sleep(100); // until the started copy ends
}
