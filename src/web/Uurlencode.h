#pragma once
// Text codings of the web exchange: base64 (optionally wrapped in URL coding),
// URL coding, HTML character references, and the AES text cipher built on them.
// Every decoder takes arbitrary bytes; nothing here reports an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Process-wide: base64 output is URL-encoded and base64 input URL-decoded
// while this is on. On from program start.
extern bool urlCoding;
void SetUrlCoding(bool on);

std::string Base64Encode(const uint8_t* data, size_t length);
std::string Base64Encode(std::string_view bytes);
// Decoded bytes; URL-decodes the text first while urlCoding is on.
std::vector<uint8_t> Base64Decode(std::string_view text);

std::string UrlEncode(std::string_view text);
// A text made fit for a request line and nothing more: blanks, quotes, "<",
// ">", "#", a "%" that does not begin an escape, control bytes and bytes
// above 0x7E become %XX; everything else, escapes already in the text among
// it, stays. One form decoding of the result gives what one form decoding
// of the text itself gives.
std::string RequestLineEncode(std::string_view text);
std::string UrlDecode(std::string_view text);
std::string HtmlDecode(std::string_view text);

// Value of one hexadecimal digit; any other character counts as 0.
int HexValue(char c);

// AES text cipher with PKCS#7 padding. profile 1..9 picks key length
// (16/24/32) and mode (ECB/CBC/CFB); 0 (or anything outside 1..9) is 1.
// The key text is cut or zero-filled to the key length, the vector to 16 bytes.
std::string EncryptText(std::string_view plain, int profile, std::string_view keyText,
                        std::string_view ivText);
// Empty when the text cannot be a ciphertext of that key (too short, bad padding).
std::string DecryptText(std::string_view base64, int profile, std::string_view keyText,
                        std::string_view ivText);
