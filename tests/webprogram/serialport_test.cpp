/*
 * Tests CSerialPort against pseudo-terminals and against a fake driver that counts reads. The
 * pseudo-terminal tests cover raw bytes in both directions, partial reads, refusal of anything
 * that is not a free terminal, the exclusive flag, and the release of a port on reopen or close.
 * The fake driver lets the echo tests see how many reads Write spends swallowing the echo of a
 * single-wire line. The remaining tests check that ports named in the settings file are listed
 * first and that NaturalLess compares port names. Every open goes through OpenPort with the same
 * line settings.
 */
#include "webprogram/SerialPort.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const uint32_t kRW = GENERIC_READ | GENERIC_WRITE;

// Open's result is 1 when the port is taken and 0 when it is refused, which is what every test
// compares against.
int OpenPort(CSerialPort& port, const std::string& path) {
    return port.Open(path.c_str(), 19200, 8, NOPARITY, ONESTOPBIT, kRW);
}

TEST(SerialPort, BytesCrossBothWays) {
    Pty pty;
    CSerialPort port;
    ASSERT_EQ(OpenPort(port, pty.slavePath()), 1);
    EXPECT_EQ(port.IsOpen(), 1);

    const uint8_t req[] = {0x80, 0x01, 0x20, 0xA1};
    EXPECT_EQ(port.Write(req, 4), 4);
    EXPECT_EQ(pty.Receive(), std::vector<uint8_t>(req, req + 4));

    std::vector<uint8_t> reply;
    // All 256 values are sent, so any byte the line translates or drops shows up as a difference.
    for (int i = 0; i < 256; ++i) reply.push_back(static_cast<uint8_t>(i)); // every byte value, raw
    pty.Send(reply);
    std::vector<uint8_t> got;
    uint8_t buf[300];
    // A read may return only part of what was sent, so reads are collected until all 256 bytes
    // arrive, with at most 100 tries; an empty read adds nothing.
    for (int tries = 0; tries < 100 && got.size() < reply.size(); ++tries) {
        int n = port.Read(buf, sizeof buf);
        got.insert(got.end(), buf, buf + n);
    }
    EXPECT_EQ(got, reply);

    // A read returns what is there, at most the count asked for.
    pty.Send({1, 2, 3, 4, 5});
    // The pause lets the five bytes reach the port before reading, so the counts are fixed: 3 of
    // 5, then the remaining 2, then 0 instead of a wait.
    usleep(20000);
    EXPECT_EQ(port.Read(buf, 3), 3);
    EXPECT_EQ(port.Read(buf, 10), 2);
    EXPECT_EQ(port.Read(buf, 10), 0);
}

TEST(SerialPort, OpenRefusesWhatIsNotAFreeTerminal) {
    TempDir dir;
    WriteFile(dir.file("plain"), "x");
    CSerialPort port;
    // A missing path, a plain file, a directory and an empty name are all refused, and the port
    // stays closed.
    EXPECT_EQ(OpenPort(port, "/dev/does-not-exist"), 0);
    EXPECT_EQ(OpenPort(port, dir.file("plain")), 0);
    EXPECT_EQ(OpenPort(port, dir.path()), 0);
    EXPECT_EQ(OpenPort(port, ""), 0);
    EXPECT_EQ(port.IsOpen(), 0);

    Pty pty;
    CSerialPort holder;
    ASSERT_EQ(OpenPort(holder, pty.slavePath()), 1);
    EXPECT_EQ(OpenPort(port, pty.slavePath()), 0); // held by another user
    holder.Close();
    EXPECT_EQ(OpenPort(port, pty.slavePath()), 1);
}

TEST(SerialPort, CloseGivesUpTheExclusiveUse) {
    // The exclusive flag outlives our descriptor while the other end of the
    // line stays open (a pseudo-terminal); left set, it keeps every user
    // without privileges from opening the port again.
    Pty pty;
    CSerialPort port;
    ASSERT_EQ(OpenPort(port, pty.slavePath()), 1);
    auto exclusive = [&] {
        // A second descriptor reads the flag through TIOCGEXCL; O_NOCTTY keeps the terminal from
        // becoming the test's controlling terminal, and O_NONBLOCK keeps open from waiting on the
        // line.
        int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        int excl = -1;
        EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &excl), 0);
        ::close(fd);
        return excl;
    };
    EXPECT_NE(exclusive(), 0);
    port.Close();
    EXPECT_EQ(exclusive(), 0);
}

TEST(SerialPort, SecondOpenClosesTheFirst) {
    Pty a, b;
    CSerialPort port, other;
    ASSERT_EQ(OpenPort(port, a.slavePath()), 1);
    // Opening b on the same object first releases a, which the other object can then take while b
    // stays held.
    ASSERT_EQ(OpenPort(port, b.slavePath()), 1);
    EXPECT_EQ(port.OpenName(), b.slavePath());
    EXPECT_EQ(OpenPort(other, a.slavePath()), 1); // a was released
    EXPECT_EQ(OpenPort(other, b.slavePath()), 0); // b is still held
}

