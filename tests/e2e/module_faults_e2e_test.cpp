// Faults of the module told truthfully, with the real programs: the companion
// against mr561-module-sim (and mr561-webservice where a programming needs
// it). Each row checks the exit status, what the user reads and the module's
// state file before and after.
#include "ModuleSim.h"
#include "ModuleSimProcess.h"

#include "service/Mdiagnostic.h"
#include "support/TestSupport.h"
#include "support/WebServiceProcess.h"
#include "platform/Bytes.h"
#include "svt/Usvt.h"
#include "webservice/WebStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <ostream>

namespace {

const std::string kBin = MR561_BINARY_DIR;
// --verbose: the rows read the window's panels too.
const std::string kProgram = "program Audi A4 '2.0 TFSI 2011-2015' --automatic --verbose";

// A module whose record has reserved bytes and a tail of its own, and a
// parameter set that is not the one the programming writes.
std::string StartState() {
    ModuleSim m;
    const uint8_t record[kProgramInfoSize] = {0x12, 0x34, 'O', 'p', 'e', 'l', 0, 't', 'a', 'i', 'l'};
    std::memcpy(m.memory().data() + kProgramInfoAddress, record, sizeof record);
    uint8_t svt[kSvtSize] = {};
    svt[10] = 0x42;
    PutU16BE(svt + 86, SvtCrc16(svt, 86));
    m.SetSvt(svt);
    return m.SaveState();
}

// The parts of a state file the rows look at.
struct Held {
    std::string svt, record, counters;
};
Held Parts(const std::string& state) {
    ModuleSim m;
    EXPECT_TRUE(m.LoadState(state));
    const char* mem = reinterpret_cast<const char*>(m.memory().data());
    return {std::string(reinterpret_cast<const char*>(m.svt()), kSvtSize),
            std::string(mem + kProgramInfoAddress, kProgramInfoSize), std::string(mem + kDtcAddress, kDtcCount)};
}

struct Row {
    const char* what;
    std::vector<std::string> simArgs;
    std::string command; // the companion's arguments
    int status;
    std::vector<std::string> told; // each appears in the output
    bool svtChanged, recordChanged, countersChanged;
    std::string settings = ""; // more [Server] lines
    std::vector<std::string> history = {}; // each appears in "history --csv" afterwards
    std::string notAFolder = "";            // a file made where the program wants a folder
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

class ModuleFaultsE2e : public ::testing::TestWithParam<Row> {};

TEST_P(ModuleFaultsE2e, UserIsToldTheTruth) {
    const Row& row = GetParam();
    TempDir home;
    std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                          std::filesystem::copy_options::recursive);
    const std::string start = StartState();
    WriteFile(home.file("sim.state"), start);
    ModuleSimProcess sim(kBin + "/mr561-module-sim", home.path(), row.simArgs);
    ASSERT_FALSE(sim.port().empty());
    std::unique_ptr<WebServiceProcess> web;
    std::string settings = "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" + sim.port() + "\n" + row.settings;
    if (row.command.rfind("program", 0) == 0) {
        web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", home.path());
        ASSERT_NE(web->port(), 0);
        settings += "VANTOR=" + web->ApiAddress() + "\n";
    }
    if (row.command == "module connect") // a named device that does not exist comes first
        settings = "[Server]\nPORTS=" + home.file("ttyGone") + ";" + sim.port() + "\n";
    WriteFile(home.file("mr561ci.INI"), settings);
    if (!row.notAFolder.empty()) {
        std::filesystem::create_directories(std::filesystem::path(home.file(row.notAFolder)).parent_path());
        WriteFile(home.file(row.notAFolder), "not a folder");
    }

