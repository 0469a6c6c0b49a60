/*
 * Runs VHApi's connect scan, its SVT and memory services and the live-data poll against simulated
 * ports and modules from ModuleFixture, checking error codes, error texts, trace lines and what
 * reached the module. Most tests add ports to the fixture's driver and connect first, then set the
 * module's fault options before the call under test. CannedDriver and CannedDevice replace the
 * driver where a reply must have an exact shape: each complete write loads the canned reply for
 * the reads after it. The fixture's clock counts requested waits in sleptMs and can fix or advance
 * the time.
 */
#include "ModuleFixture.h"

#include "module/LiveData.h"
#include "module/ModuleFrame.h"
#include "platform/Deployment.h"
#include "service/ModuleRetry.h"

#include <cstring>
#include <set>

namespace {

using ModuleOps = ModuleFixture;

// Ports are scanned in the order added: ttyA opens but nothing answers, ttyB cannot be opened, and
// ttyC has the module. Connect must also replace the preset "old" key with the deployment's key.
TEST_F(ModuleOps, ModuleOnTheThirdPortIsFoundAfterTheOthersTimeOut) {
    driver->AddPort("ttyA", nullptr);
    driver->AddPort("ttyB", nullptr).openable = false; // held by another program
    driver->AddPort("ttyC", &module);
    VHApi.keyText = "old";
    VHApi.Connect();

    EXPECT_EQ(VHApi.errorCode, 0);
    EXPECT_EQ(VHApi.errorText, "");
    EXPECT_TRUE(VHApi.connected);
    EXPECT_EQ(VHApi.portName, "ttyC");
    EXPECT_EQ(VHApi.moduleId, 0x02859011u);
    EXPECT_EQ(VHApi.startPage, "http://pages.test/02/");
    EXPECT_EQ(VHApi.firmwareVersion, 0x0204);
    EXPECT_EQ(VHApi.moduleBusType, 0);
    EXPECT_EQ(VHApi.challenge, module.challenge());
    EXPECT_EQ(VHApi.keyText, Deployment().keyText);
    EXPECT_EQ(VHApi.ivText, Deployment().ivText);
    // The silent port is opened only once; the scan does not come back to it.
    EXPECT_EQ(driver->port("ttyA").opens, 1);
    EXPECT_EQ(driver->openDevices, 1); // the silent port was closed again
    // The silent port cost its first wait; the keys never reach the trace.
    EXPECT_GE(clock.sleptMs, 400u + 400u);
    EXPECT_EQ(Trace().find(Deployment().keyText), std::string::npos);
}

// With no port at all the keys are left as they were ("kept"). The next test shows they are loaded
// from the deployment as soon as a port is tried, even when no module answers.
TEST_F(ModuleOps, NoPortAtAllAsksForTheDevice) {
    VHApi.keyText = "kept";
    VHApi.Connect();
    EXPECT_EQ(VHApi.errorCode, 6);
    EXPECT_EQ(VHApi.errorText, "Please install the device!");
    EXPECT_FALSE(VHApi.connected);
    EXPECT_EQ(VHApi.keyText, "kept");
}

// A failed scan sets moduleId to 0xFFFFFFFF. With simulate set, Connect succeeds without a module,
// with id 0x02000000.
TEST_F(ModuleOps, NoModuleWithAndWithoutSimulation) {
    driver->AddPort("ttyA", nullptr);
    VHApi.Connect();
    EXPECT_EQ(VHApi.errorCode, 5);
    EXPECT_EQ(VHApi.errorText, "MR561Ci not found (ttyA: no answer)");
    EXPECT_FALSE(VHApi.connected);
    EXPECT_EQ(VHApi.moduleId, 0xFFFFFFFFu);
    EXPECT_EQ(VHApi.keyText, Deployment().keyText);

    VHApi.simulate = true;
    VHApi.Connect();
    EXPECT_EQ(VHApi.errorCode, 0);
    EXPECT_TRUE(VHApi.connected);
    EXPECT_EQ(VHApi.moduleId, 0x02000000u);
    // The start page takes the id's top byte as two hex digits: 0x02000000 and 0x02859011 give
    // ".../02/", and 0x0B00C3A7 gives ".../0B/".
    EXPECT_EQ(VHApi.startPage, "http://pages.test/02/");
}

// "MR561Ci not found" names what happened on every port tried, in the order
// tried, in the error text and in the trace.
TEST_F(ModuleOps, NotFoundNamesTheCausePerPort) {
    // stalled has no fault of its own; its port takes only 5 bytes of any write, so the request
    // cannot be sent whole.
    ModuleSim negative, wrongSum, stalled;
    negative.options().negativeCode = 0x22;
    wrongSum.options().badChecksum = true;
    struct Row {
        const char* port;
        const char* cause;
    } rows[] = {
        {"ttyGone", "no such device"},
        {"ttyDenied", kPortDenied},
        // No holder found in the process table: what to close, in general.
        {"ttyBusy", "held by another program; close the program that uses it (the MR561Ci window, a terminal program) first"},
        {"ttySilent", "no answer"},
        {"ttyNegative", "negative answer 22"},
        {"ttyWrongSum", "bad checksum"},
        {"ttyStalled", "the request could not be sent"},
    };
    // Ports are added in the rows' order, because the error text lists the causes in scan order.
    driver->AddPort("ttyGone", nullptr).openError = kPortMissing;
    driver->AddPort("ttyDenied", nullptr).openError = kPortDenied;
    driver->AddPort("ttyBusy", nullptr).openable = false;
    driver->AddPort("ttySilent", nullptr);
    driver->AddPort("ttyNegative", &negative);
    driver->AddPort("ttyWrongSum", &wrongSum);
    driver->AddPort("ttyStalled", &stalled).maxWrite = 5;
    VHApi.Connect();
    std::string expected = "MR561Ci not found (";
    for (const Row& r : rows) {
        // Separates the causes with "; ", giving "MR561Ci not found (ttyGone: no such device;
        // ttyDenied: ...)". Each cause must also stand as its own trace line.
        if (&r != rows) expected += "; ";
        expected += std::string(r.port) + ": " + r.cause;
        EXPECT_NE(Trace().find(std::string(r.port) + ": " + r.cause + "\n"), std::string::npos) << r.port;
    }
    EXPECT_EQ(VHApi.errorCode, 5);
    EXPECT_EQ(VHApi.errorText, expected + ")");
    // After a scan that found no module, the port layer must hold no open port.
    EXPECT_FALSE(SerialPort.IsOpen()) << "a port with no module behind it is not kept open";
    EXPECT_NE(std::string(kPortDenied).find("dialout group"), std::string::npos);
    EXPECT_NE(std::string(kPortDenied).find("log in again"), std::string::npos);
}

// Two connects within one second draw different challenges.
TEST_F(ModuleOps, ChallengeDiffersWithinOneSecond) {
    driver->AddPort("ttyM", &module);
    std::set<uint32_t> drawn;
    for (int i = 0; i < 4; ++i) {
        // The wall time is the same second on every connect; four distinct values show the
        // challenge is not drawn from the time in seconds alone. The module's copy must match, so
        // it received each one.
        clock.SetWallTime(1700000000); // the same second every time
        VHApi.Connect();
        ASSERT_EQ(VHApi.errorCode, 0);
        EXPECT_EQ(VHApi.challenge, module.challenge());
        drawn.insert(VHApi.challenge);
    }
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(ModuleOps, IdentityFromTheReply) {
    struct Case {
        uint32_t id;
        uint16_t firmware;
        int busType;
        int expectFirmware;
        int expectBus;
        const char* page;
    } cases[] = {
        {0x0B00C3A7, 0x0305, 1, 0x0305, 1, "http://pages.test/0B/"},
        {0x0F123456, 0x0107, 1, 0x0107, 0, "http://pages.test/0F/"}, // the short reply
    };
    for (const Case& c : cases) {
        ModuleSim m;
        m.options().moduleId = c.id;
        m.options().firmware = c.firmware;
        m.options().busType = c.busType;
        // Each case gets a fresh driver, so the connect meets only this case's module.
        auto d = std::make_shared<SimSerialDriver>();
        d->AddPort("tty", &m);
        SerialPort.SetDriver(d);
        VHApi.Connect();
        EXPECT_EQ(VHApi.errorCode, 0);
        EXPECT_EQ(VHApi.moduleId, c.id);
        EXPECT_EQ(VHApi.firmwareVersion, c.expectFirmware);
        EXPECT_EQ(VHApi.moduleBusType, c.expectBus);
        EXPECT_EQ(VHApi.startPage, c.page);
    }
}

TEST_F(ModuleOps, IdentifyFailuresSendTheScanOn) {
    ModuleSim wrongSum, stalled;
    wrongSum.options().badChecksum = true;
    driver->AddPort("ttyA", &wrongSum);
    driver->AddPort("ttyB", &stalled).maxWrite = 5; // a write that stalls
    driver->AddPort("ttyC", &module);
    VHApi.Connect();
    EXPECT_EQ(VHApi.portName, "ttyC");
    // Zero requests means the stalled port's module never received a whole request; the scan moved
    // on to ttyC. The bad checksum on ttyA is traced as "Wrong CRC".
    EXPECT_EQ(stalled.requests(), 0);
    EXPECT_NE(Trace().find("Wrong CRC\n"), std::string::npos);
}

TEST_F(ModuleOps, SingleWireLinkSwitchesToEcho) {
    module.options().echo = true;
    module.options().strayBytes = 0;
    // The module echoes every byte sent, and no stray bytes are added, so the link's echo switch
    // is the only thing under test.
    ConnectToModule();
    EXPECT_EQ(SerialPort.echoMode, 1);
    EXPECT_NE(Trace().find("Set LIN\n"), std::string::npos);
    // Later writes swallow their echo, so replies start with the frame.
    uint8_t mem[4];
    EXPECT_EQ(VHApi.ReadMemory(mem, 0x0130, 4), 0);
    EXPECT_EQ(mem[3], 2);
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 0);
}

TEST_F(ModuleOps, InteractiveRetriesFindAModuleThatAnswersLate) {
    driver->AddPort("ttyA", &module);
    module.options().answerFrom = 3;
    // The module answers from its third request. Three attempts at 400 ms each, with two 300 ms
    // pauses between them, give at least 1800 ms. Exactly three requests show that the retries
    // stop once Connect succeeds.
    EXPECT_TRUE(RepeatModuleOperation(6, 300, [] { VHApi.Connect(); }));
    EXPECT_EQ(module.requests(), 3);
    EXPECT_GE(clock.sleptMs, 3u * 400u + 2u * 300u);
}

// Every failing row of the link, driven by the module's faults.
TEST_F(ModuleOps, ErrorTable) {
    enum Service { ReadSvt, WriteSvt, ReadMem, WriteMem };
    enum Fault { Silent, BadSum, Negative, Stray };
    struct Case {
        Service service;
        Fault fault;
        int code;
        const char* text;
        int result; // ReadMemory's result
    } cases[] = {
        {ReadSvt, Silent, 1045, "MR561Ci communication Error(SVT)- lose connection", 0},
        {ReadSvt, BadSum, 1044, "MR561Ci communication Error(SVT)-Frame Check sum:", 0},
        {ReadSvt, Negative, 1043, "MR561Ci communication Error(Negative Resp):12", 0},
        {ReadSvt, Stray, 0, "", 0},
        {WriteSvt, Silent, 1012, "Write SVT Error:-Timeout:", 0},
        {WriteSvt, BadSum, 1011, "Write SVT Error:-Frame Check sum:", 0},
        {WriteSvt, Negative, 1010, "Write SVT Error: Error Response:12", 0},
        {WriteSvt, Stray, 0, "", 0},
        {ReadMem, Silent, 1045, "MR561Ci communication Error(Memory)- lose connection", -1},
        {ReadMem, BadSum, 1044, "MR561Ci communication Error(Memory)-Frame Check sum:", -3},
        {ReadMem, Negative, 1043, "MR561Ci communication Error(Negative Resp):12", -2},
        {ReadMem, Stray, 0, "", 0},
        {WriteMem, Silent, 1012, "Write memory Error:-Timeout:", 0},
        {WriteMem, BadSum, 1011, "Write memory Error:-Frame Check sum:", 0},
        {WriteMem, Negative, 1010, "Write memory Error: Error Response:12", 0},
        {WriteMem, Stray, 0, "", 0},
    };
    // Indexed by the Service value, so this order must match the enum.
    const uint8_t sids[] = {kSidReadSvt, kSidWriteSvt, kSidReadMemory, kSidWriteMemory};
    ConnectToModule();
    for (const Case& c : cases) {
        ModuleSimOptions& o = module.options();
        // Options are reset for each case, so one case's fault never carries into the next. Only
        // this service's SID is faulted, so other traffic still gets answered.
        o = ModuleSimOptions{};
        o.faultSids = {sids[c.service]};
        o.silent = c.fault == Silent;
        o.badChecksum = c.fault == BadSum;
        // 0x12 is why every negative-response text ends in "12"; -1 means no negative reply.
        o.negativeCode = c.fault == Negative ? 0x12 : -1;
        // Seven stray bytes before the reply are expected to be skipped: those rows want code 0
        // and an empty text.
        o.strayBytes = c.fault == Stray ? 7 : 0;
        // Only the text is reset; errorCode is not, so the stray rows' 0 must come from the call
        // itself.
        VHApi.errorText = "";
        uint8_t buf[24] = {};
        int result = 0;
        switch (c.service) {
        case ReadSvt: VHApi.ReadSVT(); break;
        case WriteSvt: VHApi.WriteSVT(); break;
        // Only the memory services return a value: ReadMemory gives -1, -3 or -2 for silence, a
        // bad sum or a negative reply, while WriteMemory's table rows expect 0.
        case ReadMem: result = VHApi.ReadMemory(buf, 0x0130, 24); break;
        case WriteMem: result = VHApi.WriteMemory(buf, 0x0200, 24); break;
        }
        // Names the case by enum numbers; for example, "service 2 fault 1" is ReadMem with BadSum.
        std::string name = "service " + std::to_string(c.service) + " fault " + std::to_string(c.fault);
        EXPECT_EQ(VHApi.errorCode, c.code) << name;
        EXPECT_EQ(VHApi.errorText, c.text) << name;
        EXPECT_EQ(result, c.result) << name;
    }
}

// A device that answers every write with canned bytes.
struct CannedDevice : SerialDevice {
    // What each complete write loads into pending.
    std::vector<uint8_t> reply;
    // Bytes not yet read; a complete write replaces whatever is still unread.
    std::vector<uint8_t> pending;
    int accept = -1; // bytes a write takes; -1: all
    // Hands out the pending bytes from the front, up to max, without waiting; returns 0 once they
    // are used up.
    int Read(uint8_t* buf, int max, int) override {
        int n = 0;
        while (n < max && !pending.empty()) {
            buf[n++] = pending.front();
            pending.erase(pending.begin());
        }
        return n;
    }
    // A write cut short by accept returns the shorter count and loads no reply, so the next read
    // finds nothing.
    int Write(const uint8_t*, int count) override {
        if (accept >= 0 && accept < count) return accept;
        pending = reply;
        return count;
    }
};

// Lists one port, "canned". Open hands over a fresh device that starts with the driver's reply and
// keeps a raw pointer to it; the unique_ptr returned to the opener owns it. The tests set
// device->reply after Open, because the driver's own reply stays empty.
struct CannedDriver : SerialDriver {
    CannedDevice* device = nullptr;
    std::vector<uint8_t> reply;
    std::vector<std::string> ListPorts() override { return {"canned"}; }
    std::unique_ptr<SerialDevice> Open(const std::string&, int) override {
        auto d = std::make_unique<CannedDevice>();
        d->reply = reply;
        device = d.get();
        return d;
    }
};

TEST_F(ModuleOps, ReadMemoryOfTheWrongLengthIsRefused) {
    auto canned = std::make_shared<CannedDriver>();
    SerialPort.SetDriver(canned);
    SerialPort.Open("canned", 19200, 8, NOPARITY, ONESTOPBIT, GENERIC_READ | GENERIC_WRITE);
    uint8_t data[] = {0x44, 0x55, 0x66};
    // A reply frame with three data bytes, answering a 4-byte read.
    canned->device->reply = BuildFrame(0x61, data, sizeof data);
    uint8_t dest[4] = {9, 9, 9, 9};
    EXPECT_EQ(VHApi.ReadMemory(dest, 0x0100, 4), -2);
    EXPECT_EQ(VHApi.errorCode, 1043);
    // The text names 55, the second of the canned data bytes. dest keeps its 9s, so nothing of the
    // reply is copied.
    EXPECT_EQ(VHApi.errorText, "MR561Ci communication Error(Negative Resp):55");
    EXPECT_EQ(dest[0], 9);
}

TEST_F(ModuleOps, ReadSvtRepliesOfTheWrongShapeAreRefused) {
    auto canned = std::make_shared<CannedDriver>();
    SerialPort.SetDriver(canned);
    SerialPort.Open("canned", 19200, 8, NOPARITY, ONESTOPBIT, GENERIC_READ | GENERIC_WRITE);
    struct Case {
        int size;
        int code;
    } cases[] = {{95, 1042}, {0, 1041}, {88, 1042}};
    for (const Case& c : cases) {
        std::vector<uint8_t> data(static_cast<size_t>(c.size), 0x5A);
        canned->device->reply = BuildFrame(0x59, data.data(), data.size());
        VHApi.ReadSVT();
        EXPECT_EQ(VHApi.errorCode, c.code) << c.size;
    }
}

TEST_F(ModuleOps, ReadSvtTakesTheModulesParameterSet) {
    uint8_t image[kSvtSize];
    for (int i = 0; i < kSvtSize; ++i) image[i] = static_cast<uint8_t>(i * 3);
    // Puts SvtCrc16 of bytes 0 to 85, big-endian, at bytes 86 and 87, so this image passes its
    // check.
    PutU16BE(image + 86, SvtCrc16(image, 86));
    module.SetSvt(image);
    ConnectToModule();
    VHApi.ReadSVT();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    EXPECT_EQ(std::memcmp(svtRecord.image, image, kSvtSize), 0);

    // An image that fails its check leaves the record alone.
    image[5] ^= 0xFF;
    module.SetSvt(image);
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 1041);
    EXPECT_EQ(VHApi.errorText, "MR561Ci communication Error(CRC):");
    // The record still holds 15 (5 × 3) at byte 5, where the refused image had 15 ^ 0xFF = 240.
    EXPECT_NE(svtRecord.image[5], image[5]);
}

