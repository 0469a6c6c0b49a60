// mr561ci-cli ports: the serial ports in the order a connect tries them.
#include "cli/Cli.h"

#include "platform/PortInfo.h"
#include "platform/SerialDevice.h"
#include "webprogram/SerialPort.h"

#include <cstdio>

namespace {

#ifdef _WIN32
constexpr const char* kNoPortHelp =
    "Check that the data-link cable is plugged in and that the Device Manager lists it under\n"
    "\"Ports (COM & LPT)\" (its driver is the Prolific PL2303), or name the port in the settings:\n"
    "  mr561ci-cli config set PORTS COM3\n";
#else
constexpr const char* kNoPortHelp =
    "Check that the data-link cable is plugged in (after plugging it in, dmesg should say\n"
    "\"pl2303 converter now attached to ttyUSB0\"), or name the port in the settings:\n"
    "  mr561ci-cli config set PORTS /dev/ttyUSB0\n";
#endif

// Why a port cannot be opened, and for a port another program holds, which
// program to close.
std::string OpenProblem(const std::string& port) {
    std::string text = "  (cannot be opened: " + SerialPort.LastOpenError();
    if (SerialPort.LastOpenError() == kPortBusy) text += "; " + PortHolderAdvice(FindPortHolder(port));
    return text + ")";
}

int RunPorts(const CliArgs& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] ports\n");
        return 2;
    }
    // Each port as a person knows it, and why one cannot be opened.
    uint32_t count = 0;
    const std::vector<std::string> ports = SerialPort.EnumPorts(count);
    if (ports.empty()) {
        // Listing nothing is an answer, not a failure: scripts go on as before.
        std::printf("no serial port found\n%s", kNoPortHelp);
        return 0;
    }
    for (const std::string& p : ports) {
        std::string line = PortInfoText(p, DescribePort(p));
        if (!SerialPort.Open(p.c_str(), 19200, 8, NOPARITY, ONESTOPBIT, GENERIC_READ | GENERIC_WRITE))
            line += OpenProblem(p);
        SerialPort.Close();
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

} // namespace

MR561_CLI_COMMAND("ports", "ports                      serial ports, in the order a connect tries them, with what is known of them", RunPorts);
