/*
 * Turns the catalogue in TVHApi into the texts of the main window's manufacturer and model lists,
 * and maps typed or listed texts back to catalogue indexes. Below firmware 0x300 both lists keep
 * only entries for the module's bus type. ManufacturerEntries judges a group by whether any of its
 * models has that bus type, and ModelEntries judges each model on its own. MatchCar reuses both,
 * so it refuses exactly the cars the lists would hide.
 */
#include "app/CarLists.h"

#include "app/NearestNames.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The manufacturer filter reads the bus type as a decimal integer, empty as 0.
// A text that is not a decimal integer matches no module.
bool BusTypeValue(const std::string& text, long& value) {
    // strtol skips leading blanks and accepts a sign, so " 1" and "+1" both read as 1, while "1x"
    // fails the end check.
    if (text.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end && *end == 0;
}

// A group is listed when at least one of its models has the module's bus type.
bool GroupMatchesBus(const T_CarGroups& g, int busType) {
    for (const T_CarModels& m : g.models) {
        long v = 0;
        if (BusTypeValue(m.bustype, v) && v == busType) return true;
    }
    return false;
}

// The model filter: "1" counts as 1, any other text as 0.
int ModelBusType(const T_CarModels& m) { return m.bustype == "1" ? 1 : 0; }

} // namespace

int ValidGroupCount(const TVHApi& api) {
    // Clamped to 0..carGroups.size(): a groupCount of 5 with 3 groups gives 3, and a negative
    // groupCount gives 0.
    return std::max(0, std::min(api.groupCount, static_cast<int>(api.carGroups.size())));
}

std::string ModelLabel(const T_CarModels& model, int firmwareVersion) {
    std::string label = model.name + ":" + model.model;
    // Car name "A4", model text "B8" and bustype "1" give "A4:B8" below firmware 0x300 and
    // "A4:B8:Lo" from 0x300 on.
    if (firmwareVersion >= kFullListFirmware) label += model.bustype == "1" ? ":Lo" : ":Hi";
    return label;
}

std::vector<std::string> ManufacturerEntries(const TVHApi& api) {
    std::vector<std::string> entries;
    const int n = ValidGroupCount(api);
    for (int i = 0; i < n; ++i) {
        const T_CarGroups& g = api.carGroups[i];
        if (api.firmwareVersion >= kFullListFirmware || GroupMatchesBus(g, api.moduleBusType))
            entries.push_back(g.name);
    }
    return entries;
}

int FindGroup(const TVHApi& api, const std::string& text) {
    const int n = ValidGroupCount(api);
    for (int i = 0; i < n; ++i)
        if (api.carGroups[i].name == text) return i;
    return -1;
}

int FindModel(const T_CarGroups& group, const std::string& label, int firmwareVersion) {
    for (size_t i = 0; i < group.models.size(); ++i)
        if (ModelLabel(group.models[i], firmwareVersion) == label) return static_cast<int>(i);
    return -1;
}

bool ModelEntries(const TVHApi& api, int manufacturerIndex, const std::string& manufacturerText,
                  std::vector<std::string>& entries) {
    // manufacturerIndex counts the "Select manufacturer" entry as 0, so the first group is 1; the
    // group itself is then found by its text, not by this index.
    if (manufacturerIndex <= 0 || api.groupCount == 0 || manufacturerIndex > api.groupCount) return false;
    int g = FindGroup(api, manufacturerText);
    if (g < 0) return false;
    entries.clear();
    for (const T_CarModels& m : api.carGroups[g].models) {
        // Below 0x300 each model's bus type is judged with ModelBusType, which counts "01" as 0,
        // although the manufacturer filter reads it as 1.
        if (api.firmwareVersion >= kFullListFirmware)
            entries.push_back(ModelLabel(m, api.firmwareVersion));
        else if (ModelBusType(m) == api.moduleBusType)
            entries.push_back(ModelLabel(m, api.firmwareVersion));
    }
    return true;
}

std::string ModelCode(const T_CarGroups& group, const T_CarModels& model) {
    return group.id + "-" + model.id;
}

namespace {

std::string Closest(const std::string& word, const std::vector<std::string>& names) {
    std::string text;
    // Gives at most three suggestions, each quoted and joined with ", "; with no suggestion the
    // text stays empty.
    for (const std::string& n : ClosestNames(word, names, 3)) text += (text.empty() ? "" : ", ") + ("\"" + n + "\"");
    return text.empty() ? "" : "; closest: " + text;
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

} // namespace

CarMatch MatchCar(const TVHApi& api, const std::string& manufacturer, const std::string& car,
                  const std::string& modelText) {
    CarMatch match;
    const int n = ValidGroupCount(api);
    std::vector<std::string> groups;
    int g = -1;
    for (int i = 0; i < n; ++i) {
        groups.push_back(api.carGroups[i].name);
        // The first group that matches in any case wins; every group name is kept for the
        // suggestions.
        if (g < 0 && SameNoCase(api.carGroups[i].name, manufacturer)) g = i;
    }
    if (g < 0) {
        match.problem = "manufacturer \"" + manufacturer + "\" is not in the catalogue" + Closest(manufacturer, groups);
        return match;
    }
    const T_CarGroups& group = api.carGroups[g];
    std::vector<std::string> cars, models;
    int found = -1;
    for (size_t i = 0; i < group.models.size(); ++i) {
        const T_CarModels& m = group.models[i];
        AddOnce(cars, m.name);
        if (!SameNoCase(m.name, car)) continue;
        AddOnce(models, m.model);
        if (found < 0 && SameNoCase(m.model, modelText)) found = static_cast<int>(i);
    }
    // models only gains entries from cars whose name matched, so an empty list means the car name
    // was not found.
    if (models.empty()) {
        match.problem = "car \"" + car + "\" is not among the cars of " + group.name + Closest(car, cars);
        return match;
    }
    if (found < 0) {
        match.problem = "model \"" + modelText + "\" is not among the models of " + group.name + " " + car +
                        Closest(modelText, models);
        return match;
    }
    // The lists leave out what the module's bus cannot take (older firmware).
    const T_CarModels& m = group.models[found];
    std::vector<std::string> entries;
    const std::vector<std::string> listedGroups = ManufacturerEntries(api);
    const std::string label = ModelLabel(m, api.firmwareVersion);
    // g + 1 turns the group index into the list index that ModelEntries takes.
    const bool listed = std::find(listedGroups.begin(), listedGroups.end(), group.name) != listedGroups.end() &&
                        ModelEntries(api, g + 1, group.name, entries) &&
                        std::find(entries.begin(), entries.end(), label) != entries.end();
    if (!listed) {
        match.problem = group.name + " " + m.name + " " + m.model + " is for a " +
                        (ModelBusType(m) == 1 ? "LOW" : "HIGH") + " CAN bus; the module's bus type is " +
                        (api.moduleBusType == 1 ? "LOW" : "HIGH");
        return match;
    }
    match.group = g;
    match.model = found;
    return match;
}
