#include "service/ModuleBackup.h"
#include "module/Udump.h"
#include "platform/Calendar.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

bool SettingOn(const char* key) { return IniFile(SettingsFilePath()).ReadInteger("Server", key, 1) != 0; }

// svtRecord and SvtOrigin as they were, whatever a file load did to them.
class KeepCurrentSet {
public:
    KeepCurrentSet() : record_(svtRecord), origin_(SvtOrigin) {}
    ~KeepCurrentSet() {
        svtRecord = record_;
        SvtOrigin = origin_;
    }
    KeepCurrentSet(const KeepCurrentSet&) = delete;
    KeepCurrentSet& operator=(const KeepCurrentSet&) = delete;

private:
    T_SVT_REC record_;
    uint8_t origin_;
};

// An image as its backup file gives it back: saved and loaded once, so that
// it compares with the images of the backups already there.
bool RoundTrip(const std::string& folder, const uint8_t* image, uint8_t* out) {
    const std::string temp = folder + ".compare.svt";
    bool saved = false;
    {
        KeepCurrentSet keep;
        std::memcpy(svtRecord.image, image, kSvtSize);
        saved = SvtSaveFile(temp);
    }
    std::string ignored;
    const bool loaded = saved && LoadImageFile(temp, out, ignored);
    RemoveFile(temp);
    return loaded;
}

// Why folder (under the program folder) is not a folder that takes files:
// the first of its parts that is a file, a link to nowhere or cannot be made.
std::string FolderProblem(const std::string& folder, const std::string& made) {
    const std::string& base = ProgramFolder();
    if (folder.rfind(base, 0) == 0) {
        for (size_t slash = folder.find('/', base.size()); slash != std::string::npos;
             slash = folder.find('/', slash + 1)) {
            const std::string p = folder.substr(0, slash);
            const PathKind kind = KindOfPath(p);
            if (kind == PathKind::Link && !FileExists(p) && !DirectoryExists(p))
                return p + ": is a link to " + LinkTarget(p) + ", which does not exist";
            if (kind != PathKind::Missing && !DirectoryExists(p)) return p + ": is a file, not a folder";
        }
    }
    return folder + ": " + (made.empty() ? std::string("cannot be made") : made);
}

// "000012-20261217T074200Z.svt": 12; 0 for a name without a sequence number.
unsigned long SequenceOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    if (digits != 6 || digits >= name.size() || name[digits] != '-') return 0;
    return std::stoul(name.substr(0, digits));
}

// Older names without a sequence: their time, then the number after "_"
// ("..Z_10" after "..Z_2"), as numbers.
bool KeptBefore(const std::string& a, const std::string& b) {
    const unsigned long sa = SequenceOf(a), sb = SequenceOf(b);
    if (sa != sb) return sa < sb;
    const auto split = [](const std::string& p) {
        const size_t slash = p.find_last_of("/\\");
        std::string name = p.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.size() > 4) name.resize(name.size() - 4);
        const size_t us = name.rfind('_');
        unsigned long n = 0;
        if (us != std::string::npos && us + 1 < name.size() &&
            name.find_first_not_of("0123456789", us + 1) == std::string::npos) {
            n = std::stoul(name.substr(us + 1));
            name.resize(us);
        }
        return std::pair{name, n};
    };
    return split(a) < split(b);
}

// The next sequence number: one above the highest of every module's backups.
unsigned long NextSequence() {
    unsigned long highest = 0;
    const std::string root = ProgramFolder() + "backups/";
    std::vector<FolderEntry> modules, files;
    ListFolder(root, modules);
    for (const FolderEntry& m : modules) {
        if (m.kind != PathKind::Folder) continue;
        files.clear();
        ListFolder(root + m.name, files);
        for (const FolderEntry& f : files) highest = std::max(highest, SequenceOf(f.name));
    }
    return highest + 1;
}

std::string UtcStamp() {
    const time_t t = CurrentClock().WallTime();
    const std::tm tm = UtcFields(t);
    char s[32];
    std::strftime(s, sizeof s, "%Y%m%dT%H%M%SZ", &tm);
    return s;
}

} // namespace

bool VerifyWritesOn() { return SettingOn("VERIFYWRITE"); }
bool BackupsOn() { return SettingOn("BACKUP"); }

