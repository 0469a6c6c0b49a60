// The engineering buttons "SCAN" and "SCAN_SVT" through the main window,
// against the local web service with a small catalogue: the report files
// they write, and that outside the engineering mode a click does nothing.
#include "GuiTest.h"
#include "WebWorld.h"

#include "service/Ctl_harlin.h"

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

struct Model {
    std::string mfg, name, model, bustype, canText;
};

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The system's word for a folder opened as a file to write.
#ifdef _WIN32
const std::string kFolderCause = "permission denied";
#else
const std::string kFolderCause = "is a directory";
#endif

std::string Quoted(const Model& m) { return "\"" + m.mfg + "\" \"" + m.name + "\" \"" + m.model + "\""; }

// A window world in the engineering mode (unless told otherwise) whose
// catalogue is cut down to its first two manufacturers; the first model of
// the second one gets CAN data that fails the check.
struct ScanWorld {
    explicit ScanWorld(int jvt = kEngineeringCode, uint32_t moduleId = kEngineeringModuleId)
        : s("3.62", 2, "JVT=" + std::to_string(jvt) + "\n") {
        s.w.module.options().moduleId = moduleId;
        s.service.Engine().WithStore([](WebStore& st) {
            st.Db().Exec("DELETE FROM models WHERE manufacturer_id NOT IN "
                         "(SELECT id FROM manufacturers ORDER BY position LIMIT 2)");
            st.Db().Exec("DELETE FROM manufacturers WHERE id NOT IN (SELECT manufacturer_id FROM models)");
            st.Db().Exec("UPDATE models SET cantext = 'no CAN data' WHERE id = (SELECT m.id FROM models m "
                         "JOIN manufacturers g ON g.id = m.manufacturer_id ORDER BY g.position DESC, m.position LIMIT 1)");
            return 0;
        });
        for (const CatalogueGroup& g : s.service.Engine().WithStore([](WebStore& st) { return st.Catalogue(); }))
            for (const CatalogueModel& m : g.models)
                models.push_back({g.name, m.name, m.model, m.bustype, m.canText});
    }
    bool StoredSvt(const Model& m) {
        std::string text;
        return s.service.Engine().WithStore([&](WebStore& st) { return st.GetSvt(m.mfg, m.name, m.model, text); });
    }
    std::string File(const std::string& name) { return s.w.home.file(name); }
    std::string SvtFile(const Model& m) {
        return File("SVT/V2H_" + m.mfg + "_" + m.name + "_" + m.model + "_" + m.bustype + ".svt");
    }

    WebWorld s;
    std::vector<Model> models;
};

} // namespace

class ScanWindowTest : public QObject {
    Q_OBJECT
private slots:
    // "SCAN": a line in both CAN reports and a parameter file for every model
    // whose CAN data is sound, none for the broken one; a second run appends.
    void scanWritesTheCanReports() {
        ScanWorld sw;
        QVERIFY(sw.models.size() >= 3);
        QVERIFY(sw.s.Start());
        QVERIFY(sw.s.form->btn_Scan->isVisible());
        QTest::mouseClick(sw.s.form->btn_Scan, Qt::LeftButton);

        const auto broken = std::find_if(sw.models.begin(), sw.models.end(),
                                         [](const Model& m) { return m.canText == "no CAN data"; });
        QVERIFY(broken != sw.models.end());
        std::vector<std::string> can = Lines(sw.File("canout2.txt"));
        std::vector<std::string> apps = Lines(sw.File("canout2_applist.txt"));
        QCOMPARE(can.size(), sw.models.size() - 1);
        QCOMPARE(apps.size(), sw.models.size() - 1);
        size_t line = 0;
        for (const Model& m : sw.models) {
            if (m.canText == "no CAN data") {
                QVERIFY(!std::filesystem::exists(FsPath(sw.SvtFile(m))));
                continue;
            }
            QCOMPARE(QString::fromStdString(can[line]),
                     QString::fromStdString(Quoted(m) + " \"" + m.bustype + "\" " + m.canText));
            const std::string bus = m.bustype == "0" ? "High" : "Low";
            QVERIFY2(apps[line].rfind(Quoted(m) + " \"" + bus + "\" ", 0) == 0, apps[line].c_str());
            QVERIFY(std::filesystem::exists(FsPath(sw.SvtFile(m))));
            ++line;
        }
        for (const std::string& l : can) QVERIFY(l.find(Quoted(*broken)) == std::string::npos);

        // The next run comes a second later, as a real one does: its requests
        // carry a new time, so the service takes none of them for a replay of
        // the first run's (a worker thread on Windows draws the same request
        // numbers as the one before it).
        sw.s.w.clock.Advance(1000);
        QTest::mouseClick(sw.s.form->btn_Scan, Qt::LeftButton);
        QCOMPARE(Lines(sw.File("canout2.txt")).size(), 2 * can.size());
        QCOMPARE(Lines(sw.File("canout2_applist.txt")).size(), 2 * apps.size());
        QVERIFY(!std::filesystem::exists(FsPath(sw.File("svtout.txt"))));
    }