TEST(SerialPort, ClosedPortIsHarmless) {
    CSerialPort port;
    uint8_t buf[4] = {9, 9, 9, 9};
    // On a closed port a read returns 0 and leaves the buffer untouched, a write returns 0, and
    // Close does nothing.
    EXPECT_EQ(port.Read(buf, 4), 0);
    EXPECT_EQ(buf[0], 9);
    EXPECT_EQ(port.Write(buf, 4), 0);
    port.Close();
    EXPECT_EQ(port.IsOpen(), 0);
}

TEST(SerialPort, EchoModeSwallowsExactlyTheEcho) {
    Pty pty;
    CSerialPort port;
    ASSERT_EQ(OpenPort(port, pty.slavePath()), 1);
    port.SetEcho(1);
    const std::vector<uint8_t> req = {0x80, 0x05, 0x19, 1, 2, 3, 4, 0xA5};
    std::vector<uint8_t> line = req;        // the single wire returns the request...
    line.insert(line.end(), {0x80, 0x01});  // ...and the module's answer starts behind it
    // The echo and the start of the answer are queued before the write, so Write finds all 8
    // echoed bytes waiting, swallows them, and leaves 0x80 0x01 for Read.
    pty.Send(line);
    EXPECT_EQ(port.Write(req.data(), static_cast<int>(req.size())), 8);
    uint8_t buf[16];
    ASSERT_EQ(port.Read(buf, 16), 2);
    EXPECT_EQ(buf[0], 0x80);
    EXPECT_EQ(buf[1], 0x01);
    // The request itself still went out on the line.
    EXPECT_EQ(pty.Receive(), req);
}

// A device that records how it is used.
struct CountingDevice : SerialDevice {
    // These point into the driver, so the test can fill the queue and read the count after Open
    // has handed the device to the port.
    std::deque<uint8_t>* incoming;
    int* reads;
    // Each call is counted and returns at most one byte from the shared queue, or 0 when it is
    // empty; the last parameter is ignored.
    int Read(uint8_t* buf, int max, int) override {
        ++*reads;
        int n = 0;
        while (n < max && !incoming->empty()) {
            buf[n++] = incoming->front();
            incoming->pop_front();
            if (n == 1) break; // one byte per read: a slow echo
        }
        return n;
    }
    // Reports every byte as written and keeps none.
    int Write(const uint8_t*, int count) override { return count; }
};

struct CountingDriver : SerialDriver {
    std::deque<uint8_t> incoming;
    int reads = 0;
    std::vector<std::string> ListPorts() override { return {"fake"}; }
    // Every device opened shares the driver's queue and counter; the name and the number passed in
    // are ignored.
    std::unique_ptr<SerialDevice> Open(const std::string&, int) override {
        auto d = std::make_unique<CountingDevice>();
        d->incoming = &incoming;
        d->reads = &reads;
        return d;
    }
};

TEST(SerialPort, EchoReadGivesUpAfterTenReads) {
    auto driver = std::make_shared<CountingDriver>();
    CSerialPort port;
    port.SetDriver(driver);
    ASSERT_EQ(OpenPort(port, "fake"), 1);
    port.SetEcho(1);
    uint8_t req[20] = {};
    // With no echo arriving, Write gives up after exactly 10 reads and still reports all 20 bytes
    // as written.
    EXPECT_EQ(port.Write(req, 20), 20); // no echo at all
    EXPECT_EQ(driver->reads, 10);

    driver->reads = 0;
    for (int i = 0; i < 3; ++i) driver->incoming.push_back(0xEE);
    // Three echoed bytes arriving one per read take 3 reads; Write stops once the echo count is
    // reached instead of reading on to the cap.
    EXPECT_EQ(port.Write(req, 3), 3); // echo trickles in one byte per read
    EXPECT_EQ(driver->reads, 3);
    EXPECT_TRUE(driver->incoming.empty());
}

TEST(SerialPort, PortsNamedInSettingsComeFirst) {
    TempProgramFolder home;
    Pty a, b;
    // The value has a leading blank and an empty piece between the semicolons; the expected list
    // holds only the two paths, b before a, in the order they were written.
    IniFile(SettingsFilePath()).WriteString("Server", "PORTS", " " + b.slavePath() + " ;;" + a.slavePath());
    CSerialPort port;
    uint32_t count = 0;
    const auto& names = port.EnumPorts(count);
    ASSERT_GE(count, 2u);
    EXPECT_EQ(names[0], b.slavePath());
    EXPECT_EQ(names[1], a.slavePath());
    // The count passed back, portCount and the size of the returned list must all agree.
    EXPECT_EQ(port.portCount, count);
    EXPECT_EQ(names.size(), count);
}

TEST(SerialPort, NaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"/dev/ttyUSB2", "/dev/ttyUSB10", true}, {"/dev/ttyUSB10", "/dev/ttyUSB2", false},
        {"/dev/ttyS0", "/dev/ttyS00", false},    {"/dev/ttyACM0", "/dev/ttyUSB0", true},
        {"a", "a1", true},                       {"ttyS9", "ttyS9", false},
    };
    // Runs of digits compare by value, so 2 sorts before 10; 0 and 00 are not ordered; ACM sorts
    // before USB by text; a prefix sorts before the longer name; a name is never less than itself.
    for (const Case& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

} // namespace
