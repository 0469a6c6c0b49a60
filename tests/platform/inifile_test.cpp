#include "platform/IniFile.h"
#include "platform/Files.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(IniFile, MissingFileReadsDefaults) {
    TempDir dir;
    IniFile ini(dir.file("none.INI"));
    EXPECT_EQ(ini.ReadString("Form", "Caption", "Default Caption"), "Default Caption");
    EXPECT_EQ(ini.ReadInteger("Form", "Top", 100), 100);
    EXPECT_TRUE(ini.ReadBool("Form", "GEAR", true));
}

TEST(IniFile, ToleratesGarbageCrlfAndNoFinalNewline) {
    TempDir dir;
    const std::string path = dir.file("s.INI");
    WriteFile(path,
              "garbage line without equals\r\n"
              "=value without key\r\n"
              "[Form]\r\n"
              "  top = 42  \r\n"
              "Left=abc\r\n"
              "; comment=1\r\n"
              "JVT=0x1F0C\r\n"
              "[Server\r\n"        // broken section line: still in Form? no, treated as garbage
              "[server]\r\n"
              "POST=0\r\n"
              "SIMULATE=7\r\n"
              "VANTOR=http://h:1/x/");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("FORM", "Top", 100), 42);
    EXPECT_EQ(ini.ReadInteger("Form", "Left", 100), 100); // not a number: default
    EXPECT_EQ(ini.ReadInteger("Form", "comment", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Form", "JVT", 0), 7948);
    EXPECT_FALSE(ini.ReadBool("Server", "POST", true));
    EXPECT_TRUE(ini.ReadBool("Server", "SIMULATE", false)); // any nonzero is true
    EXPECT_EQ(ini.ReadString("Server", "VANTOR", ""), "http://h:1/x/");
}

// A file saved by an editor as "UTF-8 with BOM": its first section is read
// like any other, and a write keeps the mark where it was.
TEST(IniFile, AByteOrderMarkBeforeTheFirstSection) {
    TempDir dir;
    const std::string path = dir.file("s.INI");
    WriteFile(path, "\xEF\xBB\xBF[Server]\r\nPORTS=/dev/ttyUSB3\r\n[Form]\r\nTop=5\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Server", "PORTS", "none"), "/dev/ttyUSB3");
    EXPECT_EQ(ini.ReadInteger("Form", "Top", 0), 5);
    ASSERT_TRUE(ini.WriteString("Server", "PORTS", "/dev/ttyUSB0"));
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF[Server]\r\nPORTS=/dev/ttyUSB0\r\n[Form]\r\nTop=5\r\n");
    // A mark that is not at the file's start is no mark.
    WriteFile(path, "[Form]\n\xEF\xBB\xBF[Server]\nPORTS=x\n");
    EXPECT_EQ(ini.ReadString("Server", "PORTS", "none"), "none");
}

TEST(IniFile, IntegerForms) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},     {" -7 ", true, -7},   {"+3", true, 3},         {"$10", true, 16},
        {"0x10", true, 16},   {"0XfF", true, 255},  {"", false, 0},          {"1.5", false, 0},
        {"12abc", false, 0},  {"-", false, 0},      {"99999999999", false, 0}, {"0x", false, 0},
    };
    for (const Case& c : cases) {
        int v = -1;
        EXPECT_EQ(ParseIniInteger(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(IniFile, WriteChangesOneKeyAndKeepsEveryOtherLine) {
    TempDir dir;
    const std::string path = dir.file("s.INI");
    const std::string before =
        "; settings\r\n"
        "[Form]\r\n"
        "Top=5\r\n"
        "LANG=de\r\n"
        "weird line\r\n"
        "\r\n"
        "[Server]\r\n"
        "VANTOR=http://x/\r\n";
    WriteFile(path, before);
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString("form", "lang", "fr"));
    ASSERT_TRUE(ini.WriteInteger("Form", "GEAR", 0));
    ASSERT_TRUE(ini.WriteInteger("Other", "X", 3));
    EXPECT_EQ(ReadFile(path),
              "; settings\r\n"
              "[Form]\r\n"
              "Top=5\r\n"
              "LANG=fr\r\n"
              "weird line\r\n"
              "GEAR=0\r\n"
              "\r\n"
              "[Server]\r\n"
              "VANTOR=http://x/\r\n"
              "\r\n"
              "[Other]\r\n"
              "X=3\r\n");
}

TEST(IniFile, WriteWithoutFinalNewlineAndIntoNewFile) {
    TempDir dir;
    const std::string path = dir.file("s.INI");
    WriteFile(path, "[Form]\nTop=1");
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteBool("Form", "GEAR", true));
    EXPECT_EQ(ReadFile(path), "[Form]\nTop=1\nGEAR=1\n");

    IniFile fresh(dir.file("new.INI"));
    ASSERT_TRUE(fresh.WriteString("Form", "LANG", "en"));
    EXPECT_EQ(fresh.ReadString("Form", "LANG", ""), "en");
}

// A file whose last line ends in a lone CR: the written key gets a line of
// its own (glued to the CR it would be lost), and the other keys read as before.
TEST(IniFile, WriteAfterALastLineEndingInALoneCr) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"\n\r", "\n\r\n[Fuzz]\nKey=v\n"},
        {"[Fuzz]\r", "[Fuzz]\r\nKey=v\r\n"},
        {"[Other]\r\nX=1\r", "[Other]\r\nX=1\r\n\r\n[Fuzz]\r\nKey=v\r\n"},
    };
    TempDir dir;
    const std::string path = dir.file("s.INI");
    for (const Case& c : cases) {
        WriteFile(path, c.before);
        IniFile ini(path);
        ASSERT_TRUE(ini.WriteString("Fuzz", "Key", "v"));
        EXPECT_EQ(ReadFile(path), c.after) << c.before;
        EXPECT_EQ(ini.ReadString("Fuzz", "Key", ""), "v") << c.before;
        EXPECT_EQ(ini.ReadString("Other", "X", ""), std::string(c.before).find("X=1") != std::string::npos ? "1" : "") << c.before;
    }
}

