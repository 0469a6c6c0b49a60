#include "service/PseudoRandom.h"

#include <mutex>

namespace {

std::mutex g_mutex;
unsigned long g_next = 1; // as rand() before any srand()

// The C standard's example step; the caller holds the lock.
int Step() {
    g_next = (g_next * 1103515245ul + 12345ul) & 0xFFFFFFFFul;
    return static_cast<int>((g_next / 65536ul) % 32768ul);
}

} // namespace

void SeedPseudoRandom(unsigned seed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_next = seed;
}

int NextPseudoRandom() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return Step();
}

uint32_t NextPseudoRandomPair() {
    std::lock_guard<std::mutex> lock(g_mutex);
    const uint32_t first = static_cast<uint32_t>(Step());
    return first * 65536u + static_cast<uint32_t>(Step());
}
