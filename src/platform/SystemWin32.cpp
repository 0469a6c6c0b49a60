#include "platform/System.h"

#include "platform/Utf16.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <io.h>
#include <iostream>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Slashes(std::string p) {
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// Unlike EnvironmentValue, the value also gets '/' separators, as it is read for paths.
std::string Env(const wchar_t* name) {
    const wchar_t* v = _wgetenv(name);
    return v ? Slashes(Utf8(v)) : std::string();
}

} // namespace

std::wstring Utf16(const std::string& utf8) {
    if (utf8.empty()) return {};
    // The first call only measures the UTF-16 length, the second converts into a string of that
    // size; no terminator is counted.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

std::string Utf8(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring WindowsPath(const std::string& utf8) {
    std::wstring w = Utf16(utf8);
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

std::wstring SystemPath(const std::string& utf8) {
    const std::wstring path = WindowsPath(utf8);
    if (path.empty() || path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) return path;
    std::wstring full(std::max<size_t>(path.size() + MAX_PATH, 512), L'\0');
    DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // A return as large as the buffer is the needed size with terminator, so the call is made
    // again with that size.
    if (n >= full.size()) {
        full.resize(n + 1);
        n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    // A path that cannot be made full comes back in the plain backslash form.
    if (n == 0 || n >= full.size()) return path;
    full.resize(n);
    // Appending "\\name" must give a valid name: no separator at the end but a drive's root's.
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    // "\\server\share" becomes "\\?\UNC\server\share"; "C:/data/" becomes "\\?\C:\data".
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string WindowsErrorWords(unsigned long error) {
    // Common errors get the POSIX side's wording, so messages read alike on both systems.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no such file";
    case ERROR_ACCESS_DENIED: return "permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "no space left on device";
    default: break;
    }
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words = n && text ? Utf8(std::wstring(text, n)) : "system error " + std::to_string(error);
    if (text) LocalFree(text);
    // The system's message ends in a period and CR LF; they are cut so the words fit after "path:
    // " on one line.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.' ||
                              words.back() == ' '))
        words.pop_back();
    return words;
}

std::string EnvironmentValue(const char* name) {
    const wchar_t* v = _wgetenv(Utf16(name).c_str());
    return v ? Utf8(v) : std::string();
}

std::string ExecutablePath() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        // A return equal to the buffer's size means the name was cut, so the buffer doubles until
        // it fits.
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) {
            buf.resize(n);
            return Slashes(Utf8(buf));
        }
        buf.resize(buf.size() * 2);
    }
}

bool FolderWritable(const std::string& folder) {
    // Attributes do not tell (a read-only folder attribute means nothing on
    // Windows); a file made and removed does.
    const std::wstring probe = SystemPath(folder) + L"\\.mr561ci-write-" + std::to_wstring(GetCurrentProcessId());
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

std::string UserHomeFolder() {
    std::string home = Env(L"USERPROFILE");
    return home.empty() ? Env(L"HOME") : home;
}

std::string UserDataHome() {
    const std::string roaming = Env(L"APPDATA");
    // An empty or relative APPDATA is passed over for the profile's Roaming folder; when neither
    // is absolute, APPDATA comes back as it is.
    if (IsAbsolutePath(roaming)) return roaming;
    const std::string profile = Env(L"USERPROFILE");
    return IsAbsolutePath(profile) ? profile + "/AppData/Roaming" : roaming;
}

// executableFolder must end with '/': "C:/app/" gives "C:/app/share/mr561ci".
std::string ShippedFilesFolder(const std::string& executableFolder) { return executableFolder + "share/mr561ci"; }

bool IsAbsolutePath(const std::string& path) {
    // Two leading separators mark a network path; a single leading "/" or a drive-relative "C:x"
    // counts as relative.
    if (path.size() >= 2 && (path[0] == '/' || path[0] == '\\') && (path[1] == '/' || path[1] == '\\')) return true;
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '/' || path[2] == '\\');
}

