// The Win32 side of the platform layer, run under Wine.
#include "platform/Calendar.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialDevice.h"
#include "platform/Socket.h"
#include "platform/System.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

TEST(Win32Platform, AbsolutePaths) {
    const struct {
        const char* path;
        bool absolute;
    } cases[] = {
        {"C:/Users/x", true}, {"c:\\x", true}, {"\\\\server\\share", true}, {"//server/share", true},
        {"C:x", false},       {"x/y", false},  {"", false},                 {"\\x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
}

// An installed copy (Program Files, shipped files in share\mr561ci) keeps its
// program folder in %APPDATA%\mr561ci, given the shipped files on the first
// start; without APPDATA the profile's AppData\Roaming stands in.
TEST(Win32Platform, AnInstalledCopysFolderIsInAppData) {
    EXPECT_EQ(ShippedFilesFolder("C:/Program Files/MR561Ci/"), "C:/Program Files/MR561Ci/share/mr561ci");
    TempDir dir;
    const std::string roaming = dir.file("Roaming"), profile = dir.file("ann");
    struct Env {
        const char* name;
        std::string value;
    } saved[] = {{"APPDATA", ""}, {"USERPROFILE", ""}};
    for (Env& e : saved)
        if (const char* v = std::getenv(e.name)) e.value = v;
    _putenv_s("APPDATA", roaming.c_str());
    EXPECT_EQ(UserDataHome(), roaming);
    _putenv_s("APPDATA", "");
    _putenv_s("USERPROFILE", profile.c_str());
    EXPECT_EQ(UserDataHome(), profile + "/AppData/Roaming");
    for (const Env& e : saved) _putenv_s(e.name, e.value.c_str());

    const std::string install = dir.file("Program Files/MR561Ci/");
    std::filesystem::create_directories(install + "share/mr561ci/SVT");
    WriteFile(install + "share/mr561ci/deployment.ini", "[Deployment]\r\n");
    WriteFile(install + "share/mr561ci/SVT/default.svt", "svt");
    const ProgramFolderChoice c =
        ChooseProgramFolder({install, true, install + "share/mr561ci/", roaming, profile});
    EXPECT_EQ(c.folder, roaming + "/mr561ci/");
    EXPECT_TRUE(c.perUser);
    std::string error;
    ASSERT_TRUE(PrepareUserFolder(c.folder, c.seedFrom, error)) << error;
    EXPECT_EQ(ReadFile(c.folder + "deployment.ini"), "[Deployment]\r\n");
    EXPECT_EQ(ReadFile(c.folder + "SVT/default.svt"), "svt");
}

TEST(Win32Platform, ExecutablePathUsesForwardSlashes) {
    const std::string exe = ExecutablePath();
    EXPECT_TRUE(exe.ends_with("/test_platform.exe")) << exe;
    EXPECT_EQ(exe.find('\\'), std::string::npos) << exe;
}

TEST(Win32Platform, FilesWithNonAsciiNamesAreReplacedReadAndAppended) {
    TempDir dir;
    const std::string path = dir.file("Citro\xC3\xABn \xC3\x9C.svt"); // UTF-8
    std::string error;
    ASSERT_TRUE(ReplaceFileAtomically(path, "first", &error)) << error;
    ASSERT_TRUE(ReplaceFileAtomically(path, "second", &error)) << error;
    ASSERT_TRUE(AppendToFile(path, "+more", &error)) << error;
    std::string data;
    ASSERT_TRUE(ReadWholeFile(path, data));
    EXPECT_EQ(data, "second+more");
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(DirectoryExists(path));
    EXPECT_TRUE(DirectoryExists(dir.path()));
    EXPECT_EQ(FileReadProblem(path), "");
    FILE* f = OpenFile(path, "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // No temporary file stays behind the replacement, and a file planted
    // under the name the old saves used is never written.
    const std::string planted = path + ".tmp" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(ReplaceFileAtomically(planted, "planted", &error)) << error;
    ASSERT_TRUE(ReplaceFileAtomically(path, "third", &error)) << error;
    ASSERT_TRUE(ReadWholeFile(planted, data));
    EXPECT_EQ(data, "planted");
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(dir.path()))) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
}

TEST(Win32Platform, FileFailuresSayWhy) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ReplaceFileAtomically(dir.file("missing/x.ini"), "x", &error));
    EXPECT_EQ(error, "no such file");
    EXPECT_EQ(FileReadProblem(dir.path()), dir.path() + ": is a directory");
    std::string data;
    EXPECT_FALSE(ReadWholeFile(dir.path(), data));
    EXPECT_EQ(FileReadProblem(dir.file("absent")), "");
}

