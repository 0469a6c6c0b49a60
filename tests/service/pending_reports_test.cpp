// Completion reports kept while the web service is away and sent later,
// against the local web service (as strict as the real one) on loopback.
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"
#include "service/PendingReports.h"
#include "support/TestSupport.h"
#include "svt/Usvt.h"
#include "web/Uurlencode.h"
#include "webservice/LocalWebService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sqlite3.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

class PendingReports : public ::testing::Test {
protected:
    void SetUp() override {
        WebServiceOptions o;
        o.strict = true;
        std::string error;
        ASSERT_TRUE(service.Start(o, 0, error)) << error;
        VHApi = TVHApi{};
        VHApi.apiAddress = service.ApiAddress();
        VHApi.keyText = Deployment().keyText;
        VHApi.ivText = Deployment().ivText;
        VHApi.identityText = Deployment().identityText;
        VHApi.connected = true;
        VHApi.moduleId = 0x02859011;
        svtRecord = T_SVT_REC{};
        SetUrlCoding(true);
        path = HistoryPath();
    }

    // A programming as the module took it: the download handed out an
    // accomplish key (program off: nothing is written or reported).
    KeptProgramming Download() {
        const std::string code = service.Engine().WithStore([](WebStore& s) {
            const CatalogueGroup g = s.Catalogue("").front();
            return std::to_string(g.id) + "-" + std::to_string(g.models.front().id);
        });
        VHApi.GetCan("Audi", "A4", "2008", code, false);
        EXPECT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        KeptProgramming p;
        p.accomplishKey = VHApi.accomplishKey;
        p.moduleId = VHApi.moduleId;
        p.manufacturer = "Audi";
        p.carName = "A4";
        p.modelText = "2008";
        p.svtText = VHApi.SvtToText();
        p.time = "2026-12-16T15:29:01Z";
        return p;
    }
    void Away(std::set<std::string> actions = {"accomplish", "done"}) {
        FaultOptions f;
        f.maintenance = true;
        f.onlyActions = std::move(actions);
        service.Engine().SetFaults(f);
    }
    void Back() { service.Engine().SetFaults(FaultOptions{}); }
    size_t Accomplishments() { return service.Engine().WithStore([](WebStore& s) { return s.Accomplishments().size(); }); }
    std::vector<ServiceReport> Dones() { return service.Engine().WithStore([](WebStore& s) { return s.DoneReports(); }); }
    std::vector<PendingReport> All() {
        std::vector<PendingReport> out;
        std::string why;
        EXPECT_TRUE(ListReports(path, false, out, why)) << why;
        return out;
    }

    TempProgramFolder home;
    LocalWebService service;
    std::string path;
};

TEST_F(PendingReports, KeptWhileAwaySentOnceWhenBack) {
    const KeptProgramming p = Download();
    std::vector<int64_t> ids;
    std::string why;
    ASSERT_TRUE(KeepReports(path, p, true, "RequestServerError:4", ids, why)) << why;
    ASSERT_EQ(ids.size(), 2u);
#ifndef _WIN32 // Windows files take their folder's rights (the user's profile)
    // The store holds keys: it is the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
    EXPECT_EQ(WaitingReportCount(path), 2);

    // Still away: nothing reaches the service, both wait, the caller's error stays.
    Away();
    VHApi.errorCode = 7;
    VHApi.errorText = "earlier";
    ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 0);
    EXPECT_EQ(r.waiting, 2);
    EXPECT_NE(r.problem.find("RequestServerError:4"), std::string::npos) << r.problem;
    EXPECT_NE(r.problem.find("HTTP 503"), std::string::npos) << r.problem;
    EXPECT_EQ(VHApi.errorCode, 7);
    EXPECT_EQ(VHApi.errorText, "earlier");
    EXPECT_EQ(Accomplishments(), 0u);
    EXPECT_TRUE(Dones().empty());
    EXPECT_EQ(All()[0].attempts, 1);
    EXPECT_EQ(All()[1].attempts, 0); // the done waits for its accomplish

    Back();
    r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(r.waiting, 0);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_EQ(Accomplishments(), 1u);
    const std::vector<ServiceReport> dones = Dones();
    ASSERT_EQ(dones.size(), 1u);
    // The done carries what was programmed then, in the service's own format.
    EXPECT_EQ(dones[0].code, "02859011");
    EXPECT_EQ(dones[0].carmodel, "Audi_A4_2008");
    EXPECT_EQ(dones[0].svt, UrlDecode(p.svtText));
    for (const PendingReport& k : All()) {
        EXPECT_EQ(k.status, "sent");
        EXPECT_EQ(k.programming.time, "2026-12-16T15:29:01Z");
    }

    // Once: a second send finds nothing to send.
    r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 0);
    EXPECT_EQ(Accomplishments(), 1u);
    EXPECT_EQ(Dones().size(), 1u);
    EXPECT_EQ(WaitingReportCount(path), 0);
}