TEST_F(ModuleOps, ReplyToAnOldChallengeIsRejected) {
    ConnectToModule();
    uint32_t first = VHApi.challenge;
    // After 5000 ms a second connect draws a new challenge. The module then answers with the first
    // one and must be refused with 1042, leaving the record unchanged.
    clock.Advance(5000); // a later connect seeds the generator anew
    VHApi.Connect();
    ASSERT_NE(VHApi.challenge, first);
    module.options().oldChallenge = true;
    T_SVT_REC before = svtRecord;
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 1042);
    EXPECT_EQ(VHApi.errorText, "MR561Ci communication Error(RND):");
    EXPECT_EQ(std::memcmp(before.image, svtRecord.image, kSvtSize), 0);
}

TEST_F(ModuleOps, OldFirmwareGetsTheDivideFormOnce) {
    // 0x0108 takes the divide form; the next test shows that 0x0109 keeps the multiply form.
    module.options().firmware = 0x0108;
    ConnectToModule();
    svtRecord.speedSignal().setRes(100);
    svtRecord.rpmSignal().setRes(8);
    svtRecord.setMultiplyForm(true);
    VHApi.WriteSVT();
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    T_SVT_REC sent;
    std::memcpy(sent.image, module.svt(), kSvtSize);
    // Sent in divide form, 100 becomes 655 and 8 becomes 512.
    EXPECT_EQ(sent.speedSignal().res(), 655);
    EXPECT_EQ(sent.rpmSignal().res(), 512);
    EXPECT_FALSE(sent.multiplyForm());
    EXPECT_FALSE(svtRecord.multiplyForm()); // the record itself was converted
    VHApi.WriteSVT();
    std::memcpy(sent.image, module.svt(), kSvtSize);
    // The second write sends 655 again, not a value converted a second time, because the record is
    // already in the divide form.
    EXPECT_EQ(sent.speedSignal().res(), 655);
}

