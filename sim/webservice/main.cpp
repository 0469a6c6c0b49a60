// mr561-webservice: the MR561Ci web service on loopback, for working and
// testing without the real service.
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/TerminalText.h"
#include "module/Uxtea.h"
#include "webservice/LocalWebService.h"
#include "webservice/ServiceCommandLine.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <pthread.h>

int main(int argc, char** argv) {
    // Keys and the service login come from the program folder's deployment values.
    if (!EnterProgramFolder(argc, argv, "mr561-webservice")) return 2;
    std::string error;
    ServiceCommandLine cmd;
    if (!ParseServiceCommandLine(std::vector<std::string>(argv + 1, argv + argc), cmd, error)) {
        std::cerr << "mr561-webservice: " << error << "\n" << kServiceUsage;
        return 2;
    }
    if (cmd.help) {
        std::cout << kServiceUsage;
        return 0;
    }

    // The stop signals are taken by sigwait below; every thread started from
    // here on inherits the mask, so none of them is interrupted by a signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    XteaReloadKey();

    WebServiceOptions options;
    options.dbPath = cmd.dbPath.empty() ? ProgramFolder() + "webservice.db" : cmd.dbPath;
    options.version = cmd.version;
    options.strict = !cmd.lenient;
    options.deployment = Deployment();

    HttpServerLimits limits;
    limits.workers = cmd.workers;
    LocalWebService service(limits);
    service.Engine().SetFaults(cmd.faults);
    std::mutex logMutex;
    if (!cmd.quiet)
        service.Engine().SetLog([&logMutex](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            std::cerr << TerminalText(line) << std::endl; // names and texts from the requests
        });
    if (!cmd.tlsCert.empty() && !service.UseTls(cmd.tlsCert, cmd.tlsKey, error)) {
        std::cerr << "mr561-webservice: " << error << "\n";
        return 2;
    }
    if (!service.Start(options, static_cast<uint16_t>(cmd.port), error)) {
        std::cerr << "mr561-webservice: " << options.dbPath << ": " << error << "\n";
        return 1;
    }
    std::cout << "port " << service.Port() << std::endl;
    if (!cmd.portFile.empty() && !ReplaceFileAtomically(cmd.portFile, std::to_string(service.Port()) + "\n")) {
        std::cerr << "mr561-webservice: cannot write " << cmd.portFile << "\n";
        return 1;
    }

    int sig = 0;
    sigwait(&stopSignals, &sig);
    service.Stop();
    if (!cmd.quiet) std::cerr << "mr561-webservice: stopped\n";
    return 0;
}