// Reports belong to the service they were made for: settings that name
// another service since do not send them there (it would get the whole
// accomplish key and refuse them as unknown), until asked for on purpose.
TEST_F(PendingReports, KeptReportsGoOnlyToTheServiceTheyWereMadeFor) {
    const KeptProgramming p = Download();
    std::vector<int64_t> ids;
    std::string why;
    ASSERT_TRUE(KeepReports(path, p, true, "RequestServerError:4", ids, why)) << why;
    EXPECT_EQ(All()[0].programming.service, service.ApiAddress());

    LocalWebService other;
    WebServiceOptions o;
    o.strict = true;
    ASSERT_TRUE(other.Start(o, 0, why)) << why;
    const auto reportsAt = [](LocalWebService& s) {
        return s.Engine().WithStore([](WebStore& w) { return w.Accomplishments().size() + w.DoneReports().size(); });
    };
    VHApi.apiAddress = other.ApiAddress();
    ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 0);
    EXPECT_EQ(r.refused, 0);
    EXPECT_EQ(r.waiting, 2);
    EXPECT_EQ(r.elsewhere, 2);
    EXPECT_EQ(ElsewhereText(r, other.ApiAddress()),
              "2 reports wait for " + service.ApiAddress() + ", not for the web service the settings name now (" +
                  other.ApiAddress() + ")");
    EXPECT_EQ(reportsAt(other), 0u);
    EXPECT_EQ(reportsAt(service), 0u);
    for (const PendingReport& k : All()) EXPECT_EQ(k.status, "waiting");

    // Back to the service they were made for: they go there, once.
    VHApi.apiAddress = service.ApiAddress();
    r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(r.elsewhere, 0);
    EXPECT_EQ(reportsAt(service), 2u);
    EXPECT_EQ(reportsAt(other), 0u);
}

// Sent elsewhere only as one step of its own.
TEST_F(PendingReports, SendingToTheCurrentServiceIsAskedForOnPurpose) {
    const KeptProgramming p = Download();
    std::vector<int64_t> ids;
    std::string why;
    KeptProgramming elsewhere = p;
    elsewhere.service = "http://127.0.0.1:9/RA5VUVUZ/api/";
    ASSERT_TRUE(KeepReports(path, elsewhere, true, "RequestServerError:4", ids, why)) << why;
    EXPECT_EQ(SendWaitingReports(VHApi, path).elsewhere, 2);
    const ReportsSent r = SendWaitingReports(VHApi, path, true);
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(Accomplishments(), 1u);
}

