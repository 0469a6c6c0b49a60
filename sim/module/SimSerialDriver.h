#pragma once
// Serial ports that lead to in-process simulated modules, for tests: plugged
// into CSerialPort through its driver seam, timed by CurrentClock() so that a
// test with a virtual clock never waits. A reply reaches the line after a
// latency and then byte by byte at the line's byte time.
#include "ModuleSim.h"

#include "platform/SerialDevice.h"

#include <memory>
#include <string>
#include <vector>

class SimSerialDriver final : public SerialDriver {
public:
    struct Port {
        std::string name;
        ModuleSim* module = nullptr; // nullptr: a port with nothing behind it
        bool openable = true;        // false: held by another program
        std::string openError;       // not empty: every open fails with this cause
        bool plugged = true;         // false: the cable is pulled (reads and writes fail)
        int opens = 0;
        int maxWrite = -1;           // >= 0: writes stall after this many bytes
    };

    // Adds a port; the module is not owned.
    Port& AddPort(const std::string& name, ModuleSim* module);
    Port& port(const std::string& name);

    // Time from the end of a request to the first byte of its reply, and the
    // time of one byte on the line (0: the whole reply at once).
    int latencyMs = 1;
    int byteTimeUs = 0;

    // Devices open right now.
    int openDevices = 0;

    std::vector<std::string> ListPorts() override;
    std::unique_ptr<SerialDevice> Open(const std::string& name, int baud) override;

private:
    std::vector<std::unique_ptr<Port>> ports_;
};
