/*
 * Gives tests serial devices whose writes go straight into a simulated module and whose reads hand
 * back the reply bytes only once the clock reaches each byte's ready time. The driver keeps each
 * Port behind a unique_ptr, so the references that AddPort and port return, and that open devices
 * hold, stay valid as more ports are added. Each device keeps its own queue of pending bytes and
 * counts itself in openDevices for as long as it lives.
 */
#include "SimSerialDriver.h"

#include "platform/Clock.h"

#include <deque>

namespace {

class SimSerialDevice final : public SerialDevice {
public:
    SimSerialDevice(SimSerialDriver& driver, SimSerialDriver::Port& port) : driver_(driver), port_(port) {
        ++driver_.openDevices;
    }
    ~SimSerialDevice() override { --driver_.openDevices; }

    int Read(uint8_t* buf, int max, int timeoutMs) override {
        if (!port_.plugged) {
            CurrentClock().SleepMs(timeoutMs);
            return 0;
        }
        int n = Take(buf, max);
        if (n == 0) {
            // Nothing there yet: wait out the read time-out for what arrives meanwhile.
            CurrentClock().SleepMs(timeoutMs);
            n = Take(buf, max);
        }
        return n;
    }

    bool Gone() const override { return !port_.plugged; }

    int Write(const uint8_t* buf, int count) override {
        if (!port_.plugged) return 0;
        // The shortened count is what the caller sees as written, and only those bytes reach the
        // module.
        if (port_.maxWrite >= 0 && count > port_.maxWrite) count = port_.maxWrite;
        if (!port_.module || count <= 0) return count;
        uint64_t now = CurrentClock().NowMs();
        std::vector<uint8_t> reply = port_.module->Receive(buf, static_cast<size_t>(count), now);
        // Example: at 100 ms with a 1 ms latency the reply starts at 101000 us, and with
        // byteTimeUs 500 a three-byte reply is ready at 101000, 101500 and 102000 us; a reply
        // still queued past that start makes this one begin at its last byte's time.
        uint64_t startUs = (now + static_cast<uint64_t>(driver_.latencyMs)) * 1000;
        if (!line_.empty() && line_.back().readyUs > startUs) startUs = line_.back().readyUs;
        for (size_t i = 0; i < reply.size(); ++i)
            line_.push_back({reply[i], startUs + i * static_cast<uint64_t>(driver_.byteTimeUs)});
        return count;
    }

private:
    struct LineByte {
        uint8_t value;
        uint64_t readyUs;
    };

    int Take(uint8_t* buf, int max) {
        // The clock counts whole milliseconds, so bytes due within the same millisecond become
        // readable together.
        uint64_t nowUs = CurrentClock().NowMs() * 1000;
        int n = 0;
        while (n < max && !line_.empty() && line_.front().readyUs <= nowUs) {
            buf[n++] = line_.front().value;
            line_.pop_front();
        }
        return n;
    }

    SimSerialDriver& driver_;
    SimSerialDriver::Port& port_;
    std::deque<LineByte> line_;
};

} // namespace

SimSerialDriver::Port& SimSerialDriver::AddPort(const std::string& name, ModuleSim* module) {
    ports_.push_back(std::make_unique<Port>());
    ports_.back()->name = name;
    ports_.back()->module = module;
    return *ports_.back();
}

SimSerialDriver::Port& SimSerialDriver::port(const std::string& name) {
    for (auto& p : ports_)
        if (p->name == name) return *p;
    return AddPort(name, nullptr);
}

std::vector<std::string> SimSerialDriver::ListPorts() {
    std::vector<std::string> names;
    for (auto& p : ports_)
        if (p->plugged) names.push_back(p->name);
    return names;
}

std::unique_ptr<SerialDevice> SimSerialDriver::Open(const std::string& name, int) {
    for (auto& p : ports_) {
        if (p->name != name) continue;
        // The causes are checked in order (pulled cable, then busy, then a set error), and an
        // empty result means the open succeeds.
        lastOpenError = !p->plugged ? kPortMissing : !p->openable ? kPortBusy : p->openError;
        if (!lastOpenError.empty()) return nullptr;
        ++p->opens;
        return std::make_unique<SimSerialDevice>(*this, *p);
    }
    lastOpenError = kPortMissing;
    return nullptr;
}
