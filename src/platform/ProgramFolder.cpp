#include "platform/ProgramFolder.h"

#include "platform/Files.h"
#include "platform/FolderTrust.h"
#include "platform/System.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string f) {
    if (f.empty()) f = "./";
    if (f.back() != '/') f += '/';
    return f;
}

} // namespace

std::string ExecutableFolder() {
    const std::string p = ExecutablePath();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
}

namespace {

std::string& Folder() {
    static std::string folder = ExecutableFolder();
    return folder;
}

// Copies the files of from that to lacks, sub-folders included.
bool SeedFiles(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::recursive_directory_iterator it(from, ec), end;
    if (ec) {
        error = "cannot read the shipped files in " + from.string() + ": " + ec.message();
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            if (ec) {
                error = "cannot make " + target.string() + ": " + ec.message();
                return false;
            }
            continue;
        }
        if (!it->is_regular_file(ec) || fs::exists(fs::symlink_status(target))) continue;
        std::string data;
        if (!ReadWholeFile(it->path().string(), data)) {
            error = "cannot read " + it->path().string() + ": " + std::strerror(errno);
            return false;
        }
        std::string why;
        if (!ReplaceFileAtomically(target.string(), data, &why)) {
            error = "cannot write " + target.string() + ": " + why;
            return false;
        }
    }
    if (ec) {
        error = "cannot read the shipped files in " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

void SetProgramFolder(const std::string& folder) { Folder() = WithSlash(folder); }

const std::string& ProgramFolder() { return Folder(); }

std::string SettingsFilePath() { return ProgramFolder() + kProgramName + ".INI"; }

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderPlace& place) {
    ProgramFolderChoice c;
    if (place.executableFolderWritable && place.sharedFolder.empty()) {
        c.folder = WithSlash(place.executableFolder);
        return c;
    }
    // A relative $XDG_DATA_HOME is to be ignored, as an unset one.
    std::string base;
    if (IsAbsolutePath(place.xdgDataHome)) {
        base = place.xdgDataHome;
    } else if (!place.home.empty()) {
        base = WithSlash(place.home) + ".local/share";
    } else {
        c.error = "the folder of the program (" + place.executableFolder +
                  ") cannot be written and there is no home folder for a folder of the user's own "
                  "(HOME is not set); give one with --home DIR";
        return c;
    }
    c.folder = WithSlash(base) + kProgramName + "/";
    c.perUser = true;
    c.seedFrom = place.sharedFolder;
    return c;
}

ProgramFolderPlace ThisProgramPlace() {
    ProgramFolderPlace p;
    p.executableFolder = ExecutableFolder();
    p.executableFolderWritable = FolderWritable(p.executableFolder);
    // An installed copy has its shipped files beside it; such a folder is the
    // package's, never the user's, root (or an administrator) included.
    const std::string shared = ShippedFilesFolder(p.executableFolder);
    if (DirectoryExists(shared)) p.sharedFolder = WithSlash(RealPath(shared));
    p.xdgDataHome = UserDataHome();
    p.home = UserHomeFolder();
    return p;
}

// Makes folder and any missing parent. Each folder made here is the user's
// alone (the base directory rules ask 0700 of a data folder the program makes);
// folders that exist keep their rights.
static void MakePrivateFolders(const fs::path& folder, std::error_code& ec) {
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    ec.clear();
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) && ec) return;
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) return;
    }
}

bool PrepareUserFolder(const std::string& folder, const std::string& seedFrom, std::string& error) {
    std::error_code ec;
    // "a/b/" names the folder b: without the trailing slash its parent is a.
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    MakePrivateFolders(name, ec);
    if (ec || !DirectoryExists(folder)) {
        error = "cannot make the program folder " + folder + ": " +
                (ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    if (seedFrom.empty() || !DirectoryExists(seedFrom)) return true;
    if (fs::equivalent(folder, seedFrom, ec)) return true;
    return SeedFiles(seedFrom, folder, error);
}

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
        const std::string folder = RealPath(dir);
        error = ProgramFolderTrustProblem(folder);
        if (!error.empty()) return false;
        SetProgramFolder(folder);
        for (int j = i; j + used <= argc; ++j) argv[j] = argv[j + used];
        argc -= used;
        return true;
    }
    ProgramFolderChoice c = ChooseProgramFolder(ThisProgramPlace());
    if (c.folder.empty()) {
        error = c.error;
        return false;
    }
    if (c.perUser && !PrepareUserFolder(c.folder, c.seedFrom, error)) return false;
    error = ProgramFolderTrustProblem(c.folder);
    if (!error.empty()) return false;
    SetProgramFolder(c.folder);
    return true;
}
