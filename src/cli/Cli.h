#pragma once
// mr561ci-cli: the command-line companion. Each group of commands lives in a
// file of its own and registers itself with MR561_CLI_COMMAND.
#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;
using CliRun = int (*)(const CliArgs& args);

struct CliRegistrar {
    CliRegistrar(const char* name, const char* usage, CliRun run);
};

#define MR561_CLI_CONCAT2(a, b) a##b
#define MR561_CLI_CONCAT(a, b) MR561_CLI_CONCAT2(a, b)
#define MR561_CLI_COMMAND(name, usage, fn) \
    static CliRegistrar MR561_CLI_CONCAT(cliRegistrar_, __LINE__)(name, usage, fn)

// Reads the settings of the program folder into VHApi and switches the trace
// as the program does at start. Commands that talk to the module or the web
// service call it first.
void CliLoadSettings();

// Prints "errorCode: N" and "errorText: ..." of VHApi to standard error.
void CliPrintError();
// CliPrintError, then the failing exit status 1.
int CliFail();

// A command that wrote into the module ends here: when Ctrl-C or SIGTERM came
// during the write (which was finished first), says so and answers the
// interrupt's exit status (130, 143); otherwise answers status.
int CliStatusAfterWrite(int status);

// Connect with the retries of an interactive caller: up to 6 attempts,
// 300 ms apart. True when a module (or its simulation) answered.
bool CliConnectModule();

// Loads a parameter file into svtRecord (emptied first, no CAN data kept).
// On failure prints "Incorrect file" with the file's name and why to
// standard error and answers false.
bool CliLoadParameterFile(const std::string& path);
// Saves svtRecord; on failure prints which file and why and answers false.
bool CliSaveParameterFile(const std::string& path);

// Prints "image: " and the 176 upper-case hex digits of svtRecord's image.
void CliPrintImageLine();

// Takes "--name VALUE" out of args; false when it is not there.
bool CliTakeOption(CliArgs& args, const std::string& name, std::string& value);

// The name of names nearest to a mistyped word, any case; empty when none is
// near enough to be meant.
std::string CliNearest(const std::string& word, const std::vector<std::string>& names);
// "unknown <what>: <word>", with "; did you mean <nearest>?" when one is near.
void CliPrintUnknown(const std::string& what, const std::string& word, const std::vector<std::string>& names);