std::string BackupFolder(uint32_t moduleId) {
    char id[16];
    std::snprintf(id, sizeof id, "%08X", moduleId);
    return ProgramFolder() + "backups/" + id + "/";
}

std::vector<std::string> ListBackups(uint32_t moduleId) {
    std::vector<std::string> files;
    const std::string folder = BackupFolder(moduleId);
    std::vector<FolderEntry> entries;
    ListFolder(folder, entries); // a missing folder holds no backups
    for (const FolderEntry& e : entries)
        if (e.kind == PathKind::File && e.name.ends_with(".svt")) files.push_back(folder + e.name);
    std::sort(files.begin(), files.end(), KeptBefore);
    return files;
}

std::vector<uint32_t> SameModuleIds(uint32_t id) {
    std::vector<uint32_t> ids{id};
    // A module without a type takes the customer's at its programming: the
    // same module answered 00123456 before and 02123456 after.
    if ((id >> 24) != 0) ids.push_back(id & 0x00FFFFFFu);
    return ids;
}

std::vector<std::string> ListConnectedModuleBackups() {
    std::vector<uint32_t> ids = SameModuleIds(VHApi.moduleId);
    if (VHApi.identifiedModuleId != 0)
        for (uint32_t id : SameModuleIds(VHApi.identifiedModuleId))
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    std::vector<std::string> files;
    for (uint32_t id : ids) {
        const std::vector<std::string> some = ListBackups(id);
        files.insert(files.end(), some.begin(), some.end());
    }
    std::stable_sort(files.begin(), files.end(), KeptBefore);
    return files;
}

std::optional<uint32_t> BackupOwner(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos || slash < 9) return std::nullopt;
    const size_t folderStart = path.find_last_of("/\\", slash - 1);
    const std::string folder = path.substr(folderStart == std::string::npos ? 0 : folderStart + 1,
                                           slash - (folderStart == std::string::npos ? 0 : folderStart + 1));
    if (folder.size() != 8 || folder.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        return std::nullopt;
    const std::string parent = folderStart == std::string::npos ? "" : path.substr(0, folderStart);
    if (parent.size() < 7 || parent.compare(parent.size() - 7, 7, "backups") != 0) return std::nullopt;
    return static_cast<uint32_t>(std::stoul(folder, nullptr, 16));
}

bool LoadImageFile(const std::string& path, uint8_t* image, std::string& why) {
    KeepCurrentSet keep;
    svtRecord = T_SVT_REC{};
    if (!FileExists(path)) {
        why = path + ": no such file";
        return false;
    }
    if (!SvtLoadFile(path, false)) {
        why = path + ": not a parameter file";
        return false;
    }
    SvtGetImage(image);
    return true;
}

std::string KeepBackup(uint32_t moduleId, const uint8_t* image, std::string& why) {
    const std::string folder = BackupFolder(moduleId);
    std::string cause;
    // The module sets of the dealer's customers are the user's alone (0700).
    if (!MakeFolders(folder, &cause, NewFileAccess::OwnerOnly) || !DirectoryExists(folder)) {
        // The cause names the part that failed; the message names the folder.
        const size_t colon = cause.rfind(": ");
        why = "no backup folder: " + FolderProblem(folder, colon == std::string::npos ? cause : cause.substr(colon + 2));
        return {};
    }
    const std::vector<std::string> existing = ListBackups(moduleId);
    if (!existing.empty()) {
        uint8_t newest[kSvtSize], wanted[kSvtSize];
        std::string ignored;
        if (LoadImageFile(existing.back(), newest, ignored) && RoundTrip(folder, image, wanted) &&
            std::memcmp(newest, wanted, kSvtSize) == 0)
            return existing.back();
    }
    // The sequence number, not the clock, tells which backup is the newest:
    // a clock set back (or one starting at 1970) must not make an older set
    // the "latest".
    std::string path;
    for (unsigned long seq = NextSequence(); path.empty() || FileExists(path); ++seq) {
        char number[16];
        std::snprintf(number, sizeof number, "%06lu-", seq);
        path = folder + number + UtcStamp() + ".svt";
    }
    KeepCurrentSet keep;
    std::memcpy(svtRecord.image, image, kSvtSize);
    if (!SvtSaveFile(path, &cause, NewFileAccess::OwnerOnly)) {
        why = path + ": cannot be written (" + cause + ")";
        return {};
    }
    Dump("backup kept: " + path + " (synced, with its folder)");
    return path;
}
