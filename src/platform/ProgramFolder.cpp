#include "platform/ProgramFolder.h"

#include "platform/Files.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

std::string ExecutableFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = 0;
    std::string p(buf);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
}

std::string& Folder() {
    static std::string folder = ExecutableFolder();
    return folder;
}

} // namespace

void SetProgramFolder(const std::string& folder) {
    std::string f = folder.empty() ? std::string("./") : folder;
    if (f.back() != '/') f += '/';
    Folder() = f;
}

const std::string& ProgramFolder() { return Folder(); }

std::string SettingsFilePath() { return ProgramFolder() + kProgramName + ".INI"; }

bool TakeHomeArgument(int& argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string dir;
        int used = 0;
        if (std::strcmp(argv[i], "--home") == 0) {
            if (i + 1 >= argc) {
                error = "--home needs a folder";
                return false;
            }
            dir = argv[i + 1];
            used = 2;
        } else if (std::strncmp(argv[i], "--home=", 7) == 0) {
            dir = argv[i] + 7;
            used = 1;
        } else {
            continue;
        }
        if (!DirectoryExists(dir)) {
            error = "--home: no such folder: " + dir;
            return false;
        }
        char real[PATH_MAX];
        SetProgramFolder(realpath(dir.c_str(), real) ? std::string(real) : dir);
        for (int j = i; j + used <= argc; ++j) argv[j] = argv[j + used];
        argc -= used;
        return true;
    }
    return true;
}
