/*
 * Tests how the program folder is chosen, claimed and filled. ChooseProgramFolder maps a place
 * (executable folder, whether it can be written, shipped-files folder, XDG_DATA_HOME, home) to a
 * choice of folder, per-user flag, seed source or error. TakeHomeArgument takes --home out of
 * argv, refuses folders that others own or can change, and sets the folder that ProgramFolder()
 * returns. HoldProgramFolder keeps the checked folder so a later replacement can be noticed.
 * PrepareUserFolder makes the per-user folder and copies in seed files it lacks. ProgramFolder()
 * is shared between tests, so each test that changes it saves it first and restores it with
 * SetProgramFolder.
 */
#include "platform/ProgramFolder.h"

#include "platform/FolderTrust.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One row of the folder rule: a label for failure traces, the place handed to ChooseProgramFolder,
// and the expected folder, per-user flag and seed source.
struct FolderCase {
    const char* what;
    ProgramFolderPlace place;
    const char* folder;
    bool perUser;
    const char* seedFrom;
};

TEST(ProgramFolderRule, PicksTheFolder) {
    // In the second row there is no shipped folder, so the unwritable executable folder itself is
    // the seed, and XDG_DATA_HOME "/home/ann/data" gives "/home/ann/data/mr561ci/". In the fourth
    // row, home "/home/ann/" has a trailing slash and still yields a single slash before ".local".
    // In the last row a writable folder is passed over because a shipped folder marks it as
    // installed.
    const std::vector<FolderCase> cases = {
        {"a writable executable folder (a build folder)",
         {"/work/build/", true, "", "/home/ann/data", "/home/ann"}, "/work/build/", false, ""},
        {"an unwritable one takes XDG_DATA_HOME, given the program's files beside it",
         {"/opt/x/bin/", false, "", "/home/ann/data", "/home/ann"}, "/home/ann/data/mr561ci/", true, "/opt/x/bin/"},
        {"without XDG_DATA_HOME, ~/.local/share",
         {"/usr/bin/", false, "/usr/share/mr561ci/", "", "/home/ann"},
         "/home/ann/.local/share/mr561ci/", true, "/usr/share/mr561ci/"},
        {"a relative XDG_DATA_HOME counts as unset",
         {"/usr/bin/", false, "/usr/share/mr561ci/", "data", "/home/ann/"},
         "/home/ann/.local/share/mr561ci/", true, "/usr/share/mr561ci/"},
        {"an installed copy is never written, even by root",
         {"/usr/bin/", true, "/usr/share/mr561ci/", "", "/root"}, "/root/.local/share/mr561ci/", true,
         "/usr/share/mr561ci/"},
    };
    for (const FolderCase& c : cases) {
        // Each failure is labelled with its row's description, since the rows share one loop.
        SCOPED_TRACE(c.what);
        const ProgramFolderChoice choice = ChooseProgramFolder(c.place);
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.perUser, c.perUser);
        EXPECT_EQ(choice.seedFrom, c.seedFrom);
        EXPECT_EQ(choice.error, "");
    }
}

TEST(ProgramFolderRule, NoHomeForAnUnwritableFolderIsAnError) {
    // An unwritable executable folder with an empty home leaves no folder at all; the error names
    // the executable folder and points the user to --home.
    const ProgramFolderChoice c = ChooseProgramFolder({"/usr/bin/", false, "/usr/share/mr561ci/", "", ""});
    EXPECT_EQ(c.folder, "");
    EXPECT_NE(c.error.find("/usr/bin/"), std::string::npos) << c.error;
    EXPECT_NE(c.error.find("--home"), std::string::npos) << c.error;
}

TEST(ProgramFolderRule, WithoutHomeArgumentAWritableExecutableFolderIsUsed) {
    // The test binary's folder can be written and has no shipped files beside it.
    const std::string previous = ProgramFolder();
    // With only argv[0] there is no --home, so the folder comes from the executable's place: the
    // test binary's folder is writable and has no shipped folder, which the first PicksTheFolder
    // row takes as is.
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    int argc = 1;
    std::string error;
    ASSERT_TRUE(TakeHomeArgument(argc, argv, error)) << error;
    char exe[4096] = {};
    // readlink does not null-terminate; the zeroed buffer and the size minus one keep a terminator
    // after the path.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    // The folder is always given with a trailing slash.
    EXPECT_EQ(ProgramFolder(), std::filesystem::path(exe).parent_path().string() + "/");
    SetProgramFolder(previous);
}

