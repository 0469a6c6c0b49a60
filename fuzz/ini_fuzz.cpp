// The settings (INI) reader: any file reads without a fault, integers parse
// or fail cleanly, and a key written into any file reads back as written.
// fuzz-sources: src/platform/IniFile.cpp src/platform/Files.cpp src/platform/FilesPosix.cpp
#include "platform/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/mr561-ini-fuzz-" + std::to_string(::getpid()) + ".INI";
    const std::string text(reinterpret_cast<const char*>(data), size);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    IniFile ini(path);
    ini.ReadString("Server", "PORTS", "");
    ini.ReadInteger("Form", "CUSTOMERID", 7);
    ini.ReadBool("Server", "SIMULATE", false);
    std::string value;
    ini.Lookup("", "", value);
    int n = 0;
    ParseIniInteger(text, n);

    if (ini.WriteString("Fuzz", "Key", "value=1;x") &&
        (ini.ReadString("Fuzz", "Key", "") != "value=1;x" || ini.ReadString("fuzz", "KEY", "") != "value=1;x"))
        std::abort();
    std::remove(path.c_str());
    return 0;
}
