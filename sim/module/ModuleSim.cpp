/*
 * Runs the simulated module's protocol. Receive buffers line bytes, drops stale partial frames,
 * counts diagnostics-stop messages and cuts checksum-valid frames out of line noise. Dispatch
 * applies the configured faults and routes each frame by service id to a handler that returns a
 * whole reply frame. The handlers share the challenge last noted by Identify or ReadSvt, the
 * parameter set and the memory, and a WriteSvt is taken only with that challenge. SaveState and
 * LoadState carry the parameter set and the memory, and TakeStateChanged reports the writes taken
 * since it was last asked.
 */
#include "ModuleSim.h"

#include "DrivingProfile.h"

#include "module/ModuleFrame.h"
#include "module/Uxtea.h"
#include "platform/Bytes.h"
#include "svt/Usvt.h"

#include <cstring>

namespace {

constexpr char kStateMagic[8] = {'M', 'R', '5', '6', '1', 'S', 'I', 'M'};
constexpr uint8_t kStateVersion = 1;
// The saved layout is the magic, one version byte, the parameter set, then all of memory.
constexpr size_t kStateSize = sizeof kStateMagic + 1 + kSvtSize + kSimMemorySize;

// A partial frame older than this is dropped: the PC never pauses inside one.
constexpr uint64_t kInterByteTimeoutMs = 100;
// Firmware below this gets the short identify reply, which has no version.
constexpr uint16_t kShortIdentifyBelow = 0x0108;
constexpr uint8_t kLiveDataLen = 30; // data up to frame byte 31

std::vector<uint8_t> Negative(uint8_t sid, uint8_t code) {
    uint8_t d[2] = {sid, code};
    return BuildFrame(kSidNegative, d, sizeof d);
}

std::vector<uint8_t> Positive(uint8_t requestSid, const uint8_t* data = nullptr, size_t size = 0) {
    return BuildFrame(PositiveSid(requestSid), data, size);
}

// Noise with a marker in it that never starts a frame.
std::vector<uint8_t> StrayBytes(int count) {
    std::vector<uint8_t> s;
    for (int i = 0; i < count; ++i) {
        uint8_t b = (i % 3 == 0) ? 0x55 : (i % 3 == 1 ? 0x80 : 0x00);
        // Only the last two places are checked. This keeps a marker out of them, so every marker
        // in the noise is followed by two noise bytes.
        if (b == kFrameMarker && i + 2 >= count) b = 0x55;
        s.push_back(b);
    }
    return s;
}

// A module leaves the factory with a sound parameter set, the values of the
// shipped default: factory pedal points, gain 7, init 4, cruise memories
// 90, 70 and 50 km/h.
void FactorySvt(uint8_t* image) {
    T_SVT_REC r;
    r.setPedalType(0);
    r.setP00(10);
    r.setP01(55);
    r.setP10(10);
    r.setP11(55);
    r.setGain(7);
    r.setInit(4);
    r.setCruiseMem1(SvtSpeedToRaw(90, false));
    r.setCruiseMem2(SvtSpeedToRaw(70, false));
    r.setCruiseMem3(SvtSpeedToRaw(50, false));
    r.setImageMarker(true);
    // This comes after every setter, so the check value sees the final fields.
    r.refreshCheckValue();
    std::memcpy(image, r.image, kSvtSize);
}

} // namespace

ModuleSim::ModuleSim(const ModuleSimOptions& options)
    : options_(options), memory_(kSimMemorySize, 0xFF) {
    FactorySvt(svt_);
    // A factory-fresh module: erased memory, a few trouble codes counted.
    std::memset(memory_.data() + 0x0130, 0, 24);
    // Memory starts as all 0xFF. The 24 bytes at 0x0130 are zeroed, then two of them are set to 2
    // and 1.
    memory_[0x0130 + 3] = 2;
    memory_[0x0130 + 7] = 1;
}

void ModuleSim::SetSvt(const uint8_t* image) { std::memcpy(svt_, image, kSvtSize); }