TEST(ProgramFolderRule, HomeArgumentWins) {
    const std::string previous = ProgramFolder();
    TempDir dir;
    // Both spellings, the value as a separate word and "--home=value", must behave the same.
    for (const std::string form : {"--home", "--home="}) {
        SCOPED_TRACE(form);
        std::vector<std::string> words = {"mr561ci-cli"};
        if (form == "--home") {
            words.push_back("--home");
            // The trailing "/." checks that the folder is stored in canonical form rather than as
            // typed.
            words.push_back(dir.path() + "/.");
        } else {
            words.push_back("--home=" + dir.path() + "/.");
        }
        words.push_back("ports");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        std::string error;
        ASSERT_TRUE(TakeHomeArgument(argc, argv.data(), error)) << error;
        EXPECT_EQ(ProgramFolder(), std::filesystem::canonical(dir.path()).string() + "/");
        // Three words are given and two remain: TakeHomeArgument removes --home and its value from
        // argv, lowers argc to match and keeps argv[argc] as nullptr.
        ASSERT_EQ(argc, 2);
        EXPECT_STREQ(argv[1], "ports");
        EXPECT_EQ(argv[2], nullptr);
    }

    // A folder that does not exist is refused, and the error names the path given.
    char a0[] = "x", a1[] = "--home", a2[] = "/no/such/folder";
    char* bad[] = {a0, a1, a2, nullptr};
    int argc = 3;
    std::string error;
    EXPECT_FALSE(TakeHomeArgument(argc, bad, error));
    EXPECT_NE(error.find("/no/such/folder"), std::string::npos) << error;
    SetProgramFolder(previous);
}

