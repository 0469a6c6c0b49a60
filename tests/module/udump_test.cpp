#include "module/Udump.h"

#include "platform/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Trace, OffCreatesNothingOnAppendsLines) {
    TempProgramFolder home;
    SetDumpPath("");
    SetDumpEnabled(false);
    Dump("invisible");
    EXPECT_FALSE(FileExists(home.file("ProgressBarImp.txt")));

    SetDumpEnabled(true);
    Dump("first");
    Dump("second");
    SetDumpEnabled(false);
    EXPECT_EQ(ReadFile(home.file("ProgressBarImp.txt")), "first\nsecond\n");
}

TEST(Trace, UnopenableFileLosesTheLineSilently) {
    TempDir dir;
    SetDumpPath(dir.path() + "/missing-folder/trace.txt");
    SetDumpEnabled(true);
    Dump("lost");
    SetDumpPath(dir.file("trace.txt"));
    Dump("kept");
    SetDumpEnabled(false);
    SetDumpPath("");
    EXPECT_EQ(ReadFile(dir.file("trace.txt")), "kept\n");
}

} // namespace