    std::string command = row.command;
    if (command.find("HOME/") != std::string::npos) command.replace(command.find("HOME/"), 5, home.path() + "/");
    const CliResult r = RunCli(home.path(), command);
    const std::string all = r.out + r.err;
    EXPECT_EQ(r.status, row.status) << all;
    for (std::string told : row.told) {
        const size_t at = told.find("PORT");
        if (at != std::string::npos) told.replace(at, 4, sim.port());
        if (told.find("HOME/") != std::string::npos) told.replace(told.find("HOME/"), 5, home.path() + "/");
        EXPECT_NE(all.find(told), std::string::npos) << told << "\n--- output:\n" << all;
    }
    // Panel 6 shows what the module's record holds, never what it refused.
    const size_t panel6 = r.out.rfind("panel 6: ");
    if (panel6 != std::string::npos) {
        const Held now = Parts(ReadFile(home.file("sim.state")));
        EXPECT_EQ(r.out.substr(panel6, r.out.find('\n', panel6) - panel6),
                  "panel 6: " + std::string(now.record.c_str() + 2))
            << all;
    }
    if (!row.history.empty()) {
        const CliResult h = RunCli(home.path(), "history --csv");
        for (const std::string& told : row.history)
            EXPECT_NE(h.out.find(told), std::string::npos) << told << "\n--- history:\n" << h.out << h.err;
    }
    EXPECT_EQ(sim.Stop(), 0);
    if (web) {
        // The service hears of a programming only when it stands.
        web->Stop();
        WebStore store;
        std::string error;
        ASSERT_TRUE(store.Open(web->DbPath(), error)) << error;
        const size_t reports = row.status == 0 ? 1 : 0;
        EXPECT_EQ(store.Accomplishments().size(), reports);
        EXPECT_EQ(store.DoneReports().size(), reports);
    }
    const Held before = Parts(start), after = Parts(ReadFile(home.file("sim.state")));
    EXPECT_EQ(after.svt != before.svt, row.svtChanged);
    EXPECT_EQ(after.record != before.record, row.recordChanged);
    EXPECT_EQ(after.counters != before.counters, row.countersChanged);
    // Reserved bytes stay the module's own, and so do the bytes after a
    // short text.
    EXPECT_EQ(after.record.substr(0, 2), before.record.substr(0, 2));
    if (after.record.compare(2, 3, std::string("VW\0", 3)) == 0) EXPECT_EQ(after.record.substr(7, 4), "tail");
}


INSTANTIATE_TEST_SUITE_P(
    Rows, ModuleFaultsE2e,
    ::testing::Values(
        Row{"programmed", {}, kProgram, 0, {"result: programmed"}, true, true, false},
        Row{"write refused",
            {"--fault-service", "write-svt", "--negative", "35"},
            kProgram,
            1,
            {"panel 2: Write SVT Error: Error Response:35 - the module still holds its previous parameter set",
             "result: programming failed"},
            false, false, false},
        Row{"programming write lost",
            {"--fault-write-lost"},
            kProgram,
            1,
            {"panel 1: Error: 1013",
             "panel 2: Write SVT Error: the module did not keep the parameter set - the module still holds its "
             "previous parameter set (backup of its earlier set: HOME/backups/02859011/",
             "result: programming failed"},
            false, false, false},
        Row{"programming write corrupted",
            {"--fault-write-corrupt"},
            kProgram,
            1,
            {"panel 1: Error: 1013",
             "panel 2: Write SVT Error: the module did not keep the parameter set - the module holds neither the new "
             "nor its previous parameter set (backup of its earlier set: HOME/backups/02859011/",
             "result: programming failed"},
            true, false, false},
        Row{"programming write lost, verification off",
            {"--fault-write-lost"},
            kProgram,
            0,
            {"result: programmed"},
            false, true, false,
            "VERIFYWRITE=0\n"},
        Row{"record not taken",
            {"--fault-service", "write-memory", "--silent"},
            kProgram,
            0,
            {"panel 2: programming record not updated: the module did not confirm it (Write memory Error:-Timeout:)",
             "result: programmed; programming record not updated: the module did not confirm it (Write memory "
             "Error:-Timeout:)"},
            true, false, false, "",
            {",programming,", ",OK,programming record not updated: the module did not confirm it (Write memory "
                              "Error:-Timeout:),"}},
        Row{"programming read-back unanswered",
            {"--fault-silent-after-write"},
            kProgram,
            1,
            {"panel 1: Error: 1015",
             "panel 2: Write SVT Error: the write was acknowledged but not verified: the module did not answer the "
             "read-back - the module cannot be asked which parameter set it holds (MR561Ci communication Error(SVT)- "
             "lose connection) (backup of its earlier set: HOME/backups/02859011/",
             "indicator: red", "result: programming unverified"},
            true, false, false, "",
            {",programming,", ",unverified,Write SVT Error: the write was acknowledged but not verified"}},
        // With backups on, a programming whose backup cannot be kept writes nothing.
        Row{"programming without its backup",
            {},
            kProgram,
            1,
            {"panel 1: Error: 1014",
             "panel 2: Write SVT Error: the module's parameter set could not be kept first: no backup folder: ",
             "HOME/backups/02859011", "nothing was written to the module: it keeps its parameter set",
             "result: programming failed"},
            false, false, false, "",
            {",programming,", "could not be kept first"},
            "backups/02859011"},
        Row{"write-svt read-back unanswered", {"--fault-silent-after-write"}, "module write-svt HOME/SVT/default.svt", 1,
            {"errorCode: 1015", "errorText: Write SVT Error: the write was acknowledged but not verified",
             "the module cannot be asked which parameter set it holds", "backup: HOME/backups/02859011/"},
            true, false, false, "",
            {",module write,", ",unverified,"}},
        Row{"record not readable",
            {"--fault-service", "read-memory", "--silent"},
            kProgram,
            0,
            {"panel 2: programming record not updated: it could not be read first (MR561Ci communication "
             "Error(Memory)- lose connection)"},
            true, false, false},
        Row{"write-info keeps the module's bytes", {}, "module write-info VW", 0, {"info: VW"}, false, true, false},
        Row{"write-info on an unreadable record",
            {"--fault-service", "read-memory", "--silent"},
            "module write-info VW",
            1,
            {"programming record not updated: it could not be read first"},
            false, false, false},
        Row{"write-svt refused",
            {"--fault-service", "write-svt", "--negative", "35"},
            "module write-svt HOME/SVT/default.svt",
            1,
            {"the module still holds its previous parameter set", "errorCode: 1010"},
            false, false, false},
        Row{"write-svt lost", {"--fault-write-lost"}, "module write-svt HOME/SVT/default.svt", 1,
            {"the module still holds its previous parameter set", "errorCode: 1013",
             "errorText: Write SVT Error: the module did not keep the parameter set", "backup: HOME/backups/02859011/"},
            false, false, false},
        Row{"write-svt corrupted", {"--fault-write-corrupt"}, "module write-svt HOME/SVT/default.svt", 1,
            {"the module holds neither the new nor its previous parameter set", "errorCode: 1013"},
            true, false, false},
        Row{"clear on firmware 0203",
            {"--firmware", "0203"},
            "module clear-dtc",
            1,
            {"Trouble codes not cleared: firmware 0203 cannot clear them; nothing was sent."},
            false, false, false},
        Row{"live data that stops",
            {"--fault-service", "live", "--silent"},
            "module live --count 10",
            1,
            {"module live: the module stopped answering (3 polls in a row without a reply on PORT)"},
            false, false, false},
        Row{"live data with a wrong checksum",
            {"--fault-service", "live", "--bad-checksum"},
            "module live --count 10",
            1,
            {"missed: wrong check value\nmissed: wrong check value\nmissed: wrong check value\n",
             "module live: the module's replies were refused (3 polls in a row: 3 replies with a wrong check value on "
             "PORT)"},
            false, false, false},
        Row{"no module on any port",
            {"--silent"},
            "module connect",
            1,
            {"errorText: MR561Ci not found (", "ttyGone: no such device; PORT: no answer"},
            false, false, false}),
    [](const ::testing::TestParamInfo<Row>& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The cable pulled while the programming writes the parameter set: the run
// ends within its waits, failed, telling that the module cannot be asked.
TEST(CablePulledE2e, DuringTheProgrammingsWrite) {
    TempDir home;
    std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                          std::filesystem::copy_options::recursive);
    const std::string link = home.file("usb-Prolific_PL2303-if00-port0");
    const std::string log = home.file("replies.log");
    ModuleSimProcess sim(kBin + "/mr561-module-sim", home.path(),
                         {"--link", link, "--log", log, "--fault-service", "write-svt", "--silent"});
    ASSERT_FALSE(sim.port().empty());
    WebServiceProcess web(kBin + "/mr561-webservice", home.path());
    ASSERT_NE(web.port(), 0);
    WriteFile(home.file("mr561ci.INI"),
              "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" + link + "\nVANTOR=" + web.ApiAddress() + "\n");

    CliResult r;
    std::thread run([&] { r = RunCli(home.path(), kProgram); });
    // The second parameter-set reply (start-up, then the programming's own
    // read) goes out about 0.8 s before the first write; the five writes and
    // their waits take more than 5 s.
    for (int i = 0; i < 2000; ++i) {
        const std::string text = ReadFile(log);
        size_t reads = 0;
        for (size_t at = text.find("59 100\n"); at != std::string::npos; at = text.find("59 100\n", at + 1)) ++reads;
        if (reads >= 2) break;
        usleep(5000);
    }
    usleep(1500000); // writes are under way
    const auto t0 = std::chrono::steady_clock::now();
    sim.Signal(SIGUSR1);
    run.join();
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // The set went out and no answer came: not a failure but a write not
    // confirmed, said so, and left for the next connect to check.
    EXPECT_NE(r.out.find("panel 2: Write SVT Error: the write is not confirmed: the module did not answer after the "
                         "parameter set was sent (Write SVT Error:-Timeout:) - the module cannot be asked which "
                         "parameter set it holds (MR561Ci communication Error(SVT)- lose connection)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("result: programming unverified"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("outcome: Not confirmed: the module fell silent after the new set was sent"), std::string::npos)
        << r.out;
    const CliResult history = RunCli(home.path(), "history");
    EXPECT_NE(history.out.find("  unverified  "), std::string::npos) << history.out;
    EXPECT_EQ(history.out.find("FAILED"), std::string::npos) << history.out;
    // At most the five writes with their waits and the three reads back.
    EXPECT_LT(took, std::chrono::seconds(10));
}

// True when a process other than the module program holds device open.
bool CompanionHolds(const std::string& device) {
    for (const auto& proc : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = proc.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (ReadFile(proc.path() / "cmdline").find("mr561-module-sim") != std::string::npos) continue;
        std::error_code ec;
        for (const auto& fd : std::filesystem::directory_iterator(proc.path() / "fd", ec)) {
            std::error_code lec;
            if (std::filesystem::read_symlink(fd.path(), lec) == device) return true;
        }
    }
    return false;
}

// The cable pulled while the companion connects (the module slow to answer
// its first two identifies): left out, the connect ends after its six
// attempts with the port named as gone; put back during the attempts, a later
// one finds the module. Either way the module's set is untouched.
TEST(CablePulledE2e, DuringTheCompanionsConnect) {
    struct Row {
        const char* what;
        int putBackMs; // after the pull; -1: left out
        int status;
        std::string told;
    } rows[] = {
        {"left out", -1, 1, "errorText: MR561Ci not found (LINK: no such device"},
        {"put back", 700, 0, "port: LINK\nmodule ID: 02859011\n"},
    };
    for (const Row& row : rows) {
        TempDir home;
        const std::string link = home.file("usb-Prolific_PL2303-if00-port0");
        const std::string start = StartState();
        WriteFile(home.file("sim.state"), start);
        ModuleSimProcess sim(kBin + "/mr561-module-sim", home.path(), {"--link", link, "--silent-until", "3"});
        ASSERT_FALSE(sim.port().empty()) << row.what;
        WriteFile(home.file("mr561ci.INI"), "[Server]\nPORTS=" + link + "\n");

        CliResult r;
        std::thread run([&] { r = RunCli(home.path(), "module connect"); });
        bool opened = false;
        for (int i = 0; i < 1000 && !opened; ++i) {
            opened = CompanionHolds(sim.port());
            if (!opened) usleep(2000);
        }
        EXPECT_TRUE(opened) << row.what;
        const auto t0 = std::chrono::steady_clock::now();
        sim.Signal(SIGUSR1);
        if (row.putBackMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(row.putBackMs));
            sim.Signal(SIGUSR2);
        }
        run.join();
        const auto took = std::chrono::steady_clock::now() - t0;
        EXPECT_EQ(r.status, row.status) << row.what << "\n" << r.out << r.err;
        std::string told = row.told;
        told.replace(told.find("LINK"), 4, link);
        EXPECT_NE((r.out + r.err).find(told), std::string::npos) << row.what << ": " << told << "\n" << r.out << r.err;
        // The five waits of 300 ms follow the pulled attempt; six attempts of
        // at most a second each (an identify on every other serial device too).
        EXPECT_GE(took, std::chrono::milliseconds(row.putBackMs >= 0 ? row.putBackMs : 5 * 300)) << row.what;
        EXPECT_LT(took, std::chrono::milliseconds(6 * 1000 + 5 * 300)) << row.what;
        EXPECT_EQ(sim.Stop(), 0) << row.what;
        EXPECT_EQ(Parts(ReadFile(home.file("sim.state"))).svt, Parts(start).svt) << row.what;
    }
}

// The port list says why a named port cannot be opened.
TEST(PortsE2e, APortThatCannotBeOpenedSaysWhy) {
    TempDir home;
    WriteFile(home.file("mr561ci.INI"), "[Server]\nPORTS=" + home.file("ttyGone") + "\n");
    const CliResult r = RunCli(home.path(), "ports");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(home.file("ttyGone") + "  (cannot be opened: no such device)\n", 0), 0u) << r.out;
}

// A port another program holds names that program, so the dealer knows what to close.
TEST(PortsE2e, APortHeldByAnotherProgramNamesIt) {
    TempDir home;
    Pty port;
    const int held = ::open(port.slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    WriteFile(home.file("mr561ci.INI"), "[Server]\nPORTS=" + port.slavePath() + "\n");
    const CliResult r = RunCli(home.path(), "ports");
    ::close(held);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string told = "(cannot be opened: held by another program; close test_e2e (pid " +
                             std::to_string(::getpid()) + ") first)";
    EXPECT_NE(r.out.find(told), std::string::npos) << r.out;
}

// Every write keeps the module's earlier set; "restore latest" writes the
// newest back, verified.
TEST(ModuleBackupsE2e, BackupAndRestoreRoundTrip) {
    TempDir home;
    std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                          std::filesystem::copy_options::recursive);
    WriteFile(home.file("sim.state"), StartState());
    ModuleSimProcess sim(kBin + "/mr561-module-sim", home.path());
    ASSERT_FALSE(sim.port().empty());
    WriteFile(home.file("mr561ci.INI"), "[Server]\nPORTS=" + sim.port() + "\n");
    const std::string before = Parts(StartState()).svt;

    CliResult r = RunCli(home.path(), "module write-svt " + home.file("SVT/default.svt"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    r = RunCli(home.path(), "module backups");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(r.out.rfind(home.file("backups/02859011/"), 0), 0u) << r.out;
    const std::string written = Parts(ReadFile(home.file("sim.state"))).svt;
    EXPECT_NE(written, before);

    // At a terminal the restore asks first; anything but yes keeps the module's set.
    Pty terminal;
    terminal.Send({'n', '\n'});
    r = RunCli(home.path(), "module restore latest < " + terminal.slavePath());
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("replacing its parameter set? [y/N] restore cancelled"), std::string::npos) << r.err;
    EXPECT_EQ(Parts(ReadFile(home.file("sim.state"))).svt, written);

    // --yes asks nothing (the terminal's "n" stays unread).
    terminal.Send({'n', '\n'});
    r = RunCli(home.path(), "module restore latest --yes < " + terminal.slavePath());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("[y/N]"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("restoring: " + home.file("backups/02859011/")), std::string::npos) << r.out;
    // The module holds its earlier set again (its marker byte), and the
    // restore itself kept no second copy of an equal set.
    ModuleSim m;
    ASSERT_TRUE(m.LoadState(ReadFile(home.file("sim.state"))));
    EXPECT_EQ(m.svt()[10], 0x42);
    r = RunCli(home.path(), "module backups");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out; // the set written before the restore

    // The history holds the write and the restore, each with the backup it made.
    r = RunCli(home.path(), "history --csv");
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t write = r.out.find(",module write,");
    const size_t restore = r.out.find(",restore,");
    ASSERT_NE(write, std::string::npos) << r.out;
    ASSERT_NE(restore, std::string::npos) << r.out;
    EXPECT_LT(restore, write) << "newest first: " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out; // header and two rows
    const std::string restoreRow = r.out.substr(restore, r.out.find('\n', restore) - restore);
    const std::string writeRow = r.out.substr(write, r.out.find('\n', write) - write);
    EXPECT_NE(restoreRow.find(home.file("backups/02859011/")), std::string::npos) << restoreRow;
    EXPECT_NE(writeRow.find(home.file("backups/02859011/")), std::string::npos) << writeRow;

    // Two backups now, the newest the set written first: "latest" takes it,
    // not the oldest (the module's start set, which it holds now).
    r = RunCli(home.path(), "module restore latest");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Parts(ReadFile(home.file("sim.state"))).svt, written);

    r = RunCli(home.path(), "module restore " + home.file("missing.svt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Incorrect file: " + home.file("missing.svt") + ": no such file\n");

    // Another module's backup is refused without --yes and asked for at a
    // terminal; with --yes it is written.
    std::filesystem::create_directories(home.file("backups/0A000001"));
    const std::string foreign = home.file("backups/0A000001/000099-20261217T080000Z.svt");
    r = RunCli(home.path(), "module backups");
    const std::string oldest = r.out.substr(0, r.out.find('\n')); // the module's start set
    std::filesystem::copy_file(oldest, foreign);
    const std::string held = Parts(ReadFile(home.file("sim.state"))).svt;
    r = RunCli(home.path(), "module restore " + foreign);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("restore refused: " + foreign + " is a backup of module 0A000001, not of the connected "
                         "module 02859011; give --yes"),
              std::string::npos)
        << r.err;
    terminal.Send({'n', '\n'});
    r = RunCli(home.path(), "module restore " + foreign + " < " + terminal.slavePath());
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("is a backup of module 0A000001, not of this one."), std::string::npos) << r.err;
    EXPECT_EQ(Parts(ReadFile(home.file("sim.state"))).svt, held);
    r = RunCli(home.path(), "module restore " + foreign + " --yes");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(Parts(ReadFile(home.file("sim.state"))).svt, held);
}

// A module without a type is programmed under the customer's number, but its
// backup and its history stay under its own ID, the one "module connect"
// reports when it is asked again.
TEST(UntypedModuleE2e, BackupAndHistoryKeepTheModulesOwnId) {
    TempDir home;
    std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                          std::filesystem::copy_options::recursive);
    WriteFile(home.file("sim.state"), StartState());
    WebServiceProcess web(kBin + "/mr561-webservice", home.path());
    ASSERT_NE(web.port(), 0);
    const std::vector<std::string> untyped = {"--module-id", "00859011"};
    {
        ModuleSimProcess sim(kBin + "/mr561-module-sim", home.path(), untyped);
        ASSERT_FALSE(sim.port().empty());
        WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=26\n[Server]\nPORTS=" + sim.port() +
                                                "\nVANTOR=" + web.ApiAddress() + "\n");
        const CliResult r = RunCli(home.path(), kProgram);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(sim.Stop(), 0);
    }
    // The module off and on again: it answers with its own ID.
    ModuleSimProcess sim(kBin + "/mr561-module-sim", home.path(), untyped);
    ASSERT_FALSE(sim.port().empty());
    WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=26\n[Server]\nPORTS=" + sim.port() + "\n");
    CliResult r = RunCli(home.path(), "module connect");
    EXPECT_NE(r.out.find("module ID: 00859011\n"), std::string::npos) << r.out << r.err;
    r = RunCli(home.path(), "module backups");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(home.file("backups/00859011/"), 0), 0u) << r.out;
    r = RunCli(home.path(), "history --module 00859011 --csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(",programming,26,00859011,"), std::string::npos) << r.out;
    r = RunCli(home.path(), "module restore latest");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Parts(ReadFile(home.file("sim.state"))).svt[10], 0x42); // its start set's marker
}

