#pragma once
// The 15-bit pseudo-random generator of the module challenge and the web
// service's request number, seeded by every connect: the C library's rand()
// and srand() (the same sequence as the C standard's own example), but one
// generator for the whole program. The module and web calls run on worker
// threads, a new one for each call, and Windows' C library keeps a generator
// per thread: a request number drawn there came from a thread's unseeded
// generator, the same number in every call, and a service that refuses a
// repeated request refused the second of two within a second.

#include <cstdint>

// Starts the sequence anew from seed.
void SeedPseudoRandom(unsigned seed);

// The next value of the sequence, 0 to 32767.
int NextPseudoRandom();

// Two successive values as one number, the first × 65536 + the second (the
// module challenge, the request number): drawn together, so that no other
// thread's draw comes between them.
uint32_t NextPseudoRandomPair();
