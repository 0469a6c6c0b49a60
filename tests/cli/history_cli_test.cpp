// Runs the built mr561ci-cli: history lines and CSV, output that cannot be
// written, and dealer-hash's password.
#include "app/Dealers.h"
#include "service/History.h"
#include "svt/Usvt.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Every row has the same fixed fields; only the module number and the car name vary, and these are
// what the --module filters and the checks below pick out.
HistoryEntry Row(uint32_t module, const std::string& car) {
    HistoryEntry e;
    e.time = "2026-12-16T10:00:00Z";
    e.action = "programming";
    e.customerId = 2;
    e.moduleId = module;
    e.firmware = 0x0204;
    e.manufacturer = "Audi";
    e.carName = car;
    e.modelText = "2.0";
    e.result = "OK";
    return e;
}

// Every command checks that its output reached standard output.
TEST(CliOutput, AFullOutputFailsWithTheCause) {
    TempDir home;
    std::string why;
    ASSERT_TRUE(AddHistory(home.file("history.db"), Row(0x02859011, "A4"), why)) << why;
    // svtRecord is global, so it is reset to keep values left by earlier tests out of the saved
    // file.
    svtRecord = T_SVT_REC{};
    ASSERT_TRUE(SvtSaveFile(home.file("a.svt")));
    for (const std::string& args :
         std::vector<std::string>{"history", "history --csv", "svt show '" + home.file("a.svt") + "'"}) {
        SCOPED_TRACE(args);
        const CliResult ok = RunCli(home.path(), args);
        EXPECT_EQ(ok.status, 0) << ok.err;
        // /dev/full takes the redirect but fails every write with ENOSPC. Each command must notice
        // the failed write and exit with 1, naming that cause.
        const CliResult full = RunCli(home.path(), args + " > /dev/full");
        EXPECT_EQ(full.status, 1);
        EXPECT_NE(full.err.find("the output could not be written: no space left on device"), std::string::npos)
            << full.err;
    }
}

// A save to a file that is there but whose folder takes no new files says so,
// not "no such file".
TEST(CliOutput, ASaveIntoASystemFolderNamesTheRealCause) {
    TempDir home;
    svtRecord = T_SVT_REC{};
    ASSERT_TRUE(SvtSaveFile(home.file("a.svt")));
    const CliResult r = RunCli(home.path(), "svt save '" + home.file("a.svt") + "' /proc/version");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write /proc/version: the folder /proc/ takes no new files"), std::string::npos)
        << r.err;
}

TEST(CliHistory, ModuleWithoutLeadingZeroAndNoControlCharactersOnTheTerminal) {
    TempDir home;
    std::string why;
    // The car name carries an OSC title sequence and a clear-screen sequence. The error text
    // carries CR LF, a raw 0x9B byte and the two-byte UTF-8 form of the C1 CSI.
    HistoryEntry hostile = Row(0x02859011, "A4\x1b]0;owned\x07\x1b[2J");
    hostile.errorText = "No answer\r\n\x9b" "31m \xc2\x9b" "1m";
    ASSERT_TRUE(AddHistory(home.file("history.db"), hostile, why)) << why;
    ASSERT_TRUE(AddHistory(home.file("history.db"), Row(0x0312AB00, "C4"), why)) << why;

    // The module is given without its leading zero and still selects 02859011 but not the C4 row.
    const CliResult r = RunCli(home.path(), "history --module 2859011");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("C4"), std::string::npos) << r.out;
    // Worked through: ESC becomes "?", BEL becomes "?", CR and LF become two spaces, the raw 0x9B
    // becomes "?", and the two bytes C2 9B become a single "?". The module is printed with all
    // eight digits.
    EXPECT_NE(r.out.find("02859011  fw 0204  OK  Audi A4?]0;owned??[2J 2.0  error: No answer  ?31m ?1m\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);

    // The lower-case "312ab", without its leading zero, still selects module 0312AB00.
    const CliResult csv = RunCli(home.path(), "history --csv --module 312ab");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find(",0312AB00,0204,Audi,C4,"), std::string::npos) << csv.out;
    // Into a pipe or a file the table keeps its data as it is.
    const CliResult piped = RunCli(home.path(), "history --csv --module 2859011");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_NE(piped.out.find("A4\x1b]0;owned\x07\x1b[2J"), std::string::npos) << piped.out;

#ifndef _WIN32
    // On a terminal it carries no control character, and its rows stay rows.
    Pty terminal;
    // Standard output is redirected onto the pseudo-terminal's slave side, so the program sees a
    // terminal, and what it wrote is then read back from the master.
    const std::string cmd = std::string(MR561_BINARY_DIR) + "/mr561ci-cli --home '" + home.path() +
                            "' history --csv > '" + terminal.slavePath() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::vector<uint8_t> bytes = terminal.Receive(5000, 200);
    const std::string shown(bytes.begin(), bytes.end());
    EXPECT_NE(shown.find("Audi,A4?]0;owned??[2J,"), std::string::npos) << shown;
    EXPECT_NE(shown.find(",0312AB00,0204,Audi,C4,"), std::string::npos) << shown;
    // Each byte below 0x20 other than LF and CR fails, and so does 0x7F. Bytes from 0x80 up pass
    // so that UTF-8 letters survive, which is why the C2 9B pair is looked for separately.
    for (const unsigned char c : shown)
        EXPECT_TRUE(c >= 0x20 ? c != 0x7F : (c == '\n' || c == '\r')) << "control byte " << int(c) << " in\n" << shown;
    EXPECT_EQ(shown.find("\xc2\x9b"), std::string::npos) << shown;
#endif
}

