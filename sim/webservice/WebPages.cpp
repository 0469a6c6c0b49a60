#include "webservice/WebPages.h"

#include "webservice/ServiceCrypto.h"
#include "webservice/XmlReply.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

const char* kStyle =
    "body{font-family:Segoe UI,Helvetica,Arial,sans-serif;margin:0;background:#f4f6f8;color:#1d2733}"
    "header{background:#12355b;color:#fff;padding:18px 32px}"
    "header h1{margin:0;font-size:22px}header p{margin:4px 0 0;opacity:.8}"
    "main{max-width:760px;margin:24px auto;background:#fff;padding:24px 32px;border-radius:6px;"
    "box-shadow:0 1px 3px rgba(0,0,0,.12)}"
    "h2{font-size:18px;color:#12355b}table{border-collapse:collapse}"
    "td,th{padding:4px 14px 4px 0;text-align:left;vertical-align:top}th{color:#5a6b7d;font-weight:600}"
    "li{margin:6px 0}.note{background:#fff7e0;border-left:4px solid #e0a800;padding:8px 12px}"
    "footer{text-align:center;color:#8896a5;font-size:12px;margin:16px}";

HttpResponse Page(const std::string& title, const std::string& subtitle, const std::string& content) {
    HttpResponse r;
    r.contentType = "text/html; charset=utf-8";
    r.body = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" + HtmlEscape(title) +
             "</title>\n<style>" + kStyle + "</style></head>\n<body>\n<header><h1>" + HtmlEscape(title) +
             "</h1><p>" + HtmlEscape(subtitle) + "</p></header>\n<main>\n" + content +
             "</main>\n<footer>MR561Ci cruise control and speed limiter</footer>\n</body></html>\n";
    return r;
}

std::string Hex2(int v) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return buf;
}

const char* CustomerName(int customer) {
    switch (customer) {
    case 0x00: return "MR561Ci";
    case 0x01: return "Harlin Automotive";
    case 0x02: return "Nordic Cruise Systems";
    case 0x05: return "Autotech Iberia";
    case 0x0F: return "Fleet Services";
    case 0x1A: return "Cruise Point Benelux";
    case 0x22: return "Tempomat Direkt";
    default: return nullptr;
    }
}

// The first number of a CAN message text is its bit rate.
std::string BitRateOf(const std::string& canText) {
    size_t end = canText.find(' ');
    return canText.substr(0, end);
}

} // namespace

std::string QueryValue(const std::string& query, const std::string& name) {
    size_t pos = 0;
    while (pos <= query.size()) {
        size_t amp = query.find('&', pos);
        std::string pair = query.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.compare(0, eq, name) == 0 && eq == name.size())
            return ServiceUrlDecode(pair.substr(eq + 1));
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return std::string();
}

int CustomerFromPath(const std::string& rest) {
    std::string digits = rest;
    if (!digits.empty() && digits.back() == '/') digits.pop_back();
    if (digits.size() != 2 || !std::isxdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isxdigit(static_cast<unsigned char>(digits[1])))
        return -1;
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 16));
}

HttpResponse DownloadPage(const std::string& publishedVersion) {
    std::string content =
        "<h2>MR561Ci downloader " + HtmlEscape(publishedVersion) + "</h2>\n"
        "<p>This is the current release of the program that installers use to program, edit and "
        "diagnose MR561Ci modules.</p>\n"
        "<table><tr><th>Version</th><td>" + HtmlEscape(publishedVersion) + "</td></tr>\n"
        "<tr><th>Requires</th><td>the USB data-link cable and its driver</td></tr></table>\n"
        "<h2>Updating</h2>\n<ol><li>Close the downloader.</li>\n"
        "<li>Ask your distributor for the installer of this version and run it.</li>\n"
        "<li>Start the downloader again; the title bar shows the new version.</li></ol>\n"
        "<p class=\"note\">Your settings and parameter files stay where they are.</p>\n";
    return Page("MR561Ci downloader", "Program download", content);
}

HttpResponse CustomerPage(int customer) {
    const char* name = CustomerName(customer);
    std::string who = name ? std::string(name) : "Customer " + Hex2(customer);
    std::string content =
        "<h2>Welcome, " + HtmlEscape(who) + "</h2>\n"
        "<p>Customer page " + Hex2(customer) + ". Connect the module with the data-link cable, "
        "choose the manufacturer and the car model, then press <b>Programming</b>.</p>\n"
        "<h2>Before you start</h2>\n<ul><li>Switch the ignition on and leave the engine off.</li>\n"
        "<li>Keep the computer connected to the internet while programming.</li>\n"
        "<li>After programming, the installation instruction of the car opens here.</li></ul>\n";
    return Page("MR561Ci", who, content);
}

HttpResponse InstructionPage(const ModelRecord& model, const std::string& sheet, const std::string& lang) {
    const CatalogueModel& m = model.model;
    std::string bus = m.bustype == "0" ? "High-speed CAN" : "Low-speed CAN";
    std::string content =
        "<h2>Installation instruction</h2>\n<table>"
        "<tr><th>Manufacturer</th><td>" + HtmlEscape(model.manufacturer) + "</td></tr>\n"
        "<tr><th>Car</th><td>" + HtmlEscape(m.name) + "</td></tr>\n"
        "<tr><th>Model</th><td>" + HtmlEscape(m.model) + "</td></tr>\n"
        "<tr><th>Bus</th><td>" + bus + ", " + HtmlEscape(BitRateOf(m.canText)) + " kbit/s</td></tr>\n"
        "<tr><th>Wiring sheet</th><td>" + HtmlEscape(sheet.empty() ? std::string("1") : sheet) + "</td></tr>\n"
        "<tr><th>Model code</th><td>" + HtmlEscape(model.Code()) + "</td></tr>\n"
        "<tr><th>Language</th><td>" + HtmlEscape(lang.empty() ? std::string("en") : lang) + "</td></tr></table>\n"
        "<h2>Steps</h2>\n<ol>"
        "<li>Disconnect the negative battery terminal.</li>\n"
        "<li>Remove the lower dashboard trim on the driver's side.</li>\n"
        "<li>Connect the module harness to the accelerator pedal connector (pass-through plugs).</li>\n"
        "<li>Connect CAN-H and CAN-L of the harness to the " + bus + " pair as the wiring sheet shows.</li>\n"
        "<li>Mount the command module on the steering column and route its cable.</li>\n"
        "<li>Reconnect the battery and program the module with the downloader.</li>\n"
        "<li>Test cruise control and speed limiter on the road.</li></ol>\n"
        "<p class=\"note\">Check the brake signal: the cruise control must switch off at the first touch of the brake pedal.</p>\n";
    return Page("MR561Ci installation", model.manufacturer + " " + m.name + " " + m.model, content);
}
