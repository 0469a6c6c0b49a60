// Writes of the parameter set the safe way: the module's set kept as a
// backup first, the written set read back and compared, both switchable.
#include "ModuleFixture.h"

#include "platform/ProgramFolder.h"
#include "service/ModuleBackup.h"
#include "service/History.h"
#include "service/ModuleWriteCheck.h"
#include "service/WriteJournal.h"

#include <cstring>
#include "platform/Clock.h"
#include "service/Ctl_harlin.h"
#include <filesystem>

namespace {

using VerifiedWrites = ModuleFixture;

TEST_F(VerifiedWrites, FaultsAreCaughtAndTheBackupIsNamed) {
    enum Fault { None, Lost, Corrupt, LostUnverified, NoBackups, Refused, BackupBlocked, GoneAfterWrite };
    struct Row {
        const char* what;
        Fault fault;
        bool ok;
        int code;
        const char* held;
        bool holdsNew;
        size_t backups;
        const char* result; // of the write's history row; empty: no row
    } rows[] = {
        {"kept", None, true, 0, "", true, 1, "OK"},
        {"write lost", Lost, false, kWriteNotKept, "the module still holds its previous parameter set", false, 1,
         "FAILED"},
        {"write corrupted", Corrupt, false, kWriteNotKept,
         "the module holds neither the new nor its previous parameter set", false, 1, "FAILED"},
        {"lost, verification off", LostUnverified, true, 0, "", false, 1, "OK"},
        {"backups off", NoBackups, true, 0, "", true, 0, "OK"},
        {"write refused", Refused, false, 1010, "the module still holds its previous parameter set", false, 1,
         "FAILED"},
        // A file where the module's backup folder should be: no backup, no write.
        {"backup cannot be kept", BackupBlocked, false, kNoBackup,
         "nothing was written to the module: it keeps its parameter set", false, 0, ""},
        // Acknowledged, then silence: not "did not keep", but unknown.
        {"read-back unanswered", GoneAfterWrite, false, kWriteUnverified,
         "the module cannot be asked which parameter set it holds (MR561Ci communication Error(SVT)- lose connection)",
         true, 1, "unverified"},
    };
    for (const Row& r : rows) {
        ModuleSim m;
        m.options().writeLost = r.fault == Lost || r.fault == LostUnverified;
        m.options().writeCorrupt = r.fault == Corrupt;
        m.options().silentAfterWrite = r.fault == GoneAfterWrite;
        if (r.fault == Refused) {
            m.options().faultSids = {0x18};
            m.options().negativeCode = 0x35;
        }
        WriteFile(SettingsFilePath(), r.fault == LostUnverified ? "[Server]\nVERIFYWRITE=0\n"
                                      : r.fault == NoBackups    ? "[Server]\nBACKUP=0\n"
                                                                : "");
        std::filesystem::remove_all(ProgramFolder() + "backups");
        if (r.fault == BackupBlocked) {
            std::filesystem::create_directories(ProgramFolder() + "backups");
            WriteFile(ProgramFolder() + "backups/02859011", "not a folder");
        }
        auto d = std::make_shared<SimSerialDriver>();
        d->AddPort("tty", &m);
        SerialPort.SetDriver(d);
        VHApi.Connect();
        ASSERT_EQ(VHApi.errorCode, 0) << r.what;
        uint8_t factory[kSvtSize];
        std::memcpy(factory, m.svt(), kSvtSize);

        svtRecord = T_SVT_REC{};
        std::memcpy(svtRecord.image, factory, kSvtSize);
        svtRecord.setABD(99);
        WriteReport report;
        EXPECT_EQ(VerifiedWriteSvt(5, 300, report, {}), r.ok) << r.what;
        EXPECT_EQ(VHApi.errorCode, r.code) << r.what;
        if (r.code == kWriteNotKept) {
            EXPECT_EQ(VHApi.errorText, kWriteNotKeptText) << r.what;
        }
        if (r.code == kWriteUnverified) {
            EXPECT_EQ(VHApi.errorText, kWriteUnverifiedText) << r.what;
        }
        if (r.code == kNoBackup) {
            EXPECT_EQ(VHApi.errorText.rfind(kNoBackupText, 0), 0u) << VHApi.errorText;
        }
        EXPECT_EQ(report.held, r.held) << r.what;
        EXPECT_EQ(m.svt()[0x11] == 99, r.holdsNew) << r.what;
        // The journal's row says the same as the outcome.
        EXPECT_EQ(report.result, r.result) << r.what;
        if (*r.result) {
            HistoryEntry row;
            std::string why;
            ASSERT_TRUE(HistoryRow(HistoryPath(), report.row, row, why)) << r.what << ": " << why;
            EXPECT_EQ(row.result, r.result) << r.what;
            EXPECT_EQ(row.after, HistoryImage(svtRecord.image)) << r.what;
        }
        const std::vector<std::string> backups = ListBackups(VHApi.moduleId);
        ASSERT_EQ(backups.size(), r.backups) << r.what;
        if (r.backups) {
            EXPECT_EQ(backups[0].rfind(ProgramFolder() + "backups/02859011/", 0), 0u) << backups[0];
            uint8_t kept[kSvtSize];
            std::string why;
            ASSERT_TRUE(LoadImageFile(backups[0], kept, why)) << why;
            EXPECT_EQ(kept[0x11], factory[0x11]) << r.what;
            EXPECT_EQ(report.backup, backups[0]) << r.what;
            if (!r.ok) {
                EXPECT_NE(report.Note().find(backups[0]), std::string::npos) << r.what;
            }
        }
    }
}

// A set equal to the newest backup is not kept twice; a module that cannot
// be read is not written without its backup.
TEST_F(VerifiedWrites, BackupsAreKeptOnceAndNeverSkipped) {
    ConnectToModule();
    std::memcpy(svtRecord.image, module.svt(), kSvtSize);
    WriteReport report;
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report, {})); // the module's own set again
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report, {}));
    EXPECT_EQ(ListBackups(VHApi.moduleId).size(), 1u);

    // Equal to an older backup but not to the newest: kept again, so that
    // the newest backup is always the set the module held last.
    uint8_t own[kSvtSize];
    std::memcpy(own, module.svt(), kSvtSize);
    svtRecord.setABD(7);
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report, {})); // the module held its own set: no second copy
    std::memcpy(svtRecord.image, own, kSvtSize);
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report, {})); // it held 7: kept
    svtRecord.setABD(8);
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report, {})); // it held its own set again: kept again
    const std::vector<std::string> kept = ListBackups(VHApi.moduleId);
    ASSERT_EQ(kept.size(), 3u);
    uint8_t oldest[kSvtSize], newest[kSvtSize];
    std::string why;
    ASSERT_TRUE(LoadImageFile(kept.front(), oldest, why)) << why;
    ASSERT_TRUE(LoadImageFile(kept.back(), newest, why)) << why;
    EXPECT_EQ(std::memcmp(newest, oldest, kSvtSize), 0); // the module's own set, both times
    EXPECT_EQ(report.backup, kept.back());

    module.options().faultSids = {0x19};
    module.options().silent = true;
    svtRecord.setABD(42);
    const uint32_t writes = VHApi.svtWritesSent;
    EXPECT_FALSE(VerifiedWriteSvt(5, 300, report, {}));
    EXPECT_EQ(VHApi.errorCode, kNoBackup);
    EXPECT_EQ(VHApi.errorText,
              std::string(kNoBackupText) + "MR561Ci communication Error(SVT)- lose connection");
    EXPECT_EQ(VHApi.svtWritesSent, writes);
    EXPECT_NE(module.svt()[0x11], 42);
}

