#pragma once
// Runs mr561-module-sim as a separate program on a pseudo-terminal of its own.
#include "platform/Files.h"
#include "support/TestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ModuleSimProcess {
public:
    // Starts the program with --home, --state and --port-file in dir, plus args.
    ModuleSimProcess(const std::string& dir, const std::vector<std::string>& args = {}) {
        std::string portFile = dir + "/sim.port";
        ::unlink(portFile.c_str());
        std::vector<std::string> argv = {std::string(MR561_BINARY_DIR) + "/mr561-module-sim",
                                         "--home", dir, "--state", dir + "/sim.state",
                                         "--port-file", portFile};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> cargv;
            for (auto& a : argv) cargv.push_back(a.data());
            cargv.push_back(nullptr);
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execv(cargv[0], cargv.data());
            _exit(127);
        }
        for (int i = 0; i < 500 && port_.empty(); ++i) {
            std::string text;
            if (ReadWholeFile(portFile, text) && !text.empty() && text.back() == '\n') port_ = text.substr(0, text.size() - 1);
            else usleep(10000);
        }
    }
    ~ModuleSimProcess() { Stop(); }

    const std::string& port() const { return port_; }

    // SIGTERM, then the exit status (-1 when it did not exit by itself).
    int Stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        int st = 0;
        waitpid(pid_, &st, 0);
        pid_ = -1;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string port_;
};
