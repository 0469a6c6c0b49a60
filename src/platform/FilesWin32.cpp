#include "platform/Files.h"

#include "platform/Utf16.h"

#include <windows.h>
#include <io.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <random>

namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesW(WindowsPath(path).c_str()); }

bool Fail(std::string* error, DWORD code) {
    if (error) *error = WindowsErrorWords(code);
    return false;
}

} // namespace

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
    if (!MoveFileExW(WindowsPath(from).c_str(), WindowsPath(to).c_str(), 0)) return Fail(error, GetLastError());
    return true;
}

bool RemoveFile(const std::string& path, std::string* error) {
    if (!DeleteFileW(WindowsPath(path).c_str())) return Fail(error, GetLastError());
    return true;
}

int FileLinkCount(const std::string& path) {
    HANDLE h = CreateFileW(WindowsPath(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return ok ? static_cast<int>(info.nNumberOfLinks) : 0;
}

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool FileExists(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadWholeFile(const std::string& path, std::string& data) {
    if (!FileExists(path)) return false;
    FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    std::string out;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) data.swap(out);
    return ok;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& data, std::string* error, NewFileAccess) {
    const std::wstring target = WindowsPath(path);
    // A fresh random name, created only when nothing is there: a link or
    // file planted under a name we would pick is never written through.
    static std::random_device random;
    std::wstring tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t suffix[32];
        swprintf(suffix, 32, L".%08x%08x", random(), random());
        tmp = target + suffix;
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) return Fail(error, GetLastError());
    size_t off = 0;
    while (off < data.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - off, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(h, data.data() + off, chunk, &written, nullptr) || written == 0) {
            const DWORD err = GetLastError() ? GetLastError() : ERROR_DISK_FULL;
            CloseHandle(h);
            DeleteFileW(tmp.c_str());
            return Fail(error, err);
        }
        off += written;
    }
    // On the disk before it takes the old file's place.
    if (!FlushFileBuffers(h)) {
        const DWORD err = GetLastError();
        CloseHandle(h);
        DeleteFileW(tmp.c_str());
        return Fail(error, err);
    }
    CloseHandle(h);
    if (!MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD err = GetLastError();
        DeleteFileW(tmp.c_str());
        return Fail(error, err);
    }
    return true;
}

bool AppendToFile(const std::string& path, const std::string& text, std::string* error, NewFileAccess) {
    FILE* f = OpenFile(path, "ab");
    if (!f) {
        if (error) *error = ErrorWords(errno);
        return false;
    }
    const size_t written = std::fwrite(text.data(), 1, text.size(), f);
    int err = written == text.size() ? 0 : errno;
    if (std::fclose(f) != 0 && err == 0) err = errno;
    if (err != 0 || written != text.size()) {
        if (error) *error = ErrorWords(err ? err : EIO);
        return false;
    }
    return true;
}

std::string FileReadProblem(const std::string& path) {
    const DWORD a = Attributes(path);
    if (a == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return {};
        return path + ": " + WindowsErrorWords(err);
    }
    if (a & FILE_ATTRIBUTE_DIRECTORY) return path + ": is a directory";
    FILE* f = OpenFile(path, "rb");
    if (!f) return path + ": " + ErrorWords(errno);
    char c;
    std::fread(&c, 1, 1, f);
    const bool failed = std::ferror(f);
    std::fclose(f);
    return failed ? path + ": cannot be read" : std::string();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    // The C runtime here knows no "x" (create, never replace): the file is
    // created exclusively by the system, then handed to a stream.
    const std::string m = mode;
    if (m.find('x') != std::string::npos) {
        std::string rest;
        for (char c : m)
            if (c != 'x') rest += c;
        HANDLE h = CreateFileW(WindowsPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : ENOENT;
            return nullptr;
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
        if (fd < 0) {
            CloseHandle(h);
            return nullptr;
        }
        std::FILE* f = _fdopen(fd, rest.c_str());
        if (!f) _close(fd);
        return f;
    }
    return _wfopen(WindowsPath(path).c_str(), Utf16(mode).c_str());
}

std::FILE* CreateFileForWriting(const std::string& path, bool exclusive, NewFileAccess) {
    // Access rights of a new file come from its folder (the user's profile).
    return OpenFile(path, exclusive ? "wbx" : "wb");
}
