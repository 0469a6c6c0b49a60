#pragma once
// The settings file beside the program (<program name>.INI), sections Form and
// Server. Keys are read in a fixed order with fixed defaults; only CUSTOMERID
// (after a login) and LANG, DATALINKDRIVER and GEAR (at close) are ever written.
#include <cstdint>
#include <string>

class TVHApi;

struct ProgramSettings {
    int top = 100;
    int left = 100;
    std::string caption = "Default Caption";
    bool initMax = false;
    std::string vantor;
    bool post = true;
    bool simulate = false;
    bool form = true;
    std::string chomepage;
    int jvt = 0;
    std::string lang = "en";
    bool dataLinkDriver = false;
    bool localLogo = false;
    bool gear = true; // true: "Manual"
    int16_t customerId = 0;
    bool rpmlTol = false;
    int webDeadlineMs = 60000; // WEBDEADLINE: one web exchange at most
    std::string caFile;        // CAFILE: a CA trusted besides the system's; relative to the program folder
    // Why a settings file that exists could not be read; empty when it was
    // read or does not exist (then the defaults apply silently).
    std::string readProblem;
};

// Built-in addresses of the web service's API and of the customer pages.
std::string DefaultApiAddress();
std::string DefaultHomePageAddress();

// Reads every key in order; a missing file or key gives the default.
ProgramSettings ReadProgramSettings(const std::string& path);

// Tells of a settings file that could not be read, on standard error and in
// the trace; nothing when it was read.
void ReportSettingsProblem(const ProgramSettings& s);

// Fills the TVHApi fields that come from the settings.
void ApplySettings(const ProgramSettings& s, TVHApi& api);

// What the main window writes when it closes: exactly these three keys.
bool WriteCloseSettings(const std::string& path, const std::string& lang, bool dataLinkDriver,
                        bool manualGear);

// Written right after a successful login.
bool WriteCustomerId(const std::string& path, int customerId);

// The language list: six codes matching "English" ... "Netherlands".
// The language of a program whose settings name none yet: the desktop's when
// it is one of the six, else English.
std::string DefaultLanguage();
inline constexpr const char* kLanguageCodes[6] = {"en", "de", "es", "fr", "it", "nl"};
inline constexpr const char* kLanguageNames[6] = {"English", "German", "Spanish",
                                                  "French",  "Italian", "Netherlands"};
// Index of a code in the table, -1 when it is not there.
int LanguageIndex(const std::string& code);