// A program folder, or a settings file in it, that another user owns or can
// change is refused with the owner and the rights; the user's own is taken.
TEST(ProgramFolderRule, AFolderOthersCanChangeIsRefused) {
    // Handing files and folders to uid 4242 needs chown as root.
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
    const std::string previous = ProgramFolder();
    const uid_t other = 4242;
    // Rows that omit the parent fields get a root-owned parent with mode 0700, which passes the
    // check.
    struct Row {
        const char* what;
        uid_t folderOwner;
        mode_t folderMode;
        const char* file;  // made in the folder, owned by fileOwner with fileMode
        uid_t fileOwner;
        mode_t fileMode;
        const char* refused; // found in the error; empty: taken
        uid_t parentOwner = 0;  // the folder above the program folder
        // The expected text shows modes the way ls does: 01777 becomes "drwxrwxrwt", and 0770
        // becomes "drwxrwx---", which is refused as group-writable.
        mode_t parentMode = 0700;
    } rows[] = {
        {"the user's own folder", 0, 0700, nullptr, 0, 0, ""},
        {"the user's own, others may read", 0, 0755, "mr561ci.INI", 0, 0644, ""},
        {"another user's folder", other, 0755, nullptr, 0, 0, "is owned by user 4242"},
        {"a folder everyone writes", 0, 01777, nullptr, 0, 0, "is writable by others (drwxrwxrwt)"},
        {"a folder the group writes", 0, 0770, nullptr, 0, 0, "is writable by its group (drwxrwx---)"},
        {"another user's settings", 0, 0755, "mr561ci.INI", other, 0644, "mr561ci.INI is owned by user 4242"},
        {"deployment values others write", 0, 0755, "deployment.ini", 0, 0666,
         "deployment.ini is writable by others (-rw-rw-rw-)"},
        {"a history the group writes", 0, 0755, "history.db", 0, 0660, "history.db is writable by its group"},
        // Everything else that decides what goes into a car.
        {"dealers others write", 0, 0755, "dealers.ini", 0, 0666, "dealers.ini is writable by others"},
        {"a car's file another user planted", 0, 0755, "SVT/Audi_A4_2.0 TFSI.svt", other, 0644,
         "SVT/Audi_A4_2.0 TFSI.svt is owned by user 4242"},
        {"a parameter folder the group writes", 0, 0755, "SVT/", 0, 0775, "SVT is writable by its group"},
        {"a backups folder others write", 0, 0755, "backups/", 0, 0777, "backups is writable by others"},
        {"the user's own car files", 0, 0755, "SVT/default.svt", 0, 0644, ""},
        // The folders above it.
        {"a parent everyone writes", 0, 0755, nullptr, 0, 0, "above the program folder is writable by others without "
                                                              "the sticky bit (drwxrwxrwx)", 0, 0777},
        {"a parent everyone writes, sticky", 0, 0755, nullptr, 0, 0, "", 0, 01777},
        {"a parent another user owns", 0, 0755, nullptr, 0, 0, "above the program folder is owned by user 4242",
         other, 0755},
    };
    // Each row uses a fresh temporary tree: the temporary folder is the parent, and "home" inside
    // it is the program folder.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        const std::string home = dir.file("home");
        // The folder is made owner-only first; its owner and mode are set after any file is put in
        // it, so root can still fill it.
        ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), r.parentMode), 0);
        ASSERT_EQ(chown(dir.path().c_str(), r.parentOwner, static_cast<gid_t>(-1)), 0);
        if (r.file) {
            const std::string file = home + "/" + r.file;
            // Nested names such as "SVT/Audi_A4_2.0 TFSI.svt" need their folder first. A trailing
            // slash in the row asks for a folder instead of a file.
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
            if (file.back() == '/') std::filesystem::create_directories(file);
            else WriteFile(file, "");
            ASSERT_EQ(chown(file.c_str(), r.fileOwner, static_cast<gid_t>(-1)), 0);
            ASSERT_EQ(chmod(file.c_str(), r.fileMode), 0);
        }
        ASSERT_EQ(chown(home.c_str(), r.folderOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chmod(home.c_str(), r.folderMode), 0);
        std::string a0 = "x", a1 = "--home", a2 = home;
        char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
        int argc = 3;
        std::string error;
        const bool taken = TakeHomeArgument(argc, argv, error);
        // An empty expected text means the folder must be accepted.
        if (*r.refused == 0) {
            EXPECT_TRUE(taken) << error;
        } else {
            EXPECT_FALSE(taken);
            EXPECT_NE(error.find(r.refused), std::string::npos) << error;
            // Each refusal suggests "mktemp -d" as a way out.
            EXPECT_NE(error.find("mktemp -d"), std::string::npos) << error;
        }
        ASSERT_EQ(chown(dir.path().c_str(), 0, static_cast<gid_t>(-1)), 0); // its own again, to be removed
    }
    SetProgramFolder(previous);
}

// The program folder is opened once, following no link on the way, and a
// folder put in its place later is told from it.
TEST(ProgramFolderRule, TheFolderHeldIsTheFolderUsed) {
    // The held folder is told apart from its name: after a rename and a new folder made under the
    // old name, the held folder is reported as moved or replaced.
    TempDir dir;
    const std::string home = dir.file("home");
    std::filesystem::create_directories(home);
    EXPECT_EQ(HoldProgramFolder(home), "");
    EXPECT_EQ(HeldProgramFolderProblem(), "");
    std::filesystem::rename(home, home + ".moved");
    std::filesystem::create_directories(home);
    EXPECT_EQ(HeldProgramFolderProblem(),
              "the program folder " + home + " is no longer the folder checked at the start (it was moved or replaced)");
    // A link on the way (the name is taken as checked, links resolved).
    std::filesystem::create_directory_symlink(home + ".moved", dir.file("link"));
    // A symbolic link given as the folder is refused even though it resolves to a real folder.
    const std::string refused = HoldProgramFolder(dir.file("link"));
    EXPECT_NE(refused.find(dir.file("link") + " is now a link or no folder (something replaced it)"),
              std::string::npos)
        << refused;
    // Holding an empty path reports no error, and afterwards no problem is reported.
    EXPECT_EQ(HoldProgramFolder(""), "");
    EXPECT_EQ(HeldProgramFolderProblem(), "");
}

