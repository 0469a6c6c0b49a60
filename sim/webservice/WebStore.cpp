#include "webservice/WebStore.h"

#include "webservice/SeedCatalogue.h"
#include "webservice/ServiceCrypto.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>

namespace {

const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta(
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS manufacturers(
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS models(
    id INTEGER PRIMARY KEY,
    manufacturer_id INTEGER NOT NULL REFERENCES manufacturers(id),
    name TEXT NOT NULL,
    model TEXT NOT NULL,
    bustype TEXT NOT NULL,
    position INTEGER NOT NULL,
    cantext TEXT NOT NULL,
    instruction TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS models_by_manufacturer ON models(manufacturer_id, position);
CREATE TABLE IF NOT EXISTS svtsets(
    mfg TEXT NOT NULL,
    carname TEXT NOT NULL,
    carmodel TEXT NOT NULL,
    svt TEXT NOT NULL,
    updated INTEGER NOT NULL,
    PRIMARY KEY(mfg, carname, carmodel));
CREATE TABLE IF NOT EXISTS accomplish_keys(
    key TEXT PRIMARY KEY,
    model_code TEXT NOT NULL,
    sn TEXT NOT NULL,
    address TEXT NOT NULL,
    issued INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS accepted_requests(
    request TEXT PRIMARY KEY,
    accepted INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS accomplishments(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    time INTEGER NOT NULL, stamp TEXT NOT NULL, code TEXT NOT NULL, dealer TEXT NOT NULL,
    address TEXT NOT NULL, carmodel TEXT NOT NULL, succeed TEXT NOT NULL, svt TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS done_reports(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    time INTEGER NOT NULL, stamp TEXT NOT NULL, code TEXT NOT NULL, dealer TEXT NOT NULL,
    address TEXT NOT NULL, carmodel TEXT NOT NULL, succeed TEXT NOT NULL, svt TEXT NOT NULL);
)SQL";

const char* kModelColumns =
    "SELECT g.id, g.name, m.id, m.name, m.model, m.bustype, m.cantext, m.instruction "
    "FROM models m JOIN manufacturers g ON g.id = m.manufacturer_id ";

void ReadModelRow(SqliteStatement& s, ModelRecord& out) {
    out.groupId = s.Int(0);
    out.manufacturer = s.Text(1);
    out.model.id = s.Int(2);
    out.model.name = s.Text(3);
    out.model.model = s.Text(4);
    out.model.bustype = s.Text(5);
    out.model.canText = s.Text(6);
    out.model.instructionPath = s.Text(7);
}

bool ParseId(const std::string& text, int64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

std::string AsciiLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

bool WebStore::Open(const std::string& path, std::string& error) {
    if (!db_.Open(path, error)) return false;
    try {
        // Reports arrive one per request during a catalogue scan: the
        // write-ahead log keeps each commit cheap.
        db_.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
        CreateSchema();
        SqliteStatement count(db_.Handle(), "SELECT COUNT(*) FROM manufacturers");
        count.Step();
        if (count.Int(0) == 0) Seed();
    } catch (const std::exception& e) {
        error = e.what();
        db_.Close();
        return false;
    }
    return true;
}

void WebStore::CreateSchema() { db_.Exec(kSchema); }

void WebStore::Seed() {
    db_.Exec("BEGIN");
    try {
        SqliteStatement group(db_.Handle(), "INSERT INTO manufacturers(id, name, position) VALUES(?1, ?2, ?3)");
        SqliteStatement model(db_.Handle(),
                              "INSERT INTO models(id, manufacturer_id, name, model, bustype, position, cantext, "
                              "instruction) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        SqliteStatement svt(db_.Handle(),
                            "INSERT OR REPLACE INTO svtsets(mfg, carname, carmodel, svt, updated) "
                            "VALUES(?1, ?2, ?3, ?4, 0)");
        std::vector<CatalogueGroup> groups = BuildSeedCatalogue();
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            const CatalogueGroup& g = groups[gi];
            group.Bind(1, g.id).Bind(2, g.name).Bind(3, static_cast<int64_t>(gi)).Run();
            for (size_t mi = 0; mi < g.models.size(); ++mi) {
                const CatalogueModel& m = g.models[mi];
                model.Bind(1, m.id).Bind(2, g.id).Bind(3, m.name).Bind(4, m.model).Bind(5, m.bustype)
                    .Bind(6, static_cast<int64_t>(mi)).Bind(7, m.canText).Bind(8, m.instructionPath).Run();
                if (SeedHasStoredSvt(g, mi)) {
                    uint8_t image[88];
                    SeedSvtImage(m.id, image);
                    svt.Bind(1, g.name).Bind(2, m.name).Bind(3, m.model).Bind(4, SvtImageToWebText(image)).Run();
                }
            }
        }
        SqliteStatement version(db_.Handle(), "INSERT OR REPLACE INTO meta(name, value) VALUES('version', ?1)");
        version.Bind(1, std::string(kDefaultPublishedVersion)).Run();
        db_.Exec("COMMIT");
    } catch (...) {
        db_.Exec("ROLLBACK");
        throw;
    }
}

std::vector<CatalogueGroup> WebStore::Catalogue(const std::string& keyword) {
    std::vector<CatalogueGroup> groups;
    std::map<int64_t, size_t> index;
    SqliteStatement g(db_.Handle(), "SELECT id, name FROM manufacturers ORDER BY position");
    while (g.Step()) {
        CatalogueGroup group;
        group.id = g.Int(0);
        group.name = g.Text(1);
        index[group.id] = groups.size();
        groups.push_back(group);
    }
    SqliteStatement m(db_.Handle(),
                      (std::string(kModelColumns) + "ORDER BY g.position, m.position").c_str());
    const std::string key = AsciiLower(keyword);
    while (m.Step()) {
        ModelRecord rec;
        ReadModelRow(m, rec);
        if (!key.empty() && AsciiLower(rec.manufacturer).find(key) == std::string::npos &&
            AsciiLower(rec.model.name).find(key) == std::string::npos)
            continue;
        groups[index[rec.groupId]].models.push_back(rec.model);
    }
    if (!key.empty()) {
        std::vector<CatalogueGroup> kept;
        for (auto& group : groups)
            if (!group.models.empty()) kept.push_back(std::move(group));
        groups.swap(kept);
    }
    return groups;
}

size_t WebStore::ModelCount() {
    SqliteStatement s(db_.Handle(), "SELECT COUNT(*) FROM models");
    s.Step();
    return static_cast<size_t>(s.Int(0));
}

bool WebStore::FindModel(int64_t groupId, int64_t modelId, ModelRecord& out) {
    SqliteStatement s(db_.Handle(), (std::string(kModelColumns) + "WHERE g.id = ?1 AND m.id = ?2").c_str());
    s.Bind(1, groupId).Bind(2, modelId);
    if (!s.Step()) return false;
    ReadModelRow(s, out);
    return true;
}

bool WebStore::FindModelByCode(const std::string& code, ModelRecord& out) {
    size_t dash = code.find('-');
    int64_t g = 0, m = 0;
    if (dash == std::string::npos || !ParseId(code.substr(0, dash), g) || !ParseId(code.substr(dash + 1), m))
        return false;
    return FindModel(g, m, out);
}

bool WebStore::FindModelByNames(const std::string& manufacturer, const std::string& name, const std::string& model,
                                ModelRecord& out) {
    SqliteStatement s(db_.Handle(),
                      (std::string(kModelColumns) + "WHERE g.name = ?1 AND m.name = ?2 AND m.model = ?3").c_str());
    s.Bind(1, manufacturer).Bind(2, name).Bind(3, model);
    if (!s.Step()) return false;
    ReadModelRow(s, out);
    return true;
}

bool WebStore::GetSvt(const std::string& mfg, const std::string& carname, const std::string& carmodel,
                      std::string& text) {
    SqliteStatement s(db_.Handle(), "SELECT svt FROM svtsets WHERE mfg = ?1 AND carname = ?2 AND carmodel = ?3");
    s.Bind(1, mfg).Bind(2, carname).Bind(3, carmodel);
    if (!s.Step()) return false;
    text = s.Text(0);
    return true;
}

void WebStore::SetSvt(const std::string& mfg, const std::string& carname, const std::string& carmodel,
                      const std::string& text, int64_t now) {
    SqliteStatement s(db_.Handle(),
                      "INSERT OR REPLACE INTO svtsets(mfg, carname, carmodel, svt, updated) VALUES(?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, mfg).Bind(2, carname).Bind(3, carmodel).Bind(4, text).Bind(5, now).Run();
}

std::string WebStore::Version() {
    SqliteStatement s(db_.Handle(), "SELECT value FROM meta WHERE name = 'version'");
    return s.Step() ? s.Text(0) : std::string(kDefaultPublishedVersion);
}

void WebStore::SetVersion(const std::string& version) {
    SqliteStatement s(db_.Handle(), "INSERT OR REPLACE INTO meta(name, value) VALUES('version', ?1)");
    s.Bind(1, version).Run();
}

void WebStore::IssueAccomplishKey(const AccomplishKey& key) {
    SqliteStatement s(db_.Handle(),
                      "INSERT INTO accomplish_keys(key, model_code, sn, address, issued) VALUES(?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, key.key).Bind(2, key.modelCode).Bind(3, key.sn).Bind(4, key.address).Bind(5, key.issued).Run();
}

bool WebStore::AcceptOnce(const std::string& request, int64_t now) {
    SqliteStatement s(db_.Handle(), "SELECT 1 FROM accepted_requests WHERE request = ?1");
    s.Bind(1, request);
    if (s.Step()) return false;
    SqliteStatement add(db_.Handle(), "INSERT INTO accepted_requests(request, accepted) VALUES(?1, ?2)");
    add.Bind(1, request).Bind(2, now).Run();
    return true;
}

bool WebStore::TakeAccomplishKey(const std::string& key, AccomplishKey& out) {
    SqliteStatement s(db_.Handle(),
                      "SELECT key, model_code, sn, address, issued FROM accomplish_keys WHERE key = ?1 AND used = 0");
    s.Bind(1, key);
    if (!s.Step()) return false;
    out.key = s.Text(0);
    out.modelCode = s.Text(1);
    out.sn = s.Text(2);
    out.address = s.Text(3);
    out.issued = s.Int(4);
    SqliteStatement u(db_.Handle(), "UPDATE accomplish_keys SET used = 1 WHERE key = ?1");
    u.Bind(1, key).Run();
    return true;
}

namespace {

int64_t InsertReport(SqliteDb& db, const char* sql, const ServiceReport& r) {
    SqliteStatement s(db.Handle(), sql);
    s.Bind(1, r.time).Bind(2, r.stamp).Bind(3, r.code).Bind(4, r.dealer).Bind(5, r.address).Bind(6, r.carmodel)
        .Bind(7, r.succeed).Bind(8, r.svt).Run();
    return db.LastInsertId();
}

} // namespace

int64_t WebStore::AddAccomplishment(const ServiceReport& report) {
    return InsertReport(db_,
                        "INSERT INTO accomplishments(time, stamp, code, dealer, address, carmodel, succeed, svt) "
                        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                        report);
}

int64_t WebStore::AddDoneReport(const ServiceReport& report) {
    return InsertReport(db_,
                        "INSERT INTO done_reports(time, stamp, code, dealer, address, carmodel, succeed, svt) "
                        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                        report);
}

std::vector<ServiceReport> WebStore::Reports(const char* sql) {
    std::vector<ServiceReport> out;
    SqliteStatement s(db_.Handle(), sql);
    while (s.Step()) {
        ServiceReport r;
        r.id = s.Int(0);
        r.time = s.Int(1);
        r.stamp = s.Text(2);
        r.code = s.Text(3);
        r.dealer = s.Text(4);
        r.address = s.Text(5);
        r.carmodel = s.Text(6);
        r.succeed = s.Text(7);
        r.svt = s.Text(8);
        out.push_back(r);
    }
    return out;
}

std::vector<ServiceReport> WebStore::Accomplishments() {
    return Reports("SELECT id, time, stamp, code, dealer, address, carmodel, succeed, svt FROM accomplishments ORDER BY id");
}

std::vector<ServiceReport> WebStore::DoneReports() {
    return Reports("SELECT id, time, stamp, code, dealer, address, carmodel, succeed, svt FROM done_reports ORDER BY id");
}
