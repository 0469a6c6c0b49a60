/*
 * Implements the system functions on POSIX with libc calls: environment reads, access(), realpath,
 * posix_spawn, uname and termios. Each function stands alone and holds no state, except that
 * ReadSecretLine leaves the terminal settings in a global for its signal handler. That handler
 * puts echo back if the prompt is ended by a signal.
 */
#include "platform/System.h"

#include <cerrno>
#include <csignal>
#include <iterator>
#include <climits>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/utsname.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

// Handed to posix_spawn, so the started program gets this process's environment unchanged.
extern char** environ;

namespace {

// An unset variable and one set to the empty string both give empty.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the returned length bounds the string; failure (-1)
    // gives empty.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<size_t>(n));
}

bool FolderWritable(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

std::string EnvironmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : std::string();
}

std::string UserHomeFolder() {
    std::string home = Env("HOME");
    if (home.empty()) {
        // The password database is asked only when HOME is unset or empty.
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir ? pw->pw_dir : "";
    }
    return home;
}

std::string UserDataHome() { return Env("XDG_DATA_HOME"); }

std::string ShippedFilesFolder(const std::string& executableFolder) {
    // executableFolder must end with '/': "/usr/bin/" gives "/usr/bin/../share/mr561ci".
    return executableFolder + "../share/mr561ci";
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string RealPath(const std::string& path) {
    char real[PATH_MAX];
    // realpath fails on a path that does not exist, so that path comes back unchanged, not made
    // absolute.
    return realpath(path.c_str(), real) ? std::string(real) : path;
}

bool RunningAsSuperUser() { return geteuid() == 0; }

std::string KernelRelease() {
    utsname u{};
    return uname(&u) == 0 ? std::string(u.release) : std::string();
}

bool StartProgram(const std::string& path, std::string* why) {
    if (::access(path.c_str(), X_OK) != 0) {
        // Checking X_OK first gives a plain reason for a missing or non-executable file before any
        // process is made.
        if (why) *why = path + ": " + (errno == ENOENT ? "no such file" : std::strerror(errno));
        return false;
    }
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // The program ends right after, so the child is not waited for.
    const int r = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
    if (r != 0 && why) *why = path + ": " + std::strerror(r);
    return r == 0;
}

void Utf8CommandLine(int&, char**&) {}

bool StandardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }
bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::string DesktopLanguage() {
    // As gettext reads them: the locale of messages (LC_ALL, LC_MESSAGES,
    // LANG); LANGUAGE's list is taken before it, but never for the "C" locale.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            locale = value;
            break;
        }
    // "C", "C.UTF-8" and "POSIX" give no language even when LANGUAGE is set.
    if (locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX") return {};
    std::string v = locale;
    // Only the first entry of LANGUAGE's ':'-separated list counts: "fr_CA:en" gives "fr_CA".
    if (const char* list = std::getenv("LANGUAGE"); list && *list) v = std::string(list).substr(0, std::string(list).find(':'));
    // The code ends at the first '_', '.', '@' or '-': "de_DE.UTF-8" gives "de".
    std::string code = v.substr(0, v.find_first_of("_.@-"));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

void RestrictLibrarySearch() {}

namespace {

// The terminal as it was before the password prompt; a signal that ends the
// program at the prompt gives the echo back first.
termios g_beforePrompt{};

void RestoreEchoAndEnd(int sig) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_beforePrompt);
    const ssize_t ignored = ::write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

bool ReadSecretLine(const std::string& prompt, std::string& line) {
    termios saved{};
    // Input from a file or pipe is read as it is, with no prompt and no change of settings.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction before[std::size(kEnding)];
    if (terminal) {
        g_beforePrompt = saved;
        struct sigaction sa {};
        sa.sa_handler = RestoreEchoAndEnd;
        sigemptyset(&sa.sa_mask);
        // The previous actions are saved in before and put back once the line is read.
        for (size_t i = 0; i < std::size(kEnding); ++i) ::sigaction(kEnding[i], &sa, &before[i]);
        // The echo goes before the prompt shows: nothing typed at the
        // prompt is ever seen.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops anything typed before the prompt.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::fprintf(stderr, "%s", prompt.c_str());
        std::fflush(stderr);
    }
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        for (size_t i = 0; i < std::size(kEnding); ++i) ::sigaction(kEnding[i], &before[i], nullptr);
        std::fprintf(stderr, "\n");
    }
    // A line ending in CR LF loses its CR too.
    if (got && !line.empty() && line.back() == '\r') line.pop_back();
    return got;
}

long CurrentProcessId() { return static_cast<long>(::getpid()); }