// Fixture with a shipped folder holding three files (deployment.ini, dealers.ini and
// SVT/default.svt). The expected per-user folder follows the ~/.local/share rule with dir/home as
// home and no XDG_DATA_HOME.
class UserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        shipped = dir.file("share/mr561ci");
        std::filesystem::create_directories(shipped + "/SVT");
        WriteFile(shipped + "/deployment.ini", "[Deployment]\nKeyText=shipped\n");
        WriteFile(shipped + "/dealers.ini", "shipped dealers\n");
        WriteFile(shipped + "/SVT/default.svt", "shipped svt");
        user = dir.file("home/.local/share/mr561ci/");
    }
    TempDir dir;
    std::string shipped;
    std::string user;
};

// An unpacked copy in a folder that cannot be written: its settings, .ini and
// .pem files and SVT folder come along (the settings beside it are not
// silently left behind); the program and its libraries do not.
TEST_F(UserFolder, AnUnpackedCopyGivesItsSettingsAndFiles) {
    // The unpacked folder has six files: four are expected to be copied (the INI, the .ini, the
    // .pem and SVT/default.svt), while the .exe and the .dll stay behind.
    const std::string unpacked = dir.file("unpacked/");
    std::filesystem::create_directories(unpacked + "SVT");
    WriteFile(unpacked + "mr561ci.INI", "[Server]\nPORTS=COM12\n");
    WriteFile(unpacked + "deployment.ini", "[Deployment]\n");
    WriteFile(unpacked + "company-ca.pem", "pem");
    WriteFile(unpacked + "SVT/default.svt", "svt");
    WriteFile(unpacked + "mr561ci-cli.exe", "program");
    WriteFile(unpacked + "libssl-3-x64.dll", "library");
    // There is no shipped folder here, so the unwritable unpacked folder is the seed, limited to
    // program files by seedProgramFilesOnly.
    const ProgramFolderChoice c = ChooseProgramFolder({unpacked, false, "", "", dir.file("home")});
    ASSERT_EQ(c.folder, user);
    EXPECT_TRUE(c.seedProgramFilesOnly);
    EXPECT_NE(c.why.find("cannot be written"), std::string::npos) << c.why;
    std::string error;
    int copied = 0;
    ASSERT_TRUE(PrepareUserFolder(c.folder, c.seedFrom, error, c.seedProgramFilesOnly, &copied)) << error;
    EXPECT_EQ(copied, 4);
    EXPECT_EQ(ReadFile(user + "mr561ci.INI"), "[Server]\nPORTS=COM12\n");
    EXPECT_EQ(ReadFile(user + "company-ca.pem"), "pem");
    EXPECT_EQ(ReadFile(user + "SVT/default.svt"), "svt");
    EXPECT_FALSE(std::filesystem::exists(user + "mr561ci-cli.exe"));
    EXPECT_FALSE(std::filesystem::exists(user + "libssl-3-x64.dll"));
    // The next start finds them there and copies nothing again.
    ASSERT_TRUE(PrepareUserFolder(c.folder, c.seedFrom, error, c.seedProgramFilesOnly, &copied)) << error;
    EXPECT_EQ(copied, 0);
}

// An installed copy's first start takes every shipped file, not only those an
// unpacked copy gives; the translations stay with the program.
TEST_F(UserFolder, FirstStartMakesItWithTheShippedFiles) {
    // The count of 3 is just the fixture's three files, which shows the translations folder is
    // left out of an installed copy's seed.
    std::filesystem::create_directories(shipped + "/translations");
    WriteFile(shipped + "/translations/mr561ci_de.qm", "german");
    const ProgramFolderChoice c = ChooseProgramFolder({dir.file("usr/bin"), false, shipped + "/", "", dir.file("home")});
    ASSERT_EQ(c.folder, user);
    std::string error;
    int copied = 0;
    ASSERT_TRUE(PrepareUserFolder(c.folder, c.seedFrom, error, c.seedProgramFilesOnly, &copied)) << error;
    EXPECT_EQ(copied, 3);
    EXPECT_EQ(ReadFile(user + "deployment.ini"), "[Deployment]\nKeyText=shipped\n");
    EXPECT_EQ(ReadFile(user + "dealers.ini"), "shipped dealers\n");
    EXPECT_EQ(ReadFile(user + "SVT/default.svt"), "shipped svt");
    EXPECT_FALSE(std::filesystem::exists(user + "translations"));
}

