#include "platform/ProgramFolder.h"

#include "platform/Files.h"
#include "platform/FolderTrust.h"
#include "platform/System.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// A file an unpacked copy's folder gives the user's folder: the settings and
// deployment files, CA files, and everything in SVT/.
bool ProgramFile(const FolderEntry& e) {
    std::string lower = e.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (e.kind == PathKind::Folder) return lower == "svt";
    return lower.ends_with(".ini") || lower.ends_with(".pem");
}

// Copies the files of from that to lacks, sub-folders included. Both end in "/".
bool SeedFiles(const std::string& from, const std::string& to, std::string& error, bool programFilesOnly,
               int& copied) {
    std::vector<FolderEntry> entries;
    std::string why;
    if (!ListFolder(from, entries, &why)) {
        error = "cannot read the shipped files in " + from + ": " + why;
        return false;
    }
    for (const FolderEntry& e : entries) {
        if (programFilesOnly && !ProgramFile(e)) continue;
        // The windows' translations are the installed program's: read where
        // it put them, so that an upgrade's are never hidden by old copies.
        if (e.kind == PathKind::Folder && e.name == "translations") continue;
        const std::string source = from + e.name, target = to + e.name;
        if (e.kind == PathKind::Folder) {
            if (!MakeFolders(target, &why)) {
                error = "cannot make " + target + ": " + why;
                return false;
            }
            if (!SeedFiles(source + "/", target + "/", error, false, copied)) return false;
            continue;
        }
        if (e.kind != PathKind::File || KindOfPath(target) != PathKind::Missing) continue;
        std::string data;
        if (!ReadWholeFile(source, data)) {
            error = "cannot read " + source + ": " + std::strerror(errno);
            return false;
        }
        if (!ReplaceFileAtomically(target, data, &why)) {
            error = "cannot write " + target + ": " + why;
            return false;
        }
        ++copied;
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
    if (place.sharedFolder.empty()) {
        // An unpacked copy in a folder the user cannot write: its settings
        // and files beside it come along, as an installed copy's do.
        c.seedFrom = WithSlash(place.executableFolder);
        c.seedProgramFilesOnly = true;
        c.why = "the folder of the program (" + place.executableFolder + ") cannot be written";
    } else {
        c.why = "the program is installed in " + place.executableFolder;
    }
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

bool PrepareUserFolder(const std::string& folder, const std::string& seedFrom, std::string& error,
                       bool programFilesOnly, int* copied) {
    int count = 0;
    if (copied) *copied = 0;
    // Each folder made here is the user's alone (the base directory rules
    // ask 0700 of a data folder the program makes); folders that exist keep
    // their rights.
    std::string why;
    if (!MakeFolders(folder, &why, NewFileAccess::OwnerOnly) || !DirectoryExists(folder)) {
        error = "cannot make the program folder " + folder + ": " + (why.empty() ? std::string("not a folder") : why);
        return false;
    }
    if (seedFrom.empty() || !DirectoryExists(seedFrom)) return true;
    if (SamePlace(folder, seedFrom)) return true;
    const bool ok = SeedFiles(WithSlash(seedFrom), WithSlash(folder), error, programFilesOnly, count);
    if (copied) *copied = count;
    return ok;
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
        error = HoldProgramFolder(folder);
        if (error.empty()) error = ProgramFolderTrustProblem(folder);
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
    if (c.perUser) {
        const bool made = !DirectoryExists(c.folder);
        int copied = 0;
        if (!PrepareUserFolder(c.folder, c.seedFrom, error, c.seedProgramFilesOnly, &copied)) return false;
        // Said when it changes something, so that no one wonders where the
        // settings went.
        if (made || copied > 0)
            std::fprintf(stderr, "The program folder is %s: %s%s.\n", c.folder.c_str(), c.why.c_str(),
                         copied > 0 ? ("; " + std::to_string(copied) + " file(s) copied from " + c.seedFrom).c_str()
                                    : "");
    }
    error = HoldProgramFolder(RealPath(c.folder));
    if (error.empty()) error = ProgramFolderTrustProblem(c.folder);
    if (!error.empty()) return false;
    SetProgramFolder(c.folder);
    return true;
}
