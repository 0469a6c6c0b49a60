// Backups and the history in program folders named as dealers' user folders
// are (German, Russian, Chinese with an emoji) and in one whose path is longer
// than Windows' 260 characters: what the program writes there, it finds again.
// Run on Linux and, under Wine, on Windows, where every name reaches the
// system in UTF-16.
#include "platform/ProgramFolder.h"
#include "service/History.h"
#include "service/ModuleBackup.h"
#include "svt/Usvt.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> FolderNames() {
    return {"H\xC3\xA4ndler", "\xD0\x9F\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C",
            "\xE7\x94\xA8\xE6\x88\xB7 \xF0\x9F\x9A\x97",
            std::string(90, 'a') + "/" + std::string(90, 'b') + "/" + std::string(90, 'c')};
}

// A UTF-8 name as the test's own file-system calls take it.
std::filesystem::path Native(const std::string& utf8) { return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())); }

// The program folder set to a folder for the life of the object.
class ProgramFolderAt {
public:
    explicit ProgramFolderAt(const std::string& folder) : previous_(ProgramFolder()) { SetProgramFolder(folder); }
    ~ProgramFolderAt() { SetProgramFolder(previous_); }

private:
    std::string previous_;
};

// One program folder: every check of it, the next folder's checks after it.
void WriteAndFindAgain(const std::string& name) {
    {
        TempDir dir;
        const std::string folder = dir.path() + "/Users/" + name + "/mr561ci/";
        std::string why;
        std::error_code ec;
        std::filesystem::create_directories(Native(folder), ec);
        ASSERT_FALSE(ec) << name << ": " << ec.message();
        ProgramFolderAt at(folder);

        uint8_t image[kSvtSize] = {};
        for (size_t i = 0; i < kSvtSize; ++i) image[i] = static_cast<uint8_t>(i * 7);
        const std::string backup = KeepBackup(0x02859011, image, why);
        ASSERT_NE(backup, "") << name << ": " << why;
        EXPECT_EQ(backup.rfind(folder + "backups/02859011/", 0), 0u) << backup;
        EXPECT_EQ(ListBackups(0x02859011), std::vector<std::string>{backup}) << name;
        uint8_t back[kSvtSize];
        ASSERT_TRUE(LoadImageFile(backup, back, why)) << why;
        // The same set again is the same backup, not a second one.
        EXPECT_EQ(KeepBackup(0x02859011, back, why), backup) << name << ": " << why;

        // The program folder holds exactly what was written, under its name.
        std::vector<std::string> entries;
        for (const auto& e : std::filesystem::directory_iterator(Native(dir.path() + "/Users"))) {
            const std::u8string n = e.path().filename().u8string();
            entries.emplace_back(n.begin(), n.end());
        }
        EXPECT_EQ(entries, std::vector<std::string>{name.substr(0, name.find('/'))});

        HistoryEntry e;
        e.time = "2026-12-16T10:00:00Z";
        e.action = "module write";
        e.moduleId = 0x02859011;
        e.result = "OK";
        for (int round = 0; round < 2; ++round)
            ASSERT_TRUE(AddHistory(HistoryPath(), e, why)) << name << ": " << why;
        std::vector<HistoryEntry> rows;
        ASSERT_TRUE(ListHistory(HistoryPath(), "", "", rows, why)) << name << ": " << why;
        EXPECT_EQ(rows.size(), 2u) << name;
    }
}

TEST(ProgramFolderNames, BackupsAndHistoryAreWrittenAndFoundAgain) {
    for (const std::string& name : FolderNames()) WriteAndFindAgain(name);
}

} // namespace
