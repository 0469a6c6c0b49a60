/*
 * Decides on POSIX whether the program folder, each folder above it and the named files in it
 * belong to the user or root and cannot be written by others, returning the first problem found in
 * words, or empty. Problem judges the folder and its files, ParentProblem the folders above with
 * the sticky-bit exception, both wording their messages with OwnerName and Rights.
 * HoldProgramFolder walks the path from "/" one component at a time without following links and
 * keeps the last descriptor and the name in file-level state. HeldProgramFolderProblem later
 * compares that descriptor with where the name leads now, so it checks nothing until
 * HoldProgramFolder has run.
 */
#include "platform/FolderTrust.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string OwnerName(uid_t uid) {
    const passwd* pw = getpwuid(uid);
    // "user 1001 (name)" when the password database knows the uid, else just the number.
    std::string text = "user " + std::to_string(uid);
    return pw && pw->pw_name ? text + " (" + pw->pw_name + ")" : text;
}

// "drwxrwxrwt" as ls shows the rights.
std::string Rights(const struct stat& st) {
    std::string r = S_ISDIR(st.st_mode) ? "d" : "-";
    const char* letters = "rwxrwxrwx";
    // 0400 >> i walks from the owner's read down to others' execute; mode 041777 gives
    // "drwxrwxrwt", and a sticky bit without others' execute gives 'T'.
    for (int i = 0; i < 9; ++i) r += (st.st_mode & (0400 >> i)) ? letters[i] : '-';
    if (st.st_mode & S_ISVTX) r[9] = (st.st_mode & S_IXOTH) ? 't' : 'T';
    return r;
}

bool Foreign(const struct stat& st) { return st.st_uid != geteuid() && st.st_uid != 0; }

std::string Problem(const std::string& path, const struct stat& st, const char* what) {
    const bool foreign = Foreign(st);
    // The program folder and its files may be written by nobody but the owner, not even its group.
    const bool shared = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (!foreign && !shared) return {};
    std::string text = std::string(what) + " " + path + " is ";
    if (foreign) text += "owned by " + OwnerName(st.st_uid);
    if (foreign && shared) text += " and ";
    if (shared) text += std::string("writable by ") + ((st.st_mode & S_IWOTH) ? "others" : "its group");
    return text + " (" + Rights(st) + "): it decides what is written into cars; use a folder of your own (mktemp -d) "
                  "or take the others' rights away (chmod go-w)";
}

// A folder above the program folder: another user who may rename entries in
// it could put a folder of theirs in the program folder's place. A folder
// everybody writes to is safe only with the sticky bit (as /tmp has it).
std::string ParentProblem(const std::string& path, const struct stat& st) {
    const bool foreign = Foreign(st);
    // Above the program folder, group write is not judged, and others' write passes only with the
    // sticky bit.
    const bool open = (st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0;
    if (!foreign && !open) return {};
    std::string text = "the folder " + path + " above the program folder is ";
    if (foreign) text += "owned by " + OwnerName(st.st_uid);
    if (foreign && open) text += " and ";
    if (open) text += "writable by others without the sticky bit";
    return text + " (" + Rights(st) +
           "): another user could put a folder of theirs in the program folder's place; use a folder of your own "
           "under your home folder (mktemp -d there, then --home), or take the others' rights away (chmod o-w or "
           "chmod +t)";
}

// A file is judged by what a link in its place points at; a link that
// points nowhere is left to the reader of the file.
std::string FileProblem(const std::string& path, const char* what) {
    struct stat st;
    // A missing path, or a link that points nowhere, yields no problem here.
    if (lstat(path.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) return {};
    return Problem(path, st, what);
}

std::string ParentsProblem(const std::string& folder) {
    char real[PATH_MAX];
    // The real path is judged, up to and including "/": "/home/u/p" checks /home/u, /home and /.
    if (!realpath(folder.c_str(), real)) return {};
    std::string path = real;
    while (path.size() > 1) {
        const size_t slash = path.find_last_of('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
        struct stat st;
        if (stat(path.c_str(), &st) != 0) return {};
        if (std::string p = ParentProblem(path, st); !p.empty()) return p;
    }
    return {};
}

} // namespace

std::string ProgramFolderTrustProblem(const std::string& folder) {
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    struct stat st;
    // A missing folder is no problem here; the messages name the folder as given.
    if (stat(name.c_str(), &st) != 0) return {};
    if (std::string p = Problem(folder, st, "the program folder"); !p.empty()) return p;
    if (std::string p = ParentsProblem(name); !p.empty()) return p;
    const std::string base = name == "/" ? name : name + "/";
    for (const char* file : {"mr561ci.INI", "deployment.ini", "dealers.ini", "history.db"})
        if (std::string p = FileProblem(base + file, "the file"); !p.empty()) return p;
    for (const char* sub : {"SVT", "backups"})
        if (std::string p = FileProblem(base + sub, "the folder"); !p.empty()) return p;
    // Every parameter file a programming may write into a car.
    if (DIR* d = opendir((base + "SVT").c_str())) {
        std::string found;
        while (const dirent* e = readdir(d)) {
            const std::string entry = e->d_name;
            if (entry == "." || entry == "..") continue;
            found = FileProblem(base + "SVT/" + entry, "the file");
            if (!found.empty()) break;
        }
        closedir(d);
        if (!found.empty()) return found;
    }
    return {};
}

std::string SteeringFileTrustProblem(const std::string& path) {
    if (std::string p = FileProblem(path, "the file"); !p.empty()) return p;
    const size_t slash = path.find_last_of('/');
    // A bare file name has no folder to judge.
    if (slash == std::string::npos) return {};
    return FileProblem(slash == 0 ? "/" : path.substr(0, slash), "the folder");
}

namespace {
// -1 while nothing is held.
int heldFolder = -1;
std::string heldName;
} // namespace

std::string HoldProgramFolder(const std::string& folder) {
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    // The old descriptor goes first, so an empty or relative name just lets it go and answers
    // empty.
    if (heldFolder >= 0) close(heldFolder);
    heldFolder = -1;
    if (name.empty() || name[0] != '/') return {};
    int fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string path = "/";
    size_t at = 1;
    while (fd >= 0 && at < name.size()) {
        struct stat st;
        if (fstat(fd, &st) != 0) break;
        // Each folder is judged before its child is opened, so the last component, the program
        // folder itself, is not judged here.
        if (std::string p = ParentProblem(path, st); !p.empty()) {
            close(fd);
            return p;
        }
        const size_t end = std::min(name.find('/', at), name.size());
        const std::string part = name.substr(at, end - at);
        // A link or non-folder part fails with ELOOP or ENOTDIR; errno is saved before close can
        // change it.
        const int next = openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int err = errno;
        close(fd);
        fd = next;
        path = name.substr(0, end);
        at = end + 1;
        if (fd < 0)
            return "the program folder " + name + " cannot be opened as checked: " + path +
                   (err == ELOOP || err == ENOTDIR ? " is now a link or no folder (something replaced it)"
                                                   : std::string(": ") + std::strerror(err)) +
                   "; start the program again";
    }
    // Only when "/" itself could not be opened.
    if (fd < 0) return {};
    heldFolder = fd;
    heldName = name;
    return HeldProgramFolderProblem();
}

std::string HeldProgramFolderProblem() {
    if (heldFolder < 0) return {};
    struct stat held, named;
    if (fstat(heldFolder, &held) != 0) return {};
    // stat follows links: the name must still lead to the same device and inode as the held
    // descriptor.
    if (stat(heldName.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return {};
    return "the program folder " + heldName +
           " is no longer the folder checked at the start (it was moved or replaced)";
}
