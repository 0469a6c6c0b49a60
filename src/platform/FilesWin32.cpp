/*
 * Windows versions of the Files.h helpers: each UTF-8 path goes through SystemPath to the wide
 * Win32 calls, and Win32 error codes become message words through WindowsErrorWords, or an errno
 * value through ErrnoOf where a C-stream caller reads errno. A save writes a randomly named file
 * beside the target with CREATE_NEW, flushes it and moves it over the target. Exclusive creation
 * for streams goes through OpenFile's "x" handling, which CreateFileForWriting relies on. The
 * NewFileAccess arguments are accepted but not used here. FileLock keeps its handle and a
 * whole-file lock from its constructor until its destructor.
 */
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
#include <vector>

namespace {

// INVALID_FILE_ATTRIBUTES for a missing or unreachable path; a caller that needs the cause reads
// GetLastError right after, as FileReadProblem does.
DWORD Attributes(const std::string& path) { return GetFileAttributesW(SystemPath(path).c_str()); }

bool Fail(std::string* error, DWORD code) {
    // Answers false so callers can return it directly.
    if (error) *error = WindowsErrorWords(code);
    return false;
}

// The C library's number for a Windows error, for the callers that read errno.
int ErrnoOf(DWORD code) {
    // Error families fold into one C number each: any not-found code becomes ENOENT, a file held
    // by another program (sharing or lock violation) becomes EACCES. Unknown codes give EIO, so
    // OpenFile's caller finds errno set on every failure.
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
    }
}

} // namespace

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
    // Flags 0 let MoveFileExW fail with ERROR_ALREADY_EXISTS rather than replace a file at to,
    // which keeps the header's promise.
    if (!MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), 0)) return Fail(error, GetLastError());
    return true;
}

bool RemoveFile(const std::string& path, std::string* error) {
    // DeleteFileW removes no folder, so a folder at path fails here.
    if (!DeleteFileW(SystemPath(path).c_str())) return Fail(error, GetLastError());
    return true;
}

