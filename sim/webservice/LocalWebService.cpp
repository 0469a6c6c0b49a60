/*
 * Opens the engine, starts the server feeding requests to it, then gives the engine the served
 * address.
 */
#include "webservice/LocalWebService.h"

bool LocalWebService::Start(WebServiceOptions options, uint16_t port, std::string& error) {
    if (!engine_.Open(options, error)) return false;
    if (!server_.Start(port, [this](const HttpRequest& r) { return engine_.Handle(r); }, error)) return false;
    engine_.SetBaseAddress(BaseAddress());
    return true;
}
