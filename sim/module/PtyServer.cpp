#include "PtyServer.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

uint64_t SteadyUs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return;
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
}

// True when some process holds a flock on the file (as /proc/locks shows it).
bool FileIsLocked(const struct stat& st) {
    char id[64];
    std::snprintf(id, sizeof id, " %02x:%02x:%lu ", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line))
        if (line.find("FLOCK") != std::string::npos && (line + " ").find(id) != std::string::npos) return true;
    return false;
}

} // namespace

PtyServer::~PtyServer() { Unplug(); }

void PtyServer::Unplug() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

bool PtyServer::Open(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ptsname(master_);
    if (!name) {
        error = "cannot name the pseudo-terminal";
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return false;
    }
    MakeRaw(slave_);
    return true;
}

// The PC marks the line exclusive while it holds it. The mark outlives its
// close (this server keeps the line open), and would then keep a user other
// than root from opening it again: lift it once nobody holds the port lock.
void PtyServer::ReleaseExclusiveWhenFree() {
    struct stat st;
    if (stat(slavePath_.c_str(), &st) != 0 || FileIsLocked(st)) return;
    ioctl(slave_, TIOCNXCL);
}

void PtyServer::Send(const uint8_t* bytes, size_t count) {
    size_t off = 0;
    while (off < count) {
        ssize_t w = ::write(master_, bytes + off, count - off);
        if (w > 0) off += static_cast<size_t>(w);
        else if (w < 0 && errno == EINTR) continue;
        else break;
    }
}

void PtyServer::Serve(ModuleSim& module, const volatile sig_atomic_t& stop,
                      const std::function<void()>& afterChange,
                      const std::function<void(const std::vector<uint8_t>&)>& onReply,
                      const std::function<void()>& onTick) {
    struct Piece {
        uint64_t readyUs;
        std::vector<uint8_t> bytes;
    };
    std::deque<Piece> line;     // reply pieces not yet handed on
    uint64_t rxEndUs = 0;       // when the last request byte is through the wire
    uint64_t txEndUs = 0;       // when the last reply byte will be
    const uint64_t byteUs = wire.baud > 0 ? 10'000'000ull / static_cast<uint64_t>(wire.baud) : 0;
    const size_t piece = wire.pieceBytes > 0 ? static_cast<size_t>(wire.pieceBytes) : 1;

    uint8_t buf[4096];
    while (!stop) {
        if (onTick) onTick();
        if (master_ < 0) {
            // Unplugged: nothing on the line, nothing on its way.
            line.clear();
            rxEndUs = txEndUs = 0;
            ::poll(nullptr, 0, 20);
            continue;
        }
        const uint64_t now = SteadyUs();
        while (!line.empty() && line.front().readyUs <= now) {
            Send(line.front().bytes.data(), line.front().bytes.size());
            line.pop_front();
        }
        int timeoutMs = 50;
        if (!line.empty()) timeoutMs = static_cast<int>((line.front().readyUs - now + 999) / 1000);
        pollfd p{master_, POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno != EINTR) break;
        if (r <= 0) {
            if (line.empty()) ReleaseExclusiveWhenFree();
            continue;
        }
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) {
            // The slave side hung up for a moment; wait for the next opener.
            ::poll(nullptr, 0, 10);
            continue;
        }
        const uint64_t arrived = SteadyUs();
        uint64_t actUs = arrived;
        if (!wire.instant) {
            rxEndUs = std::max(arrived, rxEndUs) + static_cast<uint64_t>(n) * byteUs;
            actUs = rxEndUs;
        }
        std::vector<uint8_t> out = module.Receive(buf, static_cast<size_t>(n), actUs / 1000);
        if (onReply && !out.empty()) onReply(out);
        if (wire.instant) {
            Send(out.data(), out.size());
        } else if (!out.empty()) {
            const uint64_t start = std::max(actUs + static_cast<uint64_t>(wire.turnaroundMs) * 1000, txEndUs);
            for (size_t i = 0; i < out.size(); i += piece) {
                const size_t end = std::min(out.size(), i + piece);
                line.push_back({start + end * byteUs, std::vector<uint8_t>(out.begin() + static_cast<long>(i),
                                                                           out.begin() + static_cast<long>(end))});
            }
            txEndUs = start + out.size() * byteUs;
        }
        if (module.TakeStateChanged()) afterChange();
    }
}
