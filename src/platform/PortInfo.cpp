/*
 * Describes a serial device from the sysfs and by-id folders, turns that into one line for the
 * port list, and finds the process that holds the device open by reading descriptor links in the
 * process table. DescribePort resolves the device to its real path, matches by-id links against
 * it, reads the tty's driver link, then climbs to the USB device folder. PortInfoText appends only
 * the fields that were found. The holder that FindPortHolder returns picks one of
 * PortHolderAdvice's three texts.
 */
#include "platform/PortInfo.h"

#include "platform/ProgramFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

// The sysfs side (Windows: PortInfoWin32.cpp, from the registry).
#ifndef _WIN32
namespace {

constexpr const char* kProlificVendor = "067b";

std::string FirstLine(const fs::path& p) {
    std::ifstream in(p);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string Canonical(const fs::path& p) {
    std::error_code ec;
    const fs::path c = fs::canonical(p, ec);
    return ec ? std::string() : c.string();
}

} // namespace

PortInfo DescribePort(const std::string& device, const std::string& byIdFolder, const std::string& sysTty) {
    PortInfo info;
    std::error_code ec;
    const std::string real = Canonical(device);
    // Without a real path no link can match, so byId stays empty; an unreadable folder ends the
    // loop through ec.
    for (const auto& e : fs::directory_iterator(byIdFolder, ec)) {
        if (!real.empty() && Canonical(e.path()) == real) {
            info.byId = e.path().string();
            break;
        }
    }
    // Example: /dev/ttyUSB0, or a by-id link to it, gives ttyUSB0, so the driver link is read at
    // <sysTty>/ttyUSB0/device/driver.
    const std::string tty = fs::path(real.empty() ? device : real).filename().string();
    const fs::path sysDevice = fs::path(sysTty) / tty / "device";
    const fs::path driver = fs::read_symlink(sysDevice / "driver", ec);
    if (!ec) info.driver = driver.filename().string();
    // The USB device that carries the tty sits a few folders up.
    fs::path at = Canonical(sysDevice);
    // The walk goes at most six levels up and stops at the root or when the canonical path could
    // not be found; the first folder with an idVendor file supplies all three USB fields.
    for (int up = 0; up < 6 && !at.empty() && at != at.root_path(); ++up, at = at.parent_path()) {
        if (!fs::exists(at / "idVendor", ec)) continue;
        info.vendor = FirstLine(at / "idVendor");
        info.product = FirstLine(at / "idProduct");
        info.name = FirstLine(at / "product");
        break;
    }
    info.pl2303 = info.vendor == kProlificVendor || info.driver == "pl2303";
    return info;
}
#endif

std::string PortInfoText(const std::string& device, const PortInfo& info) {
    std::string s = device;
    if (!info.byId.empty()) s += "  " + info.byId;
    if (!info.vendor.empty()) s += "  USB " + info.vendor + ":" + info.product;
    if (!info.name.empty()) s += " \"" + info.name + "\"";
    if (!info.driver.empty()) s += "  driver " + info.driver;
    if (info.pl2303) s += "  [PL2303 data-link cable]";
    return s;
}

PortHolderInfo FindPortHolder(const std::string& device, const std::string& procRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(device, ec);
    // Processes come and go while the table is read: every step takes its error
    // code instead of throwing.
    for (fs::directory_iterator proc(procRoot, ec), end; !ec && proc != end; proc.increment(ec)) {
        const std::string pidText = proc->path().filename().string();
        // Only numeric entries are processes; one whose fd folder cannot be read, or that is gone,
        // is skipped through fdEc.
        if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code fdEc;
        for (fs::directory_iterator fd(proc->path() / "fd", fdEc); !fdEc && fd != end; fd.increment(fdEc)) {
            std::error_code linkEc;
            const fs::path to = fs::read_symlink(fd->path(), linkEc);
            // A link may name the device as resolved or as given, so both forms match; the first
            // match is returned.
            if (linkEc || (to != target && to != fs::path(device))) continue;
            PortHolderInfo holder;
            holder.pid = std::stoi(pidText);
            std::ifstream comm(proc->path() / "comm");
            std::getline(comm, holder.name);
            return holder;
        }
    }
    return {};
}

std::string PortHolderAdvice(const PortHolderInfo& holder) {
    const std::string pid = " (pid " + std::to_string(holder.pid) + ")";
    if (holder.name == kProgramName) return "close the MR561Ci window" + pid + " first";
    if (!holder.name.empty()) return "close " + holder.name + pid + " first";
    return "close the program that uses it (the MR561Ci window, a terminal program) first";
}
