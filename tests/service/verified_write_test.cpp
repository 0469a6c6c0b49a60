// Writes of the parameter set the safe way: the module's set kept as a
// backup first, the written set read back and compared, both switchable.
#include "ModuleFixture.h"

#include "platform/ProgramFolder.h"
#include "service/ModuleBackup.h"
#include "service/ModuleWriteCheck.h"

#include <cstring>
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
    } rows[] = {
        {"kept", None, true, 0, "", true, 1},
        {"write lost", Lost, false, kWriteNotKept, "the module still holds its previous parameter set", false, 1},
        {"write corrupted", Corrupt, false, kWriteNotKept,
         "the module holds neither the new nor its previous parameter set", false, 1},
        {"lost, verification off", LostUnverified, true, 0, "", false, 1},
        {"backups off", NoBackups, true, 0, "", true, 0},
        {"write refused", Refused, false, 1010, "the module still holds its previous parameter set", false, 1},
        // A file where the module's backup folder should be: no backup, no write.
        {"backup cannot be kept", BackupBlocked, false, kNoBackup,
         "nothing was written to the module: it keeps its parameter set", false, 0},
        // Acknowledged, then silence: not "did not keep", but unknown.
        {"read-back unanswered", GoneAfterWrite, false, kWriteUnverified,
         "the module cannot be asked which parameter set it holds (MR561Ci communication Error(SVT)- lose connection)",
         true, 1},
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
        EXPECT_EQ(VerifiedWriteSvt(5, 300, report), r.ok) << r.what;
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
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report)); // the module's own set again
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report));
    EXPECT_EQ(ListBackups(VHApi.moduleId).size(), 1u);

    // Equal to an older backup but not to the newest: kept again, so that
    // the newest backup is always the set the module held last.
    uint8_t own[kSvtSize];
    std::memcpy(own, module.svt(), kSvtSize);
    svtRecord.setABD(7);
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report)); // the module held its own set: no second copy
    std::memcpy(svtRecord.image, own, kSvtSize);
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report)); // it held 7: kept
    svtRecord.setABD(8);
    ASSERT_TRUE(VerifiedWriteSvt(5, 300, report)); // it held its own set again: kept again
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
    EXPECT_FALSE(VerifiedWriteSvt(5, 300, report));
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

} // namespace
