#pragma once
// The one serial port of the program: lists the ports, opens one with the
// module's line settings, reads and writes raw bytes and, on single-wire
// links, swallows the echo of every byte written. It knows nothing of frames.
#include "platform/SerialDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSerialPort {
public:
    CSerialPort();
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Lists the ports anew (see ListSerialPorts); the order is the order in
    // which a connect tries them. Also kept in portNames/portCount.
    const std::vector<std::string>& EnumPorts(uint32_t& count);

    // Opens a port (closing any open one first); 1 when opened, 0 when not.
    // Parity 0 = none, stop bits 0 = one; the access mask is accepted as given.
    int Open(const char* portName, int baud, int dataBits, int parity, int stopBits,
             uint32_t access);
    void Close();
    int IsOpen() const { return device_ ? 1 : 0; }

    // Whatever arrives within about 10 ms, up to max bytes; 0 when closed.
    int Read(uint8_t* buf, int max);
    // Writes the whole buffer; in echo mode then reads back its echo (at most
    // 10 reads). Returns the count written; 0 when closed.
    int Write(const uint8_t* buf, int count);
    void SetEcho(int flag) { echoMode = flag; }

    // The port list of the last EnumPorts.
    std::vector<std::string> portNames;
    uint32_t portCount = 0;
    int echoMode = 0;

    // Name of the open port, empty when closed.
    const std::string& OpenName() const { return openName_; }
    // Why the last Open failed, for the user; empty after a successful one.
    const std::string& LastOpenError() const { return openError_; }
    // The port was closed because its device went away (a pulled cable);
    // cleared by the next Open.
    bool Vanished() const { return vanished_; }

    // Replaces the operating-system driver (tests); nullptr restores it.
    void SetDriver(std::shared_ptr<SerialDriver> driver);

    static constexpr int kReadTimeoutMs = 10;
    static constexpr int kEchoScratch = 300;
    static constexpr int kEchoReads = 10;

private:
    std::shared_ptr<SerialDriver> driver_;
    std::unique_ptr<SerialDevice> device_;
    std::string openName_;
    std::string openError_;
    bool vanished_ = false;

    // Closes a port whose device went away, so nothing waits on it again.
    void CloseIfGone();
};

// Windows-style codes the callers pass.
inline constexpr int NOPARITY = 0;
inline constexpr int ONESTOPBIT = 0;
inline constexpr uint32_t GENERIC_READ = 0x80000000u;
inline constexpr uint32_t GENERIC_WRITE = 0x40000000u;

// The program's serial port, built before any window and closed at the end.
extern CSerialPort SerialPort;
