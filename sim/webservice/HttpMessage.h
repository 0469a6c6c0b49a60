#pragma once
// HTTP/1.0 requests and responses as the local web service sees them: the
// request head is parsed here, and a response is formatted with its status
// line, Content-Type and Content-Length. No I/O happens in this unit.
#include <cstddef>
#include <map>
#include <string>

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // everything between method and version, as sent
    std::string path;    // target up to the first "?"
    std::string query;   // target after the first "?" (empty without one)
    bool hasQuery = false;
    std::string version; // "HTTP/1.0"; empty for a bare request line
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string peer;    // the client's address, for the log

    // Header value by name (any case); empty when missing.
    std::string Header(const std::string& name) const;
};

// How a response goes out on the wire; set per response so that faults can be
// aimed at chosen actions.
struct Delivery {
    int delayMs = 0;          // wait before the first byte
    long cutAfter = -1;       // close after this many bytes (-1: send all)
    int dribbleBytes = 0;     // send in pieces of this size (0: in one go)
    int dribblePauseMs = 20;  // pause between pieces
    int chunkBytes = 0;       // >0: the body in the chunked transfer coding, chunks of this size
    bool reset = false;       // the request is run, then the connection reset with no answer
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
    Delivery delivery;
};

// Where the head ends: the index just past the first empty line ("\r\n\r\n"
// or bare "\n\n"), or npos when the head is not complete yet.
size_t FindHeadEnd(const std::string& data);

// Parses a request head (request line and header lines). False when the
// request line has no method or no target, or a header line has no colon.
bool ParseRequestHead(const std::string& head, HttpRequest& req);

// The body length the head announces: -1 without a Content-Length line,
// -2 when the value is not a plain decimal number.
long AnnouncedBodyLength(const HttpRequest& req);

const char* StatusText(int status);

// Status line, Content-Type, Content-Length, "Connection: close", blank line, body.
std::string FormatResponse(const HttpResponse& resp);

// A small HTML error page for the statuses the server answers by itself.
HttpResponse ErrorResponse(int status);
