// The web client's hot paths beside well-known libraries, in one run:
//  - AES-192-CBC of 1 MiB: CRijndael against OpenSSL's libcrypto on its
//    software path (AES-NI and PCLMULQDQ masked through OPENSSL_ia32cap);
//  - parsing a 20 MB catalogue reply: CXMLFile against pugixml, with the
//    reader's peak heap use as a multiple of the text size.
#include "web/CRijndael.h"
#include "web/CXMLFile.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <pugixml.hpp>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

// --- heap accounting ----------------------------------------------------------

namespace {
// gLive holds the bytes currently allocated through the replaced operator new; gPeak holds the
// highest value gLive has reached since gPeak was last reset.
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};

// Asks malloc for 16 extra bytes and stores the requested size at the start of the block, so
// Release can subtract the same amount without being told it. The caller gets the address just
// past this header: new of 100 bytes mallocs 116, writes 100 at p and returns p + 16.
void* Allocate(size_t n) {
    void* p = std::malloc(n + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    // fetch_add answers the total before the addition, so n is added once more to get the total
    // after this allocation.
    long long live = gLive.fetch_add(static_cast<long long>(n)) + static_cast<long long>(n);
    long long peak = gPeak.load();
    // Raises gPeak to live unless another thread has already stored a higher value. A failed
    // compare_exchange_weak reloads peak, and the loop checks again.
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + 16;
}

// Steps back over the 16-byte header to read the size Allocate stored there, then frees the block
// malloc returned.
void Release(void* p) {
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    gLive.fetch_sub(static_cast<long long>(*reinterpret_cast<size_t*>(base)));
    std::free(base);
}
} // namespace

// These global replacements route every plain new and delete in the program, library ones
// included, through the counters.
void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The sized forms ignore the size argument and use the size stored in the header instead.
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

// --- AES-192-CBC ---------------------------------------------------------------

constexpr size_t kAesBytes = 1 << 20;
const uint8_t kKey[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
const uint8_t kIv[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

std::vector<uint8_t> AesInput() {
    std::vector<uint8_t> v(kAesBytes);
    // Builds a fixed byte pattern, so every run encrypts the same data. The value i * 31 + 7 is
    // truncated to a byte: i = 1 gives 38.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 31 + 7);
    return v;
}

void BM_Aes192Cbc_CRijndael(benchmark::State& state) {
    // range(0) picks the direction (0 encrypts, 1 decrypts), as registered by Arg(0) and Arg(1)
    // below.
    const bool decrypt = state.range(0) != 0;
    std::vector<uint8_t> in = AesInput(), out(kAesBytes);
    for (auto _ : state) {
        // Init runs inside the loop, so the key setup is timed together with the 1 MiB pass.
        CRijndael aes;
        aes.Init(kKey, kIv, 24, 16);
        if (decrypt) {
            aes.Decrypt(in.data(), out.data(), kAesBytes, CRijndael::CBC);
        } else {
            aes.Encrypt(in.data(), out.data(), kAesBytes, CRijndael::CBC);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kAesBytes);
    state.SetLabel(decrypt ? "decrypt" : "encrypt");
}

void BM_Aes192Cbc_OpenSSL(benchmark::State& state) {
    const bool decrypt = state.range(0) != 0;
    // The output has one block of room beyond the input, because EVP_CipherUpdate may write up to
    // one block more than it receives.
    std::vector<uint8_t> in = AesInput(), out(kAesBytes + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int len = 0;
        // Re-initialising on each iteration restarts the chain from kIv. Padding is turned off
        // because 1 MiB is a whole number of 16-byte blocks.
        EVP_CipherInit_ex(ctx, EVP_aes_192_cbc(), nullptr, kKey, kIv, decrypt ? 0 : 1);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_CipherUpdate(ctx, out.data(), &len, in.data(), static_cast<int>(kAesBytes));
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kAesBytes);
    // The label records the capability mask in force, so a run with the variable preset from
    // outside can be told apart.
    state.SetLabel(std::string(decrypt ? "decrypt" : "encrypt") + ", OPENSSL_ia32cap=" +
                   (std::getenv("OPENSSL_ia32cap") ? std::getenv("OPENSSL_ia32cap") : "unset"));
}

BENCHMARK(BM_Aes192Cbc_CRijndael)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Aes192Cbc_OpenSSL)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- catalogue reply -----------------------------------------------------------

// A "search" reply: 2,000 manufacturers of 50 models each, about 20 MB.
const std::string& Catalogue() {
    // The text is built on the first call and shared by both parse benchmarks, so its construction
    // is never timed.
    static const std::string text = [] {
        std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root>\r\n<manufacturerlist>\r\n";
        // Reserving about 21 MiB up front keeps the appends from reallocating again and again.
        s.reserve(21 << 20);
        for (int g = 0; g < 2000; ++g) {
            const std::string gid = std::to_string(1000 + g);
            s += "<manufacturer id='" + gid + "' name='Manufacturer " + gid + " Automobiles'>\r\n";
            s += "<carmodellist>\r\n";
            for (int m = 0; m < 50; ++m) {
                const std::string mid = std::to_string(10000 + m);
                s += "  <carmodel id='" + mid + "' name='Model " + mid + " of maker " + gid +
                     " Sportback Limousine' model='2012-2019 2.0 TDI 110 kW 150 hp Euro 6 "
                     "manual gearbox front wheel drive (with start-stop system)' bustype='" + std::to_string(m % 2) +
                     "' />\r\n";
            }
            s += "</carmodellist>\r\n</manufacturer>\r\n";
        }
        s += "</manufacturerlist>\r\n</root>\r\n";
        return s;
    }();
    return text;
}

void BM_ParseCatalogue_CXMLFile(benchmark::State& state) {
    const std::string& text = Catalogue();
    for (auto _ : state) {
        CXMLFile doc;
        doc.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(doc.GetRoot());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());

    // One more parse with the heap watched.
    const long long before = gLive.load();
    // Resetting the peak to the current live count means gPeak minus before is the most this parse
    // added above what was already held.
    gPeak.store(before);
    {
        CXMLFile doc;
        doc.Parse(text.data(), text.size());
        CXMLElement* list = doc.FindElement("manufacturerlist");
        // Fewer than 2000 manufacturers would make the heap figure meaningless, so the benchmark
        // is marked as failed.
        if (!list || list->GetChildCount() < 2000) state.SkipWithError("catalogue not read");
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
    // For example, a parse that raised the heap by 60 MB over the 20 MB text reports 3.
    state.counters["peak_x_text"] = static_cast<double>(gPeak.load() - before) / text.size();
}

void BM_ParseCatalogue_pugixml(benchmark::State& state) {
    const std::string& text = Catalogue();
    for (auto _ : state) {
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
        if (!r) state.SkipWithError("pugixml failed");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

BENCHMARK(BM_ParseCatalogue_CXMLFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCatalogue_pugixml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // libcrypto reads the capability mask once, as it loads: set it and start
    // again so that OpenSSL takes its software path.
    if (std::getenv("OPENSSL_ia32cap") == nullptr) {
        setenv("OPENSSL_ia32cap", "~0x200000200000000", 1);
        // Re-executes this same program with the variable set. On the second start the variable is
        // present, so this branch is skipped.
        execv("/proc/self/exe", argv);
    }
    benchmark::Initialize(&argc, argv);
    // Any argument the library did not consume is reported, and the run ends with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