TEST(Win32Platform, MissingComPortIsReportedAsMissing) {
    Win32SerialDriver driver;
    EXPECT_EQ(driver.Open("COM199", 19200), nullptr);
    EXPECT_EQ(driver.lastOpenError, kPortMissing);
}

TEST(Win32Platform, RefusedConnectionSaysSo) {
    // A port nobody listens on: find one by binding and closing it.
    std::string cause;
    uint32_t loopback = 0;
    ASSERT_TRUE(net::ResolveIPv4("127.0.0.1", loopback, cause)) << cause;
    EXPECT_TRUE(net::IsIPv4Literal("127.0.0.1"));
    EXPECT_FALSE(net::IsIPv4Literal("localhost"));
    const net::Handle s = net::OpenStream(cause);
    ASSERT_NE(s, net::kNone) << cause;
    net::Status st = net::StartConnect(s, loopback, 1, cause);
    if (st == net::Status::WouldBlock) {
        net::Wait(s, true, 2000);
        EXPECT_FALSE(net::ConnectResult(s, cause));
    } else {
        EXPECT_EQ(st, net::Status::Failed);
    }
    EXPECT_EQ(cause, "connection refused");
    net::Close(s);
}

TEST(Win32Platform, UpperCaseOfAccentedLetters) {
    EXPECT_EQ(UpperCodePoint(U'é'), U'É');
    EXPECT_EQ(UpperCodePoint(U'ß'), U'ß');
    EXPECT_EQ(UpperCodePoint(U'7'), U'7');
}

namespace {

// Adds values to the registry's list of serial ports for the life of the
// object (the Wine prefix of the tests is a throwaway one).
class SerialCommValues {
public:
    explicit SerialCommValues(std::vector<std::pair<std::wstring, std::wstring>> values) : values_(std::move(values)) {
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        for (const auto& [name, port] : values_)
            RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                           static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t)));
    }
    ~SerialCommValues() {
        for (const auto& v : values_) RegDeleteValueW(key_, v.first.c_str());
        RegCloseKey(key_);
    }
    bool ok() const { return key_ != nullptr; }

private:
    std::vector<std::pair<std::wstring, std::wstring>> values_;
    HKEY key_ = nullptr;
};

size_t IndexOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
}

} // namespace

TEST(Win32Platform, PortsOfTheSettingsThenTheRegistryInNaturalOrder) {
    SerialCommValues values({{L"\\Device\\TestSerial10", L"COM31"}, {L"\\Device\\TestSerial2", L"COM9"},
                             {L"\\Device\\TestSerial3", L"COM30"}});
    ASSERT_TRUE(values.ok());
    const std::vector<std::string> system = SystemSerialPorts();
    ASSERT_LT(IndexOf(system, "COM31"), system.size());
    EXPECT_LT(IndexOf(system, "COM9"), IndexOf(system, "COM30"));
    EXPECT_LT(IndexOf(system, "COM30"), IndexOf(system, "COM31"));

    TempProgramFolder folder;
    WriteFile(folder.file("mr561ci.INI"), "[Server]\r\nPORTS=COM77; COM31\r\n");
    const std::vector<std::string> ports = ListSerialPorts(folder.file("mr561ci.INI"));
    ASSERT_GE(ports.size(), 4u);
    EXPECT_EQ(ports[0], "COM77");
    EXPECT_EQ(ports[1], "COM31");
    EXPECT_EQ(std::count(ports.begin(), ports.end(), "COM31"), 1);
}
