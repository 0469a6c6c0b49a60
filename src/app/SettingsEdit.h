#pragma once
// The settings a dealer changes without editing files: the Settings window and
// "mr561ci-cli config" share this list, its checks and its saving. Most keys
// live in mr561ci.INI; the download page is a deployment value and stays in
// deployment.ini, where the shipped file and the web service's set-up keep it.
#include <string>
#include <vector>

class TVHApi;

enum class SettingKind { Address, CaFile, Ports, Integer, Positive, Boolean, Language };

struct EditableSetting {
    const char* name;    // as "config get/set" takes it (any case)
    bool deployment;     // deployment.ini, else mr561ci.INI
    const char* section;
    const char* key;
    SettingKind kind;
    const char* help;    // one line for "config list --help" and the man page
};

// Every key, in the order "config list" prints them.
const std::vector<EditableSetting>& EditableSettings();

// The key of that name, any case; nullptr when there is none.
const EditableSetting* FindEditableSetting(const std::string& name);

// The file that holds the key.
std::string SettingFilePath(const EditableSetting& s);

// The value in force: the stored one, else the program's default.
std::string SettingValue(const EditableSetting& s);

// Why value cannot be stored for the key; empty when it can. Values are taken
// without surrounding blanks.
std::string CheckSettingValue(const EditableSetting& s, const std::string& value);

// http:// or https://, a host, an optional port, then nothing or a path.
// Empty when it is such an address, else what is wrong with it.
std::string CheckServiceAddress(const std::string& address);

struct SettingChange {
    std::string name;
    std::string value;
};

// Checks every change first and writes nothing when one is refused; then each
// file is replaced once, whole (a crash midway leaves the old file or the new
// one, never half of one). False with error naming the key or the file and why.
bool SaveSettings(const std::vector<SettingChange>& changes, std::string& error);

// Brings the saved values into the running program: service addresses, CA
// file, deadline, trace and deployment values. The language is the window's.
void ApplySavedSettings(TVHApi& api);

// Asks the web service at apiAddress (with caFile, relative to the program
// folder) for the published version, leaving the program's own state as it
// was. True with the version, or false with why it failed.
bool TestServiceAddress(const std::string& apiAddress, const std::string& caFile, std::string& version,
                        std::string& error);

// The web service, the customer pages and the download page often stand on
// one host. When they did (before: the three addresses as stored) and the
// dealer moved one or two of them to another host (after: as entered), the
// addresses the others would need on that host (their paths kept), for the
// window to offer; empty when there is nothing to offer.
std::vector<SettingChange> AddressesToMoveAlong(const std::vector<SettingChange>& before,
                                                const std::vector<SettingChange>& after);

