#pragma once
// Whole-file helpers shared by the settings, parameter files and report files.
#include <cstdio>
#include <string>
#include <vector>

// Reads a regular file into data; false when it cannot be read (missing,
// a directory, no right).
bool ReadWholeFile(const std::string& path, std::string& data);

// Who may read a file the program creates. Shared files (settings, parameter
// files, exports) follow the user's umask; private ones (the history, the
// trace, backups, recordings) are for the owner alone. An existing file keeps
// its own access rights.
enum class NewFileAccess { FollowUmask, OwnerOnly };

// Writes data beside path and renames it over path, so a failure midway never
// destroys the file being replaced. The file beside it gets a fresh random
// name and is created exclusively (never through a link someone put there).
// False when the new file cannot be written; error, when given, then says why.
bool ReplaceFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr,
                           NewFileAccess access = NewFileAccess::FollowUmask);

// Puts a folder's entries (a rename, a new file) on the disk; false with the
// cause in error when the system could not.
bool SyncFolder(const std::string& folder, std::string* error = nullptr);

// Appends text to a file, opening and closing it; false when it cannot be
// opened (a link in its place is not followed) or the text did not reach it
// whole (a full disk shows at the close); error, when given, then says why.
bool AppendToFile(const std::string& path, const std::string& text, std::string* error = nullptr,
                  NewFileAccess access = NewFileAccess::FollowUmask);

// Creates path for writing ("wb"), never through a link in its place:
// exclusive leaves an existing file alone and fails, otherwise an existing
// file is emptied. Null with errno set when it cannot be created.
std::FILE* CreateFileForWriting(const std::string& path, bool exclusive, NewFileAccess access);

// Why a file that exists cannot be read ("<path>: is a directory",
// "<path>: permission denied"); empty when it can be read or does not exist.
std::string FileReadProblem(const std::string& path);

// A system error number in the words of a message: "no such file",
// "permission denied", "no space left on device"; a refused link (ELOOP)
// as "a link stands in the file's place and is not followed".
std::string ErrorWords(int err);

// std::fopen for a UTF-8 path (Windows takes it in UTF-16).
std::FILE* OpenFile(const std::string& path, const char* mode);

// Renames a file (replacing nothing: false when to exists) and removes one
// (never a folder); false with the cause in error, when given.
bool RenameFile(const std::string& from, const std::string& to, std::string* error = nullptr);
bool RemoveFile(const std::string& path, std::string* error = nullptr);

// How many names (hard links) the file has; 0 when it is not there.
int FileLinkCount(const std::string& path);

bool FileExists(const std::string& path);
// Anything at path: a file, a folder, a device.
bool PathExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// What stands at a path, a link in its place not followed.
enum class PathKind { Missing, File, Folder, Link, Other };
PathKind KindOfPath(const std::string& path);

// What a link at path names; empty when path is no link (always on Windows,
// where the program meets none).
std::string LinkTarget(const std::string& path);

// Makes folder and each missing parent. True when folder is a folder
// afterwards; otherwise error, when given, says why ("permission denied",
// "<part>: is a file, not a folder"). Folders made here by OwnerOnly are the
// user's alone; folders already there keep their rights.
bool MakeFolders(const std::string& folder, std::string* error = nullptr,
                 NewFileAccess access = NewFileAccess::FollowUmask);

// One entry of a folder, links followed for its kind.
struct FolderEntry {
    std::string name; // without the folder
    PathKind kind = PathKind::Other;
};

// The entries of folder (no "." and ".."), in no particular order. False when
// the folder cannot be read; error, when given, then says why.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, std::string* error = nullptr);

// True when a and b name the same file or folder.
bool SamePlace(const std::string& a, const std::string& b);

// Holds an exclusive lock on a file of its own (made when missing) until it
// is destroyed, so that programs and threads that change the same file one
// after another never lose each other's change. The lock file is the user's
// alone (made 0600, never through a link; one another user owns is refused),
// so nobody else can hold it. Waits at most waitMs while another program
// holds it (0: not at all), then gives up: Busy(), and Error() says "<lock
// file> is locked by another program". The lock ends with the process that
// holds it, however that ends.
inline constexpr int kLockWaitMs = 5000;
class FileLock {
public:
    explicit FileLock(const std::string& lockPath, int waitMs = kLockWaitMs);
    // Not held because another program (or thread) held it all of waitMs.
    bool Busy() const { return busy_; }
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // False when the lock file cannot be made or locked; Error() says why.
    bool Held() const { return held_; }
    const std::string& Error() const { return error_; }

private:
    bool held_ = false;
    bool busy_ = false;
    std::string error_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};
