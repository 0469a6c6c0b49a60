// The dealer table: any text parses into entries without a fault, and a
// name upper-cased twice stays as it was after the first time.
// fuzz-sources: src/app/Dealers.cpp src/platform/Files.cpp src/platform/FilesPosix.cpp src/platform/ProgramFolder.cpp src/platform/SystemPosix.cpp src/platform/CalendarPosix.cpp
// fuzz-libs: -lsodium
#include "app/Dealers.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<DealerEntry> table = ParseDealerTable(text);
    const std::string upper = UpperText(text);
    if (UpperText(upper) != upper) std::abort();
    (void)table;
    return 0;
}
