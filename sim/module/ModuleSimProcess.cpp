/*
 * Starts the simulator as a child process whose home, state file and port file all sit in one
 * folder, then waits for the child to publish its pseudo-terminal path, and later signals or stops
 * it by process id. The constructor removes any old port file first so that a path left from an
 * earlier run is never read. Stop waits for the child and keeps its status, so later calls and the
 * destructor get the same value back.
 */
#include "ModuleSimProcess.h"

#include "platform/Files.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

ModuleSimProcess::ModuleSimProcess(const std::string& program, const std::string& dir,
                                   const std::vector<std::string>& args) {
    std::string portFile = dir + "/sim.port";
    ::unlink(portFile.c_str());
    std::vector<std::string> argv = {program, "--home", dir, "--state", dir + "/sim.state", "--port-file", portFile};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        // Only stdout goes to /dev/null, so the printed path is dropped and the port file is the
        // way the path comes back; stderr still reaches the caller.
        if (null >= 0) dup2(null, 1);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    if (pid_ < 0) return;
    // The port file is written whole (renamed into place) once the line is up.
    for (int i = 0; i < 500 && port_.empty(); ++i) {
        std::string text;
        // A text without its final newline may still be half written, so polling goes on; 500
        // rounds of 10 ms give the child about five seconds before port_ is left empty.
        if (ReadWholeFile(portFile, text) && !text.empty() && text.back() == '\n')
            port_ = text.substr(0, text.size() - 1);
        else
            usleep(10000);
    }
}

ModuleSimProcess::~ModuleSimProcess() { Stop(); }

int ModuleSimProcess::Stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
    // A child ended by the signal itself has no exit status and reads as -1.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return status_;
}

void ModuleSimProcess::Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}
