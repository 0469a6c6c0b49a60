#pragma once
// The data-link cable's driver. On Windows it is present when its files
// ser2pl.sys or ser2pl64.sys are in %SystemRoot%\System32\drivers, and the
// installer defaults to PL2303_Prolific_DriverInstaller.exe. On Linux it is the
// kernel's pl2303 driver: present when it is loaded (/sys/bus/usb-serial/drivers/pl2303) or
// when the running kernel has it built in or installed as a module
// (modules.builtin, modules.dep under /lib/modules/<release>/). Its installer
// is a program named in the settings (Server/DRIVERINSTALLER, default
// PL2303_Prolific_DriverInstaller) and started from the program folder.
#include <string>

bool DataLinkDriverPresent();
// Other places to look (tests); empty: back to the kernel's.
void SetDataLinkDriverPath(const std::string& path);
void SetKernelModulesPath(const std::string& folder);

// The installer's path in the program folder; when it is not there but
// beside the program (an installed copy), that one.
std::string DriverInstallerPath();
// Starts the installer without waiting for it; false when it could not be
// started, with the cause in why (optional).
bool StartDriverInstaller(std::string* why = nullptr);
// What the user is told when the installer could not be started: what to
// install instead.
std::string NoDriverInstallerText(const std::string& why);

// A port the settings name (PORTS), or a port of the cable's make among the
// system's: the driver is there, and a module that does not answer is a
// matter of the cable, not of the driver.
bool DataLinkCableSeen(const std::string& settingsPath);
