#pragma once
// Whole-file helpers shared by the settings, parameter files and report files.
#include <string>

// Reads a regular file into data; false when it cannot be read (missing,
// a directory, no right).
bool ReadWholeFile(const std::string& path, std::string& data);

// Writes data beside path and renames it over path, so a failure midway never
// destroys the file being replaced. False when the new file cannot be written.
bool ReplaceFileAtomically(const std::string& path, const std::string& data);

// Appends text to a file, opening and closing it; false when it cannot be opened.
bool AppendToFile(const std::string& path, const std::string& text);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
