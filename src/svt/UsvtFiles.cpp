// Parameter files: .svt (read in four versions, written in the current one),
// .ccs (an old single-record file) and .msg (the four CAN signals only).
// A file is read in full before svtRecord is touched, so a refused file
// leaves the record and its origin as they were.
#include "svt/Usvt.h"

#include "module/Uxtea.h"
#include "platform/Files.h"
#include "svt/UsvtPrivate.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t kHeaderSize = 7;          // signature, version, 00 00 4B
constexpr size_t kReservedBlockSize = 1951;
constexpr size_t kCurrentFileSize = kHeaderSize + kSvtSize + 2 + kReservedBlockSize + 2;  // 2050
constexpr uint16_t kCipherLength = 72;     // image bytes 00-47 are enciphered

constexpr size_t kCcsSize = 91;
constexpr size_t kMsgEntrySize = 14;
constexpr size_t kMsgSize = 2 + 4 * kMsgEntrySize;

// Why a file was refused, for the user; set only where a load fails.
thread_local std::string* g_cause = nullptr;

bool Refuse(const char* cause) {
    if (g_cause) *g_cause = cause;
    return false;
}

// Reads at most max bytes from the start of a file; false when it cannot be
// opened or read.
bool ReadHead(const std::string& path, uint8_t* buf, size_t max, size_t& got) {
    FILE* f = OpenFile(path, "rb");
    if (!f) {
        if (g_cause) *g_cause = ErrorWords(errno);
        return false;
    }
    got = std::fread(buf, 1, max, f);
    const int err = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (err != 0) {
        if (g_cause) *g_cause = ErrorWords(err);
        return false;
    }
    return true;
}

bool EndsWith(const std::string& s, const char* ending) {
    const size_t n = std::strlen(ending);
    return s.size() >= n && s.compare(s.size() - n, n, ending) == 0;
}

bool LoadMsg(const std::string& path) {
    uint8_t file[kMsgSize];
    size_t got = 0;
    if (!ReadHead(path, file, sizeof file, got)) return false;
    if (got < 1 || (file[0] != 0x11 && file[0] != 0x12)) return Refuse("not a parameter file");
    if (got < kMsgSize) return Refuse("too short");
    const bool otherNumbering = file[1] == 0;

    T_SVT_REC rec;
    SvtGetImage(rec.image);
    rec.setCanOwnNumbering(true);
    for (int n = 0; n < 4; ++n) {
        const uint8_t* entry = file + 2 + kMsgEntrySize * n;
        SvtSignal sig = rec.signal(static_cast<SvtSignalIndex>(n));
        sig.setId(GetU32LE(entry + 1));
        uint8_t msb = entry[7], lsb = entry[8];
        if (otherNumbering) SvtSwapBitPositions(msb, lsb);
        sig.setMsb(msb);
        sig.setLsb(lsb);
        sig.setRes(GetU16LE(entry + 9));
        svt_detail::SetBits(rec.image[kSvtCanSection], 1 + n, 1, entry[0] & 1u);
    }
    // No offsets in this kind of file; factors are in divide form.
    rec.setSpeedOffsetValid(false);
    rec.setRpmOffsetValid(false);
    rec.setMultiplyForm(false);
    rec.refreshCheckValue();
    SvtSetImage(rec.image);
    SvtOrigin = 1;
    return true;
}

bool LoadCcs(const std::string& path) {
    uint8_t file[kCcsSize];
    size_t got = 0;
    if (!ReadHead(path, file, sizeof file, got)) return false;
    if (got < kCcsSize) return Refuse("too short");
    if (file[0] != 0x31 || file[1] != 0x41 || file[2] != 0x01 || file[3] != 0x01)
        return Refuse("not a parameter file");
    if (SvtCrc16(file, 89) != GetU16LE(file + 89)) return Refuse("check value wrong");
    // The inner image is an old one; a bad inner check value leaves the record
    // as it was but the file still counts as read.
    SvtSetOldImage(file + kHeaderSize);
    return true;
}

