#pragma once
// UTF-8 inside the program, UTF-16 at every Windows call.
#ifdef _WIN32
#include <string>

std::wstring Utf16(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);
// A Windows path with "/" turned into "\".
std::wstring WindowsPath(const std::string& utf8);
// The words of a Windows error code (GetLastError) for a message:
// "no such file", "permission denied", "no space left on device", else the
// system's own text.
std::string WindowsErrorWords(unsigned long error);
#endif
