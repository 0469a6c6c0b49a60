// The Win32 side of the platform layer, run under Wine.
#include "app/Settings.h"
#include "platform/Calendar.h"
#include "service/History.h"
#include "platform/IniFile.h"
#include "platform/PortInfo.h"
#include "platform/Files.h"
#include "platform/FolderTrust.h"
#include "platform/Utf16.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialDevice.h"
#include "platform/Socket.h"
#include "platform/System.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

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

// The zip unpacked into a folder the user cannot write (C:\Program Files): its
// settings, .ini and .pem files and SVT folder go into %APPDATA%\mr561ci,
// the program and its libraries stay where they are.
TEST(Win32Platform, AnUnpackedCopyInAFolderThatCannotBeWrittenGivesItsFiles) {
    TempDir dir;
    const std::string unpacked = dir.file("Program Files/mr561ci-cli-win64/"), roaming = dir.file("Roaming");
    std::string error;
    ASSERT_TRUE(MakeFolders(unpacked + "SVT", &error)) << error;
    WriteFile(unpacked + "mr561ci.INI", "[Server]\r\nPORTS=COM12\r\n");
    WriteFile(unpacked + "dealers.ini", "dealers");
    WriteFile(unpacked + "SVT/default.svt", "svt");
    WriteFile(unpacked + "mr561ci-cli.exe", "program");
    const ProgramFolderChoice c = ChooseProgramFolder({unpacked, false, "", roaming, dir.file("ann")});
    EXPECT_EQ(c.folder, roaming + "/mr561ci/");
    int copied = 0;
    ASSERT_TRUE(PrepareUserFolder(c.folder, c.seedFrom, error, c.seedProgramFilesOnly, &copied)) << error;
    EXPECT_EQ(copied, 3);
    EXPECT_EQ(ReadFile(c.folder + "mr561ci.INI"), "[Server]\r\nPORTS=COM12\r\n");
    EXPECT_EQ(ReadFile(c.folder + "SVT/default.svt"), "svt");
    EXPECT_EQ(KindOfPath(c.folder + "mr561ci-cli.exe"), PathKind::Missing);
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

// Folders named as dealers' user folders are, and a path past Windows' 260
// characters: made, written, listed, found and removed under their own
// names (a name taken in the ANSI code page would make a garbled sibling).
TEST(Win32Platform, FoldersWithAnyNameAndLength) {
    const std::string names[] = {
        "H\xC3\xA4ndler", "\xD0\x9F\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C",
        "\xE7\x94\xA8\xE6\x88\xB7 \xF0\x9F\x9A\x97", std::string(120, 'l') + "/" + std::string(120, 'm')};
    for (const std::string& name : names) {
        TempDir dir;
        const std::string folder = dir.path() + "/" + name + "/backups/02859011/";
        ASSERT_GT(folder.size(), 0u);
        std::string error;
        ASSERT_TRUE(MakeFolders(folder, &error)) << name << ": " << error;
        EXPECT_TRUE(DirectoryExists(folder)) << name;
        EXPECT_EQ(KindOfPath(folder), PathKind::Folder) << name;
        const std::string file = folder + "20261216T100000Z.svt";
        ASSERT_TRUE(ReplaceFileAtomically(file, "image", &error)) << name << ": " << error;
        ASSERT_TRUE(AppendToFile(file, "+", &error)) << name << ": " << error;
        std::string data;
        ASSERT_TRUE(ReadWholeFile(file, data)) << name;
        EXPECT_EQ(data, "image+");
        EXPECT_EQ(KindOfPath(file), PathKind::File);
        std::vector<FolderEntry> entries;
        ASSERT_TRUE(ListFolder(folder, entries, &error)) << name << ": " << error;
        ASSERT_EQ(entries.size(), 1u) << name;
        EXPECT_EQ(entries[0].name, "20261216T100000Z.svt");
        EXPECT_EQ(entries[0].kind, PathKind::File);
        // The top folder under its own name, alone.
        ASSERT_TRUE(ListFolder(dir.path(), entries, &error)) << error;
        ASSERT_EQ(entries.size(), 1u) << name;
        EXPECT_EQ(entries[0].name, name.substr(0, name.find('/')));
        {
            FileLock lock(folder + "settings.lock");
            EXPECT_TRUE(lock.Held()) << lock.Error();
        }
        EXPECT_TRUE(SamePlace(folder, folder + "../02859011"));
        EXPECT_TRUE(RemoveFile(file)) << name;
        EXPECT_EQ(KindOfPath(file), PathKind::Missing);
    }
}

// A file that cannot be made says why: "permission denied", not "no such
// file". Linux's /sys takes no new file even from root, and Wine passes the
// refusal on as Windows' "access denied".
TEST(Win32Platform, CreateFailuresKeepTheirCause) {
    TempDir dir;
    const std::string path = dir.file("history.db");
    WriteFile(path, "x");
    errno = 0;
    EXPECT_EQ(CreateFileForWriting(path, true, NewFileAccess::OwnerOnly), nullptr);
    EXPECT_EQ(errno, EEXIST);
    errno = 0;
    EXPECT_EQ(CreateFileForWriting("Z:/sys/mr561ci-history.db", true, NewFileAccess::OwnerOnly), nullptr);
    EXPECT_EQ(errno, EACCES);
    HistoryEntry e;
    e.action = "module write";
    e.result = "OK";
    std::string why;
    EXPECT_FALSE(AddHistory("Z:/sys/mr561ci-history.db", e, why));
    EXPECT_EQ(why, "Z:/sys/mr561ci-history.db: permission denied");
}

// CAFILE names a file relative to the program folder, or an absolute one.
TEST(Win32Platform, AbsoluteCaFilesStandAsTheyAre) {
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {
        {"C:\\certs\\company-ca.pem", "C:\\certs\\company-ca.pem"},
        {"c:/certs/ca.pem", "c:/certs/ca.pem"},
        {"\\\\server\\share\\ca.pem", "\\\\server\\share\\ca.pem"},
        {"ca.pem", ""},
    };
    TempDir dir;
    const std::string path = dir.file("mr561ci.INI");
    for (const auto& c : cases) {
        WriteFile(path, std::string("[Server]\r\nCAFILE=") + c.value + "\r\n");
        const std::string expected = c.expected.empty() ? dir.file(c.value) : c.expected;
        EXPECT_EQ(ReadProgramSettings(path).caFile, expected) << c.value;
    }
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

namespace {

// A device of the registry's device tree for the life of the object, as a
// driver's installation leaves it: SYSTEM\CurrentControlSet\Enum\<path> with
// its friendly name, hardware IDs and service, and the port in its
// "Device Parameters".
class EnumDevice {
public:
    EnumDevice(std::wstring path, const std::wstring& friendlyName, const std::wstring& hardwareIds,
               const std::wstring& service, const std::wstring& port)
        : path_(L"SYSTEM\\CurrentControlSet\\Enum\\" + std::move(path)) {
        HKEY key = nullptr, params = nullptr;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        Set(key, L"FriendlyName", REG_SZ, friendlyName + L'\0');
        Set(key, L"HardwareID", REG_MULTI_SZ, hardwareIds + L'\0');
        Set(key, L"Service", REG_SZ, service + L'\0');
        RegCreateKeyExW(key, L"Device Parameters", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &params, nullptr);
        Set(params, L"PortName", REG_SZ, port + L'\0');
        RegCloseKey(params);
        RegCloseKey(key);
    }
    ~EnumDevice() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, path_.c_str()); }

private:
    static void Set(HKEY key, const wchar_t* name, DWORD type, const std::wstring& value) {
        RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() * sizeof(wchar_t)));
    }
    std::wstring path_;
};

} // namespace

