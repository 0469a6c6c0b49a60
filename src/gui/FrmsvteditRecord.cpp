// The SVT editor's two conversions: svtRecord into the controls and back,
// with the command-module pages, the resistor windows, the speed unit and
// the pedal graph.
#include "gui/Frmsvtedit.h"

#include "platform/UiText.h"
#include "service/Ctl_harlin.h"
#include "gui/FrmsvteditControls.h"
#include "gui/QtControls.h"
#include "gui/QtLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

#include <algorithm>

using namespace svtedit;

namespace {
// Firmware at or above this version gets the RPM-limit controls shown and filled from the record.
// Below it they are hidden and left as they were, though ControlsToRecord still reads them back.
constexpr int kRpmLimitFirmware = 0x305;
} // namespace

// --- record and controls -----------------------------------------------------

void TfrmSVT::RecordToControls() {
    // A fresh copy of the shared image, only read here. Nothing goes back to the image until
    // ControlsToRecord calls SvtSetImage.
    T_SVT_REC r;
    SvtGetImage(r.image);
    const int fw = VHApi.firmwareVersion;
    const bool lowSpeed = IsLowSpeedLimiterFirmware(fw);

    // The unit follows from the tap step: a step of 3 or more selects miles (index 1), and 0 to 2
    // select km/h. It is set before the rules, which read this index.
    cb_SpeedUnitOpt->setCurrentIndex(r.tapStep() > 2 ? 1 : 0);
    const SpeedRules rules{cb_SpeedUnitOpt->currentIndex() == 1, lowSpeed};
    auto speed = [&](uint16_t raw) { return Q(SpeedText(raw, rules, false)); };

    // Pedal types 0 to 5 select their entry. Anything from 6 up clears the selection (-1), so
    // IndexOr in ControlsToRecord keeps the stored value.
    cb_PedalType->setCurrentIndex(r.pedalType() < 6 ? static_cast<int>(r.pedalType()) : -1);
    cb_can_baudrate->setCurrentIndex(SvtBaudCodeToIndex(r.baudCode()));
    cb_can_bspeed->setChecked(r.speedInUse());
    cb_can_brpm->setChecked(r.rpmInUse());
    cb_can_bbrake->setChecked(r.brakeInUse());
    cb_can_bneutral->setChecked(r.neutralInUse());
    cb_can_brakelocked->setChecked(r.softwareLock());
    cb_override->setChecked(r.limiterOverride());
    cb_Savior->setChecked(r.savior());
    // On low-speed firmware the option stays as ApplyFirmwareClass left it, at index 0 and
    // disabled.
    if (!lowSpeed) cb_FSPLopt->setCurrentIndex(r.alertSoundOnly() ? 1 : 0);

    // Same mapping as the pedal type: steps 0 to 4 select an entry, and any larger value clears
    // the list.
    cb_tapstep->setCurrentIndex(r.tapStep() < 5 ? static_cast<int>(r.tapStep()) : -1);
    SetText(ed_gain, QString::number(r.gain()));
    SetText(ed_init, QString::number(r.init()));

    // Only with cmType set are memories 2 and 3 shown from the record; otherwise both edits read
    // "80".
    if (r.cmType()) {
        ed_cm_mem2->setText(speed(r.cruiseMem2()));
        ed_cm_mem3->setText(speed(r.cruiseMem3()));
    } else {
        ed_cm_mem2->setText("80");
        ed_cm_mem3->setText("80");
    }

    // rg_cm_typeClick, called at the end of this method, switches the page from this index.
    rg_cm_type->setItemIndex(r.cmType() ? 1 : 0);
    cb_cm_toggle_type->setCurrentIndex(r.cmToggleType() ? 1 : 0);
    cb_oem_list->setCurrentIndex(OemCodeToListIndex(static_cast<int>(r.oemCode())));
    cb_cm_setacc_button->setCurrentIndex(r.setAccButton() ? 1 : 0);
    ed_cm_mem1->setText(speed(r.cruiseMem1()));

    // BuzzerIndex folds the two buzzer flags into one list index, and BuzzerFromIndex in
    // ControlsToRecord splits it again.
    cb_buzzer_option->setCurrentIndex(BuzzerIndex(r.buzzerLimiter(), r.buzzerCruise()));
    cb_spl_select->setCurrentIndex(r.speedLimiterFunction() ? 1 : 0);
    cb_NSSF->setChecked(r.nssf());
    // The alert speed passes true where the other speeds pass false, matching the SpeedEntry call
    // in ControlsToRecord.
    SetText(ed_alertSpeed, Q(SpeedText(r.alertSpeed(), rules, true)));
    cb_GearOpt->setCurrentIndex(r.manualGearbox() ? 1 : 0);
    ed_lmt_mem1->setText(speed(r.limiterMem1()));
    ed_lmt_mem2->setText(speed(r.limiterMem2()));
    ed_lmt_mem3->setText(speed(r.limiterMem3()));

    // Each of the five RPM-limit widgets is shown or hidden together by the firmware test.
    const bool rpmLimit = fw >= kRpmLimitFirmware;
    for (QWidget* w : {static_cast<QWidget*>(cb_RPMLimit), static_cast<QWidget*>(cb_RPMLopt),
                       static_cast<QWidget*>(cb_fixSpeedAlert), static_cast<QWidget*>(lb_RPMLimit_),
                       static_cast<QWidget*>(lb_RPMLopt_)})
        w->setVisible(rpmLimit);
    if (rpmLimit) {
        SetText(cb_RPMLimit, Q(RpmLimitText(r.rpmLimitHundreds(), r.rpmLimitRest())));
        cb_RPMLopt->setCurrentIndex(r.rpmLimitOption() ? 1 : 0);
        cb_fixSpeedAlert->setChecked(r.fixSpeedAlert());
    }

    // The stored field counts steps of 10 from 60, so a stored 2 shows "80". ControlsToRecord
    // turns it back with (80-60)/10 = 2.
    SetText(RPML_TOLSpeedRange, QString::number(60 + 10 * r.rpmlTolSpeedRange()));
    // The rate is capped at 14, so the list shows 30 to 100 in steps of 5; a stored 4 shows "50".
    const unsigned rate = std::min(r.rpmlPedalOutputRate(), 14u);
    // While firstWritePending is set, the list shows "100" (rate 14) whatever the record holds.
    SetText(RPML_PedalOutputRate, firstWritePending ? QString("100") : QString::number(30 + 5 * rate));
    SetText(MTO_TOLSpeedRange, QString::number(60 + 10 * r.mtoTolSpeedRange()));
    cb_rpmsafetyoff->setChecked(r.rpmSafetyOff());

    // Order matters. The tap step and unit label are brought into line first, then the graph is
    // drawn. rg_cm_typeClick then picks the page and, through cb_oem_listChange, fills the
    // resistor edits. The source line comes last.
    cb_SpeedUnitOptSelect();
    DrawPedalGraph(r);
    rg_cm_typeClick();
    ShowSource();
}

