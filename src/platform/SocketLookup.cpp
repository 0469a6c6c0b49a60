// The name lookup of the HTTP client, bounded in time on both platforms.
#include "platform/Socket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace net {

namespace {

std::atomic<LookUpFunction> g_lookUp{&LookUpIPv4};

// What the worker hands back; shared, so that a worker left behind still
// has somewhere to put its answer.
struct Lookup {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool ok = false;
    uint32_t address = 0;
    std::string cause;
};

} // namespace

LookUpFunction SetLookUpForTests(LookUpFunction lookUp) {
    return g_lookUp.exchange(lookUp ? lookUp : &LookUpIPv4);
}

bool ResolveIPv4(const std::string& host, uint32_t& address, std::string& cause, int waitMs) {
    const LookUpFunction lookUp = g_lookUp.load();
    // Digits need no resolver.
    if (IsIPv4Literal(host)) return LookUpIPv4(host, address, cause);
    if (waitMs < 0) return lookUp(host, address, cause);
    auto shared = std::make_shared<Lookup>();
    try {
        std::thread([shared, host, lookUp] {
            uint32_t a = 0;
            std::string why;
            const bool ok = lookUp(host, a, why);
            const std::lock_guard<std::mutex> lock(shared->m);
            shared->ok = ok;
            shared->address = a;
            shared->cause = std::move(why);
            shared->done = true;
            shared->cv.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return lookUp(host, address, cause); // no worker to be had: the plain lookup
    }
    std::unique_lock<std::mutex> lock(shared->m);
    if (!shared->cv.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return shared->done; })) {
        cause = "no answer from the name lookup of " + host + " within " + std::to_string(waitMs) + " ms";
        return false;
    }
    if (!shared->ok) {
        cause = shared->cause;
        return false;
    }
    address = shared->address;
    return true;
}

} // namespace net
