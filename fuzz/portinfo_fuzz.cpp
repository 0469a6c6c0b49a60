// The sysfs port-information reader on a made-up tree: the driver link and
// the USB device's files hold whatever the input says.
// fuzz-sources: src/platform/PortInfo.cpp
#include "platform/PortInfo.h"

#include "FuzzInput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode writes the piece's bytes unchanged, line ends and zero bytes included.
void Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One tree per process, named by its pid, is torn down and rebuilt on every run.
    static const fs::path root = fs::temp_directory_path() / ("mr561-port-fuzz-" + std::to_string(::getpid()));
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    // Errors go into ec and are not checked, here and below, so a failed step leaves a sparser
    // tree instead of throwing.
    fs::remove_all(root, ec);
    const fs::path usb = root / "devices" / "usb1" / "1-1";
    const fs::path iface = usb / "1-1:1.0" / "ttyUSB0";
    fs::create_directories(iface, ec);
    fs::create_directories(root / "class" / "ttyUSB0", ec);
    fs::create_directories(root / "by-id", ec);
    // class/ttyUSB0/device points at the interface directory, and that directory's grandparent
    // holds the USB device's files.
    fs::create_symlink(iface, root / "class" / "ttyUSB0" / "device", ec);
    const std::string driver = Piece(text, 0);
    // An empty name, a name with a slash, and . or .. are skipped, so the link is one entry under
    // drivers. The link's target is never created.
    if (!driver.empty() && driver.find('/') == std::string::npos && driver != "." && driver != "..")
        fs::create_symlink(root / "drivers" / driver, iface / "driver", ec);
    Write(usb / "idVendor", Piece(text, 1));
    Write(usb / "idProduct", Piece(text, 2));
    Write(usb / "product", Piece(text, 3));

    const PortInfo info = DescribePort("/dev/ttyUSB0", (root / "by-id").string(), (root / "class").string());
    const std::string line = PortInfoText("/dev/ttyUSB0", info);
    // Whatever the files hold, the text must begin with the device path.
    if (line.rfind("/dev/ttyUSB0", 0) != 0) std::abort();
    if (info.pl2303 != (info.vendor == "067b" || info.driver == "pl2303")) std::abort();
    return 0;
}
