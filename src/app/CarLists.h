#pragma once
// The manufacturer and model lists of the main window as texts: which
// catalogue entries are listed for the connected module, the model labels,
// and finding the catalogue entries behind a list's text again. Texts are the
// catalogue's UTF-8, which is also this platform's local code page, so the
// conversion for display is the identity.
#include "service/Ctl_harlin.h"

#include <string>
#include <vector>

// Firmware from which every catalogue entry is listed, with the bus type in
// the model label.
inline constexpr int kFullListFirmware = 0x300;

// "car name:model text", plus ":Lo" (bustype "1") or ":Hi" from firmware 0x300.
std::string ModelLabel(const T_CarModels& model, int firmwareVersion);

// Manufacturer list entries after "Select manufacturer", in catalogue order.
std::vector<std::string> ManufacturerEntries(const TVHApi& api);

// Index in carGroups of the first group whose name is text; -1 when none.
int FindGroup(const TVHApi& api, const std::string& text);
// Index of the group's first model whose label is label; -1 when none.
int FindModel(const T_CarGroups& group, const std::string& label, int firmwareVersion);

// Model list entries after "Select car model" for the manufacturer list's
// selection; false when the list is to be left alone (index 0 or less, empty
// catalogue, index past groupCount, or no group of that name).
bool ModelEntries(const TVHApi& api, int manufacturerIndex, const std::string& manufacturerText,
                  std::vector<std::string>& entries);

// The model code sent to the web service: group id, "-", model id.
std::string ModelCode(const T_CarGroups& group, const T_CarModels& model);

// Number of valid groups (groupCount, bounded by what carGroups holds).
int ValidGroupCount(const TVHApi& api);

// A car as a person types it (manufacturer, car name, model text, any case)
// found in the catalogue. group and model index carGroups and its models;
// both are -1 and problem says which part did not match, with the closest
// names, when there is no such car or the connected module's bus type
// leaves it out of the lists.
struct CarMatch {
    int group = -1;
    int model = -1;
    std::string problem;
};
CarMatch MatchCar(const TVHApi& api, const std::string& manufacturer, const std::string& car,
                  const std::string& modelText);
