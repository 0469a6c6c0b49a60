#pragma once
// CHNDBScan: the engineering scan of the whole catalogue. For every model of
// the last search it exercises the web service and appends one line per
// model to plain-text report files in the program folder:
//   canout2.txt          the CAN text of each model whose CAN data came down
//   canout2_applist.txt  what that CAN data made of the parameter set
//   svtout.txt           whether the service holds a parameter set
// Each line opens, writes and closes its file; the files grow across runs.
// A line or a parameter file that cannot be written whole (a full disk, a
// folder that cannot be written), or a default parameter set that cannot be
// read when one is needed, stops the run: fileError names the file and the
// cause, and the run answers false.
#include <string>

class TVHApi;

class CHNDBScan {
public:
    explicit CHNDBScan(TVHApi& api);

    // Downloads every model's CAN data (without programming), reports it and
    // saves the resulting parameter set as SVT/V2H_<...>.svt. False when a
    // write failed and stopped the run.
    bool Scan();
    // Checks that the service holds a parameter set for every model and
    // uploads the default one where the service answered that it has none.
    // Any other failure to ask is reported as "Fail" and uploads nothing, so
    // a passing fault of the service never overwrites a stored set. False
    // when a write failed and stopped the run.
    bool ScanSvt();

    // Each answers false, with fileError set, when the line was not written.
    bool WriteCanLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                      const std::string& busType, const std::string& canText);
    // The numbers come from the current parameter set.
    bool WriteAppListLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                          const std::string& busType);
    bool WriteSvtLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                      const std::string& result);

    // What the last run did, for a summary.
    int modelsScanned = 0;
    int modelsFailed = 0; // Scan: no CAN data; ScanSvt: "Fail"
    // Empty, or the file that stopped the last run: "cannot write <path>:
    // <cause>", or "cannot read <path>: <cause>" for the default parameter
    // set that stands in for a model (going on without it would report and
    // upload whatever set the previous model left).
    std::string fileError;

    static constexpr const char* kCanReport = "canout2.txt";
    static constexpr const char* kAppListReport = "canout2_applist.txt";
    static constexpr const char* kSvtReport = "svtout.txt";

private:
    // Runs visit(group, model) over the catalogue of the last search, in
    // order, until a visit answers false; answers whether all were visited.
    template <class Visit>
    bool ForEachModel(Visit visit);
    // Appends text as one line of a report file.
    bool Append(const char* fileName, const std::string& text);
    // Loads SVT/default.svt (keeping the CAN data).
    bool LoadDefault();

    TVHApi* api;
};

// The parameter file a scan saves for a model: the texts joined with "_"
// after "V2H_", each character that a portable file name cannot hold
// replaced by "-", so a catalogue text never names another folder.
std::string ScanSvtFileName(const std::string& groupName, const std::string& carName, const std::string& modelText,
                            const std::string& busType);
