// The Windows driver check: the adapter's driver files in the system's
// drivers folder.
#include "app/DataLinkDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
