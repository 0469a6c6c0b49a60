#include "platform/SerialDevice.h"

#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t BaudConstant(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B19200;
    }
}

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class PosixSerialDevice final : public SerialDevice {
public:
    explicit PosixSerialDevice(int fd) : fd_(fd) {}
    ~PosixSerialDevice() override {
        // The exclusive flag belongs to the line, not to this descriptor: a
        // pseudo-terminal whose other end stays open would keep it, and every
        // later open without privileges would be refused.
        ioctl(fd_, TIOCNXCL);
        flock(fd_, LOCK_UN);
        ::close(fd_);
    }

    int Read(uint8_t* buf, int max, int timeoutMs) override {
        if (max <= 0) return 0;
        int got = 0;
        int64_t deadline = NowMs() + timeoutMs;
        while (got < max) {
            int64_t left = deadline - NowMs();
            if (left < 0) left = 0;
            pollfd p{fd_, POLLIN, 0};
            int r = ::poll(&p, 1, static_cast<int>(left));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            if ((p.revents & (POLLERR | POLLNVAL | POLLHUP)) && !(p.revents & POLLIN)) {
                // The line hung up (a pulled cable): nothing will come.
                gone_ = true;
                break;
            }
            ssize_t n = ::read(fd_, buf + got, static_cast<size_t>(max - got));
            if (n > 0) {
                got += static_cast<int>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            // 0 or an error: the peer hung up (a pulled cable). Wait out the
            // rest of the time-out so callers keep their pacing.
            gone_ = true;
            if (left > 0) ::poll(nullptr, 0, static_cast<int>(left));
            break;
        }
        return got;
    }

    int Write(const uint8_t* buf, int count) override {
        int done = 0;
        int stalls = 0;
        while (done < count) {
            ssize_t n = ::write(fd_, buf + done, static_cast<size_t>(count - done));
            if (n > 0) {
                done += static_cast<int>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN && stalls++ < 10) {
                // the write time-out: about 10 ms without progress gives up
                pollfd p{fd_, POLLOUT, 0};
                ::poll(&p, 1, 10);
                continue;
            }
            if (n < 0 && (errno == EIO || errno == ENXIO || errno == ENODEV)) gone_ = true;
            break;
        }
        return done;
    }

    bool Gone() const override { return gone_; }

private:
    int fd_;
    bool gone_ = false;
};

// A port of the 8250 family that exists as a device node but has no UART
// behind it reports the type "unknown".
bool HasUart(const std::string& dev) {
    int fd = ::open(dev.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct ss{};
    bool ok = ::ioctl(fd, TIOCGSERIAL, &ss) == 0 ? ss.type != PORT_UNKNOWN : true;
    ::close(fd);
    return ok;
}

std::vector<std::string> SortedNames(const std::vector<std::string>& v) {
    std::vector<std::string> s = v;
    std::sort(s.begin(), s.end(), NaturalLess);
    return s;
}

} // namespace

std::vector<std::string> SystemSerialPorts() {
    std::vector<std::string> ports;
    std::vector<std::string> usb, acm, other;
    if (DIR* d = opendir("/sys/class/tty")) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string sys = "/sys/class/tty/" + name + "/device/driver";
            struct stat st;
            if (stat(sys.c_str(), &st) != 0) continue; // virtual terminals have no driver
            std::string dev = "/dev/" + name;
            if (stat(dev.c_str(), &st) != 0) continue;
            if (name.rfind("ttyUSB", 0) == 0) usb.push_back(dev);
            else if (name.rfind("ttyACM", 0) == 0) acm.push_back(dev);
            else if (HasUart(dev)) other.push_back(dev);
        }
        closedir(d);
    }
    for (auto& p : SortedNames(usb)) ports.push_back(p);
    for (auto& p : SortedNames(acm)) ports.push_back(p);
    for (auto& p : SortedNames(other)) ports.push_back(p);
    return ports;
}

std::vector<std::string> PosixSerialDriver::ListPorts() { return ListSerialPorts(SettingsFilePath()); }

std::string OpenErrorText(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR: return kPortMissing;
    case EACCES:
    case EPERM: return kPortDenied;
    case EBUSY:
    case EWOULDBLOCK: return kPortBusy;
    default: return std::strerror(error);
    }
}

std::unique_ptr<SerialDevice> PosixSerialDriver::Open(const std::string& name, int baud) {
    lastOpenError.clear();
    int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lastOpenError = OpenErrorText(errno);
        return nullptr;
    }
    if (!isatty(fd)) {
        ::close(fd);
        lastOpenError = kPortNotSerial;
        return nullptr;
    }
    // Not shared: the lock refuses a second opener even when it runs as root,
    // TIOCEXCL refuses programs that do not take the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        lastOpenError = kPortBusy;
        return nullptr;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        flock(fd, LOCK_UN);
        ::close(fd);
        lastOpenError = kPortBusy;
        return nullptr;
    }
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        cfsetispeed(&tio, BaudConstant(baud));
        cfsetospeed(&tio, BaudConstant(baud));
        tcsetattr(fd, TCSANOW, &tio);
    }
    // DTR and RTS are not driven.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIC, &lines);
    tcflush(fd, TCIOFLUSH);
    return std::make_unique<PosixSerialDevice>(fd);
}
