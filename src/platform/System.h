#pragma once
// The few facts and actions of the operating system that the program folder,
// the driver check and the browser's start need, one small function each, on
// POSIX or Win32. Paths are UTF-8 with "/" between folders on both.
#include <string>

// The running executable's full path; empty when it cannot be told.
std::string ExecutablePath();

// True when the program may create files in folder.
bool FolderWritable(const std::string& folder);

// An environment variable's value in UTF-8 (Windows keeps it in UTF-16),
// as it stands; empty when it is not set.
std::string EnvironmentValue(const char* name);

// The user's home folder (HOME, else the account's); empty when none.
std::string UserHomeFolder();

// Where per-user program data goes as the environment says: $XDG_DATA_HOME
// on POSIX (may be empty or relative), %APPDATA% on Windows (else the
// profile's AppData\Roaming).
std::string UserDataHome();

// Where an installed copy keeps the files it ships (settings, SVT), given the
// executable's folder: <prefix>/share/mr561ci beside <prefix>/bin on POSIX,
// share\mr561ci in the install folder on Windows. It need not exist.
std::string ShippedFilesFolder(const std::string& executableFolder);

// True when path is absolute ("/x" or, on Windows, "C:/x", "C:\x", "\\server").
bool IsAbsolutePath(const std::string& path);

// The resolved path (links followed); path itself when it cannot be resolved.
std::string RealPath(const std::string& path);

// True when the program runs with the system's highest rights (root).
// Windows has no such user the browser refuses to run as.
bool RunningAsSuperUser();

// This process's number, as the system's process list shows it.
long CurrentProcessId();

// The running kernel's release ("6.1.0-18-amd64"); empty on Windows.
std::string KernelRelease();

// Starts the program at path directly (no shell, no arguments), not waited
// for. False with why naming the path and the cause.
bool StartProgram(const std::string& path, std::string* why);

// Replaces argv with the command line in UTF-8 (Windows hands main() the
// arguments in the ANSI code page; POSIX ones stay as they are) and, on
// Windows, makes the console show UTF-8 output.
void Utf8CommandLine(int& argc, char**& argv);

#ifdef _WIN32
// Gives the console back the output code page it had before
// Utf8CommandLine (done at the program's end, Ctrl-C included).
void RestoreConsoleCodePage();
#endif

// True when standard input is a terminal a person types at (not a pipe or a file).
bool StandardInputIsTerminal();
// True when standard output goes to a terminal (not a pipe or a file).
bool StandardOutputIsTerminal();

// The desktop's language as a two-letter code ("de" of de_DE.UTF-8), empty
// when none is set: on Linux the first of LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG that names one ("C" and "POSIX" name none), on Windows the user's
// display language.
std::string DesktopLanguage();

// Windows: libraries are loaded from the program's own folder and the
// system's only, never from the current folder or PATH (a planted DLL beside
// a document would run otherwise). Called first in main; nothing on POSIX.
void RestrictLibrarySearch();

// Reads one line that must not be seen (a password): from the terminal
// without echo, after prompt on standard error, or from standard input as it
// is when that is no terminal. False at the end of input.
bool ReadSecretLine(const std::string& prompt, std::string& line);
