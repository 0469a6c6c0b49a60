#pragma once
// UTF-8 inside the program, UTF-16 at every Windows call.
#ifdef _WIN32
#include <string>

std::wstring Utf16(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);
// A Windows path with "/" turned into "\".
std::wstring WindowsPath(const std::string& utf8);
// The name a file-system call gets for a UTF-8 path: made full (the current
// folder, "." and ".." resolved) and in the extended-length form ("\\?\C:\...",
// "\\?\UNC\server\share\..."), so that a path longer than 260 characters is
// written, found and listed alike. Device names ("\\.\COM5") stay as they are.
std::wstring SystemPath(const std::string& utf8);
// The words of a Windows error code (GetLastError) for a message:
// "no such file", "permission denied", "no space left on device", else the
// system's own text.
std::string WindowsErrorWords(unsigned long error);
#endif