int FileLinkCount(const std::string& path) {
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than what it names, so a link's own
    // name count is read; backup semantics let a folder be opened too. Any failure answers 0.
    HANDLE h = CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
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
    // FileExists shuts out folders. The file is read in 8192-byte blocks, and data is swapped in
    // only after a read without error, so on failure the caller's data is untouched.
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

// The path is used as given, and the new file keeps the rights it got when it was created; nothing
// is taken over from the file it replaces.
bool ReplaceFileAtomically(const std::string& path, const std::string& data, std::string* error, NewFileAccess) {
    const std::wstring target = SystemPath(path);
    // A fresh random name, created only when nothing is there: a link or
    // file planted under a name we would pick is never written through.
    static std::random_device random;
    std::wstring tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    // Up to 100 names are tried; only a name already taken (ERROR_FILE_EXISTS) leads to another
    // try. Share mode 0 keeps others from opening the file while it is written. The suffix is a
    // dot and two 8-digit hex numbers.
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t suffix[32];
        swprintf(suffix, 32, L".%08x%08x", random(), random());
        tmp = target + suffix;
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    // After 100 taken names this reports ERROR_FILE_EXISTS, otherwise the error of the one failed
    // creation.
    if (h == INVALID_HANDLE_VALUE) return Fail(error, GetLastError());
    size_t off = 0;
    while (off < data.size()) {
        // At most 1 MiB per WriteFile, so the count always fits a DWORD even for data over 4 GiB:
        // 2.5 MiB goes out as 1, 1 and 0.5 MiB.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - off, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(h, data.data() + off, chunk, &written, nullptr) || written == 0) {
            // A write that took no bytes may leave no error code (0); it is then reported as a
            // full disk.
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
    // MOVEFILE_REPLACE_EXISTING lets the new file take the target's place; on failure the
    // temporary is removed and the target stays as it was.
    if (!MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD err = GetLastError();
        DeleteFileW(tmp.c_str());
        return Fail(error, err);
    }
    return true;
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH returns only once the rename is on
// the disk; a folder has nothing more to sync.
bool SyncFolder(const std::string&, std::string*) { return true; }

bool AppendToFile(const std::string& path, const std::string& text, std::string* error, NewFileAccess) {
    // Mode "ab" creates the file when it is missing.
    FILE* f = OpenFile(path, "ab");
    if (!f) {
        if (error) *error = ErrorWords(errno);
        return false;
    }
    const size_t written = std::fwrite(text.data(), 1, text.size(), f);
    // A short fwrite takes errno as its cause. Otherwise a failing fclose, which flushes the
    // buffered text, supplies it; when neither set errno, EIO is reported.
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
        // Read at once, before any other call can change it; a missing file or folder is no
        // problem, as the header says.
        const DWORD err = GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return {};
        return path + ": " + WindowsErrorWords(err);
    }
    if (a & FILE_ATTRIBUTE_DIRECTORY) return path + ": is a directory";
    FILE* f = OpenFile(path, "rb");
    if (!f) return path + ": " + ErrorWords(errno);
    char c;
    // One byte read tells a file that opens but cannot be read from one that can.
    std::fread(&c, 1, 1, f);
    const bool failed = std::ferror(f);
    std::fclose(f);
    return failed ? path + ": cannot be read" : std::string();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    // The C runtime here knows no "x" (create, never replace): the file is
    // created exclusively by the system, then handed to a stream.
    const std::string m = mode;
    // "wbx" is created by CreateFileW with CREATE_NEW, which fails when anything is there; the
    // stream is then opened with the mode "wb".
    if (m.find('x') != std::string::npos) {
        std::string rest;
        for (char c : m)
            if (c != 'x') rest += c;
        HANDLE h = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            // EEXIST for a taken name, through ErrnoOf, so callers can tell it from other
            // failures.
            errno = ErrnoOf(GetLastError());
            return nullptr;
        }
        // Once _open_osfhandle succeeds, closing fd closes h; h is closed by hand only when it
        // fails, and fd only when _fdopen fails.
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
        if (fd < 0) {
            CloseHandle(h);
            return nullptr;
        }
        std::FILE* f = _fdopen(fd, rest.c_str());
        if (!f) _close(fd);
        return f;
    }
    return _wfopen(SystemPath(path).c_str(), Utf16(mode).c_str());
}

std::FILE* CreateFileForWriting(const std::string& path, bool exclusive, NewFileAccess) {
    // Access rights of a new file come from its folder (the user's profile).
    return OpenFile(path, exclusive ? "wbx" : "wb");
}

PathKind KindOfPath(const std::string& path) {
    const DWORD a = Attributes(path);
    if (a == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    // The reparse flag is tested before the folder flag, so a link or junction to a folder counts
    // as Link.
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) return PathKind::Link;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

std::string LinkTarget(const std::string&) { return {}; }

// Trailing separators are dropped down to one character, then missing parents are made first by
// recursion. "C:\a\b\" becomes "C:\a\b"; its parent "C:\a" is made, and "C:" is taken as a root.
bool MakeFolders(const std::string& folder, std::string* error, NewFileAccess) {
    std::string name = folder;
    while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    if (DirectoryExists(name)) return true;
    const size_t slash = name.find_last_of("/\\");
    // The parent first; a drive ("C:") or a share's root is there or not.
    if (slash != std::string::npos && slash > 0) {
        const std::string parent = name.substr(0, slash);
        const bool root = parent.size() == 2 && parent[1] == ':';
        if (!root && parent.find_first_not_of("/\\") != std::string::npos && !MakeFolders(parent, error)) return false;
    }
    // ERROR_ALREADY_EXISTS is accepted here, and DirectoryExists then tells a folder that appeared
    // meanwhile from a file standing in the way.
    if (!CreateDirectoryW(SystemPath(name).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        if (error) *error = name + ": " + WindowsErrorWords(GetLastError());
        return false;
    }
    if (!DirectoryExists(name)) {
        if (error) *error = name + ": is a file, not a folder";
        return false;
    }
    return true;
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, std::string* error) {
    entries.clear();
    WIN32_FIND_DATAW found;
    // Entries are cleared first; when a read fails partway, they keep the names read up to then.
    // The kind comes from the folder flag alone, so every entry is Folder or File.
    HANDLE h = FindFirstFileW((SystemPath(folder) + L"\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        // No match for "*" at all is taken as an empty folder.
        if (err == ERROR_FILE_NOT_FOUND) return true; // an empty drive root
        if (error) *error = folder + ": " + WindowsErrorWords(err);
        return false;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const DWORD a = found.dwFileAttributes;
        entries.push_back({Utf8(name), (a & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File});
    } while (FindNextFileW(h, &found));
    // Read right after FindNextFileW fails: ERROR_NO_MORE_FILES is the normal end, anything else a
    // read error.
    const DWORD err = GetLastError();
    FindClose(h);
    if (err != ERROR_NO_MORE_FILES) {
        if (error) *error = folder + ": " + WindowsErrorWords(err);
        return false;
    }
    return true;
}


bool SamePlace(const std::string& a, const std::string& b) {
    // A file's identity is its volume serial number and 64-bit file index, read from an open
    // handle. Access 0 is enough to read them, backup semantics open folders, and links are
    // followed. A path that cannot be opened makes the answer false.
    const auto id = [](const std::string& p, BY_HANDLE_FILE_INFORMATION& info) {
        HANDLE h = CreateFileW(SystemPath(p).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        const bool ok = GetFileInformationByHandle(h, &info) != 0;
        CloseHandle(h);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return id(a, x) && id(b, y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

FileLock::FileLock(const std::string& lockPath, int waitMs) {
    // OPEN_ALWAYS makes the lock file when it is missing. Full sharing leaves the lock, not the
    // share mode, to keep others out.
    HANDLE h = CreateFileW(SystemPath(lockPath).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = lockPath + ": " + WindowsErrorWords(GetLastError());
        return;
    }
    // Stored before the locking, so the destructor closes the handle whatever way the constructor
    // leaves.
    handle_ = h;
    // The whole file, waited for at most waitMs.
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(waitMs);
    for (;;) {
        OVERLAPPED at{};
        // The lock covers the whole possible range (both halves MAXDWORD) and is polled every 20
        // ms up to the deadline, about 250 tries for the default 5000 ms; waitMs 0 gives one try.
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at)) break;
        const DWORD err = GetLastError();
        // Any other error ends at once without Busy().
        if (err != ERROR_LOCK_VIOLATION && err != ERROR_IO_PENDING) {
            error_ = lockPath + ": cannot be locked: " + WindowsErrorWords(err);
            return;
        }
        if (GetTickCount64() >= until) {
            busy_ = true;
            error_ = lockPath + " is locked by another program";
            return;
        }
        Sleep(20);
    }
    held_ = true;
}

FileLock::~FileLock() {
    if (!handle_) return;
    // Only a held lock is released; the handle is closed either way.
    if (held_) {
        OVERLAPPED at{};
        UnlockFileEx(static_cast<HANDLE>(handle_), 0, MAXDWORD, MAXDWORD, &at);
    }
    CloseHandle(static_cast<HANDLE>(handle_));
}