TEST_F(UserFolder, FoldersItMakesAreTheUsersAloneOthersKeepTheirRights) {
    // With umask 022, folders would usually come out 0755. The folders PrepareUserFolder makes are
    // expected to be 0700, while the existing home keeps its 0755.
    const mode_t saved = umask(022);
    std::filesystem::create_directories(dir.file("home"));
    ASSERT_EQ(chmod(dir.file("home").c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(PrepareUserFolder(user, shipped, error)) << error;
    umask(saved);
    struct Case {
        std::string folder;
        mode_t mode;
    } cases[] = {{dir.file("home"), 0755},
                 {dir.file("home/.local"), 0700},
                 {dir.file("home/.local/share"), 0700},
                 {user, 0700}};
    for (const Case& c : cases) {
        struct stat st;
        ASSERT_EQ(stat(c.folder.c_str(), &st), 0) << c.folder;
        EXPECT_EQ(st.st_mode & 0777, c.mode) << c.folder;
    }
    // The shipped files follow the umask.
    struct stat st;
    ASSERT_EQ(stat((user + "dealers.ini").c_str(), &st), 0);
    // 0644 is 0666 with the umask's 022 taken off, so copied files are not narrowed the way the
    // new folders are.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// The user's changed dealers.ini and the settings not in the seed survive a later run, while the
// deleted SVT/default.svt is copied back.
TEST_F(UserFolder, LaterStartsKeepTheUsersFilesAndAddMissingOnes) {
    std::string error;
    ASSERT_TRUE(PrepareUserFolder(user, shipped, error)) << error;
    WriteFile(user + "dealers.ini", "the user's dealers\n");
    WriteFile(user + "mr561ci.INI", "[Form]\nCUSTOMERID=7\n");
    std::filesystem::remove(user + "SVT/default.svt");
    ASSERT_TRUE(PrepareUserFolder(user, shipped, error)) << error;
    EXPECT_EQ(ReadFile(user + "dealers.ini"), "the user's dealers\n");
    EXPECT_EQ(ReadFile(user + "mr561ci.INI"), "[Form]\nCUSTOMERID=7\n");
    EXPECT_EQ(ReadFile(user + "SVT/default.svt"), "shipped svt");
}

// An empty seed source still creates the per-user folder and leaves it empty.
TEST_F(UserFolder, NoShippedFilesStillMakesTheFolder) {
    std::string error;
    ASSERT_TRUE(PrepareUserFolder(user, "", error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(user));
    EXPECT_TRUE(std::filesystem::is_empty(user));
}

TEST_F(UserFolder, AFolderThatCannotBeMadeIsNamed) {
    // A file where a folder should be stops root too.
    std::filesystem::create_directories(dir.file("home"));
    // A regular file named .local stops creation of the per-user folder below it; the test expects
    // this to fail even when run as root.
    WriteFile(dir.file("home/.local"), "not a folder");
    ASSERT_TRUE(std::filesystem::is_regular_file(dir.file("home/.local")));
    std::string error;
    EXPECT_FALSE(PrepareUserFolder(user, shipped, error));
    EXPECT_NE(error.find(user), std::string::npos) << error;
}

TEST_F(UserFolder, AShippedFileInTheWayOfASubfolderIsNamed) {
    ASSERT_TRUE(std::filesystem::create_directories(user));
    // A file in the per-user folder where the seed has the SVT folder makes preparation fail, and
    // the error names SVT.
    WriteFile(user + "SVT", "a file named like the folder");
    std::string error;
    EXPECT_FALSE(PrepareUserFolder(user, shipped, error));
    EXPECT_NE(error.find("SVT"), std::string::npos) << error;
}

} // namespace
