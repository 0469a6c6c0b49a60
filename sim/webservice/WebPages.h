#pragma once
// The HTML pages of the service: the program's download page, the customer
// start pages (one per customer number) and the installation instruction of
// each car model.
#include "webservice/HttpMessage.h"
#include "webservice/WebStore.h"

#include <string>

// Each page speaks lang (PageTexts.h) where it has that language, else English.

// "/RA5VUVUZ/": the published version and what to do with it.
HttpResponse DownloadPage(const std::string& publishedVersion, const std::string& lang = "en");

// "/RA5VUVUZ/customer/page/XX/": the start page of customer (or module type) XX.
HttpResponse CustomerPage(int customer, const std::string& lang = "en");

// "/RA5VUVUZ/instruction/?model=G-M&sheet=N&lang=xx"
HttpResponse InstructionPage(const ModelRecord& model, const std::string& sheet, const std::string& lang);

// Value of a name=value pair of a query, URL-decoded; empty when missing.
std::string QueryValue(const std::string& query, const std::string& name);

// The customer number of a start page path ("1A" of ".../page/1A/"), or -1.
int CustomerFromPath(const std::string& rest);