// The cable as the Prolific driver registers it: named with its driver's
// device, friendly name and USB IDs, marked, and tried before other ports.
TEST(Win32Platform, TheDataLinkCableIsNamedMarkedAndTriedFirst) {
    SerialCommValues values({{L"\\Device\\ProlificSerial0", L"COM42"}, {L"\\Device\\Serial7", L"COM40"}});
    ASSERT_TRUE(values.ok());
    EnumDevice cable(L"USB\\VID_067B&PID_2303\\5&2c1d5b7&0&3", L"Prolific USB-to-Serial Comm Port (COM42)",
                     std::wstring(L"USB\\VID_067B&PID_2303&REV_0300") + L'\0' + L"USB\\VID_067B&PID_2303",
                     L"Ser2pl", L"COM42");
    EnumDevice other(L"ACPI\\PNP0501\\7", L"Communications Port (COM40)", L"ACPI\\PNP0501", L"Serial", L"COM40");

    const PortInfo info = DescribePort("COM42");
    EXPECT_EQ(info.byId, "\\Device\\ProlificSerial0");
    EXPECT_EQ(info.vendor, "067b");
    EXPECT_EQ(info.product, "2303");
    EXPECT_EQ(info.name, "Prolific USB-to-Serial Comm Port (COM42)");
    EXPECT_TRUE(info.pl2303);
    const std::string line = PortInfoText("COM42", info);
    EXPECT_NE(line.find("Prolific USB-to-Serial Comm Port (COM42)"), std::string::npos) << line;
    EXPECT_NE(line.find("[PL2303 data-link cable]"), std::string::npos) << line;

    const PortInfo plain = DescribePort("COM40");
    EXPECT_EQ(plain.byId, "\\Device\\Serial7");
    EXPECT_EQ(plain.name, "Communications Port (COM40)");
    EXPECT_EQ(plain.vendor, "");
    EXPECT_FALSE(plain.pl2303);

    // Natural order would try COM40 first; the cable goes before it.
    const std::vector<std::string> system = SystemSerialPorts();
    ASSERT_LT(IndexOf(system, "COM40"), system.size());
    EXPECT_LT(IndexOf(system, "COM42"), IndexOf(system, "COM40"));
}

