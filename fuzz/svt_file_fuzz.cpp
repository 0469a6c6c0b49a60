// The parameter-file loader: any file is loaded or refused with a cause,
// and a refused file leaves the current parameter set as it was.
// fuzz-sources: src/svt/Usvt.cpp src/svt/UsvtFiles.cpp src/svt/UsvtCanText.cpp src/module/Uxtea.cpp src/platform/Deployment.cpp src/platform/IniFile.cpp src/platform/Files.cpp src/platform/FilesPosix.cpp src/platform/ProgramFolder.cpp src/platform/SystemPosix.cpp
// fuzz-libs: -ffunction-sections -Wl,--gc-sections
#include "svt/Usvt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/mr561-svt-fuzz-" + std::to_string(::getpid()) + ".svt";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    uint8_t before[88];
    SvtGetImage(before);
    std::string cause;
    const bool keepCan = size > 0 && (data[0] & 1);
    if (!SvtLoadFile(path, keepCan, cause)) {
        uint8_t after[88];
        SvtGetImage(after);
        if (cause.empty() || std::memcmp(before, after, sizeof before) != 0) std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
