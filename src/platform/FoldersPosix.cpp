// Folders, links and locks on POSIX.
#include "platform/Files.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Uses lstat, so a symbolic link reports as Link rather than as what it points to. Any lstat
// failure reads as Missing.
PathKind KindOfPath(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISLNK(st.st_mode)) return PathKind::Link;
    if (S_ISREG(st.st_mode)) return PathKind::File;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

// Returns the link's stored target text, unresolved. readlink adds no terminator, so n sets the
// length. The result is empty when the path is no link or cannot be read.
std::string LinkTarget(const std::string& path) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

bool MakeFolders(const std::string& folder, std::string* error, NewFileAccess access) {
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (DirectoryExists(name)) return true;
    // The parent first (each part from the root down).
    const size_t slash = name.rfind('/');
    // Recurses on the part before the last slash until a folder exists. The slash > 0 test stops
    // at a root-level name such as "/a", and a name without a slash is made relative to the
    // current folder.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(name.substr(0, slash), error, access)) return false;
    // EEXIST is accepted because another process may make the folder in between. The umask further
    // narrows the mode. The check after it catches a file already standing at that name.
    if (::mkdir(name.c_str(), access == NewFileAccess::OwnerOnly ? 0700 : 0777) != 0 && errno != EEXIST) {
        if (error) *error = name + ": " + ErrorWords(errno);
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
    DIR* d = ::opendir(folder.c_str());
    if (!d) {
        if (error) *error = folder + ": " + ErrorWords(errno);
        return false;
    }
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry entry{name, PathKind::Other};
        struct stat st;
        // stat follows links, so a link to a folder lists as Folder, and only a link whose target
        // cannot be reached lists as Link. Devices, sockets and the like stay Other.
        if (::stat((base + name).c_str(), &st) != 0) entry.kind = PathKind::Link; // a link to nowhere
        else if (S_ISREG(st.st_mode)) entry.kind = PathKind::File;
        else if (S_ISDIR(st.st_mode)) entry.kind = PathKind::Folder;
        entries.push_back(std::move(entry));
    }
    ::closedir(d);
    return true;
}


// Equal device and inode mean the same file or folder whatever the path. The result is false when
// either path cannot be stat'd.
bool SamePlace(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

FileLock::FileLock(const std::string& lockPath, int waitMs) {
    // O_NOFOLLOW makes the open fail when lockPath is a symbolic link, and O_CREAT makes the file
    // with owner-only mode on first use. On every error path held_ stays false, and the destructor
    // closes fd_.
    fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = lockPath + ": " + ErrorWords(errno);
        return;
    }
    // Read access is enough to hold a lock: one that others can open could
    // be held by them, so it is the user's alone.
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        error_ = lockPath + ": " + ErrorWords(errno);
        return;
    }
    if (st.st_uid != ::geteuid()) {
        error_ = lockPath + " is owned by user " + std::to_string(st.st_uid) +
                 ", not by you: another user could hold it; remove it (it holds nothing), then try again";
        return;
    }
    if ((st.st_mode & 077) != 0) ::fchmod(fd_, 0600); // made by an earlier version
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // Tries without blocking every 20 ms until waitMs passes, so a waitMs of 0 gives exactly
        // one try. EINTR retries at once, and any error other than EWOULDBLOCK fails without
        // setting busy_.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            error_ = lockPath + ": cannot be locked: " + ErrorWords(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= until) {
            // busy_ tells a lock held elsewhere apart from one that cannot be taken at all.
            busy_ = true;
            error_ = lockPath + " is locked by another program";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    held_ = true;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // the lock goes with the last descriptor
}
