#pragma once
// Runs mr561-module-sim as a separate program (for whole-program tests and
// benchmarks): --home, --state and --port-file point into one folder, and the
// constructor waits until the program has named its pseudo-terminal.
#include <string>
#include <sys/types.h>
#include <vector>

class ModuleSimProcess {
public:
    ModuleSimProcess(const std::string& program, const std::string& dir,
                     const std::vector<std::string>& args = {});
    ~ModuleSimProcess();
    ModuleSimProcess(const ModuleSimProcess&) = delete;
    ModuleSimProcess& operator=(const ModuleSimProcess&) = delete;

    // The pseudo-terminal's path; empty when the program did not come up.
    const std::string& port() const { return port_; }

    // SIGTERM, then the exit status (-1 when it did not exit by itself).
    int Stop();
    // Sends a signal to the running program (SIGUSR1 pulls the cable, SIGUSR2
    // plugs it in again).
    void Signal(int sig);

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string port_;
};
