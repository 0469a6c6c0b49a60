/*
 * Walks every model of the last search, and for each one asks the service for its parameter set
 * and CAN data, moves the result through the single shared parameter record and appends report
 * lines. ForEachModel resets the counters and fileError, then runs one visit per model; a visit
 * that answers false stops the run. A service failure for one model only counts in modelsFailed.
 */
#include "tools/Uscancandata.h"

#include "module/Udump.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"

namespace {

// Fields are joined by spaces and each is put between double quotes, so an empty field still shows
// as "".
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

std::string ScanSvtFileName(const std::string& groupName, const std::string& carName, const std::string& modelText,
                            const std::string& busType) {
    // One path component that begins with "V2H_": with no separator left in
    // it, neither "." nor ".." can lead out of the folder.
    return SvtSafeFileName("V2H_" + groupName + "_" + carName + "_" + modelText + "_" + busType + ".svt");
}

CHNDBScan::CHNDBScan(TVHApi& api) : api(&api) {}

bool CHNDBScan::Append(const char* fileName, const std::string& text) {
    // The report name is appended to ProgramFolder() as given, and the cause from AppendToFile
    // goes into fileError.
    const std::string path = ProgramFolder() + fileName;
    std::string cause;
    if (AppendToFile(path, text, &cause)) return true;
    fileError = "cannot write " + path + ": " + cause;
    return false;
}

bool CHNDBScan::LoadDefault() {
    const std::string path = api->svtFolder + "default.svt";
    std::string cause;
    // keepCan is true: the default set replaces the record but the CAN section it already holds is
    // kept.
    if (SvtLoadFile(path, true, cause)) return true;
    fileError = "cannot read " + path + ": " + cause;
    return false;
}

bool CHNDBScan::WriteCanLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                             const std::string& busType, const std::string& canText) {
    return Append(kCanReport, Quoted(groupName) + " " + Quoted(carName) + " " + Quoted(modelText) + " " + Quoted(busType) +
                           " " + canText + "\n");
}

bool CHNDBScan::WriteAppListLine(const std::string& groupName, const std::string& carName,
                                 const std::string& modelText, const std::string& busType) {
    // Reads the record as it stands, so Scan calls this only after api->Accomplish(). Bus type "0"
    // is written as High and any other as Low. The third pedal pair is written only for pedal
    // types 1 and 2, with zeros otherwise.
    T_SVT_REC r;
    SvtGetImage(r.image);
    auto mark = [](bool on) { return Quoted(on ? "V" : " ") + " "; };
    std::string line = Quoted(groupName) + " " + Quoted(carName) + " " + Quoted(modelText) + " " +
                       Quoted(busType == "0" ? "High" : "Low") + " ";
    line += mark(r.speedInUse()) + mark(r.rpmInUse()) + mark(r.brakeInUse()) + mark(r.neutralInUse()) + Quoted(" ") +
            " ";
    line += std::to_string(r.init()) + " " + std::to_string(r.gain()) + " ";
    const unsigned pedal = r.pedalType();
    const bool thirdPair = pedal == 1 || pedal == 2;
    line += std::to_string(pedal) + " " + std::to_string(r.P00()) + " " + std::to_string(r.P01()) + " " +
            std::to_string(r.P10()) + " " + std::to_string(r.P11()) + " " + std::to_string(thirdPair ? r.P20() : 0) +
            " " + std::to_string(thirdPair ? r.P21() : 0) + "\n";
    return Append(kAppListReport, line);
}

bool CHNDBScan::WriteSvtLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                             const std::string& result) {
    return Append(kSvtReport,
           Quoted(groupName) + " " + Quoted(carName) + " " + Quoted(modelText) + " " + Quoted(result) + "\n");
}

template <class Visit>
bool CHNDBScan::ForEachModel(Visit visit) {
    modelsScanned = modelsFailed = 0;
    fileError.clear();
    // Stops at the smaller of groupCount and the vector's size, so a count larger than the list
    // never indexes past it; the model that stops a run is still counted in modelsScanned.
    for (int g = 0; g < api->groupCount && g < static_cast<int>(api->carGroups.size()); ++g) {
        const T_CarGroups& group = api->carGroups[g];
        for (const T_CarModels& model : group.models) {
            ++modelsScanned;
            if (!visit(group, model)) {
                Dump("Scan stopped: " + fileError);
                return false;
            }
        }
    }
    return true;
}

bool CHNDBScan::Scan() {
    return ForEachModel([this](const T_CarGroups& group, const T_CarModels& model) {
        api->GetSvt(group.name, model.name, model.model);
        // When GetSvt fails, the record is refilled from default.svt before the CAN data is asked
        // for; a default that cannot be read stops the run.
        if (api->errorCode != 0 && !LoadDefault()) return false;
        const std::string canText = api->GetCan(group.name, model.name, model.model, group.id + "-" + model.id, false);
        // With no CAN data, nothing is written or saved for this model and the run goes on.
        if (api->errorCode != 0) {
            Dump("Scan error:" + api->errorText);
            ++modelsFailed;
            return true;
        }
        if (!WriteCanLine(group.name, model.name, model.model, model.bustype, canText)) return false;
        // The CAN line is written before Accomplish, the application line after it, and the set is
        // saved last, under svtFolder.
        api->Accomplish();
        if (!WriteAppListLine(group.name, model.name, model.model, model.bustype)) return false;
        const std::string path =
            api->svtFolder + ScanSvtFileName(group.name, model.name, model.model, model.bustype);
        std::string cause;
        if (SvtSaveFile(path, &cause)) return true;
        fileError = "cannot write " + path + ": " + cause;
        return false;
    });
}

bool CHNDBScan::ScanSvt() {
    return ForEachModel([this](const T_CarGroups& group, const T_CarModels& model) {
        api->GetSvt(group.name, model.name, model.model);
        // A set that is already there is only reported; nothing is loaded or uploaded.
        if (api->errorCode == 0) return WriteSvtLine(group.name, model.name, model.model, "Exists");
        bool inserted = false;
        if (api->errorCode == 23) {
            // Only a service that says it holds no set gets the default one.
            if (!LoadDefault()) return false;
            api->SetSvt(group.name, model.name, model.model);
            // Counts as inserted only when SetSvt itself leaves errorCode 0; a failed upload is
            // reported as Fail.
            inserted = api->errorCode == 0;
        }
        if (!inserted) {
            Dump("ScanSvt error:" + api->errorText);
            ++modelsFailed;
        }
        return WriteSvtLine(group.name, model.name, model.model, inserted ? "Insert new" : "Fail");
    });
}
