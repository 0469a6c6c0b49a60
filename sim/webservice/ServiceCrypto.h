#pragma once
// The service's use of the project's text codings and ciphers. The URL-coding
// switch of the codings is one process-wide flag, so every call here holds one
// lock and puts the switch back as it found it: the service's worker threads,
// and a client running in the same process, never see each other's setting.
#include <cstdint>
#include <string>

// AES-192 CBC (profile 5) text cipher with the given URL coding of its base64.
std::string ServiceEncrypt(const std::string& plain, const std::string& keyText, const std::string& ivText,
                           bool urlCoded);
std::string ServiceDecrypt(const std::string& text, const std::string& keyText, const std::string& ivText,
                           bool urlCoded);

// The web text form of an 88-byte parameter-set image: module cipher, then
// base64, URL-coded.
std::string SvtImageToWebText(const uint8_t image[88]);

// One URL decoding ("+" is a blank, %xx a byte).
std::string ServiceUrlDecode(const std::string& text);
