#pragma once
// A zip archive of stored (uncompressed) entries, as every unzip and every
// mail program reads: for the support file a dealer mails to the service desk.
#include <cstdint>
#include <string>
#include <vector>

class ZipWriter {
public:
    // An entry: its name inside the archive ("settings/mr561ci.INI") and data.
    void Add(const std::string& name, const std::string& data);
    // The whole archive.
    std::string Bytes() const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    struct Entry {
        std::string name, data;
        uint32_t crc = 0;
    };
    std::vector<Entry> entries_;
    std::vector<std::string> names_;
};

// The CRC-32 of zip (and PNG, gzip): reflected, polynomial 0xEDB88320.
uint32_t ZipCrc32(const std::string& data);
