#include "webservice/WebPages.h"

#include "webservice/PageTexts.h"
#include "webservice/ServiceCrypto.h"
#include "webservice/XmlReply.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Plain blocks (div) with classes rather than HTML5's header, main and
// footer, so that a simple page view (the Windows program's) draws the title
// bar's colours as a browser engine does.
const char* kStyle =
    "body{font-family:Segoe UI,Helvetica,Arial,sans-serif;margin:0;background:#f4f6f8;color:#1d2733}"
    "div.top{background-color:#12355b;color:#fff;padding:18px 32px}"
    "div.top h1{margin:0;font-size:22px;color:#fff}div.top p{margin:4px 0 0;color:#dfe6ee}"
    "div.page{max-width:760px;margin:24px auto;background:#fff;padding:24px 32px;border-radius:6px;"
    "box-shadow:0 1px 3px rgba(0,0,0,.12)}"
    "h2{font-size:18px;color:#12355b}table{border-collapse:collapse}"
    "td,th{padding:4px 14px 4px 0;text-align:left;vertical-align:top}th{color:#5a6b7d;font-weight:600}"
    "li{margin:6px 0}.note{background:#fff7e0;border-left:4px solid #e0a800;padding:8px 12px}"
    "div.foot{text-align:center;color:#8896a5;font-size:12px;margin:16px}";

HttpResponse Page(const PageTexts& t, const std::string& title, const std::string& subtitle,
                  const std::string& content) {
    HttpResponse r;
    r.contentType = "text/html; charset=utf-8";
    r.body = "<!DOCTYPE html>\n<html lang=\"" + std::string(t.code) + "\"><head><meta charset=\"utf-8\">\n<title>" +
             HtmlEscape(title) + "</title>\n<style>" + kStyle + "</style></head>\n<body>\n<div class=\"top\"><h1>" +
             HtmlEscape(title) + "</h1><p>" + HtmlEscape(subtitle) + "</p></div>\n<div class=\"page\">\n" + content +
             "</div>\n<div class=\"foot\">" + t.footer + "</div>\n</body></html>\n";
    return r;
}

// A page text with its one "%s" filled in.
std::string Fill(const char* text, const std::string& value) {
    std::string out = text;
    const size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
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

HttpResponse DownloadPage(const std::string& publishedVersion, const std::string& lang) {
    const PageTexts& t = PageTextsFor(lang);
    std::string content =
        "<h2>" + std::string(t.downloadTitle) + " " + HtmlEscape(publishedVersion) + "</h2>\n"
        "<p>" + t.downloadIntro + "</p>\n"
        "<table><tr><th>" + t.version + "</th><td>" + HtmlEscape(publishedVersion) + "</td></tr>\n"
        "<tr><th>" + t.requirement + "</th><td>" + t.requiresWhat + "</td></tr></table>\n"
        "<h2>" + t.updating + "</h2>\n<ol><li>" + t.updateSteps[0] + "</li>\n"
        "<li>" + t.updateSteps[1] + "</li>\n"
        "<li>" + t.updateSteps[2] + "</li></ol>\n"
        "<p class=\"note\">" + t.downloadNote + "</p>\n";
    return Page(t, t.downloadTitle, t.downloadSubtitle, content);
}

HttpResponse CustomerPage(int customer, const std::string& lang) {
    const PageTexts& t = PageTextsFor(lang);
    const char* name = CustomerName(customer);
    std::string who = name ? std::string(name) : "Customer " + Hex2(customer);
    std::string content =
        "<h2>" + Fill(t.welcome, HtmlEscape(who)) + "</h2>\n"
        "<p>" + t.customerPage + " " + Hex2(customer) + ". " + t.customerIntro + "</p>\n"
        "<h2>" + t.beforeYouStart + "</h2>\n<ul><li>" + t.beforeSteps[0] + "</li>\n"
        "<li>" + t.beforeSteps[1] + "</li>\n"
        "<li>" + t.beforeSteps[2] + "</li></ul>\n";
    return Page(t, "MR561Ci", who, content);
}

HttpResponse InstructionPage(const ModelRecord& model, const std::string& sheet, const std::string& lang) {
    const PageTexts& t = PageTextsFor(lang);
    const CatalogueModel& m = model.model;
    std::string bus = m.bustype == "0" ? t.highSpeed : t.lowSpeed;
    auto row = [](const char* head, const std::string& value) {
        return "<tr><th>" + std::string(head) + "</th><td>" + value + "</td></tr>";
    };
    std::string content =
        "<h2>" + std::string(t.instruction) + "</h2>\n<table>" + row(t.manufacturer, HtmlEscape(model.manufacturer)) +
        "\n" + row(t.car, HtmlEscape(m.name)) + "\n" + row(t.model, HtmlEscape(m.model)) + "\n" +
        row(t.bus, bus + ", " + HtmlEscape(BitRateOf(m.canText)) + " kbit/s") + "\n" +
        row(t.wiringSheet, HtmlEscape(sheet.empty() ? std::string("1") : sheet)) + "\n" +
        row(t.modelCode, HtmlEscape(model.Code())) + "\n" +
        row(t.language, HtmlEscape(lang.empty() ? std::string("en") : lang)) + "</table>\n"
        "<h2>" + t.steps + "</h2>\n<ol>";
    for (int i = 0; i < 7; ++i)
        content += "<li>" + Fill(t.installSteps[i], bus) + "</li>" + (i < 6 ? "\n" : "");
    content += "</ol>\n<p class=\"note\">" + std::string(t.brakeNote) + "</p>\n";
    return Page(t, t.instructionTitle, model.manufacturer + " " + m.name + " " + m.model, content);
}