TEST(IniFile, UnwritableFolderFailsWithoutTouchingAnything) {
    IniFile ini("/nonexistent-folder/s.INI");
    EXPECT_FALSE(ini.WriteString("Form", "LANG", "en"));
}

TEST(IniFile, FileThatCannotBeReadIsNotReplaced) {
    // A settings file the user may not read, in a folder where they may write:
    // a write must not replace every key with the one it changes. Root reads
    // anything, so the write runs in a child without privileges.
    TempDir dir;
    const std::string path = dir.file("s.INI");
    WriteFile(path, "[Server]\nVANTOR=http://a/\n[Form]\nJVT=7948\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(IniFile(path).WriteString("Form", "LANG", "de") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0); // refused
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(ReadFile(path), "[Server]\nVANTOR=http://a/\n[Form]\nJVT=7948\n");
}

// Separate programs changing the settings at the same moment (two config
// set, the Settings window and the companion): each read-change-write waits
// for the other, so no change is lost while both report success.
TEST(IniFile, ConcurrentProcessesLoseNoChange) {
    TempDir dir;
    const std::string path = dir.file("mr561ci.INI");
    WriteFile(path, "[Form]\nLANG=en\n");
    constexpr int kProcesses = 4, kRounds = 20;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int r = 0; r < kRounds; ++r)
                if (!IniFile(path).WriteString("Server", "P" + std::to_string(p) + "_" + std::to_string(r), "1")) _exit(1);
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    IniFile ini(path);
    int missing = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int r = 0; r < kRounds; ++r)
            if (ini.ReadString("Server", "P" + std::to_string(p) + "_" + std::to_string(r), "") != "1") ++missing;
    EXPECT_EQ(missing, 0) << ReadFile(path);
}

} // namespace

namespace {

TEST(Files, ReplaceKeepsAccessRightsAndFollowsLinks) {
    TempDir dir;
    const std::string target = dir.file("real.INI");
    WriteFile(target, "[Form]\nTop=1\n");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    const std::string link = dir.file("link.INI");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    IniFile ini(link);
    ASSERT_TRUE(ini.WriteInteger("Form", "Top", 2));

    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)); // the link is still a link
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadFile(target), "[Form]\nTop=2\n");
}

// A link planted beside the target under any name the old saves used is
// never written through, and the target's rights are kept.
TEST(Files, ReplaceNeverWritesThroughAPlantedLink) {
    TempDir dir;
    const std::string victim = dir.file("victim.txt");
    WriteFile(victim, "the dealer's own file\n");
    ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
    const std::string target = dir.file("mr561ci.INI");
    WriteFile(target, "[Form]\nTop=1\n");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(symlink(victim.c_str(), (target + ".tmp" + std::to_string(getpid())).c_str()), 0);

    std::string why;
    ASSERT_TRUE(ReplaceFileAtomically(target, "[Form]\nTop=2\n", &why)) << why;
    EXPECT_EQ(ReadFile(target), "[Form]\nTop=2\n");
    EXPECT_EQ(ReadFile(victim), "the dealer's own file\n");
    struct stat st;
    ASSERT_EQ(stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing of the save is left beside the target and the planted link.
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 3u);
}

