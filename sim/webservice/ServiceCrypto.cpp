#include "webservice/ServiceCrypto.h"

#include "module/Uxtea.h"
#include "web/Uurlencode.h"

#include <mutex>

namespace {

std::mutex& CodingMutex() {
    static std::mutex m;
    return m;
}

// Holds the lock and sets the switch; the previous setting comes back after.
class UrlCodingScope {
public:
    explicit UrlCodingScope(bool on) : lock_(CodingMutex()), previous_(urlCoding) { SetUrlCoding(on); }
    ~UrlCodingScope() { SetUrlCoding(previous_); }

private:
    std::lock_guard<std::mutex> lock_;
    bool previous_;
};

constexpr int kProfile = 5;

} // namespace

std::string ServiceEncrypt(const std::string& plain, const std::string& keyText, const std::string& ivText,
                           bool urlCoded) {
    UrlCodingScope scope(urlCoded);
    return EncryptText(plain, kProfile, keyText, ivText);
}

std::string ServiceDecrypt(const std::string& text, const std::string& keyText, const std::string& ivText,
                           bool urlCoded) {
    UrlCodingScope scope(urlCoded);
    return DecryptText(text, kProfile, keyText, ivText);
}

std::string SvtImageToWebText(const uint8_t image[88]) {
    UrlCodingScope scope(true); // the module cipher's key words load once, under the same lock
    uint8_t enciphered[88];
    EncodeBuffer(image, PaddedLength(88), enciphered);
    return Base64Encode(enciphered, sizeof enciphered);
}

std::string ServiceUrlDecode(const std::string& text) {
    std::lock_guard<std::mutex> lock(CodingMutex());
    return UrlDecode(text);
}
