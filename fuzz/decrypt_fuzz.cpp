// The text cipher on arbitrary input: the first byte picks the profile and the
// URL coding, the rest is taken as a ciphertext; and as a plain text it must
// come back through EncryptText and DecryptText (up to its first zero byte).
#include "web/Uurlencode.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int profile = data[0] % 10;
    SetUrlCoding((data[0] & 0x80) != 0);
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string key = "fuzz key of 24 bytes....";
    const std::string iv = "initial vector16";
    const std::string plain = DecryptText(rest, profile, key, iv);
    if (plain.size() > rest.size()) std::abort();
    if (std::memchr(plain.data(), 0, plain.size())) std::abort();

    const std::string expect = rest.substr(0, rest.find('\0'));
    if (!expect.empty() && DecryptText(EncryptText(rest, profile, key, iv), profile, key, iv) != expect)
        std::abort();
    SetUrlCoding(true);
    return 0;
}