// Reports signed under other deployment keys (a deployment.ini changed
// since) wait for them, even at the same address: the service would refuse
// their keys for good.
TEST_F(PendingReports, KeptUnderOtherDeploymentKeysWaitForThem) {
    KeptProgramming p = Download();
    p.keys = "0123456789abcdef";
    ASSERT_NE(DeploymentKeysIdentity(), p.keys);
    ASSERT_EQ(DeploymentKeysIdentity().size(), 16u);
    std::vector<int64_t> ids;
    std::string why;
    ASSERT_TRUE(KeepReports(path, p, true, "RequestServerError:4", ids, why)) << why;
    const ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.elsewhere, 2);
    EXPECT_EQ(r.elsewhereKeys, p.keys);
    EXPECT_EQ(ElsewhereText(r, VHApi.apiAddress),
              "2 reports wait for " + VHApi.apiAddress + " with the deployment keys 0123456789abcdef, not for the "
              "deployment keys the program has now (" + DeploymentKeysIdentity() + ")");
    EXPECT_EQ(Accomplishments(), 0u);
    EXPECT_TRUE(Dones().empty());
}

// A store kept by an earlier version (no service, keys or lost-answer
// columns) is read as it is and gets them at its first write; its reports
// go to the service named now.
TEST_F(PendingReports, AStoreOfAnEarlierVersionIsTakenOver) {
    const KeptProgramming p = Download();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE pending_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, history_id INTEGER NOT NULL DEFAULT 0, "
        "action TEXT NOT NULL, after_id INTEGER NOT NULL DEFAULT 0, accomplish_key TEXT, module INTEGER, "
        "manufacturer TEXT, car TEXT, model TEXT, svt TEXT, programmed TEXT, status TEXT NOT NULL, status_time TEXT, "
        "cause TEXT, attempts INTEGER NOT NULL DEFAULT 0);"
        "INSERT INTO pending_reports (action, accomplish_key, module, manufacturer, car, model, svt, programmed, "
        "status) VALUES ('accomplish', '" + p.accomplishKey + "', " + std::to_string(p.moduleId) +
        ", 'Audi', 'A4', '2008', '" + p.svtText + "', '2026-12-16T15:29:01Z', 'waiting')";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_EQ(All().size(), 1u);
    EXPECT_FALSE(All()[0].answerLost);
    const ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 1) << r.problem;
    EXPECT_EQ(Accomplishments(), 1u);
}

// An accomplish whose answer was lost and whose resend the service refuses
// as a key it used up was taken: it counts as sent and its done goes. The
// same refusal of an answered first try stops the done (above).
TEST_F(PendingReports, ALostAnswerThenAUsedKeyCountsAsDelivered) {
    const KeptProgramming p = Download();
    VHApi.SendAccomplish(p.accomplishKey); // the first try, whose answer never came back
    ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
    std::vector<int64_t> ids;
    std::string why;
    ASSERT_TRUE(KeepReports(path, p, true, "sent, answer lost", ids, why)) << why;
    ASSERT_TRUE(MarkReportGoing(path, ids[0], true, why)) << why;
    ASSERT_TRUE(All()[0].answerLost);
    const ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(r.takenEarlier, 1);
    EXPECT_EQ(r.refused, 0);
    EXPECT_EQ(Accomplishments(), 1u);
    EXPECT_EQ(Dones().size(), 1u);
    // Sent on purpose to another service than the lost try went to: that one
    // never had the key, so its refusal stands.
    KeptProgramming elsewhere = Download();
    elsewhere.service = "http://127.0.0.1:9/RA5VUVUZ/api/";
    elsewhere.accomplishKey = "KeyOfAnotherService";
    ASSERT_TRUE(KeepReports(path, elsewhere, true, "sent, answer lost", ids, why)) << why;
    ASSERT_TRUE(MarkReportGoing(path, ids[0], true, why)) << why;
    const ReportsSent moved = SendWaitingReports(VHApi, path, true);
    EXPECT_EQ(moved.takenEarlier, 0);
    EXPECT_EQ(moved.refused, 2);
    EXPECT_EQ(Dones().size(), 1u);
    // Only the report's key: a refused security key is no sign of a first try taken.
    for (const auto& [text, used] : std::vector<std::pair<std::string, bool>>{
             {"SendAccomplish ContentError: Unknown accomplish key", true},
             {"SendAccomplish ContentError: accomplish key already used", true},
             {"SendAccomplish ContentError: Invalid security key", false},
             {"SendAccomplish ContentError: Security key already used", false},
             {"SendAccomplish ContentError: Unknown action", false}})
        EXPECT_EQ(RefusedAsUsedKey(text), used) << text;
}

