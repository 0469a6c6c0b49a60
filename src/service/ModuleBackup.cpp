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
#include <filesystem>
#include <system_error>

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
    std::remove(temp.c_str());
    return loaded;
}

// Why folder (under the program folder) is not a folder that takes files:
// the first of its parts that is a file, a link to nowhere or cannot be made.
std::string FolderProblem(const std::string& folder, const std::error_code& made) {
    namespace fs = std::filesystem;
    const fs::path base = ProgramFolder();
    fs::path p = base;
    for (const fs::path& part : fs::path(folder).lexically_relative(base)) {
        if (part.empty() || part == ".") continue;
        p /= part;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (fs::is_symlink(st) && !fs::exists(p, ec))
            return p.string() + ": is a link to " + fs::read_symlink(p, ec).string() + ", which does not exist";
        if (fs::exists(st) && !fs::is_directory(fs::status(p, ec))) return p.string() + ": is a file, not a folder";
    }
    return folder + ": " + (made ? ErrorWords(made.value()) : std::string("cannot be made"));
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
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(BackupFolder(moduleId), ec)) {
        const std::string p = e.path().string();
        if (e.is_regular_file(ec) && p.size() > 4 && p.compare(p.size() - 4, 4, ".svt") == 0) files.push_back(p);
    }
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
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!DirectoryExists(folder)) {
        why = "no backup folder: " + FolderProblem(folder, ec);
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
    std::string cause;
    if (!SvtSaveFile(path, &cause, NewFileAccess::OwnerOnly)) {
        why = path + ": cannot be written (" + cause + ")";
        return {};
    }
    return path;
}
