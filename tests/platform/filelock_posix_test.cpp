// Lock files nobody else can hold: made the user's alone, never through a
// link, and one another user owns is refused. The other user is "nobody"
// (the test runs as root, as CI does).
#ifndef _WIN32
#include "platform/Files.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(FileLockPosix, TheLockFileIsTheUsersAlone) {
    TempDir dir;
    const std::string lock = dir.file("mr561ci.INI.lock");
    {
        FileLock held(lock);
        ASSERT_TRUE(held.Held()) << held.Error();
    }
    struct stat st;
    ASSERT_EQ(lstat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // One an earlier version made readable by all is taken back.
    ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
    {
        FileLock held(lock);
        ASSERT_TRUE(held.Held()) << held.Error();
    }
    ASSERT_EQ(lstat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A link in the lock's place is not followed.
    const std::string linked = dir.file("linked.lock");
    ASSERT_EQ(symlink(dir.file("elsewhere").c_str(), linked.c_str()), 0);
    FileLock throughLink(linked);
    EXPECT_FALSE(throughLink.Held());
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
}

TEST(FileLockPosix, AnotherUsersLockIsRefusedAndOursCannotBeHeldByThem) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || std::system("command -v runuser >/dev/null 2>&1") != 0 ||
        std::system("command -v flock >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no user nobody, runuser or flock";
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    // Made by another user: refused, with its owner and what to do.
    const std::string theirs = dir.file("theirs.lock");
    WriteFile(theirs, "");
    ASSERT_EQ(chown(theirs.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    FileLock refused(theirs);
    EXPECT_FALSE(refused.Held());
    EXPECT_NE(refused.Error().find("is owned by user " + std::to_string(nobody->pw_uid) + ", not by you"),
              std::string::npos)
        << refused.Error();
    // Ours: the other user cannot open it, so cannot hold it.
    const std::string ours = dir.file("mr561ci.INI.lock");
    { FileLock made(ours); }
    const int rc = std::system(("runuser -u nobody -- flock -n '" + ours + "' true 2>/dev/null").c_str());
    EXPECT_NE(rc, 0) << "another user held our lock";
    FileLock held(ours, 0);
    EXPECT_TRUE(held.Held()) << held.Error();
}

} // namespace
#endif
