#pragma once
// The envelope shared by the web actions: the time stamp, the request texts
// in their two layouts, the send, the reply lookup and the exception guard.
// An action builds its action element, runs one WebExchange and evaluates
// the answer element; everything else about the exchange happens here.
#include "service/Ctl_harlin.h"
#include "web/CXMLFile.h"
#include "webprogram/HttpAddress.h"
#include "webprogram/Request.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>

// The request time stamp: the local clock read as if it were UTC, plus the
// zone's standard-time offset west of UTC (no daylight saving), which is
// read once at program start.
uint32_t UnixTime();
// The same for given values: utc seconds, the local offset east of UTC in
// force at that moment, and the standard-time bias west of UTC.
uint32_t UnixTimeAt(time_t utc, long localOffsetEast, long standardBiasWest);

// A value as it goes between the quotes of a request attribute: it can never
// end the attribute or open a tag. ' " < become character references and a
// lone & becomes &amp;; a reference the service sent stays as it is.
std::string AttributeValue(std::string_view value);

enum class RequestLayout {
    A, // one line, with a security key
    B, // line breaks, no security key
};

// The request text of an action, before any form prefix.
std::string BuildRequestText(RequestLayout layout, const std::string& element, const std::string& stamp,
                             const std::string& securityKey);

// One exchange with the service, bound to the service object whose settings
// and error fields it uses. Constructing it takes the host name, the address
// and the time stamp.
class WebExchange {
public:
    explicit WebExchange(TVHApi& api);

    const std::string& host() const { return host_; }
    const std::string& address() const { return address_; }
    const std::string& stamp() const { return stamp_; }

    // Frames and sends the request. False when it did not go through:
    // errorCode is the transport code and errorText failurePrefix + code.
    // With trace off neither the address nor the request text reaches the trace.
    bool Send(RequestLayout layout, const std::string& element, const std::string& securityKey, bool trace = true,
              const char* failurePrefix = "RequestServerError:");

    const std::string& body() const { return body_; }
    // The reply's tree; empty when the reply could not be read whole.
    CXMLFile& reply() { return reply_; }
    // Why the reply cannot hold an answer ("the reply is not XML (...)",
    // "the reply is empty", a limit of the reader); empty when it is XML.
    std::string ReplyProblem() const;
    // The first element of that name in the reply, or nullptr.
    CXMLElement* Find(std::string_view name);
    // Whether the reply holds "<name/>": an element without attributes or
    // content, which the reader's tree does not show.
    bool HasBareElement(std::string_view name) const;
    // The "var" of the reply's "message" element (empty without the
    // attribute); false when there is no such element.
    bool Message(std::string& var);
    // The error of a reply without its answer element: withMessage and
    // prefix + the message's "var" when the reply holds a "message",
    // otherwise withoutMessage and its text, with ReplyProblem() after it
    // in brackets when there is one.
    void FailFromMessage(int withMessage, const char* prefix, int withoutMessage, const char* withoutText);
    // text, with the reply's problem after it in brackets when there is one.
    std::string WithProblem(const std::string& text) const;

private:
    TVHApi& api_;
    Request request_;
    std::string host_;
    std::string address_;
    std::string stamp_;
    std::string header_;
    std::string body_;
    CXMLFile reply_;
    std::string readError_; // why the reply could not be read whole
    std::chrono::steady_clock::time_point started_;
};

// Why a reply body is no XML text, in words for the user (its content type
// from the header and its first words), or empty when it looks like XML.
// What to do when the service's message says the request's time stamp was
// refused (the PC's clock is wrong); empty for any other message.
std::string ClockHint(const std::string& message);

std::string ReplyNotXml(std::string_view body, const std::string& header);

// Runs an action so that no exception leaves it: one ends the action with
// errorCode 1000 and the exception's message.
template <class Action>
void GuardWebAction(TVHApi& api, Action action) {
    api.answerLost = false;
    try {
        action();
    } catch (const std::exception& e) {
        api.errorCode = 1000;
        api.errorText = e.what();
    } catch (...) {
        api.errorCode = 1000;
        api.errorText = "Unknown exception";
    }
}

// Sets the process-wide URL coding for a scope and switches it on again at
// the end, also when an exception leaves the scope: every other user of the
// codings expects it on.
class UrlCodingScope {
public:
    explicit UrlCodingScope(bool on);
    ~UrlCodingScope();
    UrlCodingScope(const UrlCodingScope&) = delete;
    UrlCodingScope& operator=(const UrlCodingScope&) = delete;
};
