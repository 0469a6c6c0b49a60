/*
 * Builds a zip archive in memory. Add keeps each entry with its CRC-32, computed once. Bytes
 * writes the entries in the order added, each as a local header, name and raw data, while
 * collecting their central records apart to append with the end record.
 */
#include "platform/ZipWriter.h"

namespace {

// Zip fields are little-endian: 0x0814 goes out as 14 08.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 1 January 2026, 00:00, in the archive's DOS form: the entries are
// written now, their time says nothing a reader needs.
constexpr uint32_t kDosTime = 0;
// 46 years in bits 9-15, month 1 in bits 5-8, day 1 in bits 0-4: 0x5C21.
constexpr uint32_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
// Bit 11: names are UTF-8.
constexpr uint32_t kUtf8Names = 1u << 11;

} // namespace

uint32_t ZipCrc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        // 0u - (crc & 1) is all ones only when the low bit is set, so the polynomial is XORed in
        // without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void ZipWriter::Add(const std::string& name, const std::string& data) {
    entries_.push_back({name, data, ZipCrc32(data)});
    names_.push_back(name);
}

std::string ZipWriter::Bytes() const {
    std::string out, central;
    for (const Entry& e : entries_) {
        // Taken before the header goes out: the central record points back to it.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, kUtf8Names);
        Put16(out, 0); // stored
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, e.crc);
        // Method 0 stores the data as is, so compressed and uncompressed sizes match.
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0);
        out += e.name;
        out += e.data;

        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, kUtf8Names);
        Put16(central, 0);
        Put16(central, kDosTime);
        Put16(central, kDosDate);
        Put32(central, e.crc);
        Put32(central, static_cast<uint32_t>(e.data.size()));
        Put32(central, static_cast<uint32_t>(e.data.size()));
        Put16(central, static_cast<uint32_t>(e.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0644u << 16); // a plain file, readable
        Put32(central, offset);
        central += e.name;
    }
    // The end record gives this offset and the directory's size, so a reader finds the directory
    // from the archive's end.
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}
