#pragma once
// The local web service's engine: routes each HTTP request to the API or to a
// page, answers it from the store, and shapes the answer by the fault options.
// Handle() is safe to call from several threads; the work on the store and the
// codings runs one request at a time.
#include "platform/Deployment.h"
#include "webservice/HttpMessage.h"
#include "webservice/WebActions.h"
#include "webservice/WebStore.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

inline constexpr const char* kApiPath = "/RA5VUVUZ/api/";
inline constexpr const char* kSitePath = "/RA5VUVUZ/";
inline constexpr const char* kCustomerPath = "/RA5VUVUZ/customer/page/";
inline constexpr const char* kInstructionPath = "/RA5VUVUZ/instruction/";

// Misbehaviour on request, to show how the client copes.
struct FaultOptions {
    int delayMs = 0;          // wait this long before answering
    long cutAfter = -1;       // close after this many bytes of the response
    int dribbleBytes = 0;     // send the response a few bytes at a time
    int dribblePauseMs = 20;
    bool nonXml = false;      // API answers are a plain-text error page
    int status = 0;           // answer with this HTTP status (0: the real one)
    int chunkBytes = 0;       // >0: send the body chunked, in chunks of this size
    bool reset = false;       // run the action, then reset the connection with no answer
    // The faults above hit only these actions ("page" for the HTML pages);
    // empty: every response.
    std::set<std::string> onlyActions;
    // action -> text: that action is answered with <message var='text'/>.
    std::map<std::string, std::string> failActions;
    // Not empty: the first words of getcan's outer layer, in place of the service's own.
    std::string getcanWords;
    // API actions (those of onlyActions, when named) are answered with a
    // maintenance page (HTTP 503, HTML) and not run: nothing is recorded.
    bool maintenance = false;
};

// The page a service in maintenance answers with.
HttpResponse MaintenanceResponse();

struct WebServiceOptions {
    std::string dbPath = ":memory:";
    std::string version;  // published version; empty keeps the stored one
    DeploymentValues deployment = DefaultDeployment();
    std::string baseAddress = "http://127.0.0.1:8561";
    // As strict as the real service: requests form-decoded once, read in
    // their exact layout and attribute names, a time stamp within 10 minutes
    // of the service's clock and a key made on the dealername's host. Off:
    // the lenient acceptance of the earlier local service.
    bool strict = false;
};

// How far a strict service lets a request's time stamp stray from its clock.
inline constexpr long kStampToleranceSeconds = 600;

class WebService {
public:
    WebService();
    ~WebService();

    bool Open(const WebServiceOptions& options, std::string& error);

    HttpResponse Handle(const HttpRequest& req);

    void SetFaults(const FaultOptions& faults);
    FaultOptions Faults() const;
    // Where this service is reached ("http://127.0.0.1:<port>").
    void SetBaseAddress(const std::string& base);
    // One line per request (never a key or a password); none when unset.
    void SetLog(std::function<void(const std::string&)> log);

    // Runs f on the store under the engine's lock (inspection and tests).
    template <class F>
    auto WithStore(F f) {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(store_);
    }

private:
    HttpResponse HandleApi(const HttpRequest& req, std::string& action, std::string& note);
    HttpResponse HandlePage(const HttpRequest& req);
    void ApplyFaults(const std::string& action, bool api, HttpResponse& resp) const;

    mutable std::mutex mutex_;
    WebStore store_;
    DeploymentValues deployment_;
    std::unique_ptr<WebActions> actions_;
    FaultOptions faults_;
    std::function<void(const std::string&)> log_;
    bool strict_ = false;
};
