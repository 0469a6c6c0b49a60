#include "app/DataLinkDriver.h"

#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/PortInfo.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialDevice.h"
#include "platform/System.h"

#include <cstdlib>
#include <fstream>

namespace {

constexpr const char* kKernelDriver = "/sys/bus/usb-serial/drivers/pl2303";
#ifdef _WIN32
constexpr const char* kDefaultInstaller = "PL2303_Prolific_DriverInstaller.exe";
#else
constexpr const char* kDefaultInstaller = "PL2303_Prolific_DriverInstaller";
#endif
constexpr const char* kDriverModule = "pl2303.ko";

std::string& DriverPath() {
    static std::string path = kKernelDriver;
    return path;
}

#ifndef _WIN32
std::string RunningKernelModules() {
    const std::string release = KernelRelease();
    return release.empty() ? std::string() : "/lib/modules/" + release + "/";
}
#endif

std::string& ModulesPath() {
    static std::string path;
    return path;
}

#ifndef _WIN32
// True when a module list names the driver: modules.builtin holds one path a
// line, modules.dep a path and a colon; either may carry a compression suffix.
bool ListsDriver(const std::string& listFile) {
    std::ifstream in(listFile);
    std::string line;
    while (std::getline(in, line)) {
        std::string path = line.substr(0, line.find(':'));
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name == kDriverModule || name.rfind(std::string(kDriverModule) + ".", 0) == 0) return true;
    }
    return false;
}
#endif

} // namespace

bool DataLinkDriverPresent() {
#ifdef _WIN32
    // The adapter's driver files in the system's drivers folder.
    if (const std::string root = EnvironmentValue("SystemRoot"); !root.empty()) {
        const std::string drivers = root + "\\System32\\drivers\\";
        if (FileExists(drivers + "ser2pl.sys") || FileExists(drivers + "ser2pl64.sys")) return true;
    }
    // Tests name a folder of their own.
    if (DriverPath() != kKernelDriver) return DirectoryExists(DriverPath());
    return false;
#else
    if (DirectoryExists(DriverPath())) return true;
    std::string folder = ModulesPath().empty() ? RunningKernelModules() : ModulesPath();
    if (folder.empty()) return false;
    if (folder.back() != '/') folder += '/';
    return ListsDriver(folder + "modules.builtin") || ListsDriver(folder + "modules.dep");
#endif
}

void SetDataLinkDriverPath(const std::string& path) { DriverPath() = path.empty() ? kKernelDriver : path; }

void SetKernelModulesPath(const std::string& folder) { ModulesPath() = folder; }

std::string DriverInstallerPath() {
    std::string name = IniFile(SettingsFilePath()).ReadString("Server", "DRIVERINSTALLER", kDefaultInstaller);
    // Only a program in the program folder: the folder part of the name is dropped.
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") name = kDefaultInstaller;
    // An installed copy ships it beside the program, while its program
    // folder is the user's own.
    if (!FileExists(ProgramFolder() + name) && FileExists(ExecutableFolder() + name)) return ExecutableFolder() + name;
    return ProgramFolder() + name;
}

bool StartDriverInstaller(std::string* why) {
    // Started directly, never through a shell; the program ends right after.
    return StartProgram(DriverInstallerPath(), why);
}

std::string NoDriverInstallerText(const std::string& why) {
    return "The driver installer could not be started (" + why +
           ").\n\nInstall the data link driver yourself: the Prolific PL2303 USB serial driver "
#ifdef _WIN32
           "(ser2pl.sys / ser2pl64.sys, from the cable's maker), then plug the cable in again.";
#else
           "(Linux module pl2303, part of the kernel packages, e.g. Debian's linux-image package; "
           "load it with: sudo modprobe pl2303), then plug the cable in again.";
#endif
}

bool DataLinkCableSeen(const std::string& settingsPath) {
    if (!IniFile(settingsPath).ReadString("Server", "PORTS", "").empty()) return true;
    for (const std::string& port : SystemSerialPorts())
        if (DescribePort(port).pl2303) return true;
    return false;
}
