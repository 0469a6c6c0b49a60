/*
 * Holds the program's single serial port over a replaceable driver: Open checks the line settings
 * and asks the driver for a device, and Read and Write pass bytes to that device. After each
 * transfer, a device that reports itself gone is closed and marked vanished. In echo mode, Write
 * then reads back the echoed bytes so later reads see only the peer's reply.
 */
#include "webprogram/SerialPort.h"

#include <algorithm>

CSerialPort SerialPort;

CSerialPort::CSerialPort() : driver_(std::make_shared<SystemSerialDriver>()) {}

CSerialPort::~CSerialPort() { Close(); }

void CSerialPort::SetDriver(std::shared_ptr<SerialDriver> driver) {
    Close();
    // A null driver falls back to the system driver, so driver_ is never null and every call may
    // use it.
    driver_ = driver ? std::move(driver) : std::make_shared<SystemSerialDriver>();
}

const std::vector<std::string>& CSerialPort::EnumPorts(uint32_t& count) {
    portNames = driver_->ListPorts();
    portCount = static_cast<uint32_t>(portNames.size());
    count = portCount;
    return portNames;
}

int CSerialPort::Open(const char* portName, int baud, int dataBits, int parity, int stopBits,
                      uint32_t access) {
    Close();
    openError_.clear();
    vanished_ = false;
    if (!portName || !*portName) {
        openError_ = kPortMissing;
        return 0;
    }
    // The module link is always 8N1; other line settings are not offered.
    if (dataBits != 8 || parity != NOPARITY || stopBits != ONESTOPBIT) {
        openError_ = "line settings not offered";
        return 0;
    }
    // Cleared first so a message left by an earlier failed open is not reported for this one.
    driver_->lastOpenError.clear();
    device_ = driver_->Open(portName, baud);
    if (!device_) {
        openError_ = driver_->lastOpenError.empty() ? "cannot be opened" : driver_->lastOpenError;
        return 0;
    }
    openName_ = portName;
    return 1;
}

void CSerialPort::Close() {
    device_.reset();
    openName_.clear();
}

void CSerialPort::CloseIfGone() {
    if (!device_ || !device_->Gone()) return;
    Close();
    vanished_ = true;
}

int CSerialPort::Read(uint8_t* buf, int max) {
    if (!device_ || max <= 0) return 0;
    const int n = device_->Read(buf, max, kReadTimeoutMs);
    CloseIfGone();
    return n;
}

int CSerialPort::Write(const uint8_t* buf, int count) {
    if (!device_ || count <= 0) return 0;
    int written = device_->Write(buf, count);
    CloseIfGone();
    if (echoMode && device_) {
        uint8_t scratch[kEchoScratch];
        // Writing 500 bytes waits for only 300 echoed bytes, over at most kEchoReads reads of
        // about 10 ms each.
        int missing = std::min(count, kEchoScratch);
        for (int reads = 0; reads < kEchoReads && missing > 0; ++reads) {
            int n = device_->Read(scratch, missing, kReadTimeoutMs);
            missing -= n;
        }
    }
    return written;
}
