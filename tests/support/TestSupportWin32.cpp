// The Windows side of the shared test helpers: temporary folders and files.
// Pseudo-terminals and running the companion are POSIX-only; the tests that
// need them stay out of the Windows build (the Windows leg's script drives
// the companion end to end instead).
#include "support/TestSupport.h"

#include "platform/ProgramFolder.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

fs::path Native(const std::string& utf8) { return FsPath(utf8); }

std::string Utf8Of(const fs::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

} // namespace

TempDir::TempDir() {
    std::random_device rd;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    for (int i = 0; i < 100; ++i) {
        const fs::path p = base / ("mr561-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(rd()));
        if (fs::create_directory(p, ec)) {
            path_ = Utf8Of(p);
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(Native(path_), ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream f(Native(path), std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(Native(path), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TempProgramFolder::TempProgramFolder() : previous_(ProgramFolder()) { SetProgramFolder(dir_.path()); }

TempProgramFolder::~TempProgramFolder() { SetProgramFolder(previous_); }
