// The editor's actions: the main window's "Edit" with its result handling,
// files, the module and the web service.
#include "EditorRig.h"
#include "gui/QtControls.h"
#include "QtTestMain.h"

#include "app/CarLists.h"
#include "module/ModuleFrame.h"
#include "gui/QtSpeedChart.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "service/History.h"
#include "webservice/LocalWebService.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

// QCOMPARE on QByteArray compares byte for byte, so raw record images are wrapped here before they
// are compared with each other or with the simulated module's memory.
QByteArray Bytes(const uint8_t* p, int count) { return QByteArray(reinterpret_cast<const char*>(p), count); }
// The whole kSvtSize bytes of a record, as one QByteArray.
QByteArray Image(const T_SVT_REC& r) { return Bytes(r.image, kSvtSize); }

// A .msg file: the four CAN signals in the form of an unprotected file.
std::string MsgFile(uint32_t speedId, uint16_t speedRes) {
    // A two-byte header, then four entries of 14 bytes each: 2 + 4 * 14 = 58 bytes, all zero until
    // they are set below.
    std::string f(2 + 4 * 14, '\0');
    f[0] = 0x11;
    f[1] = 1; // the record's own bit numbering
    // Entry n starts at byte 2 + 14 * n, so the four entries start at 2, 16, 30 and 44.
    for (int n = 0; n < 4; ++n) {
        char* e = f.data() + 2 + 14 * n;
        e[0] = 1;
        // Only the first entry carries the caller's speed id; the other three get 0x101, 0x102 and
        // 0x103, so they never match it.
        const uint32_t id = n == 0 ? speedId : 0x100u + static_cast<uint32_t>(n);
        // The id goes into entry bytes 1 to 4, low byte first: 0x3E9 is written as E9 03 00 00.
        for (int i = 0; i < 4; ++i) e[1 + i] = static_cast<char>(id >> (8 * i));
        e[7] = 8;
        e[8] = 15;
        // The caller's RES goes only into the first entry, low byte first at entry bytes 9 and 10:
        // 0x0ABC is written as BC 0A. The others stay 0.
        const uint16_t res = n == 0 ? speedRes : 0;
        e[9] = static_cast<char>(res & 0xFF);
        e[10] = static_cast<char>(res >> 8);
    }
    return f;
}

// Fills in what the main window hands to "Edit": list positions plus the shown texts. The
// positions are those of the main window's lists, not the catalogue's. In indicesAreFoundByName,
// list position 0 with the "Select manufacturer" text gives groupIndex -1.
CarSelection Choose(int groupListIndex, const std::string& group, int modelListIndex, const std::string& model) {
    CarSelection s;
    s.manufacturerIndex = groupListIndex;
    s.manufacturerText = group;
    s.modelIndex = modelListIndex;
    s.modelText = model;
    return s;
}

// The model text as the main window lists it, built from the catalogue entry and the firmware
// version that init sets. FillCatalogue must have run first, or the indexing goes past the
// catalogue.
std::string Label(int group, int model) {
    return ModelLabel(VHApi.carGroups[group].models[model], VHApi.firmwareVersion);
}

} // namespace

// Each test function gets a fresh EditorRig from init, so windows, dialogs, clock and module never
// carry over between tests or data rows.
class EditorActionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorRig> rig;

    // Short for the rig's scripted dialogs. It is only valid between init and cleanup, while rig
    // exists.
    ScriptedDialogs& dialogs() { return rig->bench.dialogs; }
    // Filled by the onShown hook set up in init and cleared before each test, so tests check these
    // questions apart from dialogs().shown.
    std::vector<ScriptedDialogs::Shown> asked; // the write's and "Save Default"'s questions

    // Shows the editor through the main window's "Edit" on "Make A", "Car B".
    // Returns what the main window is to tell afterwards.
    std::string EditModelC(const std::function<void(TfrmSVT&)>& user) {
        // The catalogue is rebuilt on every call, so repeated edits within one test see the same
        // two manufacturers.
        EditorRig::FillCatalogue();
        // The editor's modal showing calls this. The editor already exists by then, because
        // Editor() is evaluated before EditFromMainWindow runs. Capturing user by reference is
        // enough, because the showing ends before EditModelC returns.
        rig->user = [&](QDialog&) { user(*rig->editor); };
        // List positions 2 and 1 stand for catalogue entries 1 and 0, "Make A" and "Car B";
        // acceptedEditKeepsTheCanSectionButItsFunctionBits checks that groupIndex 1 and modelIndex
        // 0 come out.
        return rig->Editor().EditFromMainWindow(Choose(2, "Make A", 1, Label(1, 0)), dialogs());
    }

    // Opens a plain file of CAN data and answers Yes to the override.
    TfrmSVT& OpenWithOverride(std::string& path) {
        // The name is longer than 29 characters, so writeWithOverrideRecordsTheFileName can check
        // that it is cut short.
        path = rig->bench.home.file("Vehicle_from_the_field_with_a_long_name.msg");
        // The speed id equals PlainRecord's 0x3E9, but the RES 0x0ABC differs from PlainRecord's
        // 0x1234. A taken file can therefore be told apart by its RES.
        WriteFile(path, MsgFile(0x3E9, 0x0ABC));
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        // The scripted file pick and the Yes answer are both used up by the click below.
        dialogs().files = {path};
        dialogs().answers = {DlgAnswer::Yes};
        e.btn_loadSVT->click();
        return e;
    }

