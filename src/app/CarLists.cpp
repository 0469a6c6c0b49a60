#include "app/CarLists.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The manufacturer filter reads the bus type as a decimal integer, empty as 0.
// A text that is not a decimal integer matches no module.
bool BusTypeValue(const std::string& text, long& value) {
    if (text.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end && *end == 0;
}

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
    return std::max(0, std::min(api.groupCount, static_cast<int>(api.carGroups.size())));
}

std::string ModelLabel(const T_CarModels& model, int firmwareVersion) {
    std::string label = model.name + ":" + model.model;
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
    if (manufacturerIndex <= 0 || api.groupCount == 0 || manufacturerIndex > api.groupCount) return false;
    int g = FindGroup(api, manufacturerText);
    if (g < 0) return false;
    entries.clear();
    for (const T_CarModels& m : api.carGroups[g].models) {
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
