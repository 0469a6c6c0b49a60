// What Windows knows of a COM port, from the registry: the driver's device
// in HARDWARE\DEVICEMAP\SERIALCOMM ("\Device\ProlificSerial0"), and from the
// device tree the adapter's friendly name and USB IDs (the values SetupAPI
// reads: SYSTEM\CurrentControlSet\Enum\<bus>\<device>\<instance>, whose
// "Device Parameters" name the port).
#include "platform/PortInfo.h"

#include "platform/Utf16.h"

#include <windows.h>

#include <cctype>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Lists key's direct sub-key names in index order; a name that does not fit the 256-character
// buffer is skipped, and any other result, the end of the list included, stops the walk.
std::vector<std::wstring> SubKeys(HKEY key) {
    std::vector<std::wstring> names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD len = 256;
        const LONG rc = RegEnumKeyExW(key, i, name, &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS) break;
        names.emplace_back(name, len);
    }
    return names;
}

// A text value (the first of a list for REG_MULTI_SZ); empty when none.
std::wstring TextValue(HKEY key, const wchar_t* name) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_MULTI_SZ && type != REG_EXPAND_SZ) || size == 0)
        return {};
    // The first query's size is in bytes; one extra character leaves room for a terminator the
    // registry may not store, and the trim below cuts at the first null, so a REG_MULTI_SZ yields
    // its first entry.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return {};
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

bool SameNoCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

// The four hex digits after tag ("VID_") in a hardware ID, lower case.
std::string IdAfter(const std::wstring& hardwareId, const wchar_t* tag) {
    std::wstring upper = hardwareId;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    const size_t at = upper.find(tag);
    // The tag is taken as four characters, so the digits are at+4 to at+8: for
    // USB\VID_067B&PID_2303 and VID_ this gives 067b. A non-hex character in that span gives an
    // empty result.
    if (at == std::wstring::npos || at + 4 + 4 > upper.size()) return {};
    std::string id;
    for (size_t i = at + 4; i < at + 8; ++i) {
        if (!std::iswxdigit(upper[i])) return {};
        id += static_cast<char>(std::tolower(static_cast<int>(upper[i])));
    }
    return id;
}

// The registry's driver device for port ("\Device\ProlificSerial0").
std::wstring SerialCommDevice(const std::wstring& port) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    std::wstring device;
    // Walks the values until one whose REG_SZ data names port, ignoring case, sets device to that
    // value's name, or until enumeration fails; dataLen keeps one character of the zeroed buffer
    // free, so the data stays terminated.
    for (DWORD i = 0; device.empty(); ++i) {
        wchar_t name[260];
        DWORD nameLen = 260;
        wchar_t data[260] = {};
        DWORD dataLen = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataLen) !=
            ERROR_SUCCESS)
            break;
        if (type == REG_SZ && SameNoCase(std::wstring(data, wcsnlen(data, 260)), port)) device.assign(name, nameLen);
    }
    RegCloseKey(key);
    return device;
}

} // namespace

PortInfo DescribePort(const std::string& device, const std::string&, const std::string&) {
    PortInfo info;
    const std::wstring port = Utf16(device);
    // On Windows byId holds the driver's device name from SERIALCOMM, not a by-id path.
    info.byId = Utf8(SerialCommDevice(port));
    HKEY root;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Enum", 0, KEY_READ, &root) == ERROR_SUCCESS) {
        // Walks every bus, device and instance key until one whose Device Parameters PortName
        // equals port; after that, found makes every remaining key be skipped unopened, while the
        // keys already open are still closed.
        bool found = false;
        for (const std::wstring& bus : SubKeys(root)) {
            HKEY busKey;
            if (found || RegOpenKeyExW(root, bus.c_str(), 0, KEY_READ, &busKey) != ERROR_SUCCESS) continue;
            for (const std::wstring& dev : SubKeys(busKey)) {
                HKEY devKey;
                if (found || RegOpenKeyExW(busKey, dev.c_str(), 0, KEY_READ, &devKey) != ERROR_SUCCESS) continue;
                for (const std::wstring& instance : SubKeys(devKey)) {
                    HKEY params;
                    if (found || RegOpenKeyExW(devKey, (instance + L"\\Device Parameters").c_str(), 0, KEY_READ,
                                               &params) != ERROR_SUCCESS)
                        continue;
                    // found is assigned only while still false, because the guard above continues
                    // once it is true.
                    found = SameNoCase(TextValue(params, L"PortName"), port);
                    RegCloseKey(params);
                    if (!found) continue;
                    HKEY inst;
                    if (RegOpenKeyExW(devKey, instance.c_str(), 0, KEY_READ, &inst) == ERROR_SUCCESS) {
                        std::wstring name = TextValue(inst, L"FriendlyName");
                        if (name.empty()) name = TextValue(inst, L"DeviceDesc");
                        // An INF's description comes as "@oem.inf,%key%;text": the text.
                        if (const size_t semi = name.rfind(L';'); name.rfind(L"@", 0) == 0 && semi != std::wstring::npos)
                            name.erase(0, semi + 1);
                        info.name = Utf8(name);
                        std::wstring hardware = TextValue(inst, L"HardwareID");
                        // Without a HardwareID the key path stands in, e.g. USB\VID_067B&PID_2303
                        // from bus USB and that device key; the product is read only when a vendor
                        // was found.
                        if (hardware.empty()) hardware = bus + L"\\" + dev;
                        info.vendor = IdAfter(hardware, L"VID_");
                        info.product = info.vendor.empty() ? std::string() : IdAfter(hardware, L"PID_");
                        info.driver = Utf8(TextValue(inst, L"Service"));
                        RegCloseKey(inst);
                    }
                }
                RegCloseKey(devKey);
            }
            RegCloseKey(busKey);
        }
        RegCloseKey(root);
    }
    // Any of three signs sets the PL2303 flag: the vendor ID, "prolific" in the SERIALCOMM device
    // name, or a driver service starting with "ser2pl"; the last two are compared in lower case.
    std::string lowerDevice = info.byId, lowerDriver = info.driver;
    for (char& c : lowerDevice) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lowerDriver) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    info.pl2303 = info.vendor == "067b" || lowerDevice.find("prolific") != std::string::npos ||
                  lowerDriver.rfind("ser2pl", 0) == 0;
    return info;
}