private slots:
    // Qt Test calls init before every test function and every data row, so each run starts with a
    // new rig and hooks.
    void init() {
        rig = std::make_unique<EditorRig>();
        // The write's and "Save Default"'s questions are answered Yes unless a
        // test scripts them (a file already there is asked about by script).
        // They, and the saved car file's confirmation, are kept in asked
        // instead of the boxes the older tests count.
        dialogs().answerFor = [](const std::string& text, const std::string&) {
            // rfind(prefix, 0) == 0 holds only when the text starts with the prefix.
            const bool write = text.rfind("Write the parameter set to the module ", 0) == 0;
            const bool asModel = text.rfind("Save this parameter set as the car's own file for ", 0) == 0;
            // Every other question gets Cancel unless a test scripts it.
            return write || asModel ? DlgAnswer::Yes : DlgAnswer::Cancel;
        };
        asked.clear();
        dialogs().onShown = [this](const ScriptedDialogs::Shown& box) {
            // The write question is matched on its start. The save question is matched anywhere in
            // the text, because when a file is already there the question is prefixed with
            // "Already exists! Overwrite?". "Saved as " matches the confirmation that follows a
            // save.
            const bool write = box.text.rfind("Write the parameter set to the module ", 0) == 0;
            const bool asModel = box.text.find("as the car's own file for ") != std::string::npos ||
                                 box.text.rfind("Saved as ", 0) == 0;
            if (!write && !asModel) return;
            asked.push_back(box);
            // Removes the last entry of shown, so Count and shown in the tests leave out these
            // questions and see only the other boxes.
            dialogs().shown.pop_back();
        };
        // Label reads this, so the model texts handed to the editor match what the editor builds
        // itself.
        VHApi.firmwareVersion = 0x0305;
        // Cleared so that writes do not depend on it; writeStoresWhatTheControlsShow sets it to
        // true to see a write clear it.
        firstWritePending = false;
        // Every test starts with the plain record in svtRecord.
        SvtSetImage(PlainRecord().image);
    }
    // Destroying the rig closes the editor before the diagnostics window and gives the port driver
    // and clock back in WindowBench's destructor.
    void cleanup() { rig.reset(); }

    // --- "Edit" from the main window -----------------------------------------------

    void acceptedEditKeepsTheCanSectionButItsFunctionBits() {
        // The plain record as svtRecord holds it after init, with its check value refreshed. The
        // CAN section after the edit is compared against it.
        const T_SVT_REC before = Taken(PlainRecord());
        const std::string told = EditModelC([](TfrmSVT& e) {
            QCOMPARE(e.windowTitle(), QString(" Edit SVT "));
            QCOMPARE(e.groupIndex, 1);
            QCOMPARE(e.modelIndex, 0);
            // Changing svtRecord directly while the editor is open stands for CAN data taken from
            // elsewhere. After an accepted edit, the CAN id has to be back to the earlier value.
            svtRecord.rpmSignal().setId(0x7E8); // CAN data of another source
            e.cb_spl_select->setCurrentIndex(0);
            e.cb_override->setChecked(false);
            e.cb_FSPLopt->setCurrentIndex(1);
            e.cb_can_bbrake->setChecked(false);
            SetText(e.ed_cm_mem1, "90");
            // "Save Default" answers Yes to its question through answerFor, saves the car file and
            // closes the editor as accepted.
            e.btn_SaveModel->click();
        });
        QCOMPARE(int(svtRecord.rpmSignal().id()), int(before.rpmSignal().id()));
        // brakeInUse stays set even though its check box was cleared above, because it lies in the
        // CAN part of the flags.
        QVERIFY(svtRecord.brakeInUse()); // bits 1-4 are CAN data
        // Of the three high bits of canFlags, only 0x80 may be set after this edit.
        QCOMPARE(int(svtRecord.canFlags() & 0xE0), 0x80);
        // The text "90" is stored as the raw value for 90 km/h, not 90 itself.
        QCOMPARE(int(svtRecord.cruiseMem1()), int(SvtSpeedToRaw(90, false)));
        QCOMPARE(int(svtRecord.speedSignal().res()), int(before.speedSignal().res()));
        // The check value is recomputed over the first kSvtCheckOffset bytes of the stored image.
        QCOMPARE(int(svtRecord.checkValue()), int(SvtCrc16(svtRecord.image, kSvtCheckOffset)));
        // The car file is named manufacturer_model_label inside the SVT folder.
        QVERIFY(FileExists(VHApi.svtFolder + "Make A_Car B_Model C.svt"));
        QCOMPARE(dialogs().Count("Confirm selection"), 0);
        // "Save Default" closes the editor: the main window says where the file went.
        QCOMPARE(told, "Parameter set saved as " + VHApi.svtFolder + "Make A_Car B_Model C.svt");
        // Nothing is clicked, so the editor keeps the Rejected result that runModal sets before
        // showing it, and EditFromMainWindow returns an empty text.
        QCOMPARE(EditModelC([](TfrmSVT&) {}), std::string()); // closed without saving: nothing to tell
    }

    void canOverride_data() {
        QTest::addColumn<int>("engineeringCode");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("canKept");
        QTest::newRow("7948, Yes: override") << 7948 << true << true << true;
        QTest::newRow("7948, No") << 7948 << false << true << false;
        QTest::newRow("other code: never asked") << 1 << true << false << false;
    }
    // Each data row scripts one answer. The row table pins when the "Override CAN?" question
    // appears and whether the changed CAN id survives.
    void canOverride() {
        QFETCH(int, engineeringCode);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(bool, canKept);
        VHApi.engineeringCode = engineeringCode;
        dialogs().answers = {answerYes ? DlgAnswer::Yes : DlgAnswer::No};
        EditModelC([](TfrmSVT& e) {
            svtRecord.rpmSignal().setId(0x7E8);
            e.btn_SaveModel->click();
        });
        QCOMPARE(dialogs().Count("Confirm selection"), asked ? 1 : 0);
        if (asked) QCOMPARE(QString::fromStdString(dialogs().shown.back().text), QString("Override CAN?"));
        // The 0x7E8 written into svtRecord during the edit survives only when the override was
        // asked and answered Yes. Otherwise the CAN section is put back.
        QCOMPARE(svtRecord.rpmSignal().id() == 0x7E8, canKept);
    }

    void notAcceptedRestoresByteForByte_data() {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("Close") << true;
        QTest::newRow("title bar") << false;
    }
    void notAcceptedRestoresByteForByte() {
        QFETCH(bool, closeButton);
        uint8_t before[kSvtSize];
        SvtGetImage(before);
        // The failed write below leaves the edit in svtRecord, and closing must still put back
        // every byte saved in before.
        EditModelC([&](TfrmSVT& e) {
            SetText(e.ed_gain, "9");
            e.cb_PedalType->setCurrentIndex(4);
            e.btn_ToECU->click(); // no module: the write fails, the record has the edit
            QCOMPARE(int(svtRecord.gain()), 9);
            // Both ways of closing leave the Rejected result set by runModal.
            if (closeButton) e.btn_close->click();
            else e.close();
        });
        QCOMPARE(Image(EditorRig::Current()), Bytes(before, kSvtSize));
        // The only box is the report of the write that failed with no module connected.
        QCOMPARE(dialogs().Count("Error Report"), 1);
    }

    // Filtered lists: the indices handed on are the catalogue's, found by name.
    void indicesAreFoundByName() {
        EditorRig::FillCatalogue();
        TfrmSVT& e = rig->Editor();
        // List positions 1 and 2 here still lead to catalogue entries 1 and 1, found by their
        // texts and not by position.
        rig->user = [&](QDialog&) {
            QCOMPARE(e.groupIndex, 1);
            QCOMPARE(e.modelIndex, 1);
        };
        e.EditFromMainWindow(Choose(1, "Make A", 2, Label(1, 1)), dialogs());
        rig->user = [&](QDialog&) {
            QCOMPARE(e.groupIndex, 1);
            // The model placeholder gives modelIndex -1, and the buttons that need a model are
            // disabled.
            QCOMPARE(e.modelIndex, -1);
            QVERIFY(!e.btn_SaveModel->isEnabled());
            QVERIFY(!e.btn_FromWeb->isEnabled());
        };
        e.EditFromMainWindow(Choose(2, "Make A", 0, "Select car model"), dialogs());
        rig->user = [&](QDialog&) {
            QCOMPARE(e.groupIndex, -1);
            QCOMPARE(e.modelIndex, -1);
        };
        e.EditFromMainWindow(Choose(0, "Select manufacturer", 0, "Select car model"), dialogs());
        // Each EditFromMainWindow call shows the editor modally once, so three calls give 3.
        QCOMPARE(rig->modalShowings, 3);
    }

    // --- "Open" -------------------------------------------------------------------------

    void openPlainFileAsksForTheCanOverride() {
        std::string path;
        TfrmSVT& e = OpenWithOverride(path);
        QCOMPARE(e.windowTitle(), QString::fromStdString("Edit :" + path));
        // After Yes to the override, the speed RES comes from the file's first entry.
        QCOMPARE(int(svtRecord.speedSignal().res()), 0x0ABC);
        QCOMPARE(int(svtRecord.alertSpeed()), 22700);
        QCOMPARE(int(svtRecord.image[0x09]), 0xEF);
        QCOMPARE(e.ed_alertSpeed->currentText(), QString("99"));
        QCOMPARE(dialogs().Count("CONFIRM"), 1);
        QCOMPARE(QString::fromStdString(dialogs().shown.back().text), QString("Do you want to override CAN data?"));
        // Origins seen in these tests: 1 for a plain file without the override, 2 for a saved .svt
        // file, 4 for the web service, 5 for a plain file with the override.
        QCOMPARE(int(SvtOrigin), 5);
        // Only the file's name is kept, without its folder.
        QCOMPARE(QString::fromStdString(e.overrideFileName),
                 QString("Vehicle_from_the_field_with_a_long_name.msg"));
    }

    void openRefusesWhatIsNoParameterFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text file") << "notes.svt" << QByteArray("this is not a parameter file\n");
        QTest::newRow("empty file") << "empty.svt" << QByteArray();
        QTest::newRow("directory") << "folder.svt" << QByteArray();
        // The contents are written by SvtSaveFile below, so only the ".SVT" ending can make this
        // row fail.
        QTest::newRow("upper-case ending") << "good.SVT" << QByteArray("*");
        QTest::newRow("missing file") << "missing.svt" << QByteArray();
        QTest::newRow("unknown ending") << "table.csv" << QByteArray("1,2,3");
    }
    void openRefusesWhatIsNoParameterFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const std::string path = VHApi.svtFolder + name.toStdString();
        // Each row builds its own kind of bad input. "missing.svt" is never created.
        if (name == "folder.svt") {
            std::filesystem::create_directory(FsPath(path));
        } else if (name == "good.SVT") {
            SvtSaveFile(path); // a sound file under the wrong ending
        } else if (name != "missing.svt") {
            WriteFile(path, content.toStdString());
        }
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        const QByteArray before = Image(EditorRig::Current());
        const QString caption = e.windowTitle();
        dialogs().files = {path};
        e.btn_loadSVT->click();
        // Every row ends with the same single Warning box and leaves the record and the title
        // unchanged.
        QCOMPARE(dialogs().shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(dialogs().shown[0].text), QString("Incorrect file"));
        QCOMPARE(QString::fromStdString(dialogs().shown[0].title), QString("Warning"));
        QVERIFY(dialogs().shown[0].buttons == DlgButtons::YesNo);
        QCOMPARE(Image(EditorRig::Current()), before);
        QCOMPARE(e.windowTitle(), caption);
    }

    // The question follows the record's origin, not this opening's outcome.
    void failedOpenAfterPlainFileStillAsks() {
        const std::string plain = rig->bench.home.file("car.msg");
        WriteFile(plain, MsgFile(0x3E9, 7));
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        // One scripted path is used up per click, in order: first the plain file, then a file that
        // does not exist.
        dialogs().files = {plain, rig->bench.home.file("nothing.svt")};
        e.btn_loadSVT->click(); // answered No
        // No override was given, so the origin is that of a plain file.
        QCOMPARE(int(SvtOrigin), 1);
        e.btn_loadSVT->click();
        QCOMPARE(dialogs().Count("Warning"), 1);
        // The failed second open asks the CAN question again, because the record still comes from
        // a plain file, and the failure does not change the origin.
        QCOMPARE(dialogs().Count("CONFIRM"), 2);
        QCOMPARE(int(SvtOrigin), 1);
    }

    void protectedFileAsksOnlyInEngineering_data() {
        QTest::addColumn<int>("engineeringCode");
        QTest::addColumn<int>("questions");
        QTest::newRow("user") << 0 << 0;
        QTest::newRow("engineering 7948") << 7948 << 1;
    }
    void protectedFileAsksOnlyInEngineering() {
        QFETCH(int, engineeringCode);
        QFETCH(int, questions);
        VHApi.engineeringCode = engineeringCode;
        const std::string path = VHApi.svtFolder + "saved.svt";
        // SvtSaveFile writes the current svtRecord, which init set to the plain record.
        QVERIFY(SvtSaveFile(path));
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        dialogs().files = {path};
        e.btn_loadSVT->click();
        QCOMPARE(int(SvtOrigin), 2);
        // The question is asked for such a file only with engineering code 7948.
        QCOMPARE(dialogs().Count("CONFIRM"), questions);
    }

    void openCancelledChangesNothing() {
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        const QByteArray before = Image(EditorRig::Current());
        // No file is scripted, so the pick yields nothing: no box appears and the record stays as
        // it was.
        e.btn_loadSVT->click();
        QVERIFY(dialogs().shown.empty());
        QCOMPARE(Image(EditorRig::Current()), before);
    }

    // --- "Save Default" -------------------------------------------------------------

    // A car's own file replaces the service's set at every later programming
    // of the car: asked each time (and whether to replace one there), and
    // confirmed after.
    void saveDefaultAsksWhatItReplaces() {
        const std::string path = VHApi.svtFolder + "Make A_Car B_Model C.svt";
        const std::string question = "Save this parameter set as the car's own file for Make A Car B Model C?\n\n"
                                     "Every later programming of Make A Car B Model C then writes it instead of the "
                                     "web service's set (" + path + ").";
        // Without answerFor, the scripted answers alone decide each question.
        dialogs().answerFor = nullptr;
        dialogs().answers = {DlgAnswer::No};
        EditModelC([&](TfrmSVT& e) { e.btn_SaveModel->click(); });
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(QString::fromStdString(asked[0].text), QString::fromStdString(question));
        // No keeps the car file from being written.
        QVERIFY(!FileExists(path));

        WriteFile(path, "old");
        asked.clear();
        dialogs().answers = {DlgAnswer::No};
        int result = -1;
        EditModelC([&](TfrmSVT& e) {
            e.btn_SaveModel->click();
            result = e.result();
        });
        // Refusing to overwrite still closes the editor as accepted.
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(asked.size(), size_t(1));
        // When a file is already there, the same question is asked under the title "Confirm
        // override", with "Already exists! Overwrite?" in front of it.
        QCOMPARE(QString::fromStdString(asked[0].text), "Already exists! Overwrite?\n\n" + QString::fromStdString(question));
        QCOMPARE(QString::fromStdString(asked[0].title), QString("Confirm override"));
        QCOMPARE(QString::fromStdString(ReadFile(path)), QString("old"));

        asked.clear();
        dialogs().answers = {DlgAnswer::Yes};
        EditModelC([&](TfrmSVT& e) { e.btn_SaveModel->click(); });
        // After Yes, the file is replaced and loads as a parameter set. A second entry in asked,
        // the "Saved as" confirmation, follows the question.
        QVERIFY(ReadFile(path) != "old");
        QVERIFY(SvtLoadFile(path, false));
        QCOMPARE(asked.size(), size_t(2));
        QCOMPARE(QString::fromStdString(asked[1].text),
                 QString::fromStdString("Saved as " + path +
                                        ": every later programming of Make A Car B Model C writes it instead of the "
                                        "web service's set."));
    }

    // "Save as...": the set to a file the dealer picks, offered in the
    // documents folder under the car's name; the source line names it then.
    void saveAsWritesTheFileTheDealerPicks() {
        // The picked name has no ending; the saved file gets ".svt" added to it.
        const std::string picked = rig->bench.home.file("kept/for-the-customer");
        std::filesystem::create_directories(FsPath(rig->bench.home.file("kept")));
        dialogs().files = {picked};
        EditModelC([&](TfrmSVT& e) {
            SetText(e.ed_gain, "11");
            e.btn_SaveAs->click();
            QVERIFY2(e.lb_source->text().contains(QString::fromStdString(picked + ".svt")), qPrintable(e.lb_source->text()));
            QCOMPARE(e.lb_outcome->text(), QString::fromStdString("Parameter set saved as " + picked + ".svt"));
        });
        QCOMPARE(dialogs().saveOffers.size(), size_t(1));
        // The text after "|" is the name offered: the manufacturer, "_", then the model label,
        // which keeps its space ("Car B Model C"), unlike the car file "Car B_Model C".
        QVERIFY2(QString::fromStdString(dialogs().saveOffers[0]).endsWith("|Make A_Car B Model C.svt"),
                 dialogs().saveOffers[0].c_str());
        QVERIFY(SvtLoadFile(picked + ".svt", false));
        QCOMPARE(int(svtRecord.gain()), 11);
        // "Save as" writes only the picked file, not the car's own file.
        QVERIFY(!FileExists(VHApi.svtFolder + "Make A_Car B_Model C.svt"));
    }

    // The line under the controls names where the shown set came from.
    void theSourceOfTheShownSetIsNamed() {
        const std::string path = rig->bench.home.file("from-a-file.svt");
        SvtSetImage(PlainRecord().image);
        QVERIFY(SvtSaveFile(path));
        // Loading the saved file marks the record as coming from that file. The ShowOn below keeps
        // that source, as the label shows.
        QVERIFY(SvtLoadFile(path, false));
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        e.RecordToControls();
        QCOMPARE(e.lb_source->text(), QString::fromStdString("Shown: the parameter set of the file " + path));
        QVERIFY(rig->bench.Connect());
        e.btn_loadECU->click();
        // After a read, the label names the simulated module by its id.
        QCOMPARE(e.lb_source->text(), QString("Shown: the parameter set read from the module 02859011"));
    }

    // Catalogue texts name one file inside the SVT folder, whatever they hold.
    void saveDefaultStaysInTheSvtFolder() {
        EditorRig::FillCatalogue();
        rig->user = [&](QDialog&) { rig->editor->btn_SaveModel->click(); };
        // List position 2 and Label(1, 1) pick the model whose texts hold "/" and "..".
        rig->Editor().EditFromMainWindow(Choose(2, "Make A", 2, Label(1, 1)), dialogs());
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(FsPath(VHApi.svtFolder)))
            files.push_back(Utf8Name(entry.path().filename()));
        QCOMPARE(files.size(), size_t(1));
        // Each "/" becomes "-", and the ".." model text plus ".svt" gives "...svt". The result is
        // "Make A_Car-..-..-x_...svt", a single file inside the SVT folder.
        QCOMPARE(QString::fromStdString(files[0]), QString("Make A_Car-..-..-x_...svt"));
        QVERIFY(!std::filesystem::exists(FsPath(rig->bench.home.path() + "/x_...svt")));
    }

    void saveDefaultWithAConversionErrorStaysOpen() {
        int result = -1;
        EditModelC([&](TfrmSVT& e) {
            // "x" cannot be read as an integer, so "Save Default" stops with a conversion error.
            SetText(e.ed_init, "x");
            e.btn_SaveModel->click();
            result = e.result();
        });
        // The editor stays open, so the result is still the Rejected that runModal set.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialogs().Count(kConversionErrorTitle), 1);
        QVERIFY(!FileExists(VHApi.svtFolder + "Make A_Car B_Model C.svt"));
    }

    // --- module -----------------------------------------------------------------------

    void readShowsTheModulesRecordAndItsProgramming() {
        QVERIFY(rig->bench.Connect());
        T_SVT_REC inModule = PlainRecord();
        inModule.setCruiseMem1(SvtSpeedToRaw(77, false));
        inModule.refreshCheckValue();
        // The module holds a record that differs from the shown one only in cruise memory 1, which
        // is 77 km/h.
        rig->bench.module.SetSvt(inModule.image);
        // Programming information is stored in the module so that the read can show it as the
        // window title.
        QCOMPARE(WriteProgramInfo("Make A_Car BModel C"), 1);
        // Clears the service buffers left by that write before the editor reads.
        ResetServiceBuffers();
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        e.btn_loadECU->click();
        QVERIFY(dialogs().shown.empty());
        QCOMPARE(e.ed_cm_mem1->text(), QString("77"));
        QCOMPARE(e.windowTitle(), QString("Make A_Car BModel C"));
    }

    void readFailsAfterFiveAttempts() {
        QVERIFY(rig->bench.Connect());
        // A silent module never answers, so every read fails.
        rig->bench.module.options().silent = true;
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        const QByteArray before = Image(EditorRig::Current());
        const int requests = rig->bench.module.requests();
        e.btn_loadECU->click();
        // Five reads, then a connect anew (the cable may have been put back).
        QVERIFY(rig->bench.module.requests() - requests > 5);
        // One box, with the reason after "Error load from ECU: ".
        QCOMPARE(dialogs().Count("Confirm selection"), 1);
        QVERIFY2(dialogs().shown[0].text.rfind("Error load from ECU: ", 0) == 0 &&
                     dialogs().shown[0].text.size() > std::string("Error load from ECU: ").size(),
                 dialogs().shown[0].text.c_str());
        QCOMPARE(Image(EditorRig::Current()), before);
    }

    void writeStoresWhatTheControlsShow() {
        // Set so that the test can see a successful write clear it.
        firstWritePending = true;
        QVERIFY(rig->bench.Connect());
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        // "300" is written as 180 km/h, and the control then shows 180.
        SetText(e.ed_lmt_mem2, "300");
        e.btn_ToECU->click();
        QVERIFY(!firstWritePending);
        QVERIFY(dialogs().shown.empty());
        // Asked as "Programming" asks: the module and what is written.
        QCOMPARE(asked.size(), size_t(1));
        QVERIFY2(asked[0].text.rfind("Write the parameter set to the module 02859011?\n\nShown: ", 0) == 0,
                 asked[0].text.c_str());
        QCOMPARE(QString::fromStdString(asked[0].title), QString("Confirm selection"));
        // Said in the window, not silent: the set came back and where the old one went.
        QVERIFY2(e.lb_outcome->text().startsWith("Parameter set written and read back; backup: " +
                                                 QString::fromStdString(ProgramFolder()) + "backups/"),
                 qPrintable(e.lb_outcome->text()));
        // After the write, svtRecord equals the image the module holds, byte for byte.
        QCOMPARE(Image(EditorRig::Current()), Bytes(rig->bench.module.svt(), kSvtSize));
        const T_SVT_REC& stored = svtRecord;
        // Without the override, the write leaves speed RES at 0, not PlainRecord's 0x1234.
        QCOMPARE(int(stored.speedSignal().res()), 0);
        QCOMPARE(int(stored.rpmlPedalOutputRate()), 14);
        QCOMPARE(int(stored.limiterMem2()), int(SvtSpeedToRaw(180, false)));
        QCOMPARE(e.ed_lmt_mem2->text(), QString("180"));
        QCOMPARE(e.RPML_PedalOutputRate->currentText(), QString("100"));
        // One history row: the write, what went in.
        std::vector<HistoryEntry> rows;
        std::string why;
        // Empty filter texts list every row. A single successful write gives a single row, whose
        // after field is the module's stored image.
        QVERIFY(ListHistory(HistoryPath(), "", "", rows, why));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].action, std::string("write"));
        QCOMPARE(rows[0].result, std::string("OK"));
        QCOMPARE(rows[0].moduleId, VHApi.moduleId);
        QCOMPARE(rows[0].after, HistoryImage(rig->bench.module.svt()));
    }

    // After "Open" with the override, a write keeps the file's speed RES and
    // records the file's name (at most 29 characters) in the module.
    void writeWithOverrideRecordsTheFileName() {
        QVERIFY(rig->bench.Connect());
        std::string path;
        TfrmSVT& e = OpenWithOverride(path);
        e.btn_ToECU->click();
        T_SVT_REC stored;
        std::memcpy(stored.image, rig->bench.module.svt(), kSvtSize);
        // With the override, the file's RES 0x0ABC reaches the module.
        QCOMPARE(int(stored.speedSignal().res()), 0x0ABC);
        // The first 29 characters: "Vehicle_from_the_field_with_a".
        const std::string name = std::string("Vehicle_from_the_field_with_a_long_name.msg").substr(0, 29);
        QCOMPARE(QString::fromStdString(dialogs().shown.back().text),
                 QString::fromStdString("Successfully (0)write Prgramming Information:" + name));
        QCOMPARE(QString::fromStdString(dialogs().shown.back().title), QString("Error Report"));
        const auto& memory = rig->bench.module.memory();
        // The name is stored two bytes past kProgramInfoAddress in the module's memory.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(memory.data()) + kProgramInfoAddress + 2, 29),
                 QByteArray::fromStdString(name));
    }

    void writeProgrammingInformationNotConfirmed() {
        QVERIFY(rig->bench.Connect());
        // Origin 5 and a file name set by hand stand for an open with the override, so the write
        // goes on to the programming information.
        SvtOrigin = 5;
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        e.overrideFileName = "car.msg";
        // Reads of memory fail and the module stays silent, so the programming information cannot
        // be confirmed.
        rig->bench.module.options().faultSids = {kSidReadMemory};
        rig->bench.module.options().silent = true;
        e.btn_ToECU->click();
        QCOMPARE(dialogs().shown.size(), size_t(1));
        const QString text = QString::fromStdString(dialogs().shown[0].text);
        QVERIFY2(text.endsWith(": Write Prgramming Information"), qPrintable(text));
        QVERIFY(text.contains("(Fail:"));
    }

    void writeFailureIsReported() {
        QVERIFY(rig->bench.Connect());
        // The cable is pulled after connecting, so the write itself fails.
        rig->bench.port->plugged = false; // the cable is pulled
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        SetText(e.ed_gain, "12");
        e.btn_ToECU->click();
        QCOMPARE(dialogs().Count("Error Report"), 1);
        const std::string text = dialogs().shown[0].text;
        // The box carries the service's error code inside "(Fail:...)".
        QVERIFY2(text.find("(Fail:" + std::to_string(VHApi.errorCode) + ")") != std::string::npos, text.c_str());
        QVERIFY(VHApi.errorCode != 0);
        // The outcome line shows the same text as the box.
        QCOMPARE(e.lb_outcome->text().toStdString(), text); // the line does not claim a success
        QCOMPARE(int(svtRecord.gain()), 12); // the window's values stay in the record
        std::vector<HistoryEntry> rows;
        std::string why;
        QVERIFY(ListHistory(HistoryPath(), "", "", rows, why));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].result, std::string("FAILED"));
        // The history row's error text starts with the service's error text.
        QCOMPARE(rows[0].errorText.rfind(VHApi.errorText, 0), size_t(0));
    }

    // A write the module answered but did not keep is a failure that says
    // what the module holds and names the backup of its earlier set.
    void writeNotKeptIsAFailure_data() {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("held");
        QTest::newRow("lost") << true << "the module still holds its previous parameter set";
        QTest::newRow("corrupted") << false << "the module holds neither the new nor its previous parameter set";
    }
    void writeNotKeptIsAFailure() {
        QFETCH(bool, lost);
        QFETCH(QString, held);
        QVERIFY(rig->bench.Connect());
        // Exactly one of the two faults is on per row: the write is lost, or it is stored
        // corrupted.
        rig->bench.module.options().writeLost = lost;
        rig->bench.module.options().writeCorrupt = !lost;
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        SetText(e.ed_gain, "12");
        e.btn_ToECU->click();
        QCOMPARE(dialogs().Count("Error Report"), 1);
        const QString text = QString::fromStdString(dialogs().shown[0].text);
        const QString expected = "Write SVT Error: the module did not keep the parameter set(Fail:1013) - " + held +
                                 " (backup of its earlier set: " + QString::fromStdString(ProgramFolder()) +
                                 "backups/02859011/";
        // Only the start is compared; the backup path goes on under the module's folder.
        QVERIFY2(text.startsWith(expected), qPrintable(text));
    }

    // A text that is not a whole number stops the action before the record
    // or the module is touched.
    void conversionErrorChangesNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("gain letters") << "ed_gain" << "abc";
        QTest::newRow("init empty") << "ed_init" << "";
        QTest::newRow("rpm limit") << "cb_RPMLimit" << "1.5k";
        QTest::newRow("memory") << "ed_cm_mem1" << "fast";
        QTest::newRow("alert lower case") << "ed_alertSpeed" << "disable";
        QTest::newRow("bit rate too big") << "cb_can_baudrate" << "99999999999";
        QTest::newRow("pedal rate") << "RPML_PedalOutputRate" << "%";
        QTest::newRow("tolerance blank") << "MTO_TOLSpeedRange" << " ";
        QTest::newRow("resistor") << "ed_SET_orm" << "12ab";
    }
    void conversionErrorChangesNothing() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QVERIFY(rig->bench.Connect());
        T_SVT_REC r = PlainRecord();
        r.setCmType(false);
        // OEM code 6 makes the resistor field editable, so the "resistor" row reaches the
        // conversion.
        r.setOemCode(6); // resistors editable
        TfrmSVT& e = rig->ShowOn(Taken(r));
        const QByteArray before = Image(EditorRig::Current());
        const QByteArray inModule = Bytes(rig->bench.module.svt(), kSvtSize);
        // Controls are found by objectName, so each row's control name must match a child of the
        // editor.
        QWidget* w = e.findChild<QWidget*>(control);
        QVERIFY(w);
        // Editable combo boxes get their edit text set; every other control here is a line edit.
        if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(text);
        else qobject_cast<QLineEdit*>(w)->setText(text);
        e.btn_ToECU->click();
        QCOMPARE(dialogs().shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(dialogs().shown[0].title), QString(kConversionErrorTitle));
        // The box quotes the rejected text as it was entered, even " " or "".
        QCOMPARE(QString::fromStdString(dialogs().shown[0].text), "'" + text + "' is not a valid integer value");
        QCOMPARE(Image(EditorRig::Current()), before);
        // Neither svtRecord nor the module's image has changed.
        QCOMPARE(Bytes(rig->bench.module.svt(), kSvtSize), inModule);
    }

    void reconnect() {
        rig->bench.port->plugged = false;
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        e.btn_connect->click();
        // With the cable pulled, connecting leaves no data link driver and shows no box.
        QVERIFY(!VHApi.dataLinkDriver);
        rig->bench.port->plugged = true;
        e.btn_connect->click();
        QVERIFY(VHApi.dataLinkDriver);
        QVERIFY(VHApi.connected);
        QVERIFY(dialogs().shown.empty());
    }

    void diagnosticOpensModally() {
        TfrmSVT& e = rig->ShowOn(Taken(PlainRecord()));
        e.btn_diagnostic->click();
        // "Diagnostic" goes through the rig's runModal, which records the shown window.
        QCOMPARE(rig->modalShowings, 1);
        QCOMPARE(rig->lastModal, static_cast<QDialog*>(rig->diagnostic.get()));
    }

    // The installer's round: edit, write, read back, watch the live values, keep it.
    void editWriteReadDiagnoseAndKeep() {
        QVERIFY(rig->bench.Connect());
        QtSpeedChart* chart = nullptr;
        EditModelC([&](TfrmSVT& e) {
            SetText(e.ed_lmt_mem1, "95");
            // Index 0 of the gear option clears manualGearbox, as the end of the test checks.
            e.cb_GearOpt->setCurrentIndex(0);
            e.btn_ToECU->click();
            SetText(e.ed_lmt_mem1, "40"); // not written: Read brings the module's value back
            e.btn_loadECU->click();
            // Read brings back 95 from the module, replacing the unwritten 40.
            QCOMPARE(e.ed_lmt_mem1->text(), QString("95"));
            QCOMPARE(e.cb_GearOpt->currentIndex(), 0);

            // Replaces the callback only for the diagnostics window's modal showing. It is reset
            // to null afterwards, so later showings do nothing.
            rig->user = [&](QDialog& d) {
                auto& diag = static_cast<TfmDiagnostic&>(d);
                chart = diag.chart;
                diag.btn_active->click();
                // Twenty polls, 200 ms apart on the virtual clock, each giving one sample on the
                // chart.
                for (int i = 0; i < 20; ++i) {
                    rig->bench.clock.Advance(200);
                    diag.tm_pollRs232Timer();
                }
                diag.Button2->click();
            };
            e.btn_diagnostic->click();
            rig->user = nullptr;
            // "Save Default" closes the editor; the edits read back from the module are what
            // svtRecord keeps.
            e.btn_SaveModel->click();
        });
        QVERIFY(dialogs().shown.empty());
        QCOMPARE(int(chart->trend().samples().size()), 20);
        // After the diagnostics session, the module has had exactly one stop message.
        QCOMPARE(rig->bench.module.stopMessages(), 1);
        T_SVT_REC stored;
        std::memcpy(stored.image, rig->bench.module.svt(), kSvtSize);
        QCOMPARE(int(stored.limiterMem1()), int(SvtSpeedToRaw(95, false)));
        QCOMPARE(int(svtRecord.limiterMem1()), int(SvtSpeedToRaw(95, false)));
        QVERIFY(!svtRecord.manualGearbox());
    }

    // --- web service (its local engine, in-process) ------------
    void webRoundTrip() {
        LocalWebService service;
        std::string error;
        WebServiceOptions strict;
        // The local engine reads the editor's requests the way a real service would.
        strict.strict = true; // as a real service reads the editor's requests
        QVERIFY2(service.Start(strict, 0, error), error.c_str());
        VHApi.apiAddress = service.ApiAddress();
        VHApi.keyText = Deployment().keyText;
        VHApi.ivText = Deployment().ivText;
        VHApi.identityText = Deployment().identityText;
        VHApi.language = "en";
        VHApi.engineeringCode = 1;
        EditorRig::FillCatalogue();
        TfrmSVT& e = rig->Editor();
        // Without the main window, the catalogue indices are set directly: "Make A", "Car B".
        e.groupIndex = 1;
        e.modelIndex = 0;
        rig->ShowOn(Taken(PlainRecord()));
        SetText(e.ed_lmt_mem1, "44");
        // Yes answers the upload question, whose text names manufacturer:model:label.
        dialogs().answers = {DlgAnswer::Yes};
        e.btn_toWeb->click();
        QCOMPARE(QString::fromStdString(dialogs().shown[0].text), QString("Make A:Car B:Model C"));
        QCOMPARE(dialogs().shown.size(), size_t(1)); // a successful upload says nothing
        SetText(e.ed_lmt_mem1, "66");
        e.btn_FromWeb->click();
        QCOMPARE(QString::fromStdString(dialogs().shown.back().title), QString("Done confirm"));
        QCOMPARE(QString::fromStdString(dialogs().shown.back().text), QString("Done:"));
        // Reading from the web brings back the uploaded 44, replacing the unsent 66.
        QCOMPARE(e.ed_lmt_mem1->text(), QString("44"));
        QCOMPARE(int(SvtOrigin), 4);
        service.Stop();
        // Once the service has stopped, reading from the web fails with an error report.
        e.btn_FromWeb->click();
        QCOMPARE(QString::fromStdString(dialogs().shown.back().title), QString("Error Report"));
        QVERIFY(dialogs().shown.back().text.find(" (Fail:") != std::string::npos);
    }
};

// Adds the class to the list that the shared main runs under one QApplication.
REGISTER_QT_TEST(EditorActionsTest);
#include "editor_actions_test.moc"
