#pragma once
// The request reader of a strict service, as strict as the real one: the
// text is form-decoded once, like any form-reading server does, and must
// stand exactly in its action's layout (A or B, line breaks and blanks
// included) with exactly that action's attribute names in their order. It
// reads with a scanner of its own, never with the downloader's XML reader,
// so a fault of that reader cannot hide a fault of the requests.
#include "webservice/ActionRequest.h"

#include <string>
#include <string_view>

// One form decoding: "+" is a blank, %XX with two hexadecimal digits a byte,
// everything else itself.
std::string FormDecode(std::string_view text);

// The request text of an HTTP request: a POST's body or a GET's query, form
// decoded once, without the "A=" field name.
std::string StrictRequestText(const HttpRequest& req);

// Reads a request text. False with why set ("unknown action x", "attribute
// mfgx where mfg belongs", "not in the layout of getsvt") when the real
// service would refuse it. Attribute values come with their references decoded.
bool ReadStrictActionRequest(const std::string& text, ActionRequest& out, std::string& why);
