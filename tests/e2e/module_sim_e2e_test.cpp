// The real path: mr561-module-sim on a pseudo-terminal, reached through the
// program's serial port with real waits.
#include "ModuleSimProcess.h"

#include "module/LiveData.h"
#include "module/ModuleFrame.h"
#include "platform/Files.h"
#include "platform/SerialDevice.h"
#include "support/TestSupport.h"

#include "app/LiveRecord.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "svt/Usvt.h"
#include "webprogram/SerialPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

const std::string kSimProgram = std::string(MR561_BINARY_DIR) + "/mr561-module-sim";

void NamePort(const std::string& port) { IniFile(SettingsFilePath()).WriteString("Server", "PORTS", port); }

// Connects anew and reads the module's parameter set back.
void ExpectModuleHolds(const uint8_t* image) {
    VHApi.Connect();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    svtRecord = T_SVT_REC{};
    VHApi.ReadSVT();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_EQ(std::memcmp(svtRecord.image, image, kSvtSize), 0);
}

TEST(ModuleSimProgram, ConnectReadWriteAndReadBackAcrossARestart) {
    TempProgramFolder home;
    SerialPort.SetDriver(nullptr);
    VHApi = TVHApi{};
    svtRecord = T_SVT_REC{};

    uint8_t written[kSvtSize];
    {
        ModuleSimProcess sim(kSimProgram, home.path(), {"--module-id", "0B00C3A7", "--firmware", "0305"});
        ASSERT_FALSE(sim.port().empty());
        NamePort(sim.port());

        VHApi.Connect();
        ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        EXPECT_EQ(VHApi.portName, sim.port());
        EXPECT_EQ(VHApi.moduleId, 0x0B00C3A7u);
        EXPECT_EQ(VHApi.firmwareVersion, 0x0305);

        VHApi.ReadSVT();
        ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        svtRecord.setCruiseMem1(20475);
        svtRecord.setABD(77);
        VHApi.WriteSVT();
        ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        SvtGetImage(written);
        ASSERT_EQ(WriteProgramInfo("Toyota Yaris 2019"), 1);

        // Every connect closes and reopens the line.
        ExpectModuleHolds(written);
        EXPECT_EQ(sim.Stop(), 0); // a clean exit on SIGTERM
    }

    // A programmed module stays programmed.
    ModuleSimProcess sim(kSimProgram, home.path());
    ASSERT_FALSE(sim.port().empty());
    NamePort(sim.port());
    ExpectModuleHolds(written);
    std::string text;
    EXPECT_EQ(ReadProgramInfo(text), 1);
    EXPECT_EQ(text, "Toyota Yaris 2019");
    SerialPort.Close();
}

