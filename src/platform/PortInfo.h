#pragma once
// What a person can recognise a serial port by: its stable name under
// /dev/serial/by-id and, for a USB adapter, the vendor and product IDs, the
// product name and the kernel driver from sysfs.
#include <string>

struct PortInfo {
    std::string byId;     // stable name, empty when there is none
    std::string vendor;   // USB idVendor (4 hex digits), empty when not USB
    std::string product;  // USB idProduct
    std::string name;     // USB product string, when the device gives one
    std::string driver;   // kernel driver of the tty, e.g. pl2303
    bool pl2303 = false;  // a Prolific PL2303 data-link adapter
};

// byIdFolder and sysTty are the system's unless a test names others.
PortInfo DescribePort(const std::string& device, const std::string& byIdFolder = "/dev/serial/by-id",
                      const std::string& sysTty = "/sys/class/tty");

// One line for the port list: the device, then what is known of it.
std::string PortInfoText(const std::string& device, const PortInfo& info);

// The program that has device open, as "<name> (pid <n>)" from procRoot's
// process table; empty when none is found (or the system keeps no such table).
struct PortHolderInfo {
    std::string name; // the program's name, e.g. mr561ci
    int pid = 0;
};
PortHolderInfo FindPortHolder(const std::string& device, const std::string& procRoot = "/proc");

// What to close so that the port can be opened: the MR561Ci window when the
// holder is this program, else the holder by name, else any program using it.
std::string PortHolderAdvice(const PortHolderInfo& holder);
