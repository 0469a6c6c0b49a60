// mr561ci-cli ports: the serial ports in the order a connect tries them.
#include "cli/Cli.h"

#include "platform/PortInfo.h"
#include "webprogram/SerialPort.h"

#include <cstdio>

namespace {

int RunPorts(const CliArgs& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] ports\n");
        return 2;
    }
    // Each port as a person knows it, and why one cannot be opened.
    uint32_t count = 0;
    const std::vector<std::string> ports = SerialPort.EnumPorts(count);
    for (const std::string& p : ports) {
        std::string line = PortInfoText(p, DescribePort(p));
        if (!SerialPort.Open(p.c_str(), 19200, 8, NOPARITY, ONESTOPBIT, GENERIC_READ | GENERIC_WRITE))
            line += "  (cannot be opened: " + SerialPort.LastOpenError() + ")";
        SerialPort.Close();
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

} // namespace

MR561_CLI_COMMAND("ports", "ports                      serial ports, in the order a connect tries them, with what is known of them", RunPorts);
