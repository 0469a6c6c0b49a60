// The receive procedure's numbers, pinned on the virtual clock: for every
// service a reply is handed over at chosen times (all at once, or a first
// part and the rest), and each row shows the waits, the read sizes and the
// top-up rule by the reads the port saw and the outcome. A row fails when
// one of those numbers changes.
#include "ModuleFixture.h"

#include "module/LiveData.h"

#include <ostream>

namespace {

// A port in front of a simulated module whose next reply arrives as the test
// schedules it: the first `split` bytes `firstMs` after the request, the rest
// `restMs` after it. Every read is logged with its time and size.
struct ReadCall {
    uint64_t atMs;
    int max;
    bool operator==(const ReadCall&) const = default;
};

struct Schedule {
    int split = 1 << 20;
    uint64_t firstMs = 1, restMs = 1;
    std::vector<ReadCall> reads;
};

class ScheduledDevice final : public SerialDevice {
public:
    ScheduledDevice(ModuleSim& m, Schedule& s) : module_(m), s_(s) {}

    int Read(uint8_t* buf, int max, int timeoutMs) override {
        s_.reads.push_back({CurrentClock().NowMs() - sentAt_, max});
        int n = Take(buf, max);
        if (n == 0) {
            CurrentClock().SleepMs(timeoutMs);
            n = Take(buf, max);
        }
        return n;
    }
    int Write(const uint8_t* buf, int count) override {
        sentAt_ = CurrentClock().NowMs();
        pending_ = module_.Receive(buf, static_cast<size_t>(count), sentAt_);
        s_.reads.clear();
        return count;
    }

private:
    int Take(uint8_t* buf, int max) {
        const uint64_t t = CurrentClock().NowMs() - sentAt_;
        const int ready = t >= s_.restMs ? static_cast<int>(pending_.size())
                                         : t >= s_.firstMs ? std::min(s_.split, static_cast<int>(pending_.size())) : 0;
        const int n = std::min(max, ready - taken_);
        if (n <= 0) return 0;
        std::copy_n(pending_.begin() + taken_, n, buf);
        taken_ += n;
        if (taken_ == static_cast<int>(pending_.size())) {
            pending_.clear();
            taken_ = 0;
        }
        return n;
    }

