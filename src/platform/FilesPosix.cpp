#include "platform/Files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

bool ReadWholeFile(const std::string& path, std::string& data) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string out;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) data.swap(out);
    return ok;
}

namespace {

// Sets *error from errno (when asked) and answers false.
bool Fail(std::string* error, int err) {
    if (error) *error = ErrorWords(err);
    return false;
}

// The rights a new file gets: private ones the owner's alone, others as the
// umask leaves them (the umask is read back at once; nothing else in the
// program sets it).
mode_t NewFileMode(NewFileAccess access) {
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return (access == NewFileAccess::OwnerOnly ? 0600 : 0666) & ~mask;
}

int OpenNoFollow(const std::string& path, int flags, NewFileAccess access) {
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, NewFileMode(access));
}

// Why a link standing at path must not be followed, or empty: as the
// kernel's protected-symlinks rule, a link that another user (not root)
// owns in a folder others can write may have been planted there to make
// this user's save replace a file of the user's own.
std::string ForeignLinkAt(const std::string& path) {
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
    if (link.st_uid == geteuid() || link.st_uid == 0) return {};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat dir;
    if (stat(folder.c_str(), &dir) != 0) return {};
    // The folder's owner may put links in it; nobody else may, unless it is theirs.
    if ((dir.st_mode & (S_IWGRP | S_IWOTH)) == 0 || link.st_uid == dir.st_uid) return {};
    return path + " is a link owned by another user (uid " + std::to_string(link.st_uid) +
           ") in a folder others can write: it is not followed";
}

// The same for every part of the way, not only the final name: a folder of
// the path that is such a link leads the save somewhere else just as well.
std::string ForeignLinkProblem(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        if (std::string p = ForeignLinkAt(path.substr(0, at)); !p.empty()) return p;
    return ForeignLinkAt(path);
}

} // namespace

bool ReplaceFileAtomically(const std::string& requested, const std::string& data, std::string* error,
                           NewFileAccess access) {
    if (const std::string foreign = ForeignLinkProblem(requested); !foreign.empty()) {
        if (error) *error = foreign;
        return false;
    }
    // Replace the file a link points at, not the link, and keep the file's
    // access rights (a settings file kept private stays private).
    std::string path = requested;
    if (char* real = realpath(requested.c_str(), nullptr)) {
        path = real;
        free(real);
    }
    mode_t mode = NewFileMode(access);
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
    // A random name made exclusively: a link planted beside the target
    // under a name we would pick is never written through.
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // "No such file" for a file that is there: the folder is missing, or
        // takes no new files (a system folder such as /proc).
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        if (err == ENOENT && error)
            *error = DirectoryExists(folder) ? "the folder " + folder + " takes no new files"
                                             : "no such folder: " + folder;
        return err == ENOENT ? false : Fail(error, err);
    }
    const auto drop = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, err);
    };
    if (::fchmod(fd, mode) != 0) return drop(errno);
    size_t off = 0;
    while (off < data.size()) {
        ssize_t w = ::write(fd, data.data() + off, data.size() - off);
        if (w <= 0) return drop(w < 0 ? errno : ENOSPC);
        off += static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0) return drop(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, err);
    }
    // The rename itself is on the disk only once its folder is: a power cut
    // right after a backup must not leave the module written and the backup
    // gone.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (!SyncFolder(folder, error)) return false;
    return true;
}

bool SyncFolder(const std::string& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, errno);
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; their renames are as
    // durable as they get.
    if (err == EINVAL || err == ENOTSUP || err == EROFS) err = 0;
    if (err != 0) {
        Fail(error, err);
        if (error) *error = folder + ": " + *error;
        return false;
    }
    return true;
}

bool AppendToFile(const std::string& path, const std::string& text, std::string* error, NewFileAccess access) {
    const int fd = OpenNoFollow(path, O_WRONLY | O_APPEND | O_CREAT, access);
    if (fd < 0) return Fail(error, errno);
    size_t off = 0;
    int err = 0;
    while (off < text.size() && err == 0) {
        const ssize_t w = ::write(fd, text.data() + off, text.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) err = w < 0 ? errno : ENOSPC;
        else off += static_cast<size_t>(w);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) return Fail(error, err);
    return true;
}

std::FILE* CreateFileForWriting(const std::string& path, bool exclusive, NewFileAccess access) {
    const int fd = OpenNoFollow(path, O_WRONLY | O_CREAT | (exclusive ? O_EXCL : O_TRUNC), access);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
    // link + unlink: never replaces a file at to.
    if (::link(from.c_str(), to.c_str()) != 0) return Fail(error, errno);
    if (::unlink(from.c_str()) != 0) {
        const int err = errno;
        ::unlink(to.c_str());
        return Fail(error, err);
    }
    return true;
}

bool RemoveFile(const std::string& path, std::string* error) {
    if (KindOfPath(path) == PathKind::Folder) return Fail(error, EISDIR);
    if (::unlink(path.c_str()) != 0) return Fail(error, errno);
    return true;
}

int FileLinkCount(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_nlink) : 0;
}

bool PathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileReadProblem(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return path + ": " + ErrorWords(errno);
    }
    if (S_ISDIR(st.st_mode)) return path + ": is a directory";
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return path + ": " + ErrorWords(errno);
    char c;
    std::fread(&c, 1, 1, f);
    const bool failed = std::ferror(f);
    std::fclose(f);
    return failed ? path + ": cannot be read" : std::string();
}

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }
