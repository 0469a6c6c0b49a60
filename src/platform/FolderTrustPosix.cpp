#include "platform/FolderTrust.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string OwnerName(uid_t uid) {
    const passwd* pw = getpwuid(uid);
    std::string text = "user " + std::to_string(uid);
    return pw && pw->pw_name ? text + " (" + pw->pw_name + ")" : text;
}

// "drwxrwxrwt" as ls shows the rights.
std::string Rights(const struct stat& st) {
    std::string r = S_ISDIR(st.st_mode) ? "d" : "-";
    const char* letters = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i) r += (st.st_mode & (0400 >> i)) ? letters[i] : '-';
    if (st.st_mode & S_ISVTX) r[9] = (st.st_mode & S_IXOTH) ? 't' : 'T';
    return r;
}

std::string Problem(const std::string& path, const struct stat& st, const char* what) {
    const bool foreign = st.st_uid != geteuid() && st.st_uid != 0;
    const bool shared = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (!foreign && !shared) return {};
    std::string text = std::string(what) + " " + path + " is ";
    if (foreign) text += "owned by " + OwnerName(st.st_uid);
    if (foreign && shared) text += " and ";
    if (shared) text += std::string("writable by ") + ((st.st_mode & S_IWOTH) ? "others" : "its group");
    return text + " (" + Rights(st) + "): its settings decide the web service and so the data written into "
                  "cars; use a folder of your own (mktemp -d) or take the others' rights away (chmod go-w)";
}

} // namespace

std::string ProgramFolderTrustProblem(const std::string& folder) {
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    struct stat st;
    if (stat(name.c_str(), &st) != 0) return {};
    if (std::string p = Problem(folder, st, "the program folder"); !p.empty()) return p;
    const std::string base = name == "/" ? name : name + "/";
    for (const char* file : {"mr561ci.INI", "deployment.ini", "history.db"}) {
        const std::string path = base + file;
        if (lstat(path.c_str(), &st) != 0) continue;
        // A link is judged by what it points at; a link that points nowhere
        // is left to the reader of the file.
        if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) continue;
        if (std::string p = Problem(path, st, "the file"); !p.empty()) return p;
    }
    return {};
}