void TfrmSVT::ShowSource() {
    const SvtSource& s = svtSource;
    // Any kind not listed in the switch keeps the unknown text.
    const char* line = kShownUnknown;
    switch (s.kind) {
    case SvtSourceKind::File: line = kShownFromFile; break;
    case SvtSourceKind::CarFile: line = kShownFromCarFile; break;
    case SvtSourceKind::Module: line = kShownFromModule; break;
    case SvtSourceKind::WebService: line = kShownFromWeb; break;
    case SvtSourceKind::Programmed: line = kShownProgrammed; break;
    default: break;
    }
    // In the words of the window's language, now and after a switch.
    TrText(lb_source, "Messages", Q(WithParts(line, s.detail)));
}

// Starts from the current image, so fields that have no control keep their bytes. If Int throws on
// non-numeric text, SvtSetImage is never reached and the image stays as it was.
void TfrmSVT::ControlsToRecord() {
    T_SVT_REC r;
    SvtGetImage(r.image);
    const bool lowSpeed = IsLowSpeedLimiterFirmware(VHApi.firmwareVersion);
    const SpeedRules rules{cb_SpeedUnitOpt->currentIndex() == 1, lowSpeed};
    // A speed edit takes its limited value back.
    auto speedOf = [&](QLineEdit* e) {
        std::string limited;
        uint16_t raw = SpeedEntry(S(e->text()), rules, false, limited);
        e->setText(Q(limited));
        return raw;
    };
    // Clamps a list's number and shows the clamped value. For example, gain "40" becomes 31 and
    // the list then reads "31".
    auto limitedList = [](QComboBox* c, int lo, int hi) {
        const int v = std::clamp(Int(c->currentText()), lo, hi);
        SetText(c, QString::number(v));
        return v;
    };

    // IndexOr keeps the record's value when the list has no selection.
    r.setPedalType(IndexOr(cb_PedalType, r.pedalType()));
    r.setTapStep(IndexOr(cb_tapstep, r.tapStep()));

    r.setGain(static_cast<unsigned>(limitedList(ed_gain, 3, 31)));
    r.setInit(static_cast<unsigned>(limitedList(ed_init, 2, 15)));

    // Both flags start from the record before BuzzerFromIndex takes them by reference.
    bool limiter = r.buzzerLimiter(), cruise = r.buzzerCruise();
    BuzzerFromIndex(cb_buzzer_option->currentIndex(), limiter, cruise);
    r.setBuzzerLimiter(limiter);
    r.setBuzzerCruise(cruise);

    // The type and the OEM code are set before the test below, which reads them from the record.
    r.setCmType(rg_cm_type->itemIndex() == 1);
    r.setCmToggleType(cb_cm_toggle_type->currentIndex() == 1);
    r.setNssf(cb_NSSF->isChecked());

    if (cb_oem_list->currentIndex() >= 0) r.setOemCode(static_cast<unsigned>(OemListIndexToCode(cb_oem_list->currentIndex())));

    // A record with cmType clear and the code for Others or Ix20 stores the resistor edits as
    // windows, and cruise memories 2 and 3 keep their stored values. Any other combination stores
    // those two speeds instead.
    if (!r.cmType() && (r.oemCode() == kOemOthers || r.oemCode() == kOemIx20)) {
        StoreOemResistors(r);
    } else {
        r.setCruiseMem2(speedOf(ed_cm_mem2));
        r.setCruiseMem3(speedOf(ed_cm_mem3));
    }

    r.setSetAccButton(cb_cm_setacc_button->currentIndex() == 1);
    r.setManualGearbox(cb_GearOpt->currentIndex() == 1);
    r.setCruiseMem1(speedOf(ed_cm_mem1));
    r.setLimiterMem1(speedOf(ed_lmt_mem1));
    r.setLimiterMem2(speedOf(ed_lmt_mem2));
    r.setLimiterMem3(speedOf(ed_lmt_mem3));
    {
        std::string limited;
        const std::string text = S(ed_alertSpeed->currentText());
        r.setAlertSpeed(SpeedEntry(text, rules, true, limited));
        // Unlike speedOf, the list text is replaced only when SpeedEntry gives back a non-empty
        // limited text.
        if (!limited.empty()) SetText(ed_alertSpeed, Q(limited));
    }

    unsigned hundreds = 0, rest = 0;
    // The RPM limit is split into hundreds and a rest; the cast below keeps only the rest's low 8
    // bits.
    RpmLimitEntry(S(cb_RPMLimit->currentText()), hundreds, rest);
    r.setRpmLimitHundreds(hundreds);
    r.setRpmLimitRest(static_cast<uint8_t>(rest));
    r.setRpmLimitOption(cb_RPMLopt->currentIndex() == 1);
    r.setFixSpeedAlert(cb_fixSpeedAlert->isChecked());

    r.setLimiterOverride(cb_override->isChecked());
    // Low-speed firmware always stores this flag cleared, whatever the hidden list holds.
    r.setAlertSoundOnly(!lowSpeed && cb_FSPLopt->currentIndex() == 1);
    r.setSavior(cb_Savior->isChecked());
    r.setSpeedLimiterFunction(cb_spl_select->currentIndex() == 1);

    // The baud rate list text is parsed as a number; non-numeric text throws.
    r.setBaudCode(SvtBaudToCode(Int(cb_can_baudrate->currentText())));
    r.setSpeedInUse(cb_can_bspeed->isChecked());
    r.setRpmInUse(cb_can_brpm->isChecked());
    r.setBrakeInUse(cb_can_bbrake->isChecked());
    r.setNeutralInUse(cb_can_bneutral->isChecked());

    // Integer division truncates, so 85 stores 1 like 75 does. Anything under 60 goes negative and
    // clamps to 0.
    r.setRpmlTolSpeedRange(static_cast<unsigned>(std::clamp((Int(RPML_TOLSpeedRange->currentText()) - 60) / 10, 0, 15)));
    r.setRpmlPedalOutputRate(
        static_cast<unsigned>(std::clamp((Int(RPML_PedalOutputRate->currentText()) - 30) / 5, 0, 14)));
    r.setMtoTolSpeedRange(static_cast<unsigned>(std::clamp((Int(MTO_TOLSpeedRange->currentText()) - 60) / 10, 0, 15)));
    r.setRpmSafetyOff(cb_rpmsafetyoff->isChecked());

    // The speed RES is the module's own unless the user chose a file's CAN data.
    if (SvtOrigin != 5) r.speedSignal().setRes(0);
    // Recomputed after every setter so the check value covers all the changes, then the image is
    // handed back.
    r.refreshCheckValue();
    SvtSetImage(r.image);
}

