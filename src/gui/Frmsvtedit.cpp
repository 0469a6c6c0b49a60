// The SVT editor window: its construction, its controls and their layout.
// What a showing enables is in FrmsvteditShow.cpp, the pedal graph and the
// radio group in FrmsvteditWidgets.cpp, the conversions between the controls
// and svtRecord in FrmsvteditRecord.cpp, the button actions in
// FrmsvteditActions.cpp.
#include "gui/Frmsvtedit.h"

#include "gui/Help.h"
#include "gui/QtDialogs.h"
#include "gui/QtLanguage.h"
#include "service/Ctl_harlin.h"
#include "gui/FrmsvteditControls.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include "gui/QtControls.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace svtedit;

namespace {

// Makes a combo box named for the system. An editable one gets NoInsert, so a value typed by the
// dealer stays as the box's current text and is never added to the list as a new entry.
QComboBox* List(const QStringList& items, const char* name, bool editable = false) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(editable);
    c->addItems(items);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Makes a line edit of a fixed width, 70 px unless the caller gives another. The resistor and
// memory fields all use the default.
QLineEdit* Edit(const char* name, int width = 70) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

// A list of words, shown in the language of the windows.
QComboBox* TrList(const QStringList& items, const char* name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    TrItems(c, "TfrmSVT", items);
    // Starts on the first word, so the list shows a value before RecordToControls fills it from
    // svtRecord.
    c->setCurrentIndex(0);
    return c;
}

// Passes the label's text through TrText under the "TfrmSVT" context, the same context every other
// helper here uses.
QLabel* Label(const char* text) {
    auto* l = new QLabel;
    TrText(l, "TfrmSVT", text);
    return l;
}

QCheckBox* Check(const char* caption, const char* name) {
    auto* c = new QCheckBox;
    TrText(c, "TfrmSVT", caption);
    c->setObjectName(name);
    return c;
}

// A button at least 96 px wide, and always as wide as its caption in the
// language shown (a fixed minimum width would let a layout squeeze a longer
// caption below its text).
class EditorButton final : public QPushButton {
public:
    // Qt's own hint already covers the caption, so only its width is raised. A 70 px hint becomes
    // 96 px, and a 130 px hint for a longer translation stays 130 px.
    QSize sizeHint() const override {
        QSize s = QPushButton::sizeHint();
        s.setWidth(std::max(s.width(), 96));
        return s;
    }
    // The minimum is the full hint, so no layout can shrink the button below its caption.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QPushButton* Button(const char* caption, const char* name, const char* hint) {
    auto* b = new EditorButton;
    b->setObjectName(name);
    TrText(b, "TfrmSVT", caption);
    // A tooltip is set only when one is given: "Write", "ReConnect" and "Diagnostic" pass nullptr
    // and have none.
    if (hint) TrTip(b, "TfrmSVT", hint);
    // Enter in a field finishes the field; it does not press a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// --- construction ------------------------------------------------------------

TfrmSVT::TfrmSVT(QDialog* diagnostic, const SvtEditorOptions& options, QWidget* parent)
    : QDialog(parent), diagnostic_(diagnostic), options_(options) {
    // Dialogs from the opener, such as a test double, are used but not owned. Otherwise the editor
    // makes its own Qt dialogs and owns them through ownDialogs_. Either way, dialogs_ is set
    // before any control exists.
    if (options_.dialogs) {
        dialogs_ = options_.dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    setObjectName("frmSVT");
    TrTitle(this, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "Edit SVT"));
    // Must come before ScrollWhenCramped and the visibility lines below, which use the controls
    // and tolWidgets_ that BuildControls creates.
    BuildControls();
    // Laptops at 125% or 150% scaling have less room than the window wants.
    ScrollWhenCramped(this);

    btn_loadECU->setVisible(true);
    btn_ToECU->setVisible(true);
    btn_diagnostic->setVisible(true);
    // The seven tolerance widgets are the two TOL lists, their two "Kmh" units, the MTO "%" sign
    // and the two TOL labels. They show only when VHApi.rpmlTol is set.
    for (QWidget* w : tolWidgets_) w->setVisible(VHApi.rpmlTol);
    // "Save Web" shows only when an engineering code is stored (non-zero).
    btn_toWeb->setVisible(VHApi.engineeringCode != 0);
}

TfrmSVT::~TfrmSVT() = default;

void TfrmSVT::BuildControls() {
    Help::AddHelpKey(this); // F1: the user guide
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(8);

    // Top panel: title and the rule of the window.
    auto* top = new QFrame;
    top->setObjectName("Panel1");
    top->setFrameShape(QFrame::StyledPanel);
    // The selectors use the object name "Panel1" set just above, so only this panel gets the dark
    // background and only its labels turn white. Renaming the frame drops the styling.
    top->setStyleSheet("#Panel1 { background: #1f3d63; } #Panel1 QLabel { color: white; }");
    auto* topLayout = new QHBoxLayout(top);
    lb_title = Label(QT_TRANSLATE_NOOP("TfrmSVT", "Cruise Control Editor"));
    QFont titleFont = lb_title->font();
    // The title is 1.6 times the default size, so a 9 pt default gives 14.4 pt, in bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lb_title->setFont(titleFont);
    lb_canNote = Label(QT_TRANSLATE_NOOP("TfrmSVT", "CAN-bus parameters are not edittable"));
    topLayout->addWidget(lb_title);
    topLayout->addStretch();
    topLayout->addWidget(lb_canNote);
    root->addWidget(top);

    // Group "BAS": File, Configuration, Pedal Setup, CAN, Programmer.
    auto* bas = new QWidget;
    bas->setObjectName("BAS");
    auto* basLayout = new QHBoxLayout(bas);
    // Zero margins keep the group boxes flush with the root layout's 8 px margin rather than
    // adding a second inset.
    basLayout->setContentsMargins(0, 0, 0, 0);

    auto* gbFile = new QGroupBox;
    TrText(gbFile, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "File"));
    auto* fileLayout = new QVBoxLayout(gbFile);
    btn_loadSVT = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Open"), "btn_loadSVT", QT_TRANSLATE_NOOP("TfrmSVT", "Open settings on local drive"));
    btn_SaveModel = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Save Default"), "btn_SaveModel", QT_TRANSLATE_NOOP("TfrmSVT", "Save settings on local drive as Model"));
    btn_SaveAs = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Save as..."), "btn_SaveAs", QT_TRANSLATE_NOOP("TfrmSVT", "Save the parameter set to a file you choose"));
    btn_toWeb = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Save Web"), "btn_toWeb", QT_TRANSLATE_NOOP("TfrmSVT", "Save settings to Web"));
    btn_close = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Close"), "btn_close", QT_TRANSLATE_NOOP("TfrmSVT", "Close window"));
    // The buttons stack in this order under "File", with the stretch keeping them at the top.
    for (QPushButton* b : {btn_loadSVT, btn_SaveModel, btn_SaveAs, btn_toWeb, btn_close}) fileLayout->addWidget(b);
    fileLayout->addStretch();
    basLayout->addWidget(gbFile);

