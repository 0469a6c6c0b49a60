#pragma once
// CHNDBScan: the engineering scan of the whole catalogue. For every model of
// the last search it exercises the web service and appends one line per
// model to plain-text report files in the program folder:
//   canout2.txt          the CAN text of each model whose CAN data came down
//   canout2_applist.txt  what that CAN data made of the parameter set
//   svtout.txt           whether the service holds a parameter set
// Each line opens, writes and closes its file; the files grow across runs.
#include <cstdio>
#include <string>

class TVHApi;

class CHNDBScan {
public:
    explicit CHNDBScan(TVHApi& api);

    // Downloads every model's CAN data (without programming), reports it and
    // saves the resulting parameter set as SVT/V2H_<...>.svt.
    void Scan();
    // Checks that the service holds a parameter set for every model and
    // uploads the default one where it does not.
    void ScanSvt();

    void WriteCanLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                      const std::string& busType, const std::string& canText);
    // The numbers come from the current parameter set.
    void WriteAppListLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                          const std::string& busType);
    void WriteSvtLine(const std::string& groupName, const std::string& carName, const std::string& modelText,
                      const std::string& result);

    // What the last run did, for a summary.
    int modelsScanned = 0;
    int modelsFailed = 0; // Scan: no CAN data; ScanSvt: "Fail"

    static constexpr const char* kCanReport = "canout2.txt";
    static constexpr const char* kAppListReport = "canout2_applist.txt";
    static constexpr const char* kSvtReport = "svtout.txt";

private:
    // Runs visit(group, model) over the catalogue of the last search, in order.
    template <class Visit>
    void ForEachModel(Visit visit);
    // Appends text as one line of a report file; a file that cannot be
    // opened loses the line.
    void Append(const char* fileName, const std::string& text);

    FILE* reportFile = nullptr;
    TVHApi* api;
};

// The parameter file a scan saves for a model: the texts joined with "_"
// after "V2H_", each character that a portable file name cannot hold
// replaced by "-", so a catalogue text never names another folder.
std::string ScanSvtFileName(const std::string& groupName, const std::string& carName, const std::string& modelText,
                            const std::string& busType);