// --- command module ------------------------------------------------------------

void TfrmSVT::rg_cm_typeClick() {
    // Radio index 1 selects page 1. Any other value, including -1 when nothing is checked, selects
    // page 0.
    const int page = rg_cm_type->itemIndex() == 1 ? 1 : 0;
    CM_pagecontrol->setCurrentIndex(page);
    // The page follows the radio group, not the tabs.
    CM_pagecontrol->setTabEnabled(page, true);
    // Only the chosen page's tab is enabled, so clicking the tabs cannot move away from the radio
    // group's choice.
    CM_pagecontrol->setTabEnabled(1 - page, false);
    // Refills the resistor edits, which depend on the page and the OEM choice.
    cb_oem_listChange();
    // The cruise and limiter group boxes are shown only on page 1.
    gb_cruise->setVisible(page != 0);
    gb_limiter->setVisible(page != 0);
}

void TfrmSVT::cb_oem_listChange() {
    // A list index inside oemResistorTable gives fixed ohms with locked edits. Any other index,
    // including -1, shows the record's windows and lets them be edited.
    const int index = cb_oem_list->currentIndex();
    const auto edits = resistorEdits();
    if (index >= 0 && index < static_cast<int>(oemResistorTable.size())) {
        for (int i = 0; i < 4; ++i) {
            edits[i]->setText(QString::number(oemResistorTable[index].ohms[i]));
            edits[i]->setEnabled(false);
        }
    } else {
        ShowOemResistors();
        for (int i = 0; i < 4; ++i) edits[i]->setEnabled(true);
    }
    // The ONOFF2 edit and its row appear only when the chosen code is Ix20.
    const bool ix20 = index >= 0 && OemListIndexToCode(index) == kOemIx20;
    ed_ONOFF2->setVisible(ix20);
    onOff2Row_[0]->setVisible(ix20);
    onOff2Row_[1]->setVisible(ix20);
}

