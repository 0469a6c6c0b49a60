#pragma once
// The program folder: where the settings file, the SVT folder, the trace and
// the report files live. It is the folder given with --home; without it the
// executable's folder, unless that folder cannot be written or belongs to an
// installed copy (shipped files under <prefix>/share/mr561ci, on Windows under
// share\mr561ci in the install folder): then it is the user's
// $XDG_DATA_HOME/mr561ci (default ~/.local/share/mr561ci; on Windows
// %APPDATA%\mr561ci), made on the first start and given the shipped files it
// lacks.
#include <string>

// Sets the program folder (a trailing "/" is added when missing).
void SetProgramFolder(const std::string& folder);

// The program folder, always ending in "/".
const std::string& ProgramFolder();

// The folder of the running executable, ending in "/".
std::string ExecutableFolder();

// Base name of the program file; the settings file is named after it.
inline constexpr const char* kProgramName = "mr561ci";

// <program folder>/mr561ci.INI, shared by the program and the command-line companion.
std::string SettingsFilePath();

// What decides the program folder when no --home is given.
struct ProgramFolderPlace {
    std::string executableFolder;        // ends in "/"
    bool executableFolderWritable = true;
    std::string sharedFolder;            // shipped files of an installed copy; empty when not installed
    std::string xdgDataHome;             // $XDG_DATA_HOME (%APPDATA%) as found (may be empty or relative)
    std::string home;                    // the user's home folder
};

struct ProgramFolderChoice {
    std::string folder;   // ends in "/"; empty when no folder could be chosen (see error)
    bool perUser = false; // the user's data folder: make it and seed it from seedFrom
    std::string seedFrom; // the shipped files, when there are any
    // seedFrom is the program's own folder (an unpacked copy that cannot be
    // written): only the settings, .ini and .pem files and SVT/ come along.
    bool seedProgramFilesOnly = false;
    std::string why;      // why the user's folder, in words for a note
    std::string error;
};

// The rule above, on given facts.
ProgramFolderChoice ChooseProgramFolder(const ProgramFolderPlace& place);

// The facts of this process: the executable's folder, whether it can be
// written, the shipped files beside an installed copy, the environment.
ProgramFolderPlace ThisProgramPlace();

// Makes folder (and its parents) when missing and copies into it every file
// of seedFrom (with its sub-folders) that it lacks; files already there are
// never replaced. False with a message naming the file or folder otherwise.
// With programFilesOnly only the settings, .ini and .pem files and the SVT
// folder are copied; copied, when given, counts the files copied.
bool PrepareUserFolder(const std::string& folder, const std::string& seedFrom, std::string& error,
                       bool programFilesOnly = false, int* copied = nullptr);

// Takes "--home DIR" (or "--home=DIR") out of argv and sets the program
// folder; without it the rule above picks (and prepares) the folder; when
// the user's folder is made or given files, a note on standard error says
// which folder and why. Returns
// false with a message when --home names no directory or the user's folder
// cannot be made.
bool TakeHomeArgument(int& argc, char** argv, std::string& error);

// The rule in words, for the programs' --help.
inline constexpr const char* kProgramFolderHelp =
    "The program folder holds the settings (mr561ci.INI), the SVT folder, the trace\n"
    "and the report files. It is DIR when --home DIR is given, else the folder of\n"
#ifdef _WIN32
    "the program. For an installed copy it is %APPDATA%\\mr561ci, made on the\n"
    "first start with the files shipped in the install folder's share\\mr561ci;\n"
    "files already there are kept. A copy unpacked into a folder that cannot be\n"
    "written uses %APPDATA%\\mr561ci too, given its settings, .ini and .pem files\n"
    "and SVT folder. mr561ci and mr561ci-cli use the same folder.\n";
#else
    "the executable. When that folder cannot be written (an installed copy), it is\n"
    "$XDG_DATA_HOME/mr561ci (default ~/.local/share/mr561ci), made on the first\n"
    "start with the files shipped in /usr/share/mr561ci; files already there are\n"
    "kept. mr561ci and mr561ci-cli use the same folder.\n";
#endif