// A backup folder that cannot take the backup names the part in the way.
TEST(ModuleBackupFolder, ProblemsNameTheirRealCause) {
#ifdef _WIN32
    GTEST_SKIP() << "links and POSIX access rights";
#endif
    struct Case {
        const char* what;
        void (*plant)(const std::string& home);
        const char* cause;
    } cases[] = {
        {"a file where the module's folder belongs",
         [](const std::string& home) {
             std::filesystem::create_directories(home + "/backups");
             WriteFile(home + "/backups/02859011", "in the way");
         },
         "backups/02859011: is a file, not a folder"},
        {"a link to nowhere for the backups folder",
         [](const std::string& home) { std::filesystem::create_symlink(home + "/gone", home + "/backups"); },
         "backups: is a link to "},
        {"a file where the backups folder belongs",
         [](const std::string& home) { WriteFile(home + "/backups", "in the way"); },
         "backups: is a file, not a folder"},
    };
    uint8_t image[kSvtSize] = {1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder home;
        c.plant(home.path());
        std::string why;
        EXPECT_EQ(KeepBackup(0x02859011, image, why), "");
        EXPECT_NE(why.find(c.cause), std::string::npos) << why;
        EXPECT_EQ(why.find("File exists"), std::string::npos) << why;
    }
    // A backup that is kept is the user's alone.
    TempProgramFolder home;
    std::string why;
    const std::string path = KeepBackup(0x02859011, image, why);
    ASSERT_NE(path, "") << why;
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// "latest" is the backup kept last, whatever the PC's clock said: a clock
// set back, or one that starts at 1970, does not make an older set newest.
TEST(Backups, TheNewestIsTheOneKeptLastWhateverTheClock) {
    TempProgramFolder home;
    VirtualClock clock;
    Clock* previous = SetCurrentClock(&clock);
    const time_t times[] = {1765900000, 1765900000, 86400, 1765800000}; // the same second, 1970, set back
    std::vector<std::string> kept;
    for (size_t i = 0; i < std::size(times); ++i) {
        clock.SetWallTime(times[i]);
        uint8_t image[kSvtSize] = {static_cast<uint8_t>(i + 1)};
        std::string why;
        kept.push_back(KeepBackup(0x02859011, image, why));
        ASSERT_NE(kept.back(), "") << why;
    }
    SetCurrentClock(previous);
    EXPECT_EQ(ListBackups(0x02859011), kept);
    // The newest is what the duplicate check compares with: the last set
    // again is no new backup, the first one again is.
    uint8_t last[kSvtSize] = {4}, first[kSvtSize] = {1};
    std::string why;
    EXPECT_EQ(KeepBackup(0x02859011, last, why), kept.back());
    EXPECT_NE(KeepBackup(0x02859011, first, why), kept.front());
    EXPECT_EQ(ListBackups(0x02859011).size(), 5u);
}

// Backups named by the time alone (before the sequence numbers) keep their
// order among themselves ("_10" after "_2") and come before numbered ones.
TEST(Backups, OlderNamesSortByTimeAndNumber) {
    TempProgramFolder home;
    const std::string folder = BackupFolder(0x02859011);
    std::filesystem::create_directories(folder);
    uint8_t image[kSvtSize] = {9};
    std::string why;
    const std::string numbered = KeepBackup(0x02859011, image, why);
    for (const char* name : {"20261217T074200Z_10.svt", "20261217T074200Z.svt", "20261217T074200Z_2.svt",
                             "20261216T235959Z.svt"})
        std::filesystem::copy_file(numbered, folder + name);
    const std::vector<std::string> expected = {
        folder + "20261216T235959Z.svt", folder + "20261217T074200Z.svt", folder + "20261217T074200Z_2.svt",
        folder + "20261217T074200Z_10.svt", numbered};
    EXPECT_EQ(ListBackups(0x02859011), expected);
}

// A module without a type, programmed under the customer's, has its backups
// under its own ID; they are found under either, and a backup under another
// module's folder is known as that module's.
TEST(Backups, AModuleWithoutATypeIsFoundUnderEitherId) {
    TempProgramFolder home;
    uint8_t a[kSvtSize] = {1}, b[kSvtSize] = {2};
    std::string why;
    const std::string own = KeepBackup(0x00001234, a, why);
    const std::string customers = KeepBackup(0x1A000000, b, why);
    VHApi.identifiedModuleId = 0x00001234;
    VHApi.moduleId = 0x1A000000;
    EXPECT_EQ(ListConnectedModuleBackups(), (std::vector<std::string>{own, customers}));
    // After the programming (and after a restart) the same module answers
    // with the customer's type: the backup that undoes the programming is
    // still its own.
    VHApi.identifiedModuleId = 0x1A001234;
    VHApi.moduleId = 0x1A001234;
    EXPECT_EQ(ListConnectedModuleBackups(), (std::vector<std::string>{own}));
    VHApi.identifiedModuleId = 0;
    EXPECT_EQ(BackupOwner(own), 0x00001234u);
    EXPECT_EQ(BackupOwner(BackupFolder(0x02859011) + "x.svt"), 0x02859011u);
    EXPECT_EQ(BackupOwner(home.file("SVT/default.svt")), std::nullopt);
}

} // namespace
