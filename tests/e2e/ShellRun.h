#pragma once
// A shell command of the whole-program tests: its exit status and what it
// printed (standard output and error together).
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ShellRun {
    int status = -1;
    std::string out;
};

inline ShellRun Shell(const std::string& cmd) {
    ShellRun r;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int s = ::pclose(p);
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return r;
}
