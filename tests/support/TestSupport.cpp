/*
 * POSIX side of the shared test helpers: a mkdtemp folder removed with its contents on
 * destruction, whole-file read and write, a raw-mode pseudo-terminal pair, a scoped swap of the
 * program folder, and a runner for the built command-line program that captures its output.
 */
#include "support/TestSupport.h"

#include "platform/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

TempDir::TempDir() {
    // mkdtemp replaces the XXXXXX in place, so the template must be a writable array.
    char tmpl[] = "/tmp/mr561-test-XXXXXX";
    char* p = mkdtemp(tmpl);
    if (!p) throw std::runtime_error("mkdtemp failed");
    path_ = p;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// A file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Pty::Pty() {
    char name[256];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Both sides are made raw, so bytes pass unchanged, with no echo and no line-ending changes.
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
    tcgetattr(master_, &tio);
    cfmakeraw(&tio);
    tcsetattr(master_, TCSANOW, &tio);
    slavePath_ = name;
    // Let the code under test take the port lock: the test keeps only an
    // unlocked descriptor of the slave side.
}

Pty::~Pty() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void Pty::Send(const std::vector<uint8_t>& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        // Repeats after partial writes; an error ends the loop early.
        ssize_t n = ::write(master_, bytes.data() + off, bytes.size() - off);
        if (n <= 0) break;
        off += static_cast<size_t>(n);
    }
}

std::vector<uint8_t> Pty::Receive(int timeoutMs, int quietMs) {
    std::vector<uint8_t> out;
    int wait = timeoutMs;
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        // The first wait lasts up to timeoutMs and each later one quietMs. With the defaults, 500
        // ms for the first byte and then 30 ms of silence end the read.
        if (::poll(&p, 1, wait) <= 0) break;
        uint8_t buf[512];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) break;
        out.insert(out.end(), buf, buf + n);
        wait = quietMs;
    }
    return out;
}

// The previous program folder is saved before the temporary one is installed; the destructor puts
// it back.
TempProgramFolder::TempProgramFolder() : previous_(ProgramFolder()) { SetProgramFolder(dir_.path()); }

TempProgramFolder::~TempProgramFolder() { SetProgramFolder(previous_); }

CliResult RunCli(const std::string& home, const std::string& args) {
    TempDir errDir;
    const std::string errFile = errDir.file("stderr.txt");
    // home is wrapped in single quotes here but args are not. Standard error goes to a file in a
    // temporary folder of its own, and standard output comes through the pipe.
    const std::string cmd = std::string(MR561_BINARY_DIR) + "/mr561ci-cli --home '" + home + "' " + args +
                            " 2>'" + errFile + "'";
    CliResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    // A program ended by a signal gives -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = ReadFile(errFile);
    return r;
}
