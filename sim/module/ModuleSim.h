#pragma once
// The simulated MR561Ci module: a protocol engine that takes the bytes the PC
// sends and returns the bytes a module would send back. It does no I/O and
// keeps no clock of its own (the caller passes the time), so tests drive it
// in-process and the program serves it on a pseudo-terminal.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct ModuleSimOptions {
    uint32_t moduleId = 0x02859011u;
    uint16_t firmware = 0x0204;  // below 0x0108 the identify reply is the short one
    int busType = 0;             // 1: low-speed CAN

    // Faults. They touch the services in faultSids, or every service when it
    // is empty.
    std::set<uint8_t> faultSids;
    bool silent = false;         // never answers (and does not carry the request out)
    int answerFrom = 1;          // answers only from the Nth request on
    bool badChecksum = false;    // replies carry a wrong checksum
    int negativeCode = -1;       // refuses with this negative response code
    int strayBytes = 0;          // noise ahead of every reply
    bool echo = false;           // returns every byte it receives (single wire)
    bool oldChallenge = false;   // ReadSVT replies carry a challenge from before
    bool writeLost = false;      // answers WriteSVT positively but keeps the old set
    bool writeCorrupt = false;   // keeps the written set with one byte changed
    bool silentAfterWrite = false; // takes a WriteSVT, answers it, then never answers again (cable pulled)
};

// Negative response codes the simulated firmware uses.
inline constexpr uint8_t kNrcNotSupported = 0x11;
inline constexpr uint8_t kNrcBadLength = 0x13;
inline constexpr uint8_t kNrcOutOfRange = 0x31;
inline constexpr uint8_t kNrcBadKey = 0x35;
inline constexpr uint8_t kNrcBadImage = 0x72;

inline constexpr int kSimMemorySize = 0x10000;

class ModuleSim {
public:
    explicit ModuleSim(const ModuleSimOptions& options = {});

    // Takes bytes from the line at time nowMs and returns what the module
    // sends back: the echo first (single wire), then any replies.
    std::vector<uint8_t> Receive(const uint8_t* bytes, size_t count, uint64_t nowMs);

    ModuleSimOptions& options() { return options_; }

    // The stored parameter set (88 bytes) and the 64 KiB memory.
    const uint8_t* svt() const { return svt_; }
    void SetSvt(const uint8_t* image);
    std::vector<uint8_t>& memory() { return memory_; }

    // The state that outlives a restart: parameter set and memory.
    std::string SaveState() const;
    bool LoadState(const std::string& data);
    // True once after every change of the state (a write was taken).
    bool TakeStateChanged();

    // What the module saw.
    int requests() const { return requests_; }
    int stopMessages() const { return stopMessages_; }
    uint32_t challenge() const { return challenge_; }

private:
    std::vector<uint8_t> Dispatch(const uint8_t* frame);
    // A reply as the faults of a faulted service send it (checksum, noise).
    std::vector<uint8_t> Damaged(std::vector<uint8_t> reply) const;
    std::vector<uint8_t> Identify(const uint8_t* data, int size);
    std::vector<uint8_t> ReadSvt(const uint8_t* data, int size);
    std::vector<uint8_t> WriteSvt(const uint8_t* data, int size);
    std::vector<uint8_t> LiveData(uint64_t nowMs);
    std::vector<uint8_t> ReadMemory(const uint8_t* data, int size);
    std::vector<uint8_t> WriteMemory(const uint8_t* data, int size);
    void NoteChallenge(uint32_t c);
    bool Faulted(uint8_t sid) const;

    ModuleSimOptions options_;
    uint8_t svt_[88];
    std::vector<uint8_t> memory_;
    std::vector<uint8_t> pending_;
    uint64_t lastByteMs_ = 0;
    uint64_t nowMs_ = 0;
    bool started_ = false;
    uint64_t startMs_ = 0;
    uint32_t challenge_ = 0;
    uint32_t staleChallenge_ = 0;
    int requests_ = 0;
    int faultedRequests_ = 0;
    int stopMessages_ = 0;
    bool changed_ = false;
    bool gone_ = false; // silent from now on (silentAfterWrite)
};
