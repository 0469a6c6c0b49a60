// mr561ci-cli ports: the serial ports in the order a connect tries them.
#include "cli/Cli.h"

#include "webprogram/SerialPort.h"

#include <cstdio>

namespace {

int RunPorts(const CliArgs& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] ports\n");
        return 2;
    }
    uint32_t count = 0;
    for (const std::string& p : SerialPort.EnumPorts(count)) std::printf("%s\n", p.c_str());
    return 0;
}

} // namespace

MR561_CLI_COMMAND("ports", "ports                      serial ports, in the order a connect tries them", RunPorts);
