#include "module/Udump.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> g_enabled{false};
std::mutex g_mutex;
std::string g_path;
} // namespace

void SetDumpEnabled(bool enabled) { g_enabled = enabled; }
bool DumpEnabled() { return g_enabled; }

std::string DumpPath() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_path.empty() ? ProgramFolder() + "ProgressBarImp.txt" : g_path;
}

void SetDumpPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_path = path;
}

void Dump(const std::string& text) {
    if (!g_enabled) return;
    std::string path = DumpPath();
    std::lock_guard<std::mutex> lock(g_mutex);
    AppendToFile(path, text + "\n");
}
