#pragma once
// The program folder: where the settings file, the SVT folder, the trace and
// the report files live. It is the executable's folder unless --home names another.
#include <string>

// Sets the program folder (a trailing "/" is added when missing).
void SetProgramFolder(const std::string& folder);

// The program folder, always ending in "/".
const std::string& ProgramFolder();

// Base name of the program file; the settings file is named after it.
inline constexpr const char* kProgramName = "mr561ci";

// <program folder>/mr561ci.INI, shared by the program and the command-line companion.
std::string SettingsFilePath();

// Takes "--home DIR" (or "--home=DIR") out of argv, setting the program folder;
// without it the folder of the running executable is used. Returns false with
// a message when --home names no directory.
bool TakeHomeArgument(int& argc, char** argv, std::string& error);