    ModuleSim& module_;
    Schedule& s_;
    std::vector<uint8_t> pending_;
    int taken_ = 0;
    uint64_t sentAt_ = 0;
};

struct ScheduledDriver final : SerialDriver {
    explicit ScheduledDriver(ModuleSim& m) : module(m) {}
    ModuleSim& module;
    Schedule schedule;
    std::vector<std::string> ListPorts() override { return {"ttyT"}; }
    std::unique_ptr<SerialDevice> Open(const std::string&, int) override {
        return std::make_unique<ScheduledDevice>(module, schedule);
    }
};

enum Service { Identify, ReadSvt, WriteSvt, ReadMem, WriteMem, Live };

// Runs one exchange; true when it succeeded.
bool RunExchange(Service s) {
    uint8_t buf[kLiveDataFrameSize] = {};
    switch (s) {
    case Identify: VHApi.Connect(); return VHApi.errorCode == 0 && VHApi.portName == "ttyT";
    case ReadSvt: VHApi.ReadSVT(); return VHApi.errorCode == 0;
    case WriteSvt: VHApi.WriteSVT(); return VHApi.errorCode == 0;
    case ReadMem: return VHApi.ReadMemory(buf, 0x0130, 24) == 0;
    case WriteMem: VHApi.WriteMemory(buf, 0x4000, 24); return VHApi.errorCode == 0;
    case Live: return PollLiveDataTick(buf) == LivePoll::Accepted;
    }
    return false;
}

using Reads = std::vector<ReadCall>;

void PrintTo(const ReadCall& r, std::ostream* os) { *os << "{" << r.atMs << "," << r.max << "}"; }

using LinkTiming = ModuleFixture;

TEST_F(LinkTiming, ReceiveWaitsReadSizesAndTopUps) {
    struct Row {
        const char* what;
        Service service;
        int split;
        uint64_t firstMs, restMs;
        bool ok;
        Reads reads; // after the request: time and size of every read
    } rows[] = {
        // A read finds what arrives within its 10 ms time-out, so a reply is
        // late from 11 ms past a wait on.
        // Identify (18 bytes): 400 ms, read 100; below 12 a top-up of 100 after 100 ms.
        {"identify in time", Identify, 1 << 20, 410, 410, true, {{400, 100}}},
        {"identify late", Identify, 1 << 20, 411, 411, false, {{400, 100}}},
        {"identify topped up", Identify, 11, 300, 510, true, {{400, 100}, {500, 100}}},
        {"identify rest too late", Identify, 11, 300, 511, false, {{400, 100}, {500, 100}}},
        {"identify 12 bytes: no top-up", Identify, 12, 300, 450, false, {{400, 100}}},
        // ReadSVT (100 bytes): 600 ms, read 400; below 120 a top-up of 420 - received after 100 ms.
        {"read-svt in time", ReadSvt, 1 << 20, 600, 600, true, {{600, 400}, {700, 320}}},
        {"read-svt late", ReadSvt, 1 << 20, 611, 611, false, {{600, 400}}},
        {"read-svt topped up", ReadSvt, 50, 500, 710, true, {{600, 400}, {700, 370}}},
        {"read-svt rest too late", ReadSvt, 50, 500, 711, false, {{600, 400}, {700, 370}}},
        // WriteSVT (5 bytes): 400 ms, read 200; below 120 a top-up of 110 after 200 ms.
        {"write-svt in time", WriteSvt, 1 << 20, 400, 400, true, {{400, 200}, {600, 110}}},
        {"write-svt late", WriteSvt, 1 << 20, 411, 411, false, {{400, 200}}},
        {"write-svt topped up", WriteSvt, 2, 300, 610, true, {{400, 200}, {600, 110}}},
        {"write-svt rest too late", WriteSvt, 2, 300, 611, false, {{400, 200}, {600, 110}}},
        // ReadMemory of 24 (28 bytes): 200 ms, read 100; below 28 a top-up of 420 - received after 100 ms.
        {"read-memory in time", ReadMem, 1 << 20, 210, 210, true, {{200, 100}}},
        {"read-memory late", ReadMem, 1 << 20, 211, 211, false, {{200, 100}}},
        {"read-memory 27 bytes: topped up", ReadMem, 27, 100, 310, true, {{200, 100}, {300, 393}}},
        {"read-memory rest too late", ReadMem, 10, 100, 311, false, {{200, 100}, {300, 410}}},
        // WriteMemory (5 bytes): as WriteSVT.
        {"write-memory in time", WriteMem, 1 << 20, 400, 400, true, {{400, 200}, {600, 110}}},
        {"write-memory late", WriteMem, 1 << 20, 411, 411, false, {{400, 200}}},
        {"write-memory topped up", WriteMem, 2, 300, 610, true, {{400, 200}, {600, 110}}},
        {"write-memory rest too late", WriteMem, 2, 300, 611, false, {{400, 200}, {600, 110}}},
        // LiveData (33 bytes), after its drain: 50 ms, read 100; below 22 a top-up of 100 - received after 50 ms.
        {"live in time", Live, 1 << 20, 60, 60, true, {{50, 100}}},
        {"live late", Live, 1 << 20, 61, 61, false, {{50, 100}}},
        {"live topped up", Live, 21, 40, 110, true, {{50, 100}, {100, 79}}},
        {"live rest too late", Live, 21, 40, 111, false, {{50, 100}, {100, 79}}},
        {"live 22 bytes: no top-up", Live, 22, 40, 80, false, {{50, 100}}},
    };
    for (const Row& r : rows) {
        ModuleSim m;
        auto driver = std::make_shared<ScheduledDriver>(m);
        SerialPort.SetDriver(driver);
        VHApi = TVHApi{};
        if (r.service != Identify) {
            ASSERT_TRUE(RunExchange(Identify)) << r.what;
        }
        Schedule& d = driver->schedule;
        d.split = r.split;
        d.firstMs = r.firstMs;
        d.restMs = r.restMs;
        EXPECT_EQ(RunExchange(r.service), r.ok) << r.what;
        EXPECT_EQ(d.reads, r.reads) << r.what;
    }
}

} // namespace