// The companion run started from RunCli with this program folder (not the
// shell around it); -1 when there is none.
pid_t CompanionPid(const std::string& home) {
    for (const auto& proc : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = proc.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string cmdline = ReadFile(proc.path() / "cmdline");
        const std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
        if (argv0.size() >= 11 && argv0.compare(argv0.size() - 11, 11, "mr561ci-cli") == 0 &&
            cmdline.find(home) != std::string::npos)
            return static_cast<pid_t>(std::stol(pid));
    }
    return -1;
}

// Ctrl-C or SIGTERM once the module acknowledged the write (and then fell
// silent, so that its read-back takes a while): the run finishes the write's
// check and its history row, says what happened and ends with the signal's
// status.
TEST(InterruptE2e, AfterTheWriteWasAcknowledged) {
    struct Row {
        const char* what;
        std::string command;
        int sig;
        std::vector<std::string> told;
        const char* history;
    } rows[] = {
        {"write-svt, Ctrl-C", "module write-svt HOME/SVT/default.svt", SIGINT,
         {"errorCode: 1015", "backup: HOME/backups/02859011/",
          "Interrupted: the parameter set is being written into the module",
          "Stopped by Ctrl-C after the write to the module was finished and checked"},
         ",module write,"},
        {"program, SIGTERM", kProgram, SIGTERM,
         {"result: programming unverified", "(backup of its earlier set: HOME/backups/02859011/",
          "Stopped by SIGTERM after the write to the module was finished and checked"},
         ",programming,"},
    };
    for (const Row& row : rows) {
        TempDir home;
        std::filesystem::copy(std::string(MR561_SOURCE_DIR) + "/config", home.path(),
                              std::filesystem::copy_options::recursive);
        WriteFile(home.file("sim.state"), StartState());
        const std::string log = home.file("replies.log");
        ModuleSimProcess sim(kBin + "/mr561-module-sim", home.path(), {"--log", log, "--fault-silent-after-write"});
        ASSERT_FALSE(sim.port().empty());
        std::unique_ptr<WebServiceProcess> web;
        std::string settings = "[Form]\nCUSTOMERID=2\n[Server]\nPORTS=" + sim.port() + "\n";
        if (row.command == kProgram) {
            web = std::make_unique<WebServiceProcess>(kBin + "/mr561-webservice", home.path());
            ASSERT_NE(web->port(), 0);
            settings += "VANTOR=" + web->ApiAddress() + "\n";
        }
        WriteFile(home.file("mr561ci.INI"), settings);
        std::string command = row.command;
        if (command.find("HOME/") != std::string::npos) command.replace(command.find("HOME/"), 5, home.path() + "/");

        CliResult r;
        std::thread run([&] { r = RunCli(home.path(), command); });
        bool acknowledged = false;
        for (int i = 0; i < 4000 && !acknowledged; ++i) {
            const std::string text = ReadFile(log);
            acknowledged = text.rfind("58 ", 0) == 0 || text.find("\n58 ") != std::string::npos;
            if (!acknowledged) usleep(5000);
        }
        ASSERT_TRUE(acknowledged) << row.what;
        const pid_t cli = CompanionPid(home.path());
        ASSERT_GT(cli, 0) << row.what;
        ::kill(cli, row.sig);
        run.join();
        const std::string all = r.out + r.err;
        EXPECT_EQ(r.status, 128 + row.sig) << row.what << "\n" << all;
        for (std::string told : row.told) {
            if (told.find("HOME/") != std::string::npos) told.replace(told.find("HOME/"), 5, home.path() + "/");
            EXPECT_NE(all.find(told), std::string::npos) << row.what << ": " << told << "\n--- output:\n" << all;
        }
        const CliResult h = RunCli(home.path(), "history --csv");
        EXPECT_NE(h.out.find(std::string(row.history) + "2,02859011,"), std::string::npos) << h.out;
        EXPECT_NE(h.out.find(",unverified,"), std::string::npos) << h.out;
        EXPECT_EQ(sim.Stop(), 0);
    }
}

} // namespace