// A password given as an argument is used but warned about. With "-" or no password argument, it
// is read from standard input, and empty input ends with 2. The password never appears on standard
// error.
TEST(CliDealer, PasswordIsReadNotTakenFromTheCommandLine) {
    TempDir home;
    struct Case {
        const char* args;
        const char* input;
        int status;
        bool warned;
    } cases[] = {
        {"dealer-hash newshop 11", "Pass Word\n", 0, false},
        {"dealer-hash newshop - 11", "Pass Word\n", 0, false},
        {"dealer-hash newshop 'Pass Word' 11", "", 0, true},
        {"dealer-hash newshop 11", "", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        WriteFile(home.file("in"), c.input);
        const CliResult r = RunCli(home.path(), std::string(c.args) + " < '" + home.file("in") + "'");
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.find("warning") != std::string::npos, c.warned) << r.err;
        EXPECT_EQ(r.err.find("Pass Word"), std::string::npos);
        if (c.status != 0) continue;
        const std::vector<DealerEntry> t = ParseDealerTable(r.out);
        ASSERT_EQ(t.size(), 1u);
        // The table made from "newshop" and "Pass Word" must answer the upper-case forms with
        // dealer number 11.
        EXPECT_EQ(FindDealer(t, "NEWSHOP", "PASS WORD"), 11);
    }
}

#ifndef _WIN32
// Ctrl-C (or a hang-up) at the password prompt gives the terminal its echo
// back before the program ends.
TEST(CliDealer, AnInterruptAtThePromptGivesTheEchoBack) {
    for (const int sig : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir home;
        Pty terminal;
        // The terminal is set to echo first, so echo found off at the prompt can only be the
        // program's doing.
        termios cooked{};
        ASSERT_EQ(tcgetattr(terminal.master(), &cooked), 0);
        cooked.c_lflag |= ECHO | ICANON;
        ASSERT_EQ(tcsetattr(terminal.master(), TCSANOW, &cooked), 0);
        const std::string err = home.file("err");
        // exec lets the shell be replaced by the program, so the forked pid is the program's own
        // and the signal reaches it directly. Standard input is the pty slave, so the prompt sees
        // a terminal.
        const std::string cmd = "exec " + std::string(MR561_BINARY_DIR) + "/mr561ci-cli --home '" + home.path() +
                                "' dealer-hash newshop 11 < '" + terminal.slavePath() + "' 2>'" + err + "'";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool prompted = false;
        // The loop waits up to 1000 times 5 ms, about five seconds, for the prompt to show on
        // standard error.
        for (int i = 0; i < 1000 && !prompted; ++i) {
            prompted = ReadFile(err).find("Password: ") != std::string::npos;
            if (!prompted) usleep(5000);
        }
        termios t{};
        ASSERT_EQ(tcgetattr(terminal.master(), &t), 0);
        EXPECT_TRUE(prompted);
        EXPECT_EQ(t.c_lflag & ECHO, 0u) << "the password is typed unseen";
        kill(child, sig);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The program must end by the signal itself rather than by exiting, and the check that
        // follows shows it gave the echo back first.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        ASSERT_EQ(tcgetattr(terminal.master(), &t), 0);
        EXPECT_NE(t.c_lflag & ECHO, 0u) << "the echo is back";
    }
}
#endif

} // namespace
