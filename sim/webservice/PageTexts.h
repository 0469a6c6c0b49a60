#pragma once
// The words of the service's HTML pages in the languages of the downloader's
// language list; a page is served in the language asked for where it has one,
// and in English otherwise.
#include "webservice/HttpMessage.h"

#include <string>

struct PageTexts {
    const char* code; // "en", "de", ...
    // Download page.
    const char* downloadTitle;
    const char* downloadSubtitle;
    const char* downloadIntro;
    const char* version;
    const char* requirement;
    const char* requiresWhat;
    const char* updating;
    const char* updateSteps[3];
    const char* downloadNote;
    // Customer start page; %s is the customer's name or number.
    const char* welcome;
    const char* customerPage;
    const char* customerIntro; // after "Customer page XX. "; <b>%s</b> is the button
    const char* beforeYouStart;
    const char* beforeSteps[3];
    // Instruction page.
    const char* instructionTitle;
    const char* instruction;
    const char* manufacturer;
    const char* car;
    const char* model;
    const char* bus;
    const char* highSpeed;
    const char* lowSpeed;
    const char* wiringSheet;
    const char* modelCode;
    const char* language;
    const char* steps;
    const char* installSteps[7]; // the fourth holds %s: the bus
    const char* brakeNote;
    const char* footer;
};

// The texts of a two-letter code; English for any code without its own.
const PageTexts& PageTextsFor(const std::string& code);

// The language a page request asks for: "lang" of its query, else the first
// language of its Accept-Language header; "en" when neither names one we have.
std::string PageLanguage(const HttpRequest& req);