    auto* gbConfig = new QGroupBox;
    TrText(gbConfig, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "Configuration"));
    auto* config = new QGridLayout(gbConfig);
    config->setHorizontalSpacing(10);
    cb_spl_select = TrList(kSplItems, "cb_spl_select");
    cb_FSPLopt = TrList({QT_TRANSLATE_NOOP("TfrmSVT", "Fixed Speed Limit"), QT_TRANSLATE_NOOP("TfrmSVT", "Speed Alert 'sound only'")}, "cb_FSPLopt");
    // The alert speed can be typed as well as picked, hence the editable list and the wider fixed
    // width of 90 px.
    ed_alertSpeed = List(kAlertItems, "ed_alertSpeed", true);
    ed_alertSpeed->setFixedWidth(90);
    lb_SpeedUnit = new QLabel("Km/h");
    lb_SpeedUnit->setObjectName("lb_SpeedUnit");
    cb_fixSpeedAlert = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Fixed speed alert"), "cb_fixSpeedAlert");
    cb_RPMLopt = TrList({QT_TRANSLATE_NOOP("TfrmSVT", "No RPM Limit"), QT_TRANSLATE_NOOP("TfrmSVT", "RPM Limit")}, "cb_RPMLopt");
    // Index 0 is "DISABLE", followed by the steps Range gives from 1500 to 6000 in 500s. The list
    // is editable, so other values can be typed.
    cb_RPMLimit = List(QStringList{"DISABLE"} + Range(1500, 6000, 500), "cb_RPMLimit", true);
    cb_RPMLimit->setFixedWidth(90);
    cb_GearOpt = TrList({QT_TRANSLATE_NOOP("TfrmSVT", "Automatic Transmission"), QT_TRANSLATE_NOOP("TfrmSVT", "Manual Transmission")}, "cb_GearOpt");
    cb_buzzer_option =
        TrList({QT_TRANSLATE_NOOP("TfrmSVT", "For Both Buzzer On"), QT_TRANSLATE_NOOP("TfrmSVT", "Speed Limiter"), QT_TRANSLATE_NOOP("TfrmSVT", "Cruise Control"), QT_TRANSLATE_NOOP("TfrmSVT", "Both Off")}, "cb_buzzer_option");
    cb_SpeedUnitOpt = TrList({QT_TRANSLATE_NOOP("TfrmSVT", "Kilometer"), QT_TRANSLATE_NOOP("TfrmSVT", "Miles")}, "cb_SpeedUnitOpt");
    cb_override = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Speed Limiter Override (kick down)"), "cb_override");
    cb_NSSF = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Neutral Clutch NSSF"), "cb_NSSF");
    cb_rpmsafetyoff = Check(QT_TRANSLATE_NOOP("TfrmSVT", "RPM Safety Off"), "cb_rpmsafetyoff");
    cb_can_brakelocked = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Software Lock"), "cb_can_brakelocked");
    // Software Lock is shown but cannot be changed by the dealer here.
    cb_can_brakelocked->setEnabled(false);
    cb_Savior = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Savior"), "cb_Savior");
    // Savior is hidden but still placed in the check grid below.
    cb_Savior->setVisible(false);
    ed_gain = List(Range(3, 31, 1), "ed_gain", true);
    ed_init = List(Range(1, 14, 1), "ed_init", true);
    RPML_PedalOutputRate = List(Range(30, 100, 5), "RPML_PedalOutputRate", true);
    RPML_TOLSpeedRange = List(Range(60, 170, 10), "RPML_TOLSpeedRange", true);
    MTO_TOLSpeedRange = List(Range(60, 170, 10), "MTO_TOLSpeedRange", true);
    for (QComboBox* c : {ed_gain, ed_init, RPML_PedalOutputRate, RPML_TOLSpeedRange, MTO_TOLSpeedRange})
        c->setFixedWidth(70);