// A store that is there but cannot be queried (not a database, or a table
// that is not the store's) is an error with its cause, never an empty list.
TEST_F(PendingReports, AStoreThatCannotBeQueriedSaysWhy) {
    for (const std::string& sql : {std::string(), std::string("CREATE TABLE pending_reports (x)")}) {
        SCOPED_TRACE(sql.empty() ? "not a database" : sql);
        std::remove(path.c_str());
        if (sql.empty()) {
            WriteFile(path, std::string(4096, 'x'));
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        std::vector<PendingReport> out;
        std::string why;
        EXPECT_FALSE(ListReports(path, false, out, why));
        EXPECT_NE(why.find(path), std::string::npos) << why;
        EXPECT_EQ(WaitingReportCount(path), 0);
        const ReportsSent r = SendWaitingReports(VHApi, path);
        EXPECT_NE(r.problem.find(path), std::string::npos) << r.problem;
    }
}

// A done report goes only after its accomplish was taken: with only "done"
// away the accomplish goes and the done waits, and goes alone later.
TEST_F(PendingReports, DoneGoesAfterItsAccomplish) {
    std::vector<int64_t> ids;
    std::string why;
    ASSERT_TRUE(KeepReports(path, Download(), true, "cause", ids, why)) << why;
    Away({"done"});
    ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 1);
    EXPECT_EQ(r.waiting, 1);
    EXPECT_EQ(Accomplishments(), 1u);
    EXPECT_TRUE(Dones().empty());
    Back();
    r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 1);
    EXPECT_EQ(Accomplishments(), 1u);
    EXPECT_EQ(Dones().size(), 1u);

    // A programming whose accomplish was taken at once keeps its done alone.
    ASSERT_TRUE(KeepReports(path, Download(), false, "cause", ids, why)) << why;
    ASSERT_EQ(ids.size(), 1u);
    r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 1);
    EXPECT_EQ(Accomplishments(), 1u);
    EXPECT_EQ(Dones().size(), 2u);
}

// A refusal in the service's words is final: the report is not sent again,
// and the done of a refused accomplish never goes.
TEST_F(PendingReports, RefusedIsNotSentAgain) {
    KeptProgramming p = Download();
    p.accomplishKey = "NotAKeyTheServiceGave";
    std::vector<int64_t> ids;
    std::string why;
    ASSERT_TRUE(KeepReports(path, p, true, "cause", ids, why)) << why;
    ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 0);
    EXPECT_EQ(r.refused, 2);
    EXPECT_EQ(r.waiting, 0);
    const std::vector<PendingReport> all = All();
    EXPECT_EQ(all[0].status, "refused");
    EXPECT_EQ(all[0].cause, "SendAccomplish ContentError: Unknown accomplish key");
    EXPECT_EQ(all[1].status, "refused");
    EXPECT_EQ(all[1].attempts, 0);
    EXPECT_EQ(all[1].cause, "its accomplish report was refused: SendAccomplish ContentError: Unknown accomplish key");
    EXPECT_FALSE(all[1].statusTime.empty()) << "a done refused for its accomplish's sake says when";
    EXPECT_TRUE(Dones().empty());
    EXPECT_EQ(ReportStatusText(all), "report refused: SendAccomplish ContentError: Unknown accomplish key");
    r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.refused, 0);
    EXPECT_EQ(All()[0].attempts, 1);
}

