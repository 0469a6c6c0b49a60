#include "platform/Files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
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

} // namespace

bool ReplaceFileAtomically(const std::string& requested, const std::string& data, std::string* error) {
    // Replace the file a link points at, not the link, and keep the file's
    // access rights (a settings file kept private stays private).
    std::string path = requested;
    if (char* real = realpath(requested.c_str(), nullptr)) {
        path = real;
        free(real);
    }
    mode_t mode = 0644;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
    std::string tmp = path + ".tmp" + std::to_string(getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, errno);
    ::fchmod(fd, mode);
    size_t off = 0;
    while (off < data.size()) {
        ssize_t w = ::write(fd, data.data() + off, data.size() - off);
        if (w <= 0) {
            const int err = w < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(tmp.c_str());
            return Fail(error, err);
        }
        off += static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, err);
    }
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
    return true;
}

bool AppendToFile(const std::string& path, const std::string& text, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return Fail(error, errno);
    const size_t written = std::fwrite(text.data(), 1, text.size(), f);
    int err = written == text.size() ? 0 : errno;
    if (std::fclose(f) != 0 && err == 0) err = errno;
    if (err != 0 || written != text.size()) return Fail(error, err ? err : EIO);
    return true;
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