std::string ModuleSim::SaveState() const {
    std::string s(kStateMagic, sizeof kStateMagic);
    s.push_back(static_cast<char>(kStateVersion));
    s.append(reinterpret_cast<const char*>(svt_), kSvtSize);
    s.append(reinterpret_cast<const char*>(memory_.data()), memory_.size());
    return s;
}

bool ModuleSim::LoadState(const std::string& data) {
    // Any mismatch returns before anything is copied, so a refused text leaves the state as it
    // was.
    if (data.size() != kStateSize || data.compare(0, sizeof kStateMagic, kStateMagic, sizeof kStateMagic) != 0 ||
        static_cast<uint8_t>(data[sizeof kStateMagic]) != kStateVersion)
        return false;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data()) + sizeof kStateMagic + 1;
    std::memcpy(svt_, p, kSvtSize);
    std::memcpy(memory_.data(), p + kSvtSize, kSimMemorySize);
    return true;
}

bool ModuleSim::TakeStateChanged() {
    // Read and clear: after one write, only the first call returns true.
    bool c = changed_;
    changed_ = false;
    return c;
}

bool ModuleSim::Faulted(uint8_t sid) const {
    // An empty set means every service is faulted.
    return options_.faultSids.empty() || options_.faultSids.count(sid) != 0;
}

void ModuleSim::NoteChallenge(uint32_t c) {
    // A repeat of the current challenge keeps the older one, so staleChallenge_ stays 0 until a
    // second, different challenge arrives.
    if (c != challenge_) {
        staleChallenge_ = challenge_;
        challenge_ = c;
    }
}

std::vector<uint8_t> ModuleSim::Receive(const uint8_t* bytes, size_t count, uint64_t nowMs) {
    nowMs_ = nowMs;
    if (!started_) {
        started_ = true;
        startMs_ = nowMs;
    }
    std::vector<uint8_t> out;
    if (options_.echo) out.assign(bytes, bytes + count);
    // A gap of over 100 ms drops an unfinished frame. lastByteMs_ moves only when bytes arrive, so
    // a call with no bytes can also time it out.
    if (!pending_.empty() && nowMs - lastByteMs_ > kInterByteTimeoutMs) pending_.clear();
    if (count) lastByteMs_ = nowMs;
    pending_.insert(pending_.end(), bytes, bytes + count);

    size_t pos = 0;
    while (pos < pending_.size()) {
        const uint8_t* p = pending_.data() + pos;
        size_t left = pending_.size() - pos;
        // The stop message is checked before the frame marker. A first byte that matches without
        // the next two is skipped as noise.
        if (p[0] == kDiagnosticsStop[0]) {
            // With fewer than 3 bytes it waits for more instead of deciding.
            if (left < 3) break;
            if (p[1] == kDiagnosticsStop[1] && p[2] == kDiagnosticsStop[2]) {
                ++stopMessages_;
                pos += 3;
            } else {
                ++pos;
            }
            continue;
        }
        if (p[0] != kFrameMarker) { // line noise
            ++pos;
            continue;
        }
        if (left < 2) break;
        // A frame is the marker, the length, that many bytes (service id and data), then a
        // checksum: length 4 gives 7 bytes.
        size_t size = static_cast<size_t>(p[1]) + 3;
        if (left < size) break;
        // Only one byte is skipped, so a real frame that starts inside the rejected span is still
        // found.
        if (p[1] == 0 || FrameChecksum(p, size - 1) != p[size - 1]) {
            ++pos; // not a frame after all: look for the next marker
            continue;
        }
        std::vector<uint8_t> reply = Dispatch(p);
        out.insert(out.end(), reply.begin(), reply.end());
        pos += size;
    }
    // Bytes of an unfinished frame stay for the next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(pos));
    return out;
}

