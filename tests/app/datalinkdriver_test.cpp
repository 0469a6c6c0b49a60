// The data-link driver counts as present when the running kernel has it:
// loaded, built in, or installed as a module.
#include "app/DataLinkDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DataLinkDriver, FoundLoadedBuiltInOrAsAModule) {
    struct Case {
        const char* what;
        bool loaded;
        // An empty string stands for an empty file and nullptr for no file, and the cases rely on
        // both.
        const char* builtin; // nullptr: no such file
        const char* dep;
        bool present;
    } cases[] = {
        {"nothing", false, nullptr, nullptr, false},
        {"loaded", true, nullptr, nullptr, true},
        {"built in", false, "kernel/drivers/usb/serial/usbserial.ko\nkernel/drivers/usb/serial/pl2303.ko\n", "", true},
        {"module", false, "", "kernel/drivers/usb/serial/pl2303.ko: kernel/drivers/usb/serial/usbserial.ko\n", true},
        {"compressed module", false, nullptr, "kernel/drivers/usb/serial/pl2303.ko.xz: x.ko.xz\n", true},
        {"only other drivers", false, "kernel/drivers/usb/serial/ftdi_sio.ko\n",
         "kernel/drivers/usb/serial/ch341.ko: kernel/drivers/usb/serial/usbserial.ko\n"
         "kernel/drivers/usb/serial/xpl2303.ko:\n",
         false},
        {"a dependant names it, not the driver itself", false, nullptr, "kernel/x/other.ko: kernel/y/pl2303.ko\n",
         false},
    };
    // "only other drivers" shows that a module only counts by its whole file name, so xpl2303.ko
    // is not pl2303. The last case shows that only the module before the colon in modules.dep
    // counts, not its dependencies.
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's files and directories from reaching the
        // next.
        TempDir dir;
        const std::string loaded = dir.file("sys-pl2303");
        if (c.loaded) std::filesystem::create_directories(loaded);
        std::filesystem::create_directories(dir.file("modules"));
        if (c.builtin) WriteFile(dir.file("modules/modules.builtin"), c.builtin);
        if (c.dep) WriteFile(dir.file("modules/modules.dep"), c.dep);
        // The "loaded" path is only created when the case says the driver is loaded; otherwise it
        // stays absent.
        SetDataLinkDriverPath(loaded);
        SetKernelModulesPath(dir.file("modules"));
        EXPECT_EQ(DataLinkDriverPresent(), c.present) << c.what;
    }
    // Clears both paths once the loop ends, because the last TempDir is gone and later tests must
    // not read it.
    SetDataLinkDriverPath("");
    SetKernelModulesPath("");
}

// With an empty program folder the installer is missing. The reason is its path followed by ": no
// such file", and the text for the user quotes that reason and the manual modprobe pl2303 step.
TEST(DataLinkDriver, MissingInstallerSaysWhatToInstall) {
    TempProgramFolder home;
    std::string why;
    EXPECT_FALSE(StartDriverInstaller(&why));
    EXPECT_EQ(why, DriverInstallerPath() + ": no such file");
    const std::string text = NoDriverInstallerText(why);
    EXPECT_NE(text.find(why), std::string::npos);
    EXPECT_NE(text.find("modprobe pl2303"), std::string::npos);
}

} // namespace