// The history row of the programming tells what became of its reports, and
// what is kept survives a new start (a new reading of the same file).
TEST_F(PendingReports, HistoryRowShowsTheReportState) {
    HistoryEntry row;
    row.action = "programming";
    row.moduleId = 0x02859011;
    std::string why;
    int64_t rowId = 0;
    int rc = 0;
    // As a programming keeps them: held with its row before the write, then
    // waiting once the module holds the set and the service was away.
    const KeptProgramming kept = Download();
    std::vector<int64_t> ids;
    ASSERT_TRUE(BeginHistoryRow(path, row, &kept, rowId, ids, why, rc)) << why;
    ASSERT_NE(rowId, 0);
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(CompleteHistoryRow(path, rowId, "OK", "", "", why)) << why;
    ASSERT_TRUE(SettleHeldReports(path, rowId, "waiting", "cause", why)) << why;

    auto status = [&] {
        std::vector<HistoryEntry> rows;
        EXPECT_TRUE(ListHistory(path, "", "", rows, why)) << why;
        return rows.size() == 1 ? rows[0].report : "rows: " + std::to_string(rows.size());
    };
    EXPECT_EQ(status(), "report waiting");
    SendWaitingReports(VHApi, path);
    EXPECT_EQ(status().rfind("reported later at 20", 0), 0u) << status();
}

// Two senders on one store (the window and the companion) never both send a
// report: one taken by a live sender is left alone; one whose sender ended
// without an answer goes again at once.
TEST_F(PendingReports, AReportTakenByAnotherSenderIsLeftAlone) {
    std::vector<int64_t> ids;
    std::string why;
    ASSERT_TRUE(KeepReports(path, Download(), false, "cause", ids, why)) << why;
    // Taken by a sender, with a clock a day ahead: the time does not matter.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "UPDATE pending_reports SET status = 'sending', status_time = '2999-01-01T00:00:00Z'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_EQ(WaitingReportCount(path), 1);
    {
        // The sender lives (it holds its lock): the report is its own, and
        // this sender names it and counts nothing of it.
        FileLock sender(home.file("history-reports.lock"));
        ASSERT_TRUE(sender.Held()) << sender.Error();
        WriteFile(home.file("history-reports.lock.pid"), "4242\n");
        const ReportsSent r = SendWaitingReports(VHApi, path);
        EXPECT_EQ(r.sent, 0);
        EXPECT_EQ(r.waiting, 0);
        EXPECT_EQ(r.busy, 1);
        EXPECT_EQ(r.problem, "the reports are being sent by another program (pid 4242)");
        EXPECT_TRUE(Dones().empty());
        EXPECT_EQ(ReportStatusText(All()), "report waiting");
    }
    // The sender ended without its answer (killed, a power cut): its lock
    // went with it, and the report goes at once.
    const ReportsSent r = SendWaitingReports(VHApi, path);
    EXPECT_EQ(r.sent, 1);
    EXPECT_EQ(r.busy, 0);
    EXPECT_EQ(Dones().size(), 1u);
}

#ifndef _WIN32 // links need rights a Windows user rarely has
// A link put in the store's place is not followed: the reports are not
// kept (the programming then says why) and the link's target stays as it was.
TEST_F(PendingReports, ALinkInTheStoresPlaceIsNotFollowed) {
    const std::string target = home.file("elsewhere.db");
    WriteFile(target, "");
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    std::vector<int64_t> ids;
    std::string why;
    EXPECT_FALSE(KeepReports(path, Download(), true, "cause", ids, why));
    EXPECT_NE(why.find(path), std::string::npos) << why;
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(ReadFile(target), "");
}
#endif

TEST(PendingReportTexts, KeysAndCounts) {
    EXPECT_EQ(MaskedKey("ABCDEFGHJKLMNPQRSTUV"), "ABCD****************");
    EXPECT_EQ(MaskedKey("abc"), "***");
    EXPECT_EQ(WaitingReportsText(1), "1 report waits for the web service");
    EXPECT_EQ(WaitingReportsText(2), "2 reports wait for the web service");
    struct Case {
        int code;
        ReportFailure kept;
    } cases[] = {{3021, ReportFailure::Refused}, {4021, ReportFailure::Refused}, {3022, ReportFailure::Undelivered},
                 {4022, ReportFailure::Undelivered}, {4, ReportFailure::Undelivered}, {1000, ReportFailure::Undelivered}};
    for (const Case& c : cases) EXPECT_EQ(ClassifyReportFailure(c.code), c.kept) << c.code;
}

} // namespace
