#pragma once
// The service's data in SQLite: the catalogue with each model's CAN text and
// instruction page, stored parameter sets by (manufacturer, car name, model
// text), the published version, the keys handed out with CAN data, and every
// accomplish and done report. Not thread-safe: the engine serialises calls.
#include "webservice/SqliteDb.h"

#include <cstdint>
#include <string>
#include <vector>

// The version a new store publishes in its reserved entry.
inline constexpr const char* kDefaultPublishedVersion = "3.62";

struct CatalogueModel {
    int64_t id = 0;
    std::string name;    // car name
    std::string model;   // model text
    std::string bustype; // "0", "1" or empty
    std::string canText;
    std::string instructionPath; // this service's own page, path and query
};

struct CatalogueGroup {
    int64_t id = 0;
    std::string name;
    std::vector<CatalogueModel> models;
};

struct ModelRecord {
    int64_t groupId = 0;
    std::string manufacturer;
    CatalogueModel model;
    // "<group id>-<model id>", as the client sends it
    std::string Code() const { return std::to_string(groupId) + "-" + std::to_string(model.id); }
    // "<manufacturer>_<car name>_<model text>", as a done report names the car
    std::string ReportName() const { return manufacturer + "_" + model.name + "_" + model.model; }
};

struct AccomplishKey {
    std::string key;
    std::string modelCode;
    std::string sn;
    std::string address;
    int64_t issued = 0;
};

// One accomplish or done report as stored.
struct ServiceReport {
    int64_t id = 0;
    int64_t time = 0;       // the service's clock, seconds since 1970
    std::string stamp;      // the request's unixtime
    std::string code;       // module code, eight hexadecimal digits
    std::string dealer;     // host or dealer name
    std::string address;
    std::string carmodel;   // manufacturer_car name_model text
    std::string succeed;
    std::string svt;        // parameter-set web text (done reports only)
};

class WebStore {
public:
    // Opens or creates the store; a new store is seeded with the built-in
    // catalogue and parameter sets.
    bool Open(const std::string& path, std::string& error);

    // The catalogue in its order; a nonempty keyword keeps the models whose
    // manufacturer or car name contains it (ASCII letters in any case).
    std::vector<CatalogueGroup> Catalogue(const std::string& keyword = "");
    size_t ModelCount();
    bool FindModel(int64_t groupId, int64_t modelId, ModelRecord& out);
    // Parses "<group>-<model>" and looks the model up.
    bool FindModelByCode(const std::string& code, ModelRecord& out);
    bool FindModelByNames(const std::string& manufacturer, const std::string& name,
                          const std::string& model, ModelRecord& out);

    bool GetSvt(const std::string& mfg, const std::string& carname, const std::string& carmodel, std::string& text);
    void SetSvt(const std::string& mfg, const std::string& carname, const std::string& carmodel,
                const std::string& text, int64_t now);

    std::string Version();
    void SetVersion(const std::string& version);

    void IssueAccomplishKey(const AccomplishKey& key);
    // Takes a key that was handed out and not yet used; it cannot be used again.
    bool TakeAccomplishKey(const std::string& key, AccomplishKey& out);

    // Records a signed request as accepted; false when the same request was
    // accepted before (a replay).
    bool AcceptOnce(const std::string& request, int64_t now);

    int64_t AddAccomplishment(const ServiceReport& report);
    int64_t AddDoneReport(const ServiceReport& report);
    std::vector<ServiceReport> Accomplishments();
    std::vector<ServiceReport> DoneReports();

    SqliteDb& Db() { return db_; }

private:
    void CreateSchema();
    void Seed();
    std::vector<ServiceReport> Reports(const char* sql);

    SqliteDb db_;
};