// Fills the four switch edits and ONOFF2 from the record's windows. The values go into
// resistorTag_ so StoreOemResistors can tell which edits the user left unchanged.
void TfrmSVT::ShowOemResistors() {
    T_SVT_REC r;
    SvtGetImage(r.image);
    const auto edits = resistorEdits();
    for (int i = 0; i < 4; ++i) {
        const auto s = static_cast<SvtOemSwitch>(i);
        // One ohm value stands for an upper and lower window byte pair. Keeping the shown value
        // lets an untouched edit leave the exact stored bytes in place.
        resistorTag_[i] = ResistorFromWindow(r.oemWindowUpper(s), r.oemWindowLower(s));
        edits[i]->setText(QString::number(resistorTag_[i]));
    }
    // ONOFF2 shows 0 unless cmType is clear and the code is Ix20.
    resistorTag_[4] = (!r.cmType() && r.oemCode() == kOemIx20) ? ResistorFromWindow(r.onOff2Upper(), r.onOff2Lower()) : 0;
    ed_ONOFF2->setText(QString::number(resistorTag_[4]));
}

// Converts back only those edits whose number differs from the tag that ShowOemResistors recorded.
// Unchanged edits keep their windows byte for byte.
void TfrmSVT::StoreOemResistors(T_SVT_REC& r) {
    const auto edits = resistorEdits();
    for (int i = 0; i < 4; ++i) {
        const int ohms = Int(edits[i]->text());
        if (ohms == resistorTag_[i]) continue; // only displayed: keep the exact window
        uint8_t upper = 0, lower = 0;
        WindowFromResistor(ohms, upper, lower);
        r.setOemWindowUpper(static_cast<SvtOemSwitch>(i), upper);
        r.setOemWindowLower(static_cast<SvtOemSwitch>(i), lower);
    }
    // The caller also allows the Others code; this test keeps ONOFF2 to Ix20 only.
    if (!r.cmType() && r.oemCode() == kOemIx20) {
        const int ohms = Int(ed_ONOFF2->text());
        if (ohms != resistorTag_[4]) {
            uint8_t upper = 0, lower = 0;
            WindowFromResistor(ohms, upper, lower);
            r.setOnOff2Upper(upper);
            r.setOnOff2Lower(lower);
        }
    }
}