TEST_F(ModuleOps, CurrentFirmwareTakesTheMultiplyForm) {
    module.options().firmware = 0x0109;
    ConnectToModule();
    svtRecord.speedSignal().setRes(100);
    svtRecord.setMultiplyForm(true);
    VHApi.WriteSVT();
    ASSERT_EQ(VHApi.errorCode, 0);
    T_SVT_REC sent;
    std::memcpy(sent.image, module.svt(), kSvtSize);
    EXPECT_EQ(sent.speedSignal().res(), 100);
    EXPECT_TRUE(sent.multiplyForm());
}

TEST_F(ModuleOps, RepliesThatDribbleInAreToppedUp) {
    ConnectToModule();
    // At 12000 µs per byte, the 100 bytes would need 1.2 s, which the second read still does not
    // cover.
    driver->byteTimeUs = 7000; // about 86 of the 100 bytes by the first read
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    driver->byteTimeUs = 12000; // still cut short after the second wait
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 1044);
}

TEST_F(ModuleOps, PulledCableTimesOutAndIsFoundAgain) {
    ConnectToModule();
    // An unplugged port times out the read (1045). It then also vanishes from the port list, so
    // Connect reports that no device is present (6) until it is plugged in again.
    driver->port("ttyM").plugged = false;
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 1045);
    VHApi.Connect();
    EXPECT_EQ(VHApi.errorCode, 6);
    driver->port("ttyM").plugged = true;
    VHApi.Connect();
    EXPECT_EQ(VHApi.errorCode, 0);
    VHApi.ReadSVT();
    EXPECT_EQ(VHApi.errorCode, 0);
}

