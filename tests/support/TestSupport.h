#pragma once
// Helpers shared by the tests: temporary folders, files, pseudo-terminals.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under /tmp, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// A file-system path from a UTF-8 name, and back: on Windows a narrow
// std::filesystem path is taken in the ANSI code page, which garbles any
// name outside it (a user folder like C:/Users/Händler).
inline std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8Name(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

void WriteFile(const std::string& path, const std::string& data);
std::string ReadFile(const std::string& path);

// A pseudo-terminal pair in raw mode: the test speaks on the master side,
// the code under test opens slavePath.
class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    const std::string& slavePath() const { return slavePath_; }
    int master() const { return master_; }
    // Writes bytes on the master side.
    void Send(const std::vector<uint8_t>& bytes);
    // Reads what the slave side wrote, waiting up to timeoutMs for the first
    // byte and then until the line is quiet for quietMs.
    std::vector<uint8_t> Receive(int timeoutMs = 500, int quietMs = 30);

private:
    int master_ = -1;
    int slave_ = -1; // held open so the slave side never sees a hang-up
    std::string slavePath_;
};

// What a run of the built mr561ci-cli printed and how it ended.
struct CliResult {
    int status = -1; // exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the built mr561ci-cli with --home DIR and args (already quoted for
// the shell), capturing standard output and standard error apart.
CliResult RunCli(const std::string& home, const std::string& args);

// A program folder in a temporary directory, installed as the program folder
// for the life of the object (the previous one comes back afterwards).
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    TempDir dir_;
    std::string previous_;
};