TEST(ModuleSimProgram, CommandLineCompanion) {
    TempDir home;
    ModuleSimProcess sim(kSimProgram, home.path());
    ASSERT_FALSE(sim.port().empty());
    IniFile(home.file("mr561ci.INI")).WriteString("Server", "PORTS", sim.port());

    CliResult r = RunCli(home.path(), "module connect");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "port: " + sim.port() + "\nmodule ID: 02859011\nfirmware: 0204\nbus type: HIGH\n");

    const std::string svt = std::string(MR561_BINARY_DIR) + "/SVT/default.svt";
    r = RunCli(home.path(), "module write-svt " + svt);
    EXPECT_EQ(r.status, 0) << r.err;
    // The module's earlier set is kept first, then the written one is shown.
    ASSERT_EQ(r.out.rfind("backup: " + home.file("backups/02859011/"), 0), 0u) << r.out;
    std::string image = r.out.substr(r.out.find("image: "));
    r = RunCli(home.path(), "module read-svt " + home.file("out.svt"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, image);
    EXPECT_EQ(r.out.size(), std::string("image: ").size() + 176 + 1);
    EXPECT_TRUE(FileExists(home.file("out.svt")));

    r = RunCli(home.path(), "module write-info \"Opel Astra\"");
    EXPECT_EQ(r.status, 0) << r.err;
    r = RunCli(home.path(), "module read-info");
    EXPECT_EQ(r.out, "info: Opel Astra\n");

    r = RunCli(home.path(), "module read-dtc");
    EXPECT_EQ(r.out, "3: Speed drops down below 33 Km/hr = 2\n7: Pedal signals error = 1\n");
    r = RunCli(home.path(), "module clear-dtc");
    EXPECT_EQ(r.status, 0) << r.err;
    r = RunCli(home.path(), "module read-dtc");
    EXPECT_EQ(r.out, "no trouble codes\n");

    r = RunCli(home.path(), "module live --count 2");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_EQ(r.out.rfind("speed=", 0), 0u) << r.err;
    // Speeds in the unit of the module's parameter set, and the window's
    // columns in the CSV file, one row a printed sample.
    r = RunCli(home.path(), "module live --count 3 --csv " + home.file("live.csv"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" km/h rpm="), std::string::npos) << r.out;
    const std::string csv = ReadFile(home.file("live.csv"));
    EXPECT_EQ(csv.rfind(LiveCsvHeader() + "\n", 0), 0u) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
    EXPECT_NE(csv.find(",km/h,"), std::string::npos) << csv;
    r = RunCli(home.path(), "module live --count 1 --csv " + home.file("no/such/live.csv"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot create " + home.file("no/such/live.csv")), std::string::npos) << r.err;
    // A file that is there is never replaced by a recording.
    WriteFile(home.file("notes.csv"), "the dealer's own table\n");
    r = RunCli(home.path(), "module live --count 1 --csv " + home.file("notes.csv"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(home.file("notes.csv") + " is there already"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(home.file("notes.csv")), "the dealer's own table\n");
    // A reader that goes away stops the live data with a word, not a signal.
    r = RunCli(home.path(), "module live --count 400 2>'" + home.file("live.err") + "' | head -n 1");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    const std::string liveErr = ReadFile(home.file("live.err"));
    EXPECT_NE(liveErr.find("module live: stopped: the output was closed"), std::string::npos) << liveErr;

    // The write is in the history; the companion prints it and its CSV.
    r = RunCli(home.path(), "history --module 0285");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("module write 02859011  fw 0204  OK"), std::string::npos) << r.out;
    r = RunCli(home.path(), "history --module 0312");
    EXPECT_EQ(r.out, "no entries\n");
    r = RunCli(home.path(), "history --csv");
    EXPECT_EQ(r.out.rfind("time,action,customer,module,", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(",module write,"), std::string::npos) << r.out;

    r = RunCli(home.path(), "module write-svt " + home.file("missing.svt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Incorrect file (" + home.file("missing.svt") + ": no such file)\n");
}

// --log: one line per frame sent back, "SID size", and "-- N" for bytes that
// start no frame.
TEST(ModuleSimProgram, LogsEveryReply) {
    TempProgramFolder home;
    SerialPort.SetDriver(nullptr);
    VHApi = TVHApi{};
    const std::string log = home.file("replies.log");
    ModuleSimProcess sim(kSimProgram, home.path(), {"--log", log, "--stray", "3"});
    ASSERT_FALSE(sim.port().empty());
    NamePort(sim.port());
    VHApi.Connect();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    uint8_t record[32];
    ASSERT_EQ(VHApi.ReadMemory(record, 0x0100, 32), 0) << VHApi.errorText;
    VHApi.ReadSVT();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    sim.Stop();
    EXPECT_EQ(ReadFile(log), "-- 3\n57 16\n-- 3\n61 36\n-- 3\n59 100\n");
}

// By default a reply takes its wire time at 19200 baud 8N1 after the
// module's turnaround, and reaches the PC in small pieces; --wire instant
// hands the whole reply over at once.
TEST(ModuleSimProgram, RepliesComeAtWireSpeedUnlessInstant) {
    constexpr int kCount = 200; // a reply of 203 bytes: 105.7 ms on the wire
    for (bool instant : {false, true}) {
        TempProgramFolder home;
        ModuleSimProcess sim(kSimProgram, home.path(),
                             instant ? std::vector<std::string>{"--wire", "instant"}
                                     : std::vector<std::string>{"--turnaround", "20"});
        ASSERT_FALSE(sim.port().empty());
        PosixSerialDriver driver;
        auto device = driver.Open(sim.port(), 19200);
        ASSERT_TRUE(device) << driver.lastOpenError;
        const std::vector<uint8_t> request = BuildReadMemoryRequest(0x0000, kCount);
        const uint64_t t0 = SystemClock().NowMs();
        ASSERT_EQ(device->Write(request.data(), static_cast<int>(request.size())), 7);
        std::vector<uint8_t> reply(kCount + 3);
        int got = 0, pieces = 0;
        uint64_t first = 0, last = 0;
        while (got < kCount + 3 && SystemClock().NowMs() - t0 < 2000) {
            const int n = device->Read(reply.data() + got, kCount + 3 - got, 1);
            if (n <= 0) continue;
            if (got == 0) first = SystemClock().NowMs() - t0;
            got += n;
            last = SystemClock().NowMs() - t0;
            ++pieces;
        }
        ASSERT_EQ(got, kCount + 3) << instant;
        if (instant) {
            EXPECT_LT(last, 50u);
        } else {
            EXPECT_GE(first, 20u); // the turnaround
            EXPECT_GE(last, 20u + 105u);
            EXPECT_LT(last, 20u + 105u + 200u);
            EXPECT_GE(pieces, 10);
        }
    }
}

bool WaitFor(const std::function<bool()>& ready) {
    for (int i = 0; i < 200; ++i) {
        if (ready()) return true;
        usleep(10000);
    }
    return false;
}

// The cable pulled and put back while the module runs at wire speed: every
// operation ends with its failure within its waits and closes the port, and
// the next connect finds the module again under its stable name.
TEST(ModuleSimProgram, CablePulledAndPutBack) {
    TempProgramFolder home;
    SerialPort.SetDriver(nullptr);
    VHApi = TVHApi{};
    const std::string link = home.file("usb-Prolific_PL2303-if00-port0");
    ModuleSimProcess sim(kSimProgram, home.path(), {"--link", link});
    ASSERT_FALSE(sim.port().empty());
    NamePort(link);
    VHApi.Connect();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_EQ(VHApi.portName, link);

    sim.Signal(SIGUSR1);
    ASSERT_TRUE(WaitFor([&] { return ::access(link.c_str(), F_OK) != 0; }));
    struct Row {
        const char* what;
        std::function<int()> run; // errorCode, or 1 for a poll that went nowhere
        int code;
        uint64_t atLeastMs, atMostMs;
    } rows[] = {
        {"read", [] { VHApi.ReadSVT(); return VHApi.errorCode; }, 1045, 600, 900},
        {"write", [] { VHApi.WriteSVT(); return VHApi.errorCode; }, 1012, 400, 900},
        {"memory", [] { uint8_t b[32]; VHApi.ReadMemory(b, 0x100, 32); return VHApi.errorCode; }, 1045, 200, 500},
        {"live data", [] { uint8_t f[kLiveDataFrameSize]; return PollLiveDataTick(f) == LivePoll::NotSent ? 1 : 0; },
         1, 0, 100},
    };
    for (const Row& r : rows) {
        const uint64_t t0 = SystemClock().NowMs();
        EXPECT_EQ(r.run(), r.code) << r.what;
        const uint64_t took = SystemClock().NowMs() - t0;
        EXPECT_GE(took, r.atLeastMs) << r.what;
        EXPECT_LE(took, r.atMostMs) << r.what;
        EXPECT_EQ(SerialPort.IsOpen(), 0) << r.what;
        EXPECT_TRUE(SerialPort.Vanished()) << r.what;
    }
    VHApi.Connect();
    EXPECT_EQ(VHApi.errorCode, 5);
    EXPECT_NE(VHApi.errorText.find(link + ": no such device"), std::string::npos) << VHApi.errorText;

    sim.Signal(SIGUSR2);
    ASSERT_TRUE(WaitFor([&] { return ::access(link.c_str(), F_OK) == 0; }));
    VHApi.Connect();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    // Live data flows again; one late reply on a busy machine is a single
    // missed poll, as in the window (three in a row mean a module gone).
    uint8_t f[kLiveDataFrameSize];
    LivePoll poll = LivePoll::Missed;
    for (int i = 0; i < 3 && poll != LivePoll::Accepted; ++i) poll = PollLiveDataTick(f);
    EXPECT_EQ(poll, LivePoll::Accepted);
    SerialPort.Close();
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_NE(::access(link.c_str(), F_OK), 0); // the name goes with the module
}

} // namespace
