#include "webservice/WebService.h"

#include "service/WebEnvelope.h"
#include "webservice/ActionRequest.h"
#include "webservice/PageTexts.h"
#include "webservice/SecurityKeys.h"
#include "webservice/StrictRequest.h"
#include "webservice/WebPages.h"
#include "webservice/XmlReply.h"

#include <cstdlib>
#include <exception>

HttpResponse MaintenanceResponse() {
    HttpResponse resp;
    resp.status = 503;
    resp.contentType = "text/html; charset=utf-8";
    resp.body =
        "<!DOCTYPE html>\r\n<html><head><title>Down for maintenance</title></head>\r\n"
        "<body><h1>Down for maintenance</h1><p>The service is being updated and will be back in a few minutes.</p>"
        "</body></html>\r\n";
    return resp;
}

WebService::WebService() = default;
WebService::~WebService() = default;

bool WebService::Open(const WebServiceOptions& options, std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    deployment_ = options.deployment;
    strict_ = options.strict;
    if (!store_.Open(options.dbPath, error)) return false;
    try {
        if (!options.version.empty()) store_.SetVersion(options.version);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    actions_ = std::make_unique<WebActions>(store_, deployment_);
    actions_->SetBaseAddress(options.baseAddress);
    return true;
}

void WebService::SetFaults(const FaultOptions& faults) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_ = faults;
}

FaultOptions WebService::Faults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return faults_;
}

void WebService::SetBaseAddress(const std::string& base) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (actions_) actions_->SetBaseAddress(base);
}

void WebService::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_ = std::move(log);
}

HttpResponse WebService::Handle(const HttpRequest& req) {
    std::lock_guard<std::mutex> lock(mutex_);
    HttpResponse resp;
    std::string action, note;
    bool api = req.path == kApiPath || req.path + "/" == kApiPath;
    try {
        if (!actions_) {
            resp = ErrorResponse(503);
        } else if (api) {
            resp = HandleApi(req, action, note);
        } else {
            resp = HandlePage(req);
        }
    } catch (const std::exception& e) {
        // A store failure answers like any other refusal; the client reports it.
        resp = HttpResponse{};
        resp.body = XmlMessage("Service error");
        note = std::string("error: ") + e.what();
    }
    ApplyFaults(api ? action : "page", api, resp);
    if (log_) {
        std::string line = req.peer + " " + req.method + " " + req.path + " " + std::to_string(resp.status);
        if (!action.empty()) line += " " + action;
        if (!note.empty()) line += " -> " + note;
        log_(line);
    }
    return resp;
}

HttpResponse WebService::HandleApi(const HttpRequest& req, std::string& action, std::string& note) {
    if (req.method != "GET" && req.method != "POST") return ErrorResponse(405);
    ActionRequest ar;
    std::string refused;
    if (!strict_) {
        ar = ReadActionRequest(ApiRequestText(req));
        // A query sent as a form-reading service reads it arrives with its
        // key's URL coding already undone; base64 itself never holds a "%".
        ar.urlCoded = ar.securityKey.find('%') != std::string::npos;
    } else if (!ReadStrictActionRequest(StrictRequestText(req), ar, refused)) {
        note = "refused: " + refused;
        return HttpResponse{200, "text/xml; charset=utf-8", XmlMessage("Invalid request: " + refused), {}};
    } else {
        ar.urlCoded = false;
        ar.checkDealer = true;
        const long long stamp = std::atoll(ar.unixtime.c_str());
        const long long now = static_cast<long long>(UnixTime());
        if (!IsStampText(ar.unixtime) || std::llabs(stamp - now) > kStampToleranceSeconds) {
            action = ar.action;
            note = "refused: time stamp " + ar.unixtime + " against " + std::to_string(now);
            return HttpResponse{200, "text/xml; charset=utf-8", XmlMessage("Invalid time stamp"), {}};
        }
    }
    action = ar.action;
    if (faults_.maintenance && (faults_.onlyActions.empty() || faults_.onlyActions.count(ar.action) != 0)) {
        note = "maintenance page (fault), not run";
        return MaintenanceResponse();
    }
    HttpResponse resp;
    auto fail = faults_.failActions.find(ar.action);
    if (fail != faults_.failActions.end()) {
        resp.body = XmlMessage(fail->second);
        note = "message (fault): " + fail->second;
        return resp;
    }
    if (ar.action == "getcan" && !faults_.getcanWords.empty()) note = "(first words: " + faults_.getcanWords + ") ";
    if (actions_) actions_->SetCanWords(faults_.getcanWords);
    ActionReply reply = ar.hasAction ? actions_->Run(ar) : ActionReply{XmlMessage("Invalid request"), "message: Invalid request"};
    resp.body = reply.xml;
    note += reply.answer;
    return resp;
}

HttpResponse WebService::HandlePage(const HttpRequest& req) {
    if (req.method != "GET") return ErrorResponse(405);
    const std::string& path = req.path;
    // The instruction link names its language; the other pages follow the browser's.
    const std::string lang = PageLanguage(req);
    if (path == kSitePath || path + "/" == kSitePath) return DownloadPage(store_.Version(), lang);
    const std::string customer = kCustomerPath;
    if (path.compare(0, customer.size(), customer) == 0) {
        int number = CustomerFromPath(path.substr(customer.size()));
        return number < 0 ? ErrorResponse(404) : CustomerPage(number, lang);
    }
    if (path == kInstructionPath || path + "/" == kInstructionPath) {
        ModelRecord model;
        if (!store_.FindModelByCode(QueryValue(req.query, "model"), model)) return ErrorResponse(404);
        return InstructionPage(model, QueryValue(req.query, "sheet"), lang);
    }
    return ErrorResponse(404);
}

void WebService::ApplyFaults(const std::string& action, bool api, HttpResponse& resp) const {
    const FaultOptions& f = faults_;
    if (!f.onlyActions.empty() && f.onlyActions.count(action) == 0) return;
    if (api && f.nonXml) {
        resp.status = 503;
        resp.contentType = "text/plain; charset=utf-8";
        resp.body = "Service Unavailable: the server is temporarily unable to service your request.\r\n";
    }
    if (f.status != 0) resp.status = f.status;
    resp.delivery.delayMs = f.delayMs;
    resp.delivery.cutAfter = f.cutAfter;
    resp.delivery.dribbleBytes = f.dribbleBytes;
    resp.delivery.dribblePauseMs = f.dribblePauseMs;
    resp.delivery.chunkBytes = f.chunkBytes;
    resp.delivery.reset = f.reset;
}