// A link another user planted at the target in a folder others can write is
// never followed (the victim's own file stays); the user's own links, and
// root's, are.
TEST(Files, ReplaceRefusesALinkAnotherUserPlantedInASharedFolder) {
    TempDir dir;
    const std::string shared = dir.file("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string victim = dir.file("notes.txt");
    WriteFile(victim, "the victim's notes\n");
    const std::string target = shared + "/out.svt";
    ASSERT_EQ(symlink(victim.c_str(), target.c_str()), 0);
    const uid_t other = geteuid() == 4242 ? 4243 : 4242;
    struct Row {
        const char* what;
        uid_t linkOwner;
        mode_t folderMode;
        bool followed;
    } rows[] = {
        {"another user's link, folder everyone writes", other, 01777, false},
        {"another user's link, folder the group writes", other, 0770, false},
        {"another user's link, folder only its owner writes", other, 0755, true},
        {"the user's own link", geteuid(), 01777, true},
        {"root's link", 0, 01777, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.linkOwner != geteuid() && geteuid() != 0) GTEST_SKIP() << "giving a link away needs root";
        ASSERT_EQ(lchown(target.c_str(), r.linkOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chmod(shared.c_str(), r.folderMode), 0);
        WriteFile(victim, "the victim's notes\n");
        std::string why;
        EXPECT_EQ(ReplaceFileAtomically(target, "saved\n", &why), r.followed) << why;
        EXPECT_EQ(ReadFile(victim), r.followed ? "saved\n" : "the victim's notes\n");
        if (!r.followed)
            EXPECT_EQ(why, target + " is a link owned by another user (uid " + std::to_string(other) +
                               ") in a folder others can write: it is not followed");
    }
}

// The same for a link on the way (a folder of the path, not the final name):
// the save does not go through it into the user's private folder.
TEST(Files, ReplaceRefusesALinkAnotherUserPlantedOnTheWay) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a link away needs root";
    TempDir dir;
    const std::string shared = dir.file("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string privateFolder = dir.file("private");
    ASSERT_EQ(mkdir(privateFolder.c_str(), 0700), 0);
    WriteFile(privateFolder + "/mr561ci.INI", "the dealer's settings\n");
    const std::string way = shared + "/way";
    ASSERT_EQ(symlink(privateFolder.c_str(), way.c_str()), 0);
    ASSERT_EQ(lchown(way.c_str(), 4242, static_cast<gid_t>(-1)), 0);
    std::string why;
    EXPECT_FALSE(ReplaceFileAtomically(way + "/mr561ci.INI", "planted\n", &why));
    EXPECT_EQ(why, way + " is a link owned by another user (uid 4242) in a folder others can write: it is not "
                         "followed");
    EXPECT_EQ(ReadFile(privateFolder + "/mr561ci.INI"), "the dealer's settings\n");
    // The user's own link on the way is followed.
    ASSERT_EQ(lchown(way.c_str(), 0, static_cast<gid_t>(-1)), 0);
    EXPECT_TRUE(ReplaceFileAtomically(way + "/mr561ci.INI", "saved\n", &why)) << why;
    EXPECT_EQ(ReadFile(privateFolder + "/mr561ci.INI"), "saved\n");
}

// Appended and created files refuse a link in their place.
TEST(Files, AppendAndCreateRefuseALinkInTheFilesPlace) {
    TempDir dir;
    const std::string victim = dir.file("victim.txt");
    WriteFile(victim, "kept\n");
    const std::string link = dir.file("trace.txt");
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);

    std::string why;
    EXPECT_FALSE(AppendToFile(link, "line\n", &why));
    EXPECT_NE(why.find("link"), std::string::npos) << why;
    for (bool exclusive : {false, true}) {
        std::FILE* f = CreateFileForWriting(link, exclusive, NewFileAccess::OwnerOnly);
        EXPECT_EQ(f, nullptr) << exclusive;
        if (f) std::fclose(f);
    }
    EXPECT_EQ(ReadFile(victim), "kept\n");

    // A full disk shows when the text is written or the file closed.
    EXPECT_FALSE(AppendToFile("/dev/full", "line\n", &why));
    EXPECT_EQ(why, "no space left on device");
}

// New files follow the umask, private ones are the owner's alone.
TEST(Files, NewFilesFollowTheUmaskPrivateOnesAreTheOwners) {
    TempDir dir;
    struct Case {
        mode_t umask;
        NewFileAccess access;
        mode_t mode;
    } cases[] = {
        {022, NewFileAccess::FollowUmask, 0644},
        {077, NewFileAccess::FollowUmask, 0600},
        {002, NewFileAccess::FollowUmask, 0664},
        {022, NewFileAccess::OwnerOnly, 0600},
    };
    const mode_t saved = umask(022);
    int n = 0;
    for (const Case& c : cases) {
        umask(c.umask);
        const std::string base = dir.file(std::to_string(n++));
        std::string why;
        ASSERT_TRUE(ReplaceFileAtomically(base + ".replaced", "x", &why, c.access)) << why;
        ASSERT_TRUE(AppendToFile(base + ".appended", "x", &why, c.access)) << why;
        std::FILE* f = CreateFileForWriting(base + ".created", true, c.access);
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        for (const char* kind : {".replaced", ".appended", ".created"}) {
            struct stat st;
            ASSERT_EQ(stat((base + kind).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, c.mode) << kind << " umask " << std::oct << c.umask;
        }
    }
    umask(saved);
}

} // namespace