    // "SCAN_SVT": "Exists" for a stored parameter set, "Insert new" where the
    // default one went up; the next run finds them all.
    void scanSvtFillsTheMissingParameterSets() {
        ScanWorld sw;
        std::set<size_t> missing;
        for (size_t i = 0; i < sw.models.size(); ++i)
            if (!sw.StoredSvt(sw.models[i])) missing.insert(i);
        QVERIFY(!missing.empty() && missing.size() < sw.models.size());
        QVERIFY(sw.s.Start());
        QTest::mouseClick(sw.s.form->btn_scansvt, Qt::LeftButton);

        std::vector<std::string> out = Lines(sw.File("svtout.txt"));
        QCOMPARE(out.size(), sw.models.size());
        for (size_t i = 0; i < sw.models.size(); ++i) {
            const std::string result = missing.count(i) ? "Insert new" : "Exists";
            QCOMPARE(QString::fromStdString(out[i]), QString::fromStdString(Quoted(sw.models[i]) + " \"" + result + "\""));
            QVERIFY(sw.StoredSvt(sw.models[i]));
        }

        QTest::mouseClick(sw.s.form->btn_scansvt, Qt::LeftButton);
        out = Lines(sw.File("svtout.txt"));
        QCOMPARE(out.size(), 2 * sw.models.size());
        for (size_t i = sw.models.size(); i < out.size(); ++i)
            QVERIFY2(out[i].size() > 9 && out[i].compare(out[i].size() - 9, 9, " \"Exists\"") == 0, out[i].c_str());
        QVERIFY(!std::filesystem::exists(FsPath(sw.File("canout2.txt"))));
    }

    // Outside the engineering mode the buttons are hidden, and a click that
    // reaches them anyway writes nothing and asks the service nothing.
    void outsideTheEngineeringModeTheButtonsDoNothing_data() {
        QTest::addColumn<int>("jvt");
        QTest::addColumn<uint>("moduleId");
        QTest::newRow("engineering code, other module") << int(kEngineeringCode) << uint(0x02859011);
        QTest::newRow("other code, engineering module") << 1 << uint(kEngineeringModuleId);
        QTest::newRow("no code, engineering module") << 0 << uint(kEngineeringModuleId);
    }
    void outsideTheEngineeringModeTheButtonsDoNothing() {
        QFETCH(int, jvt);
        QFETCH(uint, moduleId);
        ScanWorld sw(jvt, moduleId);
        QVERIFY(sw.s.Start());
        QVERIFY(!sw.s.form->btn_Scan->isVisible());
        QVERIFY(!sw.s.form->btn_scansvt->isVisible());
        const size_t stored = std::count_if(sw.models.begin(), sw.models.end(), [&](const Model& m) { return sw.StoredSvt(m); });
        sw.s.form->btn_Scan->click();
        sw.s.form->btn_scansvt->click();
        for (const char* f : {"canout2.txt", "canout2_applist.txt", "svtout.txt"})
            QVERIFY2(!std::filesystem::exists(FsPath(sw.File(f))), f);
        QCOMPARE(size_t(std::count_if(sw.models.begin(), sw.models.end(), [&](const Model& m) { return sw.StoredSvt(m); })),
                 stored);
    }

    // A report file that cannot take its line ends the run with a message
    // that names the file, instead of a silent success.
    void aFailedWriteIsToldInAnErrorReport() {
        ScanWorld sw;
        QVERIFY(sw.s.Start());
        std::filesystem::create_directory(FsPath(sw.File("svtout.txt"))); // report files follow no link, so a folder blocks it
        const size_t before = sw.s.w.dialogs.shown.size();
        QTest::mouseClick(sw.s.form->btn_scansvt, Qt::LeftButton);
        QCOMPARE(sw.s.w.dialogs.shown.size(), before + 1);
        QCOMPARE(QString::fromStdString(sw.s.w.dialogs.shown.back().text),
                 QString::fromStdString("The scan stopped: cannot write " + sw.File("svtout.txt") + ": " + kFolderCause));
        QCOMPARE(QString::fromStdString(sw.s.w.dialogs.shown.back().title), QString("Error Report"));
    }

    // The engineering mode is tested at the click: a module changed since the
    // start-up leaves the shown buttons without effect.
    void theClickTestsTheModeAgain() {
        ScanWorld sw;
        QVERIFY(sw.s.Start());
        QVERIFY(sw.s.form->btn_Scan->isVisible());
        VHApi.moduleId = 0x0B00C3A8;
        QTest::mouseClick(sw.s.form->btn_Scan, Qt::LeftButton);
        QTest::mouseClick(sw.s.form->btn_scansvt, Qt::LeftButton);
        QVERIFY(!std::filesystem::exists(FsPath(sw.File("canout2.txt"))));
        QVERIFY(!std::filesystem::exists(FsPath(sw.File("svtout.txt"))));
    }
};

GUI_TEST(ScanWindowTest);
#include "scan_window_test.moc"
