#include "app/DataLinkDriver.h"

#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace {

constexpr const char* kKernelDriver = "/sys/bus/usb-serial/drivers/pl2303";
constexpr const char* kDefaultInstaller = "PL2303_Prolific_DriverInstaller";

std::string& DriverPath() {
    static std::string path = kKernelDriver;
    return path;
}

} // namespace

bool DataLinkDriverPresent() { return DirectoryExists(DriverPath()); }

void SetDataLinkDriverPath(const std::string& path) { DriverPath() = path.empty() ? kKernelDriver : path; }

std::string DriverInstallerPath() {
    std::string name = IniFile(SettingsFilePath()).ReadString("Server", "DRIVERINSTALLER", kDefaultInstaller);
    // Only a program in the program folder: the folder part of the name is dropped.
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") name = kDefaultInstaller;
    return ProgramFolder() + name;
}

bool StartDriverInstaller() {
    const std::string path = DriverInstallerPath();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // Started directly, never through a shell; the program ends right after,
    // so the child is not waited for.
    return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}