// --- speed unit and tap step ---------------------------------------------------

void TfrmSVT::cb_tapstepSelect() {
    // Steps 3 and 4 mean miles; the unit list and the label follow the step.
    const bool miles = cb_tapstep->currentIndex() > 2;
    cb_SpeedUnitOpt->setCurrentIndex(miles ? 1 : 0);
    lb_SpeedUnit->setText(miles ? "mph" : "Km/h");
}

void TfrmSVT::cb_SpeedUnitOptSelect() {
    const bool miles = cb_SpeedUnitOpt->currentIndex() == 1;
    // Keeps the step within the unit's range. For example, step 4 with km/h becomes 1, and step 0
    // with miles becomes 3.
    if (!miles && cb_tapstep->currentIndex() >= 3) cb_tapstep->setCurrentIndex(1);
    if (miles && cb_tapstep->currentIndex() < 3) cb_tapstep->setCurrentIndex(3);
    lb_SpeedUnit->setText(miles ? "mph" : "Km/h");
}

// --- pedal graph ---------------------------------------------------------------

void TfrmSVT::DrawPedalGraph(const T_SVT_REC& r) {
    // Draws into TPedalImage's buffer, which its paintEvent copies. Filling with white first
    // erases the previous lines.
    QImage& img = im_tps->image;
    img.fill(Qt::white);
    QPainter p(&img);
    auto line = [&](const QColor& colour, uint16_t from, uint16_t to) {
        // PedalGraphLine maps the two record values to end points within the image's size.
        const PedalLine l = PedalGraphLine(from, to, img.width(), img.height());
        p.setPen(QPen(colour, 2));
        p.drawLine(l.x0, l.y0, l.x1, l.y1);
    };
    line(Qt::red, r.P00(), r.P01());
    line(Qt::blue, r.P10(), r.P11());
    // A third, green line is drawn only for pedal type 1.
    if (r.pedalType() == 1) line(QColor(0, 128, 0), r.P20(), r.P21());
    // Painting is ended before update() so the buffer is complete when the widget repaints.
    p.end();
    im_tps->update();
}
