/*
 * Checks the trace writer, whose path and on/off switch are global settings set with SetDumpPath
 * and SetDumpEnabled. Because they are global, each test switches the trace off and clears the
 * path before it ends, leaving them at rest for the next test. With an empty path the lines go to
 * ProgressBarImp.txt in the program folder, and each Dump call appends one line ending in a
 * newline. Secret values are masked in what is written. On POSIX the file is kept at mode 0600 and
 * is not written while it has a second hard link.
 */
#include "module/Udump.h"

#include "platform/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

TEST(Trace, OffCreatesNothingOnAppendsLines) {
    TempProgramFolder home;
    SetDumpPath("");
    SetDumpEnabled(false);
    // While the trace is off, a Dump call creates no file at all.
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
    // The folder does not exist, so the file cannot be opened. The line is dropped without an
    // error, and the next line, with a working path, is written as usual.
    SetDumpPath(dir.path() + "/missing-folder/trace.txt");
    SetDumpEnabled(true);
    Dump("lost");
    SetDumpPath(dir.file("trace.txt"));
    Dump("kept");
    SetDumpEnabled(false);
    SetDumpPath("");
    EXPECT_EQ(ReadFile(dir.file("trace.txt")), "kept\n");
}

TEST(Trace, IsPrivateAndMasksKeysAndPasswords) {
    TempDir dir;
    SetDumpPath(dir.file("trace.txt"));
    SetDumpEnabled(true);
    Dump("<root> <action var='search' keyword='A4'/> <unixtime var='1765900000' /> "
         "<securitykey var='Zk3mQ9pL2xYvB7nR4tWs+a==' /> </root>");
    SetDumpEnabled(false);
    SetDumpPath("");
    const std::string trace = ReadFile(dir.file("trace.txt"));
    EXPECT_EQ(trace.find("Zk3mQ9pL2xYvB7nR4tWs"), std::string::npos) << trace;
    // The masked value keeps its length, with only its first characters shown and the rest as
    // asterisks, while the keyword and unixtime attributes pass unchanged.
    EXPECT_NE(trace.find("<securitykey var='Zk3m********************' />"), std::string::npos) << trace;
    EXPECT_NE(trace.find("keyword='A4'"), std::string::npos) << trace;
    EXPECT_NE(trace.find("<unixtime var='1765900000' />"), std::string::npos) << trace;
#ifndef _WIN32
    struct stat st;
    ASSERT_EQ(stat(dir.file("trace.txt").c_str(), &st), 0);
    // Only the owner may read or write the trace file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
}

#ifndef _WIN32
// A trace file with a second name (a hard link someone made to read it) is
// not written to.
TEST(Trace, AFileWithASecondNameIsNotWritten) {
    TempDir dir;
    const std::string trace = dir.file("trace.txt");
    WriteFile(trace, "");
    ASSERT_EQ(chmod(trace.c_str(), 0600), 0);
    // The trace now has two names. While it does, the password line is not written; once the link
    // is removed, the next line is.
    ASSERT_EQ(link(trace.c_str(), dir.file("copy.txt").c_str()), 0);
    SetDumpPath(trace);
    SetDumpEnabled(true);
    Dump("<action password='secret'/>");
    unlink(dir.file("copy.txt").c_str());
    Dump("kept");
    SetDumpEnabled(false);
    SetDumpPath("");
    EXPECT_EQ(ReadFile(trace), "kept\n");
}
#endif

// Masking keeps a value's length and its first few characters (a 12-character key keeps 3, the
// 6-character password keeps 1), whether the quotes are single, double or percent-encoded. It
// covers any attribute name ending in key or password and the var of a securitykey element, but no
// other var.
TEST(Trace, MaskingCoversEveryFormASecretTravelsIn) {
    struct Case {
        const char* line;
        const char* masked;
    } cases[] = {
        // A GET request line: percent-encoded quotes and blanks.
        {"http://h/api/?A=%3Croot%3E%3Csecuritykey%20var=%27AbCdEfGhIjKl%27%20/%3E",
         "http://h/api/?A=%3Croot%3E%3Csecuritykey%20var=%27AbC*********%27%20/%3E"},
        // The accomplish key in a reply and in the report, double quotes too.
        {"<candata accomplishkey=\"Q1w2E3r4T5y6\">", "<candata accomplishkey=\"Q1w*********\">"},
        {"<action var='accomplish' succeed='true' key='Q1w2E3r4T5y6'/>",
         "<action var='accomplish' succeed='true' key='Q1w*********'/>"},
        {"<action username='svc' password='plomin'/>", "<action username='svc' password='p*****'/>"},
        // Every name that ends in password or key, not only the exact ones.
        {"<login dealerpassword='Geheim12'/>", "<login dealerpassword='Ge******'/>"},
        {"<x servicekey='abcdefgh' donekey=\"12345678\"/>", "<x servicekey='ab******' donekey=\"12******\"/>"},
        // Only the key element's var: other vars stay.
        {"<action var='getcan' carmodel='10-103'/>", "<action var='getcan' carmodel='10-103'/>"},
        {"key without a value = nothing", "key without a value = nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskTraceSecrets(c.line), c.masked);
}

} // namespace
