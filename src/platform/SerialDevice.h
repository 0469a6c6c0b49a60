#pragma once
// The seam between the serial port object and the operating system. The
// program uses the system's driver (POSIX: real serial devices and
// pseudo-terminals; Windows: COM ports);
// tests may install a driver of their own (an in-process simulated module,
// a device that fails in chosen ways).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One open serial device.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // Returns what arrives within about timeoutMs, up to max bytes; returns
    // early once max bytes are there. 0 when nothing came or the device failed.
    virtual int Read(uint8_t* buf, int max, int timeoutMs) = 0;
    // Writes the bytes; returns the count the system took (short on a stall).
    virtual int Write(const uint8_t* buf, int count) = 0;
    // True once the device has gone away (a pulled cable): it never comes
    // back under this handle.
    virtual bool Gone() const { return false; }
};

class SerialDriver {
public:
    virtual ~SerialDriver() = default;
    // Serial ports in the order in which a connect tries them.
    virtual std::vector<std::string> ListPorts() = 0;
    // Opens a port exclusively with 8N1 raw at the given baud rate; nullptr
    // when it does not exist, is not a terminal or is held by another program.
    // A failed open leaves its cause in lastOpenError (a text for the user).
    virtual std::unique_ptr<SerialDevice> Open(const std::string& name, int baud) = 0;

    std::string lastOpenError;
};

// Causes of a failed open, as the user reads them.
inline constexpr const char* kPortMissing = "no such device";
inline constexpr const char* kPortDenied =
    "permission denied (add the user to the dialout group, e.g. sudo usermod -aG dialout $USER, then log in again)";
inline constexpr const char* kPortBusy = "held by another program";
inline constexpr const char* kPortNotSerial = "not a serial device";

#ifdef _WIN32
// A failed CreateFileW's error code (GetLastError) in the user's words.
std::string OpenErrorText(unsigned long error);

// COM ports: CreateFileW on \\.\COMn, not shared, DCB 8N1 raw, the read
// time-out from COMMTIMEOUTS with the timer resolution raised while a port is
// open.
class Win32SerialDriver final : public SerialDriver {
public:
    std::vector<std::string> ListPorts() override;
    std::unique_ptr<SerialDevice> Open(const std::string& name, int baud) override;
};
using SystemSerialDriver = Win32SerialDriver;
#else
// The cause of a failed open(2) of a serial device.
std::string OpenErrorText(int error);

// Real devices: termios raw, O_NOCTTY, TIOCEXCL and an exclusive flock.
class PosixSerialDriver final : public SerialDriver {
public:
    std::vector<std::string> ListPorts() override;
    std::unique_ptr<SerialDevice> Open(const std::string& name, int baud) override;
};
using SystemSerialDriver = PosixSerialDriver;
#endif

// The system's serial ports in the order a connect tries them: POSIX
// /dev/ttyUSB*, /dev/ttyACM*, then other serial devices that have a driver
// and real hardware; Windows the COM ports of the registry. Each group in
// natural order.
std::vector<std::string> SystemSerialPorts();

// The ports named in the settings key PORTS of section Server (";"-separated,
// read, never written), then the system's serial ports.
std::vector<std::string> ListSerialPorts(const std::string& settingsPath);

// "ttyUSB2" < "ttyUSB10".
bool NaturalLess(const std::string& a, const std::string& b);
