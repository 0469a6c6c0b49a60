// The editor's controls and the two conversions between them and svtRecord.
#include "EditorRig.h"
#include "QtTestMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Copies `count` bytes of the record image starting at `from`. Comparing QByteArrays lets QCOMPARE
// print both byte runs on a mismatch; for example, Bytes(r, 0x18, 12) covers offsets 0x18 to 0x23.
QByteArray Bytes(const T_SVT_REC& r, int from, int count) {
    return QByteArray(reinterpret_cast<const char*>(r.image + from), count);
}

// Counts the pixels of one colour in the pedal graph.
int Pixels(const QImage& image, QRgb colour) {
    // Only the low 24 bits of each pixel are compared, so alpha never affects the count. An image
    // with no pixels yields 0.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

} // namespace

// init builds a fresh EditorRig before each test and cleanup destroys it, so no editor outlives
// its test. The globals the tests change (firmware version, firstWritePending) are reset in init.
class EditorControlsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorRig> rig;

private slots:
    void init() {
        rig = std::make_unique<EditorRig>();
        // 0x0305 is the default firmware for all tests; rpmLimitControlsNeedFirmware0305 shows
        // that the RPM-limit controls are hidden below it.
        VHApi.firmwareVersion = 0x0305;
        firstWritePending = false;
    }
    void cleanup() { rig.reset(); }

    // Showing a record and taking it back changes nothing when every field
    // lies inside what the controls offer: every control maps to its field.
    void showAndTakeBackKeepsEveryByte() {
        // With SvtOrigin 4, ControlsToRecord clears the speed RES (see
        // speedResIsClearedUnlessOverridden). With 5 it is kept, so the round trip can compare
        // every byte.
        SvtOrigin = 5; // keeps the speed RES
        const T_SVT_REC before = Taken(PlainRecord());
        TfrmSVT& e = rig->ShowOn(before);
        e.ControlsToRecord();
        // The whole kSvtSize image must come back byte for byte, not just the fields this test
        // touches.
        QCOMPARE(Bytes(EditorRig::Current(), 0, kSvtSize), Bytes(before, 0, kSvtSize));
    }

    // "raw" is the stored value after conversion; "shown" is the text the control holds
    // afterwards, rewritten with the clamped value. The rows keep km/h at 227.5 raw per unit (40
    // -> 9100, 90 -> 20475, 180 -> 40950) and mph near 366.3 (25 -> 9157, 120 -> 43956). Firmware
    // 0x0605 narrows km/h to 28..55 and caps mph at 35; blanks around a number are ignored.
    void speedEntryIsLimitedPerFirmwareAndUnit_data() {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("tapStep");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("km/h above range") << 0x305 << 1 << false << "200" << 40950 << "180";
        QTest::newRow("km/h below range") << 0x305 << 1 << false << "20" << 9100 << "40";
        QTest::newRow("km/h negative") << 0x305 << 1 << false << "-5" << 9100 << "40";
        QTest::newRow("km/h blanks around") << 0x305 << 1 << false << " 90 " << 20475 << "90";
        QTest::newRow("low-speed limiter km/h") << 0x605 << 1 << false << "20" << 6370 << "28";
        QTest::newRow("low-speed limiter km/h top") << 0x605 << 1 << false << "70" << 12512 << "55";
        QTest::newRow("mph below range") << 0x305 << 3 << false << "10" << 9157 << "25";
        QTest::newRow("mph above range") << 0x305 << 4 << false << "150" << 43956 << "120";
        QTest::newRow("low-speed limiter mph") << 0x605 << 3 << false << "40" << 12820 << "35";
        QTest::newRow("alert DISABLE") << 0x305 << 1 << true << "DISABLE" << 58012 << "DISABLE";
        QTest::newRow("alert km/h limited") << 0x305 << 1 << true << "250" << 40950 << "180";
        QTest::newRow("alert mph DISABLE") << 0x305 << 3 << true << "DISABLE" << 58012 << "DISABLE";
    }
    // Each row types either into the alert combo or into the memory-1 edit, then checks both the
    // stored raw value and the text the control shows afterwards.
    void speedEntryIsLimitedPerFirmwareAndUnit() {
        QFETCH(int, firmware);
        QFETCH(int, tapStep);
        QFETCH(bool, alert);
        QFETCH(QString, typed);
        QFETCH(int, raw);
        QFETCH(QString, shown);
        VHApi.firmwareVersion = firmware;
        T_SVT_REC r = PlainRecord();
        // Tap steps 1 and 2 are kilometres and 3 and 4 are miles, as speedDisplay's unit check
        // (tapStep > 2) shows.
        r.setTapStep(static_cast<unsigned>(tapStep));
        TfrmSVT& e = rig->ShowOn(r);
        if (alert) SetText(e.ed_alertSpeed, typed);
        else SetText(e.ed_lmt_mem1, typed);
        e.ControlsToRecord();
        QCOMPARE(int(alert ? svtRecord.alertSpeed() : svtRecord.limiterMem1()), raw);
        QCOMPARE(alert ? e.ed_alertSpeed->currentText() : e.ed_lmt_mem1->text(), shown);
    }

    // Raw to text, the reverse of the entry test. 22726 shows "99", so the fraction of 99.9 is
    // dropped rather than rounded. Both 58012 and 0xFFFF show DISABLE. A memory of 0 shows "40" in
    // km/h but "0" in mph. Under 0x0605, 40950 shows the 55 ceiling.
    void speedDisplay_data() {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("tapStep");
        QTest::addColumn<int>("alertRaw");
        QTest::addColumn<int>("memoryRaw");
        QTest::addColumn<QString>("alertShown");
        QTest::addColumn<QString>("memoryShown");
        QTest::addColumn<QString>("unit");
        QTest::newRow("km/h") << 0x305 << 1 << 58012 << 22750 << "DISABLE" << "100" << "Km/h";
        QTest::newRow("km/h one below") << 0x305 << 0 << 0xFFFF << 22726 << "DISABLE" << "99" << "Km/h";
        QTest::newRow("km/h slow") << 0x305 << 2 << 22750 << 0 << "100" << "40" << "Km/h";
        QTest::newRow("mph") << 0x305 << 3 << 58012 << 22750 << "DISABLE" << "62" << "mph";
        QTest::newRow("mph not limited") << 0x305 << 4 << 36630 << 0 << "100" << "0" << "mph";
        QTest::newRow("low-speed limiter") << 0x605 << 1 << 58012 << 40950 << "55" << "55" << "Km/h";
    }
    void speedDisplay() {
        QFETCH(int, firmware);
        QFETCH(int, tapStep);
        QFETCH(int, alertRaw);
        QFETCH(int, memoryRaw);
        QFETCH(QString, alertShown);
        QFETCH(QString, memoryShown);
        QFETCH(QString, unit);
        VHApi.firmwareVersion = firmware;
        T_SVT_REC r = PlainRecord();
        r.setTapStep(static_cast<unsigned>(tapStep));
        r.setAlertSpeed(static_cast<uint16_t>(alertRaw));
        r.setLimiterMem2(static_cast<uint16_t>(memoryRaw));
        TfrmSVT& e = rig->ShowOn(r);
        QCOMPARE(e.ed_alertSpeed->currentText(), alertShown);
        QCOMPARE(e.ed_lmt_mem2->text(), memoryShown);
        QCOMPARE(e.lb_SpeedUnit->text(), unit);
        // The unit combo follows the tap step alone: steps above 2 select "Miles".
        QCOMPARE(e.cb_SpeedUnitOpt->currentText(), QString(tapStep > 2 ? "Miles" : "Kilometer"));
    }

    // The unit list and the tap step agree; the speed edits keep their
    // numbers and are read in the new unit.
    void unitAndTapStepFollowEachOther() {
        T_SVT_REC r = PlainRecord();
        // Memory 1 is stored as 60 km/h; after the switch the same "60" must be read as 60 mph.
        r.setLimiterMem1(SvtSpeedToRaw(60, false));
        TfrmSVT& e = rig->ShowOn(r);
        // The selection handler is called right after setCurrentIndex so its effect on the unit
        // combo and label is checked at once.
        e.cb_tapstep->setCurrentIndex(4);
        e.cb_tapstepSelect();
        QCOMPARE(e.cb_SpeedUnitOpt->currentText(), QString("Miles"));
        QCOMPARE(e.lb_SpeedUnit->text(), QString("mph"));
        QCOMPARE(e.ed_lmt_mem1->text(), QString("60"));
        e.ControlsToRecord();
        // The raw value is now the mph conversion of 60, and the tap step index 4 is stored too.
        QCOMPARE(int(svtRecord.limiterMem1()), int(SvtSpeedToRaw(60, true)));
        QCOMPARE(int(svtRecord.tapStep()), 4);

        // The link also runs the other way: unit index 0 sets tap step "1 km/hr" and index 1 sets
        // "0.5 mph".
        e.cb_SpeedUnitOpt->setCurrentIndex(0);
        e.cb_SpeedUnitOptSelect();
        QCOMPARE(e.cb_tapstep->currentText(), QString("1 km/hr"));
        QCOMPARE(e.lb_SpeedUnit->text(), QString("Km/h"));
        e.cb_SpeedUnitOpt->setCurrentIndex(1);
        e.cb_SpeedUnitOptSelect();
        QCOMPARE(e.cb_tapstep->currentText(), QString("0.5 mph"));
    }

    // The limit is stored as hundreds plus a remainder, and the table shows the two parts clamped
    // separately. Hundreds stay in 15..60 while the remainder is kept: 7020 -> 60 and 20 ->
    // "6020", 900 -> 15 and 0 -> "1500", -550 -> 15 and 50 -> "1550". DISABLE stores 0 and 0.
    void rpmLimit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("hundreds");
        QTest::addColumn<int>("rest");
        QTest::addColumn<QString>("shownAgain");
        QTest::newRow("with rest") << "1550" << 15 << 50 << "1550";
        QTest::newRow("below the lowest") << "900" << 15 << 0 << "1500";
        QTest::newRow("disable") << "DISABLE" << 0 << 0 << "DISABLE";
        QTest::newRow("above the highest") << "7020" << 60 << 20 << "6020";
        QTest::newRow("negative") << "-550" << 15 << 50 << "1550";
    }
    void rpmLimit() {
        QFETCH(QString, typed);
        QFETCH(int, hundreds);
        QFETCH(int, rest);
        QFETCH(QString, shownAgain);
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        SetText(e.cb_RPMLimit, typed);
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.rpmLimitHundreds()), hundreds);
        QCOMPARE(int(svtRecord.rpmLimitRest()), rest);
        // Converting back must combine hundreds and remainder into the same text the table
        // expects.
        e.RecordToControls();
        QCOMPARE(e.cb_RPMLimit->currentText(), shownAgain);
    }

    void rpmLimitControlsNeedFirmware0305() {
        // Below 0x0305 the RPM-limit combo, its option list and the fixed-speed-alert box are
        // hidden.
        VHApi.firmwareVersion = 0x0304;
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        QVERIFY(e.cb_RPMLimit->isHidden());
        QVERIFY(e.cb_RPMLopt->isHidden());
        QVERIFY(e.cb_fixSpeedAlert->isHidden());
        VHApi.firmwareVersion = 0x0305;
        // Setting 0x0305 and calling RecordToControls again is enough to show them; PlainRecord's
        // limit reads "3550".
        e.RecordToControls();
        QVERIFY(!e.cb_RPMLimit->isHidden());
        QCOMPARE(e.cb_RPMLimit->currentText(), QString("3550"));
    }

    // Each list entry stores its own code, and converting back selects the same entry.
    void oemListMapsToCodes_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("code");
        QTest::newRow("Toyota") << "Toyota" << 2;
        QTest::newRow("Mazda") << "Mazda" << 4;
        QTest::newRow("Hyundai") << "Hyundai" << 5;
        QTest::newRow("Others") << "Others" << 6;
        QTest::newRow("Ix20") << "Ix20" << 7;
    }
    void oemListMapsToCodes() {
        QFETCH(QString, entry);
        QFETCH(int, code);
        T_SVT_REC r = PlainRecord();
        // The command-module type is cleared, as in every OEM test here, so the OEM list applies.
        r.setCmType(false);
        TfrmSVT& e = rig->ShowOn(r);
        e.cb_oem_list->setCurrentIndex(e.cb_oem_list->findText(entry));
        e.cb_oem_listChange();
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.oemCode()), code);
        e.RecordToControls();
        QCOMPARE(e.cb_oem_list->currentText(), entry);
    }

    // Code 3 also shows "Mazda" (the list maps Mazda to 4), with fixed table resistances in
    // disabled edits. Page 0 is selected and the cruise and limiter groups are hidden.
    void oemCode3ShowsMazdaAndTheTableRow() {
        T_SVT_REC r = PlainRecord();
        r.setCmType(false);
        r.setOemCode(3);
        TfrmSVT& e = rig->ShowOn(r);
        QCOMPARE(e.cb_oem_list->currentText(), QString("Mazda"));
        QCOMPARE(e.ed_SET_orm->text(), QString("678"));
        QCOMPARE(e.ed_RES_orm->text(), QString("2170"));
        QCOMPARE(e.ed_Coast_orm->text(), QString("121"));
        QCOMPARE(e.ed_ONOFF_orm->text(), QString("0"));
        QVERIFY(!e.ed_SET_orm->isEnabled());
        QVERIFY(e.ed_ONOFF2->isHidden());
        QCOMPARE(e.CM_pagecontrol->currentIndex(), 0);
        QVERIFY(e.gb_cruise->isHidden());
        QVERIFY(e.gb_limiter->isHidden());
    }

    // 2687 ohms is the window 209/197 (x = 203.5), which reads back as 2654.
    void resistorRoundTrip() {
        T_SVT_REC r = PlainRecord();
        r.setCmType(false);
        // Code 6 ("Others") is the entry whose resistance edits are enabled.
        r.setOemCode(6);
        r.setOemWindowUpper(kOemSet, 100);
        r.setOemWindowLower(kOemSet, 90);
        TfrmSVT& e = rig->ShowOn(r);
        QCOMPARE(e.cb_oem_list->currentText(), QString("Others"));
        QVERIFY(e.ed_SET_orm->isEnabled());
        // The expected text 680*95/160 = 403 uses 95, the middle of the window 100/90.
        QCOMPARE(e.ed_SET_orm->text(), QString::number(680 * 95 / 160));
        SetText(e.ed_SET_orm, "2687");
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.oemWindowUpper(kOemSet)), 209);
        QCOMPARE(int(svtRecord.oemWindowLower(kOemSet)), 197);
        e.RecordToControls();
        QCOMPARE(e.ed_SET_orm->text(), QString("2654"));

        // The top of the scale: the window reaches 255 and the reading stays finite.
        SetText(e.ed_RES_orm, "200000");
        e.ControlsToRecord();
        // 200000 ohms drives the upper bound to its 255 ceiling with lower 248, which reads back
        // as 48862 rather than an unbounded value.
        QCOMPARE(int(svtRecord.oemWindowUpper(kOemRes)), 255);
        QCOMPARE(int(svtRecord.oemWindowLower(kOemRes)), 248);
        e.RecordToControls();
        QCOMPARE(e.ed_RES_orm->text(), QString("48862"));

        // A negative resistance counts as none at all.
        SetText(e.ed_Coast_orm, "-680");
        e.ControlsToRecord();
        // 6/0 is also what 1 ohm gives in ix20HasAnOnOff2Window, so a negative entry lands on the
        // smallest window.
        QCOMPARE(int(svtRecord.oemWindowUpper(kOemCancel)), 6);
        QCOMPARE(int(svtRecord.oemWindowLower(kOemCancel)), 0);
    }

    // Windows that were only displayed keep their exact bytes, including
    // the cruise memories that share bytes with the ON/OFF2 window.
    void othersWindowsUntouchedWhenNotEdited() {
        T_SVT_REC r = PlainRecord();
        r.setCmType(false);
        r.setOemCode(6);
        // Eight window bytes written at 0x1C. The comparison below starts at 0x18, so the four
        // bytes before them must survive too.
        const uint8_t windows[8] = {201, 187, 97, 95, 12, 3, 250, 249};
        std::memcpy(r.image + 0x1C, windows, 8);
        const T_SVT_REC before = Taken(r);
        TfrmSVT& e = rig->ShowOn(before);
        e.ControlsToRecord();
        QCOMPARE(Bytes(EditorRig::Current(), 0x18, 12), Bytes(before, 0x18, 12));
    }

    // Code 7 adds an ON/OFF2 row. The window 209/197 shows 2654, as the SET window does in
    // resistorRoundTrip.
    void ix20HasAnOnOff2Window() {
        T_SVT_REC r = PlainRecord();
        r.setCmType(false);
        r.setOemCode(7);
        r.setOnOff2Upper(209);
        r.setOnOff2Lower(197);
        TfrmSVT& e = rig->ShowOn(r);
        QCOMPARE(e.cb_oem_list->currentText(), QString("Ix20"));
        QVERIFY(!e.ed_ONOFF2->isHidden());
        QCOMPARE(e.ed_ONOFF2->text(), QString("2654"));
        SetText(e.ed_ONOFF2, "146");
        SetText(e.ed_RES_orm, "1");
        e.ControlsToRecord();
        uint8_t u = 0, l = 0;
        // The expected window comes from WindowFromResistor itself, so this checks that the editor
        // uses that conversion rather than checking fixed numbers.
        WindowFromResistor(146, u, l);
        QCOMPARE(int(svtRecord.onOff2Upper()), int(u));
        QCOMPARE(int(svtRecord.onOff2Lower()), int(l));
        QCOMPARE(int(svtRecord.oemWindowUpper(kOemRes)), 6);
        QCOMPARE(int(svtRecord.oemWindowLower(kOemRes)), 0);

        // Another list entry hides the row; a standard module shows the memory groups.
        e.cb_oem_list->setCurrentIndex(5);
        e.cb_oem_listChange();
        QVERIFY(e.ed_ONOFF2->isHidden());
        // Cruise-module type index 1 switches to page 1 and shows the cruise group.
        e.rg_cm_type->setItemIndex(1);
        e.rg_cm_typeClick();
        QCOMPARE(e.CM_pagecontrol->currentIndex(), 1);
        QVERIFY(!e.gb_cruise->isHidden());
    }

    // A table module keeps memories 2 and 3 at "80", as the controls show.
    void oemTableModuleShows80ForMemories2And3() {
        // Code 1 is a table module. Memories 2 and 3 show and store 80 km/h, while memory 1 stores
        // 100 km/h.
        T_SVT_REC r = PlainRecord();
        r.setCmType(false);
        r.setOemCode(1);
        TfrmSVT& e = rig->ShowOn(r);
        QCOMPARE(e.ed_cm_mem2->text(), QString("80"));
        QCOMPARE(e.ed_cm_mem3->text(), QString("80"));
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.cruiseMem2()), int(SvtSpeedToRaw(80, false)));
        QCOMPARE(int(svtRecord.cruiseMem1()), int(SvtSpeedToRaw(100, false)));
    }

    void pedalOutputRateBeforeTheFirstWrite() {
        // With firstWritePending set, a stored rate of 2 is still shown as "100" and written back
        // as 14.
        firstWritePending = true;
        T_SVT_REC r = PlainRecord();
        r.setRpmlPedalOutputRate(2);
        TfrmSVT& e = rig->ShowOn(r);
        QVERIFY(!e.RPML_TOLSpeedRange->isVisibleTo(&e)); // rpmlTol is off
        QCOMPARE(e.RPML_PedalOutputRate->currentText(), QString("100"));
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.rpmlPedalOutputRate()), 14);

        firstWritePending = false;
        // After the first write the stored rate is read: 15 is above the 14 limit and shows "100"
        // like 14, while 2 shows "40".
        svtRecord.setRpmlPedalOutputRate(15); // above 14 reads as 14
        e.RecordToControls();
        QCOMPARE(e.RPML_PedalOutputRate->currentText(), QString("100"));
        svtRecord.setRpmlPedalOutputRate(2);
        e.RecordToControls();
        QCOMPARE(e.RPML_PedalOutputRate->currentText(), QString("40"));
    }

    void toleranceListsShownWithRpmlTol() {
        // rpmlTol makes both tolerance lists visible. Defaults are 90 and 80; typing 300 stores 15
        // and typing 50 stores 0.
        VHApi.rpmlTol = true;
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        QVERIFY(e.RPML_TOLSpeedRange->isVisibleTo(&e));
        QVERIFY(e.MTO_TOLSpeedRange->isVisibleTo(&e));
        QCOMPARE(e.RPML_TOLSpeedRange->currentText(), QString("90"));
        QCOMPARE(e.MTO_TOLSpeedRange->currentText(), QString("80"));
        SetText(e.RPML_TOLSpeedRange, "300");
        SetText(e.MTO_TOLSpeedRange, "50");
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.rpmlTolSpeedRange()), 15);
        QCOMPARE(int(svtRecord.mtoTolSpeedRange()), 0);
    }

    void gainAndInitAreLimited() {
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        // Out-of-range entries are clamped on conversion, gain to 31 and init to 2, and the combos
        // are rewritten with the clamped values.
        SetText(e.ed_gain, "40");
        SetText(e.ed_init, "1");
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.gain()), 31);
        QCOMPARE(int(svtRecord.init()), 2);
        QCOMPARE(e.ed_gain->currentText(), QString("31"));
        QCOMPARE(e.ed_init->currentText(), QString("2"));
    }

    void speedResIsClearedUnlessOverridden() {
        const T_SVT_REC r = PlainRecord();
        TfrmSVT& e = rig->ShowOn(r);
        // SvtOrigin is read during ControlsToRecord, so it must be set before the call.
        SvtOrigin = 4;
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.speedSignal().res()), 0);
        // RES is set directly on svtRecord after the first conversion, so only the origin decides
        // whether the second conversion keeps it.
        svtRecord.speedSignal().setRes(0x1234);
        SvtOrigin = 5;
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.speedSignal().res()), 0x1234);
    }

    // Bits 1-7 of the CAN flags, the bit rate and the buzzer come from their controls.
    void canFlagsBaudAndBuzzer() {
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        e.cb_can_bspeed->setChecked(false);
        e.cb_can_bneutral->setChecked(true);
        e.cb_spl_select->setCurrentIndex(0);
        e.cb_override->setChecked(false);
        e.cb_FSPLopt->setCurrentIndex(1);
        SetText(e.cb_can_baudrate, "83");
        e.cb_buzzer_option->setCurrentIndex(2);
        e.ControlsToRecord();
        // Together the controls set the flags to 0x9D.
        QCOMPARE(int(svtRecord.canFlags()), 0x01 | 0x04 | 0x08 | 0x10 | 0x80);
        QCOMPARE(int(svtRecord.baudCode()), int(SvtBaudToCode(83)));
        QVERIFY(svtRecord.buzzerCruise() && !svtRecord.buzzerLimiter());
        // A rate with no code stores 255.
        SetText(e.cb_can_baudrate, "77");
        e.ControlsToRecord();
        QCOMPARE(int(svtRecord.baudCode()), 255);
    }

    // Pedal types 0 and 3 draw red and blue lines; type 1 adds a green one.
    void pedalGraph_data() {
        QTest::addColumn<int>("pedalType");
        QTest::addColumn<bool>("green");
        QTest::newRow("normal: two lines") << 0 << false;
        QTest::newRow("tri-wire: three lines") << 1 << true;
        QTest::newRow("PWM: two lines") << 3 << false;
    }
    void pedalGraph() {
        QFETCH(int, pedalType);
        QFETCH(bool, green);
        T_SVT_REC r = PlainRecord();
        r.setPedalType(static_cast<unsigned>(pedalType));
        TfrmSVT& e = rig->ShowOn(r);
        const QImage& img = e.im_tps->image;
        QVERIFY(Pixels(img, qRgb(255, 0, 0)) > 50);
        QVERIFY(Pixels(img, qRgb(0, 0, 255)) > 50);
        QCOMPARE(Pixels(img, qRgb(0, 128, 0)) > 50, green);
        // The red line starts at P00 on the left and ends at P01 at 98 % of the width.
        const int h = img.height(), w = img.width();
        // The test expects P00 at 100 and P01 at 900 on a 1024-high scale with y growing downward.
        // For example, P00 sits at row (1024-100)*h/1024 near the left edge.
        QCOMPARE(img.pixel(2, (1024 - 100) * h / 1024) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
        QCOMPARE(img.pixel(98 * w / 100, (1024 - 900) * h / 1024) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    }

    void firmwareClasses() {
        // Firmware 0x0605 fixes the limit option and the mode list, offers six alert speeds
        // starting at 30, and clears alertSoundOnly on conversion.
        VHApi.firmwareVersion = 0x0605;
        T_SVT_REC r = PlainRecord();
        r.setAlertSoundOnly(true);
        TfrmSVT& e = rig->ShowOn(r);
        QVERIFY(!e.cb_FSPLopt->isEnabled());
        QCOMPARE(e.cb_FSPLopt->currentText(), QString("Fixed Speed Limit"));
        QCOMPARE(e.ed_alertSpeed->count(), 6);
        QCOMPARE(e.ed_alertSpeed->itemText(0), QString("30"));
        QVERIFY(!e.cb_spl_select->isEnabled());
        QCOMPARE(e.cb_spl_select->currentText(), QString("Low speed limiter"));
        e.ControlsToRecord();
        QVERIFY(!svtRecord.alertSoundOnly());

        VHApi.firmwareVersion = 0x0405;
        // Hiding and showing again reruns the show-time setup with the new firmware version.
        e.hide();
        e.show();
        QVERIFY(e.cb_FSPLopt->isEnabled());
        QCOMPARE(e.cb_spl_select->currentText(), QString("Speed limiter only"));
        QVERIFY(!e.cb_spl_select->isEnabled());
        QCOMPARE(e.ed_alertSpeed->itemText(8), QString("DISABLE"));

        VHApi.firmwareVersion = 0x0305;
        e.hide();
        e.show();
        QVERIFY(e.cb_spl_select->isEnabled());
        QCOMPARE(e.cb_spl_select->currentText(), QString("Cruise Control & Speed Limiter"));
    }

    void showingEnablesWhatFirmwareAndSelectionAllow() {
        // Under 0x0107 the write and diagnostic buttons are hidden and several CAN boxes and the
        // web and model buttons are disabled. The RPM box stays enabled.
        VHApi.firmwareVersion = 0x0107;
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        QVERIFY(e.btn_ToECU->isHidden());
        QVERIFY(e.btn_diagnostic->isHidden());
        QVERIFY(!e.cb_can_bspeed->isEnabled());
        QVERIFY(!e.cb_can_bbrake->isEnabled());
        QVERIFY(e.cb_can_brpm->isEnabled());
        QVERIFY(!e.btn_FromWeb->isEnabled());
        QVERIFY(!e.btn_SaveModel->isEnabled());
        QVERIFY(e.btn_toWeb->isHidden()); // engineering code 0
        QVERIFY(!e.cb_can_brakelocked->isEnabled());
        QVERIFY(e.cb_Savior->isHidden());

        VHApi.firmwareVersion = 0x0300;
        // Group and model index 0 are set together with firmware 0x0300 before the re-show, which
        // enables the web and model buttons.
        e.groupIndex = 0;
        e.modelIndex = 0;
        e.hide();
        e.show();
        QVERIFY(!e.btn_ToECU->isHidden());
        QVERIFY(e.cb_can_bspeed->isEnabled());
        QVERIFY(e.btn_FromWeb->isEnabled());
        QVERIFY(e.btn_SaveModel->isEnabled());
    }

    // The groups stand where the installer expects them: File, Configuration,
    // Pedal Setup, CAN and Programmer side by side in "BAS"; below it the
    // command module and the analysis group.
    void groupsInTheirPlaces() {
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        // The layout is activated so widget positions are computed before they are mapped into
        // editor coordinates.
        e.layout()->activate();
        auto* bas = e.findChild<QWidget*>("BAS");
        QVERIFY(bas);
        auto group = [&](const QString& title) -> QGroupBox* {
            for (QGroupBox* g : e.findChildren<QGroupBox*>())
                if (g->title() == title) return g;
            return nullptr;
        };
        auto at = [&](QWidget* w) { return w->mapTo(&e, QPoint(0, 0)); };
        // Holds the previous group's right edge, so each group must start to the right of it: left
        // to right with no overlap.
        int right = -1;
        for (const char* title : {"File", "Configuration", "Pedal Setup", "CAN", "Programmer"}) {
            QGroupBox* g = group(title);
            QVERIFY2(g && bas->isAncestorOf(g), title);
            QVERIFY2(at(g).x() > right, title);
            right = at(g).x() + g->width() - 1;
        }
        // The command-module and analysis groups must both start at or below the bottom of BAS,
        // with analysis to the right of the command module.
        const int basBottom = at(bas).y() + bas->height();
        QGroupBox* cm = group("Command Module");
        QGroupBox* analysis = group("Analysis");
        QVERIFY(cm && analysis);
        QVERIFY(!bas->isAncestorOf(analysis));
        QVERIFY(analysis->isAncestorOf(e.btn_diagnostic));
        QVERIFY(at(cm).y() >= basBottom);
        QVERIFY(at(analysis).y() >= basBottom);
        QVERIFY(at(analysis).x() > at(cm).x() + cm->width() - 1);
        QVERIFY(at(e.cb_PedalType).y() < at(e.im_tps).y());
    }

    void saveWebShownInEngineering() {
        // With engineering code 1 the "save to web" button is shown, while
        // showingEnablesWhatFirmwareAndSelectionAllow expects it hidden under code 0.
        VHApi.engineeringCode = 1;
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        QVERIFY(!e.btn_toWeb->isHidden());
        QCOMPARE(e.btn_loadSVT->toolTip(), QString("Open settings on local drive"));
    }
};

// A Q_OBJECT class defined in a .cpp needs the moc output included after it, which the following
// include provides.
REGISTER_QT_TEST(EditorControlsTest);
#include "editor_controls_test.moc"