TEST_F(ModuleOps, WriteMemoryRoundTrip) {
    ConnectToModule();
    const uint8_t data[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(VHApi.WriteMemory(data, 0x4000, 5), 0);
    EXPECT_EQ(VHApi.errorCode, 0);
    uint8_t back[5] = {};
    EXPECT_EQ(VHApi.ReadMemory(back, 0x4000, 5), 0);
    EXPECT_EQ(std::memcmp(back, data, 5), 0);
    // Past the end of the module's memory: its negative reply.
    EXPECT_EQ(VHApi.ReadMemory(back, 0xFFFE, 5), -2);
    EXPECT_EQ(VHApi.errorText, "MR561Ci communication Error(Negative Resp):31");
    // A count the frame cannot carry is never sent.
    int before = module.requests();
    // 252 bytes are refused with 1012 before anything is sent; the module's request count stays
    // the same.
    std::vector<uint8_t> big(252, 0);
    VHApi.WriteMemory(big.data(), 0, 252);
    EXPECT_EQ(VHApi.errorCode, 1012);
    EXPECT_EQ(module.requests(), before);
}

TEST_F(ModuleOps, LiveDataPoll) {
    uint8_t frame[kLiveDataFrameSize];
    EXPECT_FALSE(PollLiveData(frame)); // port closed
    ConnectToModule();
    module.options().strayBytes = 4;
    // After 30000 ms the simulated drive is cruising: a speedRaw of about 22750 gives 22750 /
    // 227.5 = 100.
    clock.Advance(30000); // cruising in the driving profile
    ASSERT_TRUE(PollLiveData(frame));
    LiveDataValues v = DecodeLiveData(frame);
    EXPECT_TRUE(v.engaged);
    EXPECT_NEAR(v.speedRaw / 227.5, 100, 2);
    EXPECT_EQ(v.cruiseSetRaw, 22750);
    EXPECT_EQ(v.inputBits & kInIgnition, kInIgnition);
    EXPECT_EQ(v.cmBits & kCmOnOff, kCmOnOff);

    module.options().silent = true;
    // A silent module makes the poll fail. SendDiagnosticsStop must still send exactly one stop
    // message.
    EXPECT_FALSE(PollLiveData(frame));
    int stops = module.stopMessages();
    SendDiagnosticsStop();
    EXPECT_EQ(module.stopMessages(), stops + 1);
}

// Only a whole reply frame of the live layout with a sound checksum is data;
// anything else, and a request the port did not take (the cable is gone), is
// a missed poll, told by its kind.
TEST_F(ModuleOps, LiveDataTickOutcomes) {
    // Builds a frame whose length byte is len, with the speed 22750 at bytes 9 and 10 and a
    // checksum over all bytes before the last; a bad sum is off by one. It is then cut, or
    // zero-padded, to size bytes.
    auto frame = [](int len, int size, bool goodSum) {
        std::vector<uint8_t> f(static_cast<size_t>(len) + 3, 0);
        f[0] = 0x80;
        f[1] = static_cast<uint8_t>(len);
        f[2] = 0x60;
        f[9] = 0x58;
        f[10] = 0xDE; // speed 22750
        f.back() = static_cast<uint8_t>(FrameChecksum(f.data(), f.size() - 1) + (goodSum ? 0 : 1));
        f.resize(static_cast<size_t>(size));
        return f;
    };
    // A whole 18-byte frame followed by 0x58 bytes up to 33, the layout's full length, so a reader
    // that counts bytes instead of the length byte would take it.
    std::vector<uint8_t> shortThenMore = frame(18, 21, true);
    shortThenMore.resize(33, 0x58);
    struct Row {
        const char* what;
        std::vector<uint8_t> reply;
        int accept; // bytes of the request the port takes, -1: all
        LivePoll outcome;
    } rows[] = {
        {"whole frame", frame(30, 33, true), -1, LivePoll::Accepted},
        // Sound checksums over a length other than the layout's: the bytes
        // behind a short frame are no data of it.
        {"short frame", frame(18, 21, true), -1, LivePoll::WrongLength},
        {"short frame, bytes behind it", shortThenMore, -1, LivePoll::WrongLength},
        {"long frame", frame(31, 34, true), -1, LivePoll::WrongLength},
        {"wrong checksum", frame(30, 33, false), -1, LivePoll::WrongCheck},
        {"cut after 21 bytes", frame(30, 21, true), -1, LivePoll::Missed},
        {"whole but too short", frame(17, 20, true), -1, LivePoll::Missed},
        {"nothing", {}, -1, LivePoll::Missed},
        {"request not taken", frame(30, 33, true), 3, LivePoll::NotSent},
    };
    uint8_t out[kLiveDataFrameSize];
    // Before any port is opened, the poll reports PortClosed.
    EXPECT_EQ(PollLiveDataTick(out), LivePoll::PortClosed);
    auto canned = std::make_shared<CannedDriver>();
    SerialPort.SetDriver(canned);
    SerialPort.Open("canned", 19200, 8, NOPARITY, ONESTOPBIT, GENERIC_READ | GENERIC_WRITE);
    for (const Row& r : rows) {
        canned->device->reply = r.reply;
        canned->device->accept = r.accept;
        // out is cleared for each row, so a missed poll must leave speedRaw at 0; only Accepted
        // may write the 22750.
        std::memset(out, 0, sizeof out);
        EXPECT_EQ(PollLiveDataTick(out), r.outcome) << r.what;
        EXPECT_EQ(DecodeLiveData(out).speedRaw, r.outcome == LivePoll::Accepted ? 22750 : 0) << r.what;
        // Every outcome except Accepted counts as a missed poll, including NotSent, where accept 3
        // left the request short and no reply was loaded.
        EXPECT_EQ(IsMissedPoll(r.outcome), r.outcome != LivePoll::Accepted) << r.what;
    }
}

TEST(LiveMisses, TheUserHearsWhatWasWrong) {
    struct Row {
        std::vector<LivePoll> polls;
        const char* text;
    } rows[] = {
        {{LivePoll::Missed, LivePoll::NotSent, LivePoll::Missed},
         "the module stopped answering (3 polls in a row without a reply on P)"},
        {{LivePoll::WrongCheck, LivePoll::WrongCheck, LivePoll::WrongCheck},
         "the module's replies were refused (3 polls in a row: 3 replies with a wrong check value on P)"},
        {{LivePoll::WrongLength, LivePoll::Missed, LivePoll::WrongCheck},
         "the module's replies were refused (3 polls in a row: 1 reply with a wrong check value, 1 reply whose "
         "length does not match the live layout, 1 without a reply on P)"},
    };
    // Missed and NotSent are both told as polls "without a reply". The mixed row lists the kinds
    // as check value, length, then no reply, whatever order the polls came in. "P" is the port
    // name put into the text.
    for (const Row& r : rows) {
        LiveMisses m;
        for (LivePoll p : r.polls) m.Add(p);
        EXPECT_EQ(LiveMissesText(m, "P"), r.text);
    }
}

} // namespace
