// The history's CSV: entries made of any texts survive the round trip
// through HistoryCsv and ParseHistoryCsv, and any text is read or refused
// without a fault. The unit's recording functions reach the program's state
// (VHApi), which this target leaves out: lld drops them, as only the CSV
// functions are used here.
// fuzz-sources: src/service/History.cpp src/platform/CalendarPosix.cpp
// fuzz-libs: -ffunction-sections -fdata-sections -fuse-ld=lld -Wl,--gc-sections -lsqlite3
#include "service/History.h"

#include "FuzzInput.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<HistoryEntry> read;
    ParseHistoryCsv(text, read);

    HistoryEntry e;
    e.id = 1;
    e.time = "2026-12-16T15:29:01Z";
    e.action = Piece(text, 0);
    e.manufacturer = Piece(text, 1);
    e.carName = Piece(text, 2);
    e.modelText = Piece(text, 3);
    e.modelCode = Piece(text, 4);
    e.result = "OK";
    e.errorText = Piece(text, 5);
    e.backup = Piece(text, 6);
    if (size >= 4) std::memcpy(&e.moduleId, data, 4);
    std::vector<HistoryEntry> back;
    if (!ParseHistoryCsv(HistoryCsv({e}), back) || back.size() != 1) std::abort();
    const HistoryEntry& b = back[0];
    if (b.action != e.action || b.manufacturer != e.manufacturer || b.carName != e.carName ||
        b.modelText != e.modelText || b.modelCode != e.modelCode || b.errorText != e.errorText ||
        b.backup != e.backup || b.moduleId != e.moduleId)
        std::abort();
    return 0;
}