std::string RealPath(const std::string& path) {
    // No access rights plus FILE_FLAG_BACKUP_SEMANTICS opens folders as well as files, and the
    // sharing flags let others keep theirs open.
    HANDLE h = CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return path;
    std::wstring buf(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()), FILE_NAME_NORMALIZED);
    if (n >= buf.size()) {
        buf.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(h);
    if (n == 0 || n >= buf.size()) return path;
    buf.resize(n);
    if (buf.rfind(L"\\\\?\\", 0) == 0 && buf.rfind(L"\\\\?\\UNC\\", 0) != 0) buf.erase(0, 4);
    return Slashes(Utf8(buf));
}

bool RunningAsSuperUser() { return false; }

std::string KernelRelease() { return {}; }

bool StartProgram(const std::string& path, std::string* why) {
    const std::wstring app = WindowsPath(path);
    // The quotes keep a path with blanks as one argument.
    std::wstring commandLine = L"\"" + app + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // No shell: the program file itself, with its name as the only argument.
    if (!CreateProcessW(app.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        if (why) *why = path + ": " + WindowsErrorWords(GetLastError());
        return false;
    }
    // The program is not waited for, so both handles close at once; the child runs on.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

namespace {

UINT& ConsoleCodePageBefore() {
    // 0 means the code page was never changed, so there is nothing to restore.
    static UINT page = 0;
    return page;
}

} // namespace

// The console is the user's: it gets its code page back when the program ends.
void RestoreConsoleCodePage() {
    if (ConsoleCodePageBefore() != 0) SetConsoleOutputCP(ConsoleCodePageBefore());
}

void Utf8CommandLine(int& argc, char**& argv) {
    const UINT before = GetConsoleOutputCP();
    // Changed once only, only when a console exists (0 otherwise) and is not already UTF-8; atexit
    // puts it back at the end.
    if (before != 0 && before != CP_UTF8 && ConsoleCodePageBefore() == 0 && SetConsoleOutputCP(CP_UTF8)) {
        ConsoleCodePageBefore() = before;
        std::atexit(RestoreConsoleCodePage);
    }
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    // When the command line cannot be split, argc and argv stay as main got them.
    if (!wide) return;
    // Static so the strings argv points to live until the program ends; a further call rebuilds
    // them.
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    texts.assign(static_cast<size_t>(n), {});
    for (int i = 0; i < n; ++i) texts[static_cast<size_t>(i)] = Utf8(wide[i]);
    LocalFree(wide);
    pointers.clear();
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    argc = n;
    argv = pointers.data();
}

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }
bool StandardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

std::string DesktopLanguage() {
    // PRIMARYLANGID drops the region, so de-AT and de-DE both give "de"; languages not listed give
    // empty.
    switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
    case LANG_ENGLISH: return "en";
    case LANG_GERMAN: return "de";
    case LANG_SPANISH: return "es";
    case LANG_FRENCH: return "fr";
    case LANG_ITALIAN: return "it";
    case LANG_DUTCH: return "nl";
    default: return {};
    }
}

void RestrictLibrarySearch() {
#ifndef LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
#define LOAD_LIBRARY_SEARCH_DEFAULT_DIRS 0x00001000
#endif
    // Looked up rather than linked: older headers do not declare it.
    using SetDirs = BOOL(WINAPI*)(DWORD);
    // SetDefaultDllDirectories limits later loads to the program's folder, the system folder and
    // folders added on purpose.
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        if (auto set = reinterpret_cast<SetDirs>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories"))))
            set(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    }
    SetDllDirectoryW(L""); // the current folder out of the search
}

bool ReadSecretLine(const std::string& prompt, std::string& line) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    // GetConsoleMode fails for a pipe or file, which are read as they are with no prompt.
    const bool console = GetConsoleMode(in, &saved) != 0;
    if (console) {
        std::fprintf(stderr, "%s", prompt.c_str());
        std::fflush(stderr);
        SetConsoleMode(in, saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    }
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (console) {
        SetConsoleMode(in, saved);
        std::fprintf(stderr, "\n");
    }
    // Piped input with CR LF endings loses the CR.
    if (got && !line.empty() && line.back() == '\r') line.pop_back();
    return got;
}

long CurrentProcessId() { return static_cast<long>(GetCurrentProcessId()); }
