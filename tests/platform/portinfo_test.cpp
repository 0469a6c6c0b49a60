// Ports as a person recognises them: stable name, USB vendor and product,
// driver, and the PL2303 data-link cable marked; read from a small copy of
// the kernel's folders.
#include "platform/PortInfo.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// dev/<tty>, sys/class/tty/<tty>/device -> the interface folder of a USB
// device with its IDs, the interface's driver link, and a by-id name.
void FakeUsbPort(const TempDir& root, const std::string& tty, const std::string& vendor, const std::string& product,
                 const std::string& name, const std::string& driver, const std::string& byId) {
    fs::create_directories(root.file("dev"));
    WriteFile(root.file("dev/" + tty), "");
    const std::string usb = root.file("sys/devices/usb1/1-1");
    const std::string iface = usb + "/1-1:1.0/" + tty;
    fs::create_directories(iface);
    WriteFile(usb + "/idVendor", vendor + "\n");
    WriteFile(usb + "/idProduct", product + "\n");
    WriteFile(usb + "/product", name + "\n");
    fs::create_directories(root.file("sys/bus/usb-serial/drivers/" + driver));
    fs::create_directory_symlink(root.file("sys/bus/usb-serial/drivers/" + driver), iface + "/driver");
    fs::create_directories(root.file("sys/class/tty/" + tty));
    fs::create_directory_symlink(iface, root.file("sys/class/tty/" + tty + "/device"));
    fs::create_directories(root.file("dev/serial/by-id"));
    fs::create_symlink("../../" + tty, root.file("dev/serial/by-id/" + byId));
}

TEST(PortInfo, UsbAdaptersAndPlainPorts) {
    struct Row {
        const char* vendor;
        const char* product;
        const char* name;
        const char* driver;
        const char* byId;
        bool pl2303;
        const char* tail; // what PortInfoText adds after the device
    } rows[] = {
        {"067b", "2303", "USB-Serial Controller", "pl2303", "usb-Prolific_USB-Serial_Controller-if00-port0", true,
         "  BYID/usb-Prolific_USB-Serial_Controller-if00-port0  USB 067b:2303 \"USB-Serial Controller\"  driver "
         "pl2303  [PL2303 data-link cable]"},
        {"0403", "6001", "FT232R USB UART", "ftdi_sio", "usb-FTDI_FT232R_USB_UART-if00-port0", false,
         "  BYID/usb-FTDI_FT232R_USB_UART-if00-port0  USB 0403:6001 \"FT232R USB UART\"  driver ftdi_sio"},
    };
    for (const Row& r : rows) {
        TempDir root;
        FakeUsbPort(root, "ttyUSB0", r.vendor, r.product, r.name, r.driver, r.byId);
        const std::string dev = root.file("dev/ttyUSB0");
        const PortInfo info = DescribePort(dev, root.file("dev/serial/by-id"), root.file("sys/class/tty"));
        EXPECT_EQ(info.byId, root.file("dev/serial/by-id/") + r.byId);
        EXPECT_EQ(info.vendor, r.vendor);
        EXPECT_EQ(info.product, r.product);
        EXPECT_EQ(info.driver, r.driver);
        EXPECT_EQ(info.pl2303, r.pl2303);
        std::string tail = r.tail;
        tail.replace(tail.find("BYID"), 4, root.file("dev/serial/by-id"));
        EXPECT_EQ(PortInfoText(dev, info), dev + tail);
    }
    // A port with nothing known of it is shown by its device name alone.
    TempDir empty;
    EXPECT_EQ(PortInfoText("/dev/pts/7", DescribePort("/dev/pts/7", empty.file("by-id"), empty.file("tty"))),
              "/dev/pts/7");
}

// The program holding a port, found in a small copy of the process table,
// and what the dealer is told to close.
TEST(PortInfo, TheProgramHoldingAPortIsNamed) {
    TempDir root;
    const std::string port = root.file("ttyUSB0");
    WriteFile(port, "");
    auto process = [&](const std::string& pid, const std::string& comm, const std::string& fdTarget) {
        fs::create_directories(root.file("proc/" + pid + "/fd"));
        WriteFile(root.file("proc/" + pid + "/comm"), comm + "\n");
        fs::create_symlink(fdTarget, root.file("proc/" + pid + "/fd/3"));
    };
    process("17", "bash", "/dev/null");
    process("4242", "mr561ci", port);
    WriteFile(root.file("proc/self"), ""); // not a process number
    const PortHolderInfo holder = FindPortHolder(port, root.file("proc"));
    EXPECT_EQ(holder.name, "mr561ci");
    EXPECT_EQ(holder.pid, 4242);
    EXPECT_EQ(PortHolderAdvice(holder), "close the MR561Ci window (pid 4242) first");
    EXPECT_EQ(PortHolderAdvice({"minicom", 9}), "close minicom (pid 9) first");
    EXPECT_EQ(FindPortHolder(root.file("ttyUSB1"), root.file("proc")).pid, 0);
    EXPECT_NE(PortHolderAdvice({}).find("close the program that uses it"), std::string::npos);
}

} // namespace
