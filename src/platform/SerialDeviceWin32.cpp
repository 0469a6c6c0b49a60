#include "platform/SerialDevice.h"
#include "platform/PortInfo.h"

#include "platform/ProgramFolder.h"
#include "platform/Utf16.h"

#include <windows.h>

#include <algorithm>

namespace {

// While a port is open the system timer ticks every millisecond, so that the
// 10 ms read time-out is not stretched to a 16 ms tick. winmm is loaded from
// System32 alone, never from the program's or the current folder.
class FineTimer {
public:
    FineTimer() {
#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif
        winmm_ = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!winmm_) return;
        begin_ = reinterpret_cast<Period>(reinterpret_cast<void*>(GetProcAddress(winmm_, "timeBeginPeriod")));
        end_ = reinterpret_cast<Period>(reinterpret_cast<void*>(GetProcAddress(winmm_, "timeEndPeriod")));
        if (begin_ && end_) begin_(1);
    }
    ~FineTimer() {
        if (begin_ && end_) end_(1);
        if (winmm_) FreeLibrary(winmm_);
    }
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;

private:
    using Period = UINT(WINAPI*)(UINT);
    HMODULE winmm_ = nullptr;
    Period begin_ = nullptr;
    Period end_ = nullptr;
};

class Win32SerialDevice final : public SerialDevice {
public:
    explicit Win32SerialDevice(HANDLE h) : h_(h) {}
    ~Win32SerialDevice() override { CloseHandle(h_); }

    int Read(uint8_t* buf, int max, int timeoutMs) override {
        if (max <= 0) return 0;
        if (timeoutMs < 0) timeoutMs = 0;
        if (!SetReadTimeout(timeoutMs)) return Lost(timeoutMs);
        DWORD got = 0;
        // One read: returns once max bytes are there or the time-out ends.
        if (!ReadFile(h_, buf, static_cast<DWORD>(max), &got, nullptr)) return Lost(timeoutMs);
        return static_cast<int>(got);
    }

    int Write(const uint8_t* buf, int count) override {
        int done = 0;
        while (done < count) {
            DWORD n = 0;
            if (!WriteFile(h_, buf + done, static_cast<DWORD>(count - done), &n, nullptr)) {
                gone_ = true;
                break;
            }
            if (n == 0) break; // the write time-out: the line takes nothing
            done += static_cast<int>(n);
        }
        return done;
    }

    bool Gone() const override { return gone_; }

private:
    bool SetReadTimeout(int ms) {
        if (ms == readMs_) return true;
        COMMTIMEOUTS t{};
        if (ms == 0) {
            t.ReadIntervalTimeout = MAXDWORD; // what is there, at once
        } else {
            t.ReadTotalTimeoutConstant = static_cast<DWORD>(ms);
        }
        t.WriteTotalTimeoutConstant = 10;
        if (!SetCommTimeouts(h_, &t)) return false;
        readMs_ = ms;
        return true;
    }

    // The device went away (a pulled cable): nothing will come. Wait out
    // the time-out so callers keep their pacing.
    int Lost(int timeoutMs) {
        gone_ = true;
        if (timeoutMs > 0) Sleep(static_cast<DWORD>(timeoutMs));
        return 0;
    }

    HANDLE h_;
    int readMs_ = -1;
    bool gone_ = false;
    FineTimer timer_;
};

std::wstring DevicePath(const std::string& name) {
    // \\.\COM10 reaches ports above 9 as well; a full device path stays.
    if (name.rfind("\\\\.\\", 0) == 0) return Utf16(name);
    return L"\\\\.\\" + Utf16(name);
}

} // namespace

std::vector<std::string> SystemSerialPorts() {
    std::vector<std::string> ports;
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return ports; // no COM port on this PC
    for (DWORD i = 0;; ++i) {
        wchar_t name[260];
        DWORD nameLen = 260;
        BYTE data[520];
        DWORD dataLen = sizeof data;
        DWORD type = 0;
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS) break;
        if (type != REG_SZ) continue;
        std::wstring port(reinterpret_cast<const wchar_t*>(data), dataLen / sizeof(wchar_t));
        while (!port.empty() && port.back() == L'\0') port.pop_back();
        if (!port.empty()) ports.push_back(Utf8(port));
    }
    RegCloseKey(key);
    std::sort(ports.begin(), ports.end(), NaturalLess);
    // The data-link cable first: a connect tries it before other ports.
    std::stable_partition(ports.begin(), ports.end(), [](const std::string& p) { return DescribePort(p).pl2303; });
    return ports;
}

std::vector<std::string> Win32SerialDriver::ListPorts() { return ListSerialPorts(SettingsFilePath()); }

std::string OpenErrorText(unsigned long error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return kPortMissing;
    // A port held by another program is refused with "access denied".
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return kPortBusy;
    default: return WindowsErrorWords(error);
    }
}

std::unique_ptr<SerialDevice> Win32SerialDriver::Open(const std::string& name, int baud) {
    lastOpenError.clear();
    // Not shared: a second opener is refused while this one holds the port.
    HANDLE h = CreateFileW(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        lastOpenError = OpenErrorText(GetLastError());
        return nullptr;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(h, &dcb)) {
        CloseHandle(h);
        lastOpenError = kPortNotSerial;
        return nullptr;
    }
    dcb.BaudRate = static_cast<DWORD>(baud);
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    SetCommState(h, &dcb);
    SetCommMask(h, EV_CTS | EV_DSR | EV_RLSD | EV_RING);
    PurgeComm(h, PURGE_TXCLEAR | PURGE_RXCLEAR);
    return std::make_unique<Win32SerialDevice>(h);
}
