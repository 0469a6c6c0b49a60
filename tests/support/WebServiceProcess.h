#pragma once
// The real mr561-webservice program on a free loopback port, for tests and
// benchmarks: started with a program folder, a store file and a port file,
// stopped with SIGTERM at the end. Header only, so benchmarks can use it
// without the test libraries.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class WebServiceProcess {
public:
    // folder must hold deployment.ini (or the built-in values apply).
    WebServiceProcess(const std::string& program, const std::string& folder, std::vector<std::string> extra = {})
        : folder_(folder) {
        const std::string portFile = folder + "/webservice.port";
        ::unlink(portFile.c_str());
        std::vector<std::string> args = {program, "--home", folder, "--port", "0", "--port-file", portFile,
                                         "--db", DbPath(), "--quiet"};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open((folder + "/webservice.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        for (int i = 0; i < 400 && port_ == 0; ++i) {
            std::ifstream in(portFile);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!text.empty() && text.back() == '\n')
                port_ = std::stoi(text);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~WebServiceProcess() { Stop(); }
    WebServiceProcess(const WebServiceProcess&) = delete;
    WebServiceProcess& operator=(const WebServiceProcess&) = delete;

    int port() const { return port_; }
    // The API address the downloader's settings name.
    std::string ApiAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/RA5VUVUZ/api/"; }
    std::string DbPath() const { return folder_ + "/webservice.db"; }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::string folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};
