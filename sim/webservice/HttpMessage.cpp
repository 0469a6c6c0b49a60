/*
 * Reads incoming HTTP request heads and their announced body length, and formats replies, either
 * over HTTP/1.0 with Content-Length or chunked over HTTP/1.1 when the response asks for chunks.
 * FindHeadEnd finds where the head stops in the bytes received so far; ParseRequestHead then fills
 * method, target, path, query and headers, with names lowered so that Header looks them up
 * ignoring case. ErrorResponse builds a small HTML page titled with the status and its text.
 */
#include "webservice/HttpMessage.h"

#include <algorithm>

#include <cctype>

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

} // namespace

std::string HttpRequest::Header(const std::string& name) const {
    auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

size_t FindHeadEnd(const std::string& data) {
    // A line feed that follows an empty line (carriage returns not counted)
    // ends the head, the same rule the client reads replies with.
    size_t lineLength = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        char c = data[i];
        if (c == '\n') {
            // Example: for "GET / HTTP/1.0\r\n\r\n" the line feed at index 17 follows a line of
            // length zero, so the head ends at 18; i > 0 keeps a leading lone line feed from
            // ending the head.
            if (lineLength == 0 && i > 0) return i + 1;
            lineLength = 0;
        } else if (c != '\r') {
            ++lineLength;
        }
    }
    return std::string::npos;
}

bool ParseRequestHead(const std::string& head, HttpRequest& req) {
    size_t eol = head.find('\n');
    std::string line = head.substr(0, eol);
    if (!line.empty() && line.back() == '\r') line.pop_back();

    // The target may hold blanks (the client sends request texts unescaped in
    // a GET), so the method ends at the first blank and the version starts
    // after the last one.
    size_t first = line.find(' ');
    if (first == std::string::npos || first == 0) return false;
    req.method = line.substr(0, first);
    std::string rest = line.substr(first + 1);
    size_t last = rest.rfind(' ');
    // Example: in "GET /a b?x=1 HTTP/1.1" the target is "/a b?x=1", the path "/a b" and the query
    // "x=1"; without a trailing HTTP/ word the whole rest is the target.
    if (last != std::string::npos && rest.compare(last + 1, 5, "HTTP/") == 0) {
        req.version = rest.substr(last + 1);
        rest = rest.substr(0, last);
    }
    if (rest.empty()) return false;
    req.target = rest;
    size_t q = rest.find('?');
    req.hasQuery = q != std::string::npos;
    req.path = req.hasQuery ? rest.substr(0, q) : rest;
    req.query = req.hasQuery ? rest.substr(q + 1) : std::string();

    req.headers.clear();
    size_t pos = eol == std::string::npos ? head.size() : eol + 1;
    while (pos < head.size()) {
        size_t end = head.find('\n', pos);
        if (end == std::string::npos) end = head.size();
        std::string h = head.substr(pos, end - pos);
        pos = end + 1;
        if (!h.empty() && h.back() == '\r') h.pop_back();
        // A blank line ends the headers, and anything after it is not read.
        if (h.empty()) break;
        size_t colon = h.find(':');
        // A line without a colon, or one starting with it, rejects the whole request.
        if (colon == std::string::npos || colon == 0) return false;
        // A repeated header keeps its last value.
        req.headers[Lower(Trim(h.substr(0, colon)))] = Trim(h.substr(colon + 1));
    }
    return true;
}

long AnnouncedBodyLength(const HttpRequest& req) {
    auto it = req.headers.find("content-length");
    if (it == req.headers.end()) return -1;
    const std::string& v = it->second;
    // -1 means no header and -2 a malformed one; twelve digits at most keep the value below 10^12,
    // and any non-digit such as in "5a" or "+5" is malformed.
    if (v.empty() || v.size() > 12) return -2;
    long n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return -2;
        n = n * 10 + (c - '0');
    }
    return n;
}

const char* StatusText(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

std::string FormatResponse(const HttpResponse& resp) {
    // A size of zero or less selects the plain Content-Length form.
    const size_t chunk = resp.delivery.chunkBytes > 0 ? static_cast<size_t>(resp.delivery.chunkBytes) : 0;
    if (chunk) {
        // As a proxy in front of the service might send it: sizes in hex,
        // an extension on the first chunk and a trailer after the last.
        std::string out = "HTTP/1.1 " + std::to_string(resp.status) + " " + StatusText(resp.status) + "\r\n";
        out += "Content-Type: " + resp.contentType + "\r\n";
        out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        static const char* const kHex = "0123456789abcdef";
        for (size_t off = 0; off < resp.body.size(); off += chunk) {
            const size_t n = std::min(chunk, resp.body.size() - off);
            std::string size;
            // Builds the hex size from the low digit up: 300 gives "12c"; an empty body writes no
            // data chunks, only the closing one.
            for (size_t v = n; v; v >>= 4) size.insert(size.begin(), kHex[v & 15]);
            out += size + (off == 0 ? ";part=first" : "") + "\r\n" + resp.body.substr(off, n) + "\r\n";
        }
        // The zero-size chunk ends the body, followed by one trailer line and the blank line that
        // ends it.
        out += "0\r\nX-Proxy: local\r\n\r\n";
        return out;
    }
    std::string out = "HTTP/1.0 " + std::to_string(resp.status) + " " + StatusText(resp.status) + "\r\n";
    out += "Content-Type: " + resp.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(resp.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += resp.body;
    return out;
}

HttpResponse ErrorResponse(int status) {
    HttpResponse r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    std::string title = std::to_string(status) + " " + StatusText(status);
    r.body = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
             "</title></head>\n<body><h1>" + title + "</h1></body></html>\n";
    return r;
}
