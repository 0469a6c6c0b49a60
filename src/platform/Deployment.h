#pragma once
// Values agreed with the web service and the module firmware for one
// deployment. They ship in deployment.ini beside the program (section
// [Deployment]); each key missing there takes the built-in value below, so a
// program without the file still speaks to the standard service.
#include <cstdint>
#include <string>

struct DeploymentValues {
    std::string keyText;         // AES key text of the security key (18)
    std::string ivText;          // AES initial vector text (16)
    std::string identityText;    // client identity text of the envelope (18)
    std::string doneKeyText;     // key of the done report's security key (19)
    std::string messageKeyText;  // outer layer of "candata" (24)
    std::string canKeyText;      // inner layer of "candata" (24)
    std::string codewordKey;     // module cipher key (16)
    uint32_t xteaDelta = 0;      // module cipher round constant
    std::string serviceUser;     // getinstruction user name
    std::string servicePassword; // getinstruction password
    std::string downloadPage;    // the program's download page
};

// The built-in values.
DeploymentValues DefaultDeployment();

// Reads a deployment file over the defaults (missing file: the defaults).
DeploymentValues LoadDeployment(const std::string& path);

// The process-wide values, read once from <program folder>/deployment.ini on
// first use. ReloadDeployment() reads the file again (after --home was taken,
// or in tests); SetDeployment() puts given values in place.
const DeploymentValues& Deployment();
void ReloadDeployment();
void SetDeployment(const DeploymentValues& values);

// What every program does first: take "--home DIR" out of argv (the program
// folder) and read that folder's deployment values. When no program folder
// can be had (a bad --home, a user's folder that cannot be made) it prints
// "<program>: <why>" to standard error, leaves <why> in message when given,
// and returns false.
bool EnterProgramFolder(int& argc, char** argv, const char* program, std::string* message = nullptr);

// Host part of the built-in service addresses.
inline constexpr const char* kDefaultServiceHost = "http://127.0.0.1:8561";