// The program folder's trust on Windows: its owner and access list. Judged
// from access lists built here (SDDL), then on a real folder outside the
// profile whose list lets Everyone change it.
TEST(Win32Platform, AFolderOthersMayChangeIsRefusedOutsideTheProfile) {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    char buffer[256];
    DWORD size = sizeof buffer;
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, buffer, size, &size));
    CloseHandle(token);
    PSID user = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
    wchar_t* userText = nullptr;
    ASSERT_TRUE(ConvertSidToStringSidW(user, &userText));
    const std::wstring me = userText;
    LocalFree(userText);

    const struct {
        std::wstring sddl;
        const char* refusal; // empty: trusted
    } rows[] = {
        {L"O:" + me + L"D:(A;;FA;;;" + me + L")", ""},
        {L"O:BAD:(A;;FA;;;BA)(A;;FA;;;SY)(A;;FA;;;" + me + L")", ""},
        {L"O:" + me + L"D:(A;;FA;;;" + me + L")(A;;0x1200a9;;;BU)", ""},              // Users may read
        {L"O:" + me + L"D:(A;;FA;;;" + me + L")(A;OICIIO;FA;;;AU)", ""},              // only for what is made inside
        {L"O:" + me + L"D:(A;;FA;;;" + me + L")(A;;FA;;;WD)", "changeable by Everyone"},
        {L"O:" + me + L"D:(A;;0x1301bf;;;AU)", "changeable by Authenticated Users"}, // Modify
        {L"O:" + me + L"D:(A;;FW;;;BU)", "changeable by Users"},
        {L"O:" + me + L"D:(A;;0x4;;;BU)", "changeable by Users"},                    // may add folders
        {L"O:S-1-5-21-1-2-3-1001D:(A;;FA;;;" + me + L")", "owned by S-1-5-21-1-2-3-1001"},
    };
    for (const auto& r : rows) {
        PSECURITY_DESCRIPTOR sd = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(r.sddl.c_str(), SDDL_REVISION_1, &sd, nullptr))
            << Utf8(r.sddl);
        const std::string got = AccessListProblem("C:/MR561Ci", "the program folder", sd, user, false);
        if (*r.refusal == '\0') {
            EXPECT_EQ(got, "") << Utf8(r.sddl);
        } else {
            EXPECT_NE(got.find(std::string("the program folder C:\\MR561Ci is ") + r.refusal), std::string::npos)
                << Utf8(r.sddl) << ": " << got;
            EXPECT_NE(got.find("use a folder of your own"), std::string::npos) << got;
            // Within the profile the same list is the user's own folder's.
            EXPECT_EQ(AccessListProblem("C:/MR561Ci", "the program folder", sd, user, true), "") << Utf8(r.sddl);
        }
        LocalFree(sd);
    }

    // No access list at all lets everybody in.
    SECURITY_DESCRIPTOR bare;
    ASSERT_TRUE(InitializeSecurityDescriptor(&bare, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorOwner(&bare, user, FALSE));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&bare, TRUE, nullptr, FALSE));
    EXPECT_NE(AccessListProblem("C:/MR561Ci", "the program folder", &bare, user, false)
                  .find("is changeable by Everyone (it has no access list)"),
              std::string::npos);

    const std::string profile = UserHomeFolder();
    EXPECT_TRUE(WithinUserProfile(profile + "/AppData/Roaming/mr561ci"));
    EXPECT_FALSE(WithinUserProfile(profile + "x/mr561ci"));
    EXPECT_FALSE(WithinUserProfile("C:/MR561Ci"));

    // A real folder outside the profile, as Windows keeps its list.
    TempDir dir;
    std::string folder = dir.path();
    if (WithinUserProfile(folder)) folder = "C:/mr561-trust-" + std::to_string(GetCurrentProcessId());
    std::filesystem::create_directories(FsPath(folder + "/SVT"));
    EXPECT_EQ(ProgramFolderTrustProblem(folder), "");
    WriteFile(folder + "/SVT/A4.svt", "svt");
    PSECURITY_DESCRIPTOR open = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW((L"D:(A;;FA;;;" + me + L")(A;;FA;;;WD)").c_str(),
                                                                     SDDL_REVISION_1, &open, nullptr));
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(open, &present, &dacl, &defaulted);
    std::wstring file = SystemPath(folder + "/SVT/A4.svt");
    const DWORD rc = SetNamedSecurityInfoW(file.data(), SE_FILE_OBJECT,
                                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                           nullptr, dacl, nullptr);
    LocalFree(open);
    ASSERT_EQ(rc, DWORD(ERROR_SUCCESS));
    const std::string refusal = ProgramFolderTrustProblem(folder);
    std::filesystem::remove_all(FsPath(folder));
    EXPECT_NE(refusal.find("A4.svt is changeable by Everyone"), std::string::npos) << refusal;
}