bool LoadSvt(const std::string& path, bool keepCan) {
    uint8_t file[kCurrentFileSize];
    size_t got = 0;
    if (!ReadHead(path, file, sizeof file, got)) return false;
    if (got < 4) return Refuse("too short");
    const uint16_t version = GetU16LE(file + 2);
    const bool fullImage = version == 0x1228 || version == 0x1206;
    const bool enciphered = version == 0x1227 || version == 0x1228;
    if (!fullImage && version != 0x1226 && version != 0x1227) return Refuse("not a parameter file");
    if ((file[0] != 0x08 && file[0] != 0x11) || file[1] != 0x20) return Refuse("not a parameter file");

    const size_t imageSize = fullImage ? kSvtSize : kSvtOldSize;
    const size_t headerEnd = kHeaderSize + imageSize;
    const size_t blockStart = headerEnd + 2;
    const size_t blockCrcAt = blockStart + kReservedBlockSize;
    if (got < blockCrcAt + 2) return Refuse("too short");
    if (SvtCrc16(file, static_cast<unsigned>(headerEnd)) != GetU16LE(file + headerEnd))
        return Refuse("check value wrong");
    // The 8-bit count of the CRC covers only the first 159 bytes of the block;
    // files in the field depend on it.
    if (SvtCrc16(file + blockStart, kReservedBlockSize) != GetU16LE(file + blockCrcAt))
        return Refuse("check value wrong");

    T_SVT_REC rec;
    std::memcpy(rec.image, file + kHeaderSize, imageSize);
    if (!fullImage) {
        // P21 is not in an old image: keep what the record holds.
        rec.setP21(svtRecord.P21());
        rec.setSpeedOffsetHalf(0);
        rec.setRpmOffsetHalf(0);
    }
    if (enciphered) DecodeBuffer(rec.image, kCipherLength, rec.image);
    if (rec.cmType() && rec.oemCode() == 7) rec.setOemCode(6);
    if (!rec.canOwnNumbering()) {
        SvtSwapAllBitPositions(rec.image);
        rec.setCanOwnNumbering(true);
    }
    if (keepCan) {
        uint8_t current[kSvtSize];
        SvtGetImage(current);
        SvtKeepCanSection(rec.image, current);
    }
    rec.refreshCheckValue();
    SvtSetImage(rec.image);
    SvtOrigin = enciphered ? 2 : 1;
    return true;
}

} // namespace

namespace {

bool LoadAnyFile(const std::string& path, bool keepCan) {
    // The ending is compared case-sensitively, as the files are named.
    if (EndsWith(path, ".msg")) return LoadMsg(path);
    if (EndsWith(path, ".ccs")) return LoadCcs(path);
    if (EndsWith(path, ".svt")) return LoadSvt(path, keepCan);
    return Refuse("not a parameter file (the name must end in .svt, .ccs or .msg)");
}

} // namespace

bool SvtLoadFile(const std::string& path, bool keepCan) {
    if (!LoadAnyFile(path, keepCan)) return false;
    svtSource = {SvtSourceKind::File, path};
    return true;
}

bool SvtLoadFile(const std::string& path, bool keepCan, std::string& cause) {
    cause.clear();
    g_cause = &cause;
    const bool loaded = SvtLoadFile(path, keepCan);
    g_cause = nullptr;
    return loaded;
}

bool SvtSaveFile(const std::string& path, std::string* error, NewFileAccess access) {
    uint8_t file[kCurrentFileSize] = {0x08, 0x20, 0x28, 0x12, 0x00, 0x00, 0x4B};
    uint8_t* image = file + kHeaderSize;
    SvtGetImage(image);
    EncodeBuffer(image, kCipherLength, image);
    const size_t headerEnd = kHeaderSize + kSvtSize;
    PutU16LE(file + headerEnd, SvtCrc16(file, static_cast<unsigned>(headerEnd)));
    // The reserved block is written as zeros.
    const size_t blockStart = headerEnd + 2;
    PutU16LE(file + blockStart + kReservedBlockSize, SvtCrc16(file + blockStart, kReservedBlockSize));
    // Written beside the old file and renamed over it: a failed save keeps the old one.
    return ReplaceFileAtomically(path, std::string(reinterpret_cast<const char*>(file), sizeof file), error,
                                 access);
}

std::string SvtSafeFileName(const std::string& name) {
    std::string out = name;
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            ch = '-';
            break;
        default:
            if (c < 0x20 || c == 0x7F) ch = '-';
        }
    }
    return out;
}
