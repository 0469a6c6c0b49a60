#pragma once
// The command line of mr561-webservice.
#include "webservice/WebService.h"

#include <string>
#include <vector>

struct ServiceCommandLine {
    int port = 8561;
    std::string portFile;
    std::string dbPath;        // empty: webservice.db in the program folder
    std::string version;       // empty: keep the published version
    int workers = 4;
    bool quiet = false;
    bool help = false;
    bool lenient = false;      // accept what a real service would refuse
    std::string tlsCert;       // both set: serve HTTPS
    std::string tlsKey;
    FaultOptions faults;
};

// Parses the arguments after --home was taken out. False with a message on
// an unknown option or a bad value.
bool ParseServiceCommandLine(const std::vector<std::string>& args, ServiceCommandLine& out, std::string& error);

extern const char* const kServiceUsage;
