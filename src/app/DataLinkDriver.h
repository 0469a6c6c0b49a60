#pragma once
// The data-link cable's driver. On this platform it is the kernel's pl2303
// driver, present when /sys/bus/usb-serial/drivers/pl2303 exists; its
// installer is a program named in the settings (Server/DRIVERINSTALLER,
// default PL2303_Prolific_DriverInstaller) and started from the program folder.
#include <string>

bool DataLinkDriverPresent();
// Another folder to look for (tests); empty: back to the kernel's.
void SetDataLinkDriverPath(const std::string& path);

// The installer's path in the program folder.
std::string DriverInstallerPath();
// Starts the installer without waiting for it; false when it could not be
// started (the caller does not look at it).
bool StartDriverInstaller();