std::vector<uint8_t> ModuleSim::Dispatch(const uint8_t* f) {
    ++requests_;
    // requests_ counts this frame even when there is no answer. Clearing silentAfterWrite makes
    // the module answer again.
    if (gone_ && options_.silentAfterWrite) return {}; // turning the fault off plugs the cable in again
    uint8_t sid = f[2];
    const uint8_t* data = f + 3;
    // The length byte counts the service id, so the data is one byte shorter.
    int size = f[1] - 1;
    // With answerFrom 3, the first two faulted requests get nothing and the third is answered. The
    // default of 1 answers from the first request on.
    bool faulted = Faulted(sid);
    if (faulted) ++faultedRequests_;
    // A module that does not answer did not hear the request, and one that
    // refuses it does not carry it out: neither changes its state.
    if (faulted && (options_.silent || faultedRequests_ < options_.answerFrom)) return {};
    // A configured negative code replaces the handler, so the request is never carried out.
    if (faulted && options_.negativeCode >= 0) {
        std::vector<uint8_t> reply = Negative(sid, static_cast<uint8_t>(options_.negativeCode));
        return Damaged(reply);
    }

    std::vector<uint8_t> reply;
    switch (sid) {
    case kSidIdentify: reply = Identify(data, size); break;
    case kSidReadSvt: reply = ReadSvt(data, size); break;
    case kSidWriteSvt:
        reply = WriteSvt(data, size);
        // Only a positive WriteSVT reply, whose service byte sits at frame index 2, silences the
        // module.
        gone_ = options_.silentAfterWrite && reply.size() > 2 && reply[2] == PositiveSid(kSidWriteSvt);
        break;
    case kSidLiveData: reply = LiveData(nowMs_); break;
    case kSidReadMemory: reply = ReadMemory(data, size); break;
    case kSidWriteMemory: reply = WriteMemory(data, size); break;
    default: reply = Negative(sid, kNrcNotSupported); break;
    }
    return faulted ? Damaged(reply) : reply;
}

std::vector<uint8_t> ModuleSim::Damaged(std::vector<uint8_t> reply) const {
    // The last byte is the checksum. Adding one makes it wrong, wrapping 255 to 0.
    if (options_.badChecksum) reply.back() = static_cast<uint8_t>(reply.back() + 1);
    if (options_.strayBytes > 0) {
        std::vector<uint8_t> noisy = StrayBytes(options_.strayBytes);
        noisy.insert(noisy.end(), reply.begin(), reply.end());
        reply.swap(noisy);
    }
    return reply;
}

std::vector<uint8_t> ModuleSim::Identify(const uint8_t* data, int size) {
    // Six data bytes, of which the first four are the challenge.
    if (size != 6) return Negative(kSidIdentify, kNrcBadLength);
    NoteChallenge(GetU32BE(data));
    uint8_t d[12] = {};
    PutU32BE(d, challenge_);
    PutU32BE(d + 4, options_.moduleId);
    // Challenge and module id are encoded in place. The short reply's ninth byte stays zero and is
    // not encoded.
    EncodeBuffer(d, 8, d);
    if (options_.firmware < kShortIdentifyBelow) return Positive(kSidIdentify, d, 9); // no version
    PutU16BE(d + 8, options_.firmware);
    d[10] = static_cast<uint8_t>(options_.busType & 1);
    d[11] = 0;
    return Positive(kSidIdentify, d, sizeof d);
}

std::vector<uint8_t> ModuleSim::ReadSvt(const uint8_t* data, int size) {
    if (size != 4) return Negative(kSidReadSvt, kNrcBadLength);
    NoteChallenge(GetU32BE(data));
    uint8_t plain[kSvtPlainSize] = {};
    // With oldChallenge the reply carries the challenge from before the current one.
    PutU32BE(plain, options_.oldChallenge ? staleChallenge_ : challenge_);
    std::memcpy(plain + 4, svt_, kSvtSize);
    EncodeBuffer(plain, kSvtPlainSize, plain);
    return Positive(kSidReadSvt, plain, sizeof plain);
}