    // Right-aligned labels form column 0 of the grid, so every caption ends against its control
    // whatever the translation's length.
    auto labelled = [](const char* text) {
        auto* l = Label(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // In each row the label goes at row and the control at row++. The increment happens only on a
    // row's last add, so moving an add above the label would shift every later row by one.
    int row = 0;
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "Function")), row, 0);
    // The control spans columns 1 to 3, the full width right of the labels.
    config->addWidget(cb_spl_select, row++, 1, 1, 3);
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "Speed limit")), row, 0);
    config->addWidget(cb_FSPLopt, row++, 1, 1, 3);
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "Alert speed")), row, 0);
    auto* alertRow = new QHBoxLayout;
    alertRow->setSpacing(8);
    alertRow->addWidget(ed_alertSpeed);
    alertRow->addWidget(lb_SpeedUnit);
    alertRow->addSpacing(12);
    alertRow->addWidget(cb_fixSpeedAlert);
    alertRow->addStretch();
    config->addLayout(alertRow, row++, 1, 1, 3);
    // Unlike the other captions, this label and the "rpm" unit are kept in members, so code
    // outside BuildControls can reach them.
    lb_RPMLopt_ = labelled(QT_TRANSLATE_NOOP("TfrmSVT", "RPM limit"));
    config->addWidget(lb_RPMLopt_, row, 0);
    config->addWidget(cb_RPMLopt, row, 1);
    lb_RPMLimit_ = new QLabel("rpm");
    auto* rpmRow = new QHBoxLayout;
    rpmRow->addWidget(cb_RPMLimit);
    rpmRow->addWidget(lb_RPMLimit_);
    rpmRow->addStretch();
    // The RPM row shares one grid row: the option in column 1, the limit list and "rpm" in columns
    // 2 to 3. Only this second add advances row.
    config->addLayout(rpmRow, row++, 2, 1, 2);
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "Transmission")), row, 0);
    config->addWidget(cb_GearOpt, row++, 1, 1, 3);
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "Buzzer")), row, 0);
    config->addWidget(cb_buzzer_option, row++, 1, 1, 3);
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "Speed unit")), row, 0);
    config->addWidget(cb_SpeedUnitOpt, row++, 1, 1, 3);

    // Tuning rows share the label column of the rows above.
    auto* gainRow = new QHBoxLayout;
    gainRow->setSpacing(8);
    gainRow->addWidget(ed_gain);
    gainRow->addSpacing(12);
    gainRow->addWidget(Label(QT_TRANSLATE_NOOP("TfrmSVT", "Init")));
    gainRow->addWidget(ed_init);
    gainRow->addStretch();
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "Gain")), row, 0);
    config->addLayout(gainRow, row++, 1, 1, 3);

    // The "%" sign is one of the tolerance widgets, so it hides with them when rpmlTol is off,
    // while the rate list stays.
    auto* percent = new QLabel("%");
    auto* rateRow = new QHBoxLayout;
    rateRow->setSpacing(8);
    rateRow->addWidget(RPML_PedalOutputRate);
    rateRow->addWidget(percent);
    rateRow->addStretch();
    config->addWidget(labelled(QT_TRANSLATE_NOOP("TfrmSVT", "MTO")), row, 0);
    config->addLayout(rateRow, row++, 1, 1, 3);

    auto* tolLabel = labelled(QT_TRANSLATE_NOOP("TfrmSVT", "RPML TOL"));
    auto* tolUnit = new QLabel("Kmh");
    // The MTO TOL caption sits inside the row, not in column 0, so it uses the plain Label rather
    // than labelled.
    auto* mtoLabel = Label(QT_TRANSLATE_NOOP("TfrmSVT", "MTO TOL"));
    auto* mtoUnit = new QLabel("Kmh");
    auto* tolRow = new QHBoxLayout;
    tolRow->setSpacing(8);
    tolRow->addWidget(RPML_TOLSpeedRange);
    tolRow->addWidget(tolUnit);
    tolRow->addSpacing(12);
    tolRow->addWidget(mtoLabel);
    tolRow->addWidget(MTO_TOLSpeedRange);
    tolRow->addWidget(mtoUnit);
    tolRow->addStretch();
    config->addWidget(tolLabel, row, 0);
    config->addLayout(tolRow, row++, 1, 1, 3);
    // tolWidgets_ holds exactly seven pointers, all filled here, and the constructor loops over
    // all seven. A further widget needs the array in the header enlarged too.
    tolWidgets_[0] = RPML_TOLSpeedRange;
    tolWidgets_[1] = MTO_TOLSpeedRange;
    tolWidgets_[2] = tolUnit;
    tolWidgets_[3] = mtoUnit;
    tolWidgets_[4] = percent;
    tolWidgets_[5] = tolLabel;
    tolWidgets_[6] = mtoLabel;

    auto* checks = new QGridLayout;
    checks->addWidget(cb_override, 0, 0, 1, 2);
    checks->addWidget(cb_NSSF, 1, 0);
    checks->addWidget(cb_rpmsafetyoff, 1, 1);
    checks->addWidget(cb_can_brakelocked, 2, 0);
    checks->addWidget(cb_Savior, 2, 1);
    // The check grid spans all four columns under the tuning rows.
    config->addLayout(checks, row++, 0, 1, 4);
    // The stretch goes on the empty row after the checks, so spare height collects at the bottom
    // instead of spreading the rows apart.
    config->setRowStretch(row, 1);
    // Stretch 1 gives Configuration any spare width; the File, Pedal, CAN and Programmer groups
    // keep their natural widths.
    basLayout->addWidget(gbConfig, 1);

    auto* gbPedal = new QGroupBox;
    TrText(gbPedal, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "Pedal Setup"));
    auto* pedalLayout = new QVBoxLayout(gbPedal);
    cb_PedalType = TrList({QT_TRANSLATE_NOOP("TfrmSVT", "Normal"), QT_TRANSLATE_NOOP("TfrmSVT", "Tri-wire"), QT_TRANSLATE_NOOP("TfrmSVT", "Cross_Comp"), QT_TRANSLATE_NOOP("TfrmSVT", "PWM"), QT_TRANSLATE_NOOP("TfrmSVT", "Switch_Hi"), QT_TRANSLATE_NOOP("TfrmSVT", "Switch_Lo")}, "cb_PedalType");
    // The pedal graph's size hint is its image's size, so it takes no room until RecordToControls
    // draws the image.
    im_tps = new TPedalImage;
    im_tps->setObjectName("im_tps");
    pedalLayout->addWidget(cb_PedalType);
    pedalLayout->addWidget(im_tps);
    pedalLayout->addStretch();

    auto* gbCan = new QGroupBox;
    TrText(gbCan, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "CAN"));
    auto* canLayout = new QVBoxLayout(gbCan);
    // The baud rate is editable, so a rate not in the list can be typed. The entries are kbit/s,
    // per the unit label beside them.
    cb_can_baudrate =
        List({"500", "250", "125", "100", "94", "83", "50", "33", "20", "10", "5", "1000"}, "cb_can_baudrate", true);
    auto* baudRow = new QHBoxLayout;
    baudRow->addWidget(cb_can_baudrate);
    baudRow->addWidget(new QLabel("kbit/s"));
    canLayout->addLayout(baudRow);
    cb_can_bspeed = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Speed"), "cb_can_bspeed");
    cb_can_brpm = Check(QT_TRANSLATE_NOOP("TfrmSVT", "RPM"), "cb_can_brpm");
    cb_can_bbrake = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Brake"), "cb_can_bbrake");
    cb_can_bneutral = Check(QT_TRANSLATE_NOOP("TfrmSVT", "Neutral / Clutch"), "cb_can_bneutral");
    // Speed and Brake stay disabled, while RPM and Neutral / Clutch can be ticked.
    cb_can_bspeed->setEnabled(false);
    cb_can_bbrake->setEnabled(false);
    for (QCheckBox* c : {cb_can_bspeed, cb_can_brpm, cb_can_bbrake, cb_can_bneutral}) canLayout->addWidget(c);
    canLayout->addStretch();

    basLayout->addWidget(gbPedal);
    basLayout->addWidget(gbCan);

    auto* gbProgrammer = new QGroupBox;
    TrText(gbProgrammer, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "Programmer"));
    auto* progLayout = new QVBoxLayout(gbProgrammer);
    btn_loadECU = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Read"), "btn_loadECU", QT_TRANSLATE_NOOP("TfrmSVT", "Load settings from ECU"));
    btn_ToECU = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Write"), "btn_ToECU", nullptr);
    btn_FromWeb = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Read Web"), "btn_FromWeb", QT_TRANSLATE_NOOP("TfrmSVT", "Load settings from Web"));
    btn_connect = Button(QT_TRANSLATE_NOOP("TfrmSVT", "ReConnect"), "btn_connect", nullptr);
    for (QPushButton* b : {btn_loadECU, btn_ToECU, btn_FromWeb, btn_connect}) progLayout->addWidget(b);
    progLayout->addStretch();

    // The Analysis group is built here but placed in the bottom row next to the command module,
    // not in "BAS".
    auto* gbAnalysis = new QGroupBox;
    TrText(gbAnalysis, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "Analysis"));
    auto* analysisLayout = new QVBoxLayout(gbAnalysis);
    btn_diagnostic = Button(QT_TRANSLATE_NOOP("TfrmSVT", "Diagnostic"), "btn_diagnostic", nullptr);
    analysisLayout->addWidget(btn_diagnostic);

    basLayout->addWidget(gbProgrammer);
    root->addWidget(bas);

    // Group "Command Module".
    auto* gbCm = new QGroupBox;
    TrText(gbCm, "TfrmSVT", QT_TRANSLATE_NOOP("TfrmSVT", "Command Module"));
    auto* cmLayout = new QHBoxLayout(gbCm);
    // Item 0 is "OEM Type" and item 1 is "Standard", the same order as the tabs added below.
    rg_cm_type = new TRadioGroup("CM_TYPE", {QT_TRANSLATE_NOOP("TfrmSVT", "OEM Type"), QT_TRANSLATE_NOOP("TfrmSVT", "Standard")});
    rg_cm_type->setObjectName("rg_cm_type");
    auto* cmLeft = new QVBoxLayout;
    cmLeft->addWidget(rg_cm_type);
    auto* cmOptions = new QFormLayout;
    cb_tapstep = List({"0.9 km/hr", "1 km/hr", "2 km/hr", "0.5 mph", "1 mph"}, "cb_tapstep");
    cb_cm_setacc_button = List({"RES/ACCEL", "SET/ACCEL"}, "cb_cm_setacc_button");
    cb_cm_toggle_type = TrList({QT_TRANSLATE_NOOP("TfrmSVT", "Toggle"), QT_TRANSLATE_NOOP("TfrmSVT", "Momentary")}, "cb_cm_toggle_type");
    cmOptions->addRow(Label(QT_TRANSLATE_NOOP("TfrmSVT", "Tap Step:")), cb_tapstep);
    cmOptions->addRow(Label(QT_TRANSLATE_NOOP("TfrmSVT", "Button configuration")), cb_cm_setacc_button);
    cmOptions->addRow(Label(QT_TRANSLATE_NOOP("TfrmSVT", "ON/OFF switch type")), cb_cm_toggle_type);
    cmLeft->addLayout(cmOptions);
    cmLeft->addStretch();
    cmLayout->addLayout(cmLeft);

    // Tabs are added with empty titles; TrTabs sets both titles once the pages exist, in page
    // order.
    CM_pagecontrol = new QTabWidget;
    CM_pagecontrol->setObjectName("CM_pagecontrol");
    auto* oemPage = new QWidget;
    auto* oemLayout = new QGridLayout(oemPage);
    cb_oem_list = TrList({QT_TRANSLATE_NOOP("TfrmSVT", "Mitsubishi"), QT_TRANSLATE_NOOP("TfrmSVT", "BMW"), QT_TRANSLATE_NOOP("TfrmSVT", "Toyota"), QT_TRANSLATE_NOOP("TfrmSVT", "Mazda"), QT_TRANSLATE_NOOP("TfrmSVT", "Hyundai"), QT_TRANSLATE_NOOP("TfrmSVT", "Others"), QT_TRANSLATE_NOOP("TfrmSVT", "Ix20")}, "cb_oem_list");
    oemLayout->addWidget(Label(QT_TRANSLATE_NOOP("TfrmSVT", "Command module")), 0, 0);
    oemLayout->addWidget(cb_oem_list, 0, 1, 1, 2);
    ed_SET_orm = Edit("ed_SET_orm");
    ed_RES_orm = Edit("ed_RES_orm");
    ed_Coast_orm = Edit("ed_Coast_orm");
    ed_ONOFF_orm = Edit("ed_ONOFF_orm");
    ed_ONOFF2 = Edit("ed_ONOFF2");
    // This order matches resistorEdits(): ed_Coast_orm is the CANCEL row. Reordering one side
    // without the other puts captions against the wrong edits.
    const char* switchNames[5] = {"SET", "RES", "CANCEL", "ON/OFF", "ON/OFF2"};
    // Must follow the five Edit calls above, or the array would hold unset pointers.
    const auto edits = resistorEdits();
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(switchNames[i]);
        auto* ohm = new QLabel("Ohm");
        oemLayout->addWidget(label, 1 + i, 0);
        oemLayout->addWidget(edits[i], 1 + i, 1);
        oemLayout->addWidget(ohm, 1 + i, 2);
        // The last row, ON/OFF2, keeps its caption and "Ohm" in onOff2Row_, so that row's labels
        // can be reached together with ed_ONOFF2.
        if (i == 4) {
            onOff2Row_[0] = label;
            onOff2Row_[1] = ohm;
        }
    }
    // Column 3 takes the spare width and row 6, under the five switch rows 1 to 5, takes the spare
    // height, keeping the fields packed at top left.
    oemLayout->setColumnStretch(3, 1);
    oemLayout->setRowStretch(6, 1);
    CM_pagecontrol->addTab(oemPage, QString());

    auto* stdPage = new QWidget;
    auto* stdLayout = new QHBoxLayout(stdPage);
    // Builds a titled group with the three memory edits in M1, M2, M3 order; it is used once for
    // cruise control and once for the limiter.
    auto memoryGroup = [](const char* title, QLineEdit* m1, QLineEdit* m2, QLineEdit* m3) {
        auto* g = new QGroupBox;
        TrText(g, "TfrmSVT", title);
        auto* f = new QFormLayout(g);
        f->addRow("M1", m1);
        f->addRow("M2", m2);
        f->addRow("M3", m3);
        return g;
    };
    ed_cm_mem1 = Edit("ed_cm_mem1");
    ed_cm_mem2 = Edit("ed_cm_mem2");
    ed_cm_mem3 = Edit("ed_cm_mem3");
    ed_lmt_mem1 = Edit("ed_lmt_mem1");
    ed_lmt_mem2 = Edit("ed_lmt_mem2");
    ed_lmt_mem3 = Edit("ed_lmt_mem3");
    gb_cruise = memoryGroup(QT_TRANSLATE_NOOP("TfrmSVT", "Cruise control "), ed_cm_mem1, ed_cm_mem2, ed_cm_mem3);
    gb_limiter = memoryGroup(QT_TRANSLATE_NOOP("TfrmSVT", "Speed limiter"), ed_lmt_mem1, ed_lmt_mem2, ed_lmt_mem3);
    stdLayout->addWidget(gb_cruise);
    stdLayout->addWidget(gb_limiter);
    stdLayout->addStretch();
    CM_pagecontrol->addTab(stdPage, QString());
    // The two titles are given in tab order, OEM first, then Standard.
    TrTabs(CM_pagecontrol, "TfrmSVT", {QT_TRANSLATE_NOOP("TfrmSVT", "OEM type"), QT_TRANSLATE_NOOP("TfrmSVT", "Standard")});
    cmLayout->addWidget(CM_pagecontrol, 1);

    // Below "BAS": the command module, then the analysis group.
    auto* bottom = new QHBoxLayout;
    // The command module takes the spare width; Analysis keeps its size and sits at the top of the
    // row.
    bottom->addWidget(gbCm, 1);
    bottom->addWidget(gbAnalysis, 0, Qt::AlignTop);
    root->addLayout(bottom);

    // Two elided lines close the window: first where the shown set came from, then what the last
    // action did.
    lb_source = new TElidedLabel;
    lb_source->setObjectName("lb_source");
    root->addWidget(lb_source);
    lb_outcome = new TElidedLabel;
    lb_outcome->setObjectName("lb_outcome");
    root->addWidget(lb_outcome);

    connect(btn_loadSVT, &QPushButton::clicked, this, &TfrmSVT::btn_loadSVTClick);
    connect(btn_SaveModel, &QPushButton::clicked, this, &TfrmSVT::btn_SaveModelClick);
    connect(btn_SaveAs, &QPushButton::clicked, this, &TfrmSVT::btn_SaveAsClick);
    connect(btn_toWeb, &QPushButton::clicked, this, &TfrmSVT::btn_toWebClick);
    // Close rejects the dialog, so EditFromMainWindow sees a result other than Accepted.
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_loadECU, &QPushButton::clicked, this, &TfrmSVT::btn_loadECUClick);
    connect(btn_ToECU, &QPushButton::clicked, this, &TfrmSVT::btn_ToECUClick);
    connect(btn_FromWeb, &QPushButton::clicked, this, &TfrmSVT::btn_FromWebClick);
    connect(btn_connect, &QPushButton::clicked, this, &TfrmSVT::btn_connectClick);
    connect(btn_diagnostic, &QPushButton::clicked, this, &TfrmSVT::btn_diagnosticClick);
    // activated fires only on the dealer's own choice, not when code sets the index, so filling
    // the lists from svtRecord does not run these handlers.
    connect(cb_oem_list, &QComboBox::activated, this, &TfrmSVT::cb_oem_listChange);
    connect(rg_cm_type, &TRadioGroup::clicked, this, &TfrmSVT::rg_cm_typeClick);
    connect(cb_tapstep, &QComboBox::activated, this, &TfrmSVT::cb_tapstepSelect);
    connect(cb_SpeedUnitOpt, &QComboBox::activated, this, &TfrmSVT::cb_SpeedUnitOptSelect);
}

// The order is SET, RES, CANCEL, ON/OFF, ON/OFF2, the same as the switch rows and as
// resistorTag(index).
std::array<QLineEdit*, 5> TfrmSVT::resistorEdits() const {
    return {ed_SET_orm, ed_RES_orm, ed_Coast_orm, ed_ONOFF_orm, ed_ONOFF2};
}
