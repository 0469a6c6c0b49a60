#include "service/ModuleBackup.h"
#include "platform/Calendar.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "svt/Usvt.h"

#include <algorithm>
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
    // The UTC names sort by time.
    std::sort(files.begin(), files.end());
    return files;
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
    if (!MakeFolders(folder, &cause) || !DirectoryExists(folder)) {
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
    std::string path = folder + UtcStamp() + ".svt";
    // "_" sorts after ".", so a second backup within one second stays newer.
    for (int n = 1; FileExists(path); ++n) path = folder + UtcStamp() + "_" + std::to_string(n) + ".svt";
    KeepCurrentSet keep;
    std::memcpy(svtRecord.image, image, kSvtSize);
    if (!SvtSaveFile(path, &cause, NewFileAccess::OwnerOnly)) {
        why = path + ": cannot be written (" + cause + ")";
        return {};
    }
    return path;
}
