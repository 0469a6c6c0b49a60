#pragma once
// What one API request asks for: the request text taken out of the HTTP
// request, and the action element, time stamp and security key read from it
// with the project's XML reader.
#include "webservice/HttpMessage.h"

#include <map>
#include <string>

struct ActionRequest {
    bool hasAction = false;
    std::string action;                            // "var" of the action element
    std::map<std::string, std::string> attributes; // of the action element, first of each name, references decoded
    bool hasUnixtime = false;
    std::string unixtime;
    bool hasSecurityKey = false;
    std::string securityKey;
    // Keys and parameter-set texts still carry the client's URL coding (a
    // lenient reading); a strict reading has form-decoded them already.
    bool urlCoded = true;
    // A strict service: the key's host name part must be the dealername.
    bool checkDealer = false;

    bool Has(const std::string& name) const { return attributes.count(name) != 0; }
    // Missing attributes read as empty texts.
    std::string Attr(const std::string& name) const;
    // The client writes a few attributes with a blank before "=" ("mfg ='x'",
    // "code ='x'"), which its reader stores without a name; such a value is
    // taken when the named attribute is missing.
    std::string AttrOrUnnamed(const std::string& name) const;
};

// The request text: a POST's body, or a GET's query; a leading "A=" form
// prefix is dropped. A text that arrives percent-encoded (no "<" in it) is
// URL-decoded once; one sent as it is (the client's own form) is left alone,
// since decoding it would spoil the URL-coded keys inside.
std::string ApiRequestText(const HttpRequest& req);

ActionRequest ReadActionRequest(const std::string& text);