std::vector<uint8_t> ModuleSim::WriteSvt(const uint8_t* data, int size) {
    if (size != kSvtPlainSize) return Negative(kSidWriteSvt, kNrcBadLength);
    uint8_t plain[kSvtPlainSize];
    DecodeBuffer(data, kSvtPlainSize, plain);
    // Only the PC that identified this module in its last connect may write.
    // A module without a type (type byte 0) takes the type it is programmed
    // under: the downloader sends the customer's number as the type byte.
    const uint32_t id = GetU32BE(plain + 4);
    // Example: the module id is 0x00123456 and the sent id is 0x05000000, so the id is taken. The
    // module id then becomes 0x05123456. The default id 0x02859011 has a type, so it must match
    // exactly.
    const bool untypedTakesType = (options_.moduleId >> 24) == 0 && (id >> 24) != 0 && (id & 0xFFFFFFu) == 0;
    if (GetU32BE(plain) != challenge_ || (id != options_.moduleId && !untypedTakesType))
        return Negative(kSidWriteSvt, kNrcBadKey);
    const uint8_t* image = plain + 8;
    // The CRC of the first 86 image bytes must equal the big-endian value in bytes 86 and 87.
    if (SvtCrc16(image, 86) != GetU16BE(image + 86)) return Negative(kSidWriteSvt, kNrcBadImage);
    // The module answers before the copy, so the set and changed_ stay as they were.
    if (options_.writeLost) return Positive(kSidWriteSvt);
    std::memcpy(svt_, image, kSvtSize);
    // The copy comes first, so the flip of bit 0 of byte 0x11 lands in the stored set.
    if (options_.writeCorrupt) svt_[0x11] ^= 0x01; // a bit that did not stick
    if (untypedTakesType) options_.moduleId = (id & 0xFF000000u) | (options_.moduleId & 0xFFFFFFu);
    changed_ = true;
    return Positive(kSidWriteSvt);
}

std::vector<uint8_t> ModuleSim::LiveData(uint64_t nowMs) {
    DrivingSample s = SampleDrive(nowMs - startMs_);
    // The 29 bytes taken from index 3 reach index 31. Bytes 3, 17, 18 and 21 are never set and
    // stay zero.
    uint8_t f[kLiveDataLen + 2] = {}; // indexed by frame byte number; data from byte 3
    // Milliseconds since the first Receive, the same clock SampleDrive is given.
    PutU32BE(f + 4, static_cast<uint32_t>(nowMs - startMs_));
    f[8] = s.engaged ? 1 : 0;
    PutU16BE(f + 9, s.speedRaw);
    PutU16BE(f + 11, s.rpm);
    PutU16BE(f + 13, s.pedal1);
    PutU16BE(f + 15, s.pedal2);
    f[19] = s.cmBits;
    f[20] = s.inputBits;
    PutU16BE(f + 22, 0);
    PutU16BE(f + 24, s.limiterSetRaw);
    PutU16BE(f + 26, s.cruiseSetRaw);
    PutU16BE(f + 28, s.throttleTenths);
    return Positive(kSidLiveData, f + 3, kLiveDataLen - 1);
}

std::vector<uint8_t> ModuleSim::ReadMemory(const uint8_t* data, int size) {
    if (size != 3) return Negative(kSidReadMemory, kNrcBadLength);
    unsigned address = GetU16BE(data), count = data[2];
    // Example: address 0xFFF0 with count 0x20 ends at 0x10010, past the memory, so it is refused.
    // Count 255 is the only one-byte count the second test refuses.
    if (address + count > kSimMemorySize || count > 254) return Negative(kSidReadMemory, kNrcOutOfRange);
    return Positive(kSidReadMemory, memory_.data() + address, count);
}

std::vector<uint8_t> ModuleSim::WriteMemory(const uint8_t* data, int size) {
    // size is checked first, so data[2] is read only when it exists. A count of 2 needs exactly 5
    // data bytes.
    if (size < 3 || size != 3 + data[2]) return Negative(kSidWriteMemory, kNrcBadLength);
    unsigned address = GetU16BE(data), count = data[2];
    if (address + count > kSimMemorySize) return Negative(kSidWriteMemory, kNrcOutOfRange);
    std::memcpy(memory_.data() + address, data + 3, count);
    changed_ = true;
    return Positive(kSidWriteMemory);
}
