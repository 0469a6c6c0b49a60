// The SVT editor window: controls, the two conversions between the controls
// and svtRecord, and the button actions.
#include "svt/Frmsvtedit.h"

#include "app/CarLists.h"
#include "app/QtBusy.h"
#include "app/QtDialogs.h"
#include "app/ServiceCalls.h"
#include "module/Frmdiagnostic.h"
#include "platform/Files.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleRetry.h"
#include "svt/Usvt.h"
#include "svt/Usvtedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Attempts passed to RepeatModuleOperation when reading or writing the ECU. Connecting uses
// kConnectAttempts instead, and read, write and connect all wait kRetryWaitMs between tries.
constexpr int kModuleAttempts = 5;
constexpr int kConnectAttempts = 6;
constexpr int kRetryWaitMs = 300;
// How many times btn_ToECUClick writes the program information and reads it back before it reports
// failure.
constexpr int kProgramInfoAttempts = 3;
// Value passed to SvtApplyFirmwareDefaults after a file has been opened in btn_loadSVTClick.
constexpr int kOpenMarker = 0x6789;
// At or above this firmware version, RecordToControls shows the RPM-limit controls and the
// fixed-alert checkbox and fills them from the record.
constexpr int kRpmLimitFirmware = 0x305;
// At or above this firmware version, FormShow makes the CAN Speed and Brake checkboxes editable.
constexpr int kCanSwitchFirmware = 0x300;
// Write and Diagnostic are hidden only when firmwareVersion equals this value and engineeringCode
// is 0 at the same time.
constexpr int kNoWriteFirmware = 0x107;

// Converts between std::string and QString wherever record helpers and widgets meet.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The web action "setsvt" as the editor calls it; a build of the service
// object without it reports the action as missing.
template <class Api>
void CallSetSvt(Api& api, const std::string& mfg, const std::string& car, const std::string& model) {
    // The requires-expression is checked when the template is instantiated. For an Api without
    // SetSvt, the call branch is discarded and never compiled.
    if constexpr (requires { api.SetSvt(mfg, car, model); }) api.SetSvt(mfg, car, model);
    else service_calls::Missing(api, "setsvt");
}

// Builds a named list. Editable lists get NoInsert, so a typed value stays only as edit text and
// is never added as a new item.
QComboBox* List(const QStringList& items, const char* name, bool editable = false) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(editable);
    c->addItems(items);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Gives an inclusive list of numbers. For example, Range(1500, 6000, 500) gives the ten items
// 1500, 2000, … 6000.
QStringList Range(int from, int to, int step) {
    QStringList out;
    for (int v = from; v <= to; v += step) out << QString::number(v);
    return out;
}

// An editable list's text, selecting the item that reads so when there is one.
void SetText(QComboBox* c, const QString& text) {
    // The text must match an item exactly. On a non-editable list with no match, the old selection
    // stays. On an editable list the text is shown even without a matching item, for example "95"
    // in the alert-speed list.
    const int i = c->findText(text);
    if (i >= 0) c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(text);
}

// addItems on the emptied list selects item 0. The last step therefore makes a non-editable list
// show the wanted item, or nothing (index -1) when the text is absent, rather than that default
// first item.
void ReplaceItems(QComboBox* c, const QStringList& items, const QString& text) {
    c->clear();
    c->addItems(items);
    SetText(c, text);
    if (!c->isEditable()) c->setCurrentIndex(c->findText(text));
}

// A list index into a record field; no selection leaves the field as it is.
unsigned IndexOr(const QComboBox* c, unsigned current) {
    // currentIndex is -1 when RecordToControls found an out-of-range value and left the list
    // blank. In that case the record keeps its stored value instead of taking a bogus index.
    return c->currentIndex() >= 0 ? static_cast<unsigned>(c->currentIndex()) : current;
}

int Int(const QString& text) { return StrToInt(S(text)); }

QLineEdit* Edit(const char* name, int width = 70) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

QCheckBox* Check(const char* caption, const char* name) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
}

// The tooltip is set only for a non-null hint. The minimum width keeps all the buttons in a column
// the same size.
QPushButton* Button(const char* caption, const char* name, const char* hint) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    if (hint) b->setToolTip(hint);
    b->setMinimumWidth(96);
    return b;
}

// Default alert speeds. ApplyFirmwareClass compares the list against this to tell whether the
// low-speed list has to be swapped back.
const QStringList kAlertItems = {"80", "90", "100", "110", "120", "130", "140", "150", "DISABLE"};
// Position matters: index 1 is written to the record as speedLimiterFunction true.
const QStringList kSplItems = {"Cruise Control only", "Cruise Control & Speed Limiter"};

} // namespace

// --- small controls ----------------------------------------------------------

TPedalImage::TPedalImage(QWidget* parent) : QWidget(parent), image(180, 110, QImage::Format_RGB32) {
    // The widget's size is fixed to the 180x110 image. DrawPedalGraph paints into that image, and
    // paintEvent only copies it onto the widget.
    image.fill(Qt::white);
    setFixedSize(image.size());
}

// Copies the pedal image, then draws a grey border. The rectangle is shrunk by one pixel so the
// right and bottom edges of the border fall inside the widget.
void TPedalImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Each radio button's id is its position in items, so itemIndex returns that position, or -1 while
// no button is checked.
TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i]);
        group_->addButton(b, i);
        l->addWidget(b);
    }
    // Any button click is forwarded as a parameterless clicked signal. Only a click emits it;
    // setItemIndex does not.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
}

int TRadioGroup::itemIndex() const { return group_->checkedId(); }
QRadioButton* TRadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }
// An index with no button leaves the current selection unchanged.
void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

// --- construction ------------------------------------------------------------

TfrmSVT::TfrmSVT(TfmDiagnostic* diagnostic, const SvtEditorOptions& options, QWidget* parent)
    : QDialog(parent), diagnostic_(diagnostic), options_(options) {
    // Dialogs passed in through options are used as given. Otherwise this window owns a QtDialogs
    // in ownDialogs_, so dialogs_ stays valid for as long as the window lives.
    if (options_.dialogs) {
        dialogs_ = options_.dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    setObjectName("frmSVT");
    setWindowTitle("Edit SVT");
    BuildControls();

    // These buttons start visible. FormShow then hides Write and Diagnostic again for the one
    // firmware that may not be written.
    btn_loadECU->setVisible(true);
    btn_ToECU->setVisible(true);
    btn_diagnostic->setVisible(true);
    // The tolerance widgets follow VHApi.rpmlTol only here, at construction. Showing the window
    // again does not re-evaluate it.
    for (QWidget* w : tolWidgets_) w->setVisible(VHApi.rpmlTol);
    // Save Web is offered only when engineeringCode is nonzero.
    btn_toWeb->setVisible(VHApi.engineeringCode != 0);
}

TfrmSVT::~TfrmSVT() = default;

void TfrmSVT::BuildControls() {
    // A layout created with this dialog as parent becomes the dialog's layout. Every widget added
    // below is reparented into the dialog and deleted with it.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(8);

    // Top panel: title and the rule of the window.
    auto* top = new QFrame;
    top->setObjectName("Panel1");
    top->setFrameShape(QFrame::StyledPanel);
    // The style sheet is scoped by object name, so only the title panel and its labels get these
    // colours.
    top->setStyleSheet("#Panel1 { background: #1f3d63; } #Panel1 QLabel { color: white; }");
    auto* topLayout = new QHBoxLayout(top);
    lb_title = new QLabel("Cruise Control Editor");
    QFont titleFont = lb_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lb_title->setFont(titleFont);
    lb_canNote = new QLabel("CAN-bus parameters are not edittable");
    topLayout->addWidget(lb_title);
    topLayout->addStretch();
    topLayout->addWidget(lb_canNote);
    root->addWidget(top);

    // Group "BAS": File, Configuration, Pedal Setup, CAN, Programmer.
    auto* bas = new QWidget;
    bas->setObjectName("BAS");
    auto* basLayout = new QHBoxLayout(bas);
    basLayout->setContentsMargins(0, 0, 0, 0);

    auto* gbFile = new QGroupBox("File");
    auto* fileLayout = new QVBoxLayout(gbFile);
    btn_loadSVT = Button("Open", "btn_loadSVT", "Open settings on local drive");
    btn_SaveModel = Button("Save Default", "btn_SaveModel", "Save settings on local drive as Model");
    btn_toWeb = Button("Save Web", "btn_toWeb", "Save settings to Web");
    btn_close = Button("Close", "btn_close", "Close window");
    for (QPushButton* b : {btn_loadSVT, btn_SaveModel, btn_toWeb, btn_close}) fileLayout->addWidget(b);
    fileLayout->addStretch();
    basLayout->addWidget(gbFile);

    auto* gbConfig = new QGroupBox("Configuration");
    auto* config = new QGridLayout(gbConfig);
    config->setHorizontalSpacing(10);
    // The record conversions use list positions, not texts. For example, cb_FSPLopt index 1 means
    // the alert only sounds, and cb_GearOpt index 1 means a manual gearbox.
    cb_spl_select = List(kSplItems, "cb_spl_select");
    cb_FSPLopt = List({"Fixed Speed Limit", "Speed Alert 'sound only'"}, "cb_FSPLopt");
    // Editable so that any speed can be typed. ControlsToRecord limits the typed value and writes
    // the limited text back into the list.
    ed_alertSpeed = List(kAlertItems, "ed_alertSpeed", true);
    ed_alertSpeed->setFixedWidth(90);
    lb_SpeedUnit = new QLabel("Km/h");
    lb_SpeedUnit->setObjectName("lb_SpeedUnit");
    cb_fixSpeedAlert = Check("Fixed speed alert", "cb_fixSpeedAlert");
    cb_RPMLopt = List({"No RPM Limit", "RPM Limit"}, "cb_RPMLopt");
    // "DISABLE" comes first, then 1500 to 6000 rpm in steps of 500. The text, not the index, goes
    // through RpmLimitEntry.
    cb_RPMLimit = List(QStringList{"DISABLE"} + Range(1500, 6000, 500), "cb_RPMLimit", true);
    cb_RPMLimit->setFixedWidth(90);
    cb_GearOpt = List({"Automatic Transmission", "Manual Transmission"}, "cb_GearOpt");
    cb_buzzer_option =
        List({"For Both Buzzer On", "Speed Limiter", "Cruise Control", "Both Off"}, "cb_buzzer_option");
    cb_SpeedUnitOpt = List({"Kilometer", "Miles"}, "cb_SpeedUnitOpt");
    cb_override = Check("Speed Limiter Override (kick down)", "cb_override");
    cb_NSSF = Check("Neutral Clutch NSSF", "cb_NSSF");
    cb_rpmsafetyoff = Check("RPM Safety Off", "cb_rpmsafetyoff");
    // Shown for information only. It is disabled, and ControlsToRecord never reads it back into
    // the record.
    cb_can_brakelocked = Check("Software Lock", "cb_can_brakelocked");
    cb_can_brakelocked->setEnabled(false);
    // Hidden, but RecordToControls still sets it and ControlsToRecord still stores it.
    cb_Savior = Check("Savior", "cb_Savior");
    cb_Savior->setVisible(false);
    // ControlsToRecord clamps gain to 3–31 and init to 2–15, whatever was typed.
    ed_gain = List(Range(3, 31, 1), "ed_gain", true);
    ed_init = List(Range(1, 14, 1), "ed_init", true);
    // 30 to 100 in steps of 5 covers record steps 0–14 through 30 + 5 × step. The TOL lists, 60 to
    // 170 in steps of 10, cover steps 0–11, while the record clamp allows up to 15.
    RPML_PedalOutputRate = List(Range(30, 100, 5), "RPML_PedalOutputRate", true);
    RPML_TOLSpeedRange = List(Range(60, 170, 10), "RPML_TOLSpeedRange", true);
    MTO_TOLSpeedRange = List(Range(60, 170, 10), "MTO_TOLSpeedRange", true);
    for (QComboBox* c : {ed_gain, ed_init, RPML_PedalOutputRate, RPML_TOLSpeedRange, MTO_TOLSpeedRange})
        c->setFixedWidth(70);

    auto labelled = [](const char* text) {
        auto* l = new QLabel(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // row advances only in the call that places a row's last widget. The label and its control
    // therefore share one grid row.
    int row = 0;
    config->addWidget(labelled("Function"), row, 0);
    config->addWidget(cb_spl_select, row++, 1, 1, 3);
    config->addWidget(labelled("Speed limit"), row, 0);
    config->addWidget(cb_FSPLopt, row++, 1, 1, 3);
    config->addWidget(labelled("Alert speed"), row, 0);
    auto* alertRow = new QHBoxLayout;
    alertRow->addWidget(ed_alertSpeed);
    alertRow->addWidget(lb_SpeedUnit);
    alertRow->addWidget(cb_fixSpeedAlert);
    alertRow->addStretch();
    config->addLayout(alertRow, row++, 1, 1, 3);
    // Kept as a member so RecordToControls can hide this label together with the other RPM-limit
    // controls.
    lb_RPMLopt_ = labelled("RPM limit");
    config->addWidget(lb_RPMLopt_, row, 0);
    config->addWidget(cb_RPMLopt, row, 1);
    lb_RPMLimit_ = new QLabel("rpm");
    auto* rpmRow = new QHBoxLayout;
    rpmRow->addWidget(cb_RPMLimit);
    rpmRow->addWidget(lb_RPMLimit_);
    rpmRow->addStretch();
    config->addLayout(rpmRow, row++, 2, 1, 2);
    config->addWidget(labelled("Transmission"), row, 0);
    config->addWidget(cb_GearOpt, row++, 1, 1, 3);
    config->addWidget(labelled("Buzzer"), row, 0);
    config->addWidget(cb_buzzer_option, row++, 1, 1, 3);
    config->addWidget(labelled("Speed unit"), row, 0);
    config->addWidget(cb_SpeedUnitOpt, row++, 1, 1, 3);

    auto* tuning = new QGridLayout;
    tuning->addWidget(labelled("Gain"), 0, 0);
    tuning->addWidget(ed_gain, 0, 1);
    tuning->addWidget(labelled("Init"), 0, 2);
    tuning->addWidget(ed_init, 0, 3);
    tuning->addWidget(labelled("MTO"), 1, 0);
    tuning->addWidget(RPML_PedalOutputRate, 1, 1);
    auto* percent = new QLabel("%");
    tuning->addWidget(percent, 1, 2);
    auto* tolLabel = labelled("RPML TOL");
    auto* tolUnit = new QLabel("Kmh");
    auto* mtoLabel = labelled("MTO TOL");
    auto* mtoUnit = new QLabel("Kmh");
    auto* tolRow = new QHBoxLayout;
    tolRow->addWidget(RPML_TOLSpeedRange);
    tolRow->addWidget(tolUnit);
    auto* mtoRow = new QHBoxLayout;
    mtoRow->addWidget(MTO_TOLSpeedRange);
    mtoRow->addWidget(mtoUnit);
    tuning->addWidget(tolLabel, 2, 0);
    tuning->addLayout(tolRow, 2, 1);
    tuning->addWidget(mtoLabel, 2, 2);
    tuning->addLayout(mtoRow, 2, 3);
    tuning->setColumnStretch(4, 1);
    // The seven widgets stored here are the ones the constructor shows or hides together by
    // VHApi.rpmlTol.
    tolWidgets_[0] = RPML_TOLSpeedRange;
    tolWidgets_[1] = MTO_TOLSpeedRange;
    tolWidgets_[2] = tolUnit;
    tolWidgets_[3] = mtoUnit;
    tolWidgets_[4] = percent;
    tolWidgets_[5] = tolLabel;
    tolWidgets_[6] = mtoLabel;
    config->addLayout(tuning, row++, 0, 1, 4);

    auto* checks = new QGridLayout;
    checks->addWidget(cb_override, 0, 0, 1, 2);
    checks->addWidget(cb_NSSF, 1, 0);
    checks->addWidget(cb_rpmsafetyoff, 1, 1);
    checks->addWidget(cb_can_brakelocked, 2, 0);
    checks->addWidget(cb_Savior, 2, 1);
    config->addLayout(checks, row++, 0, 1, 4);
    // A stretch row below the last used row keeps the controls packed at the top of the group.
    config->setRowStretch(row, 1);
    basLayout->addWidget(gbConfig, 1);

    auto* gbPedal = new QGroupBox("Pedal Setup");
    auto* pedalLayout = new QVBoxLayout(gbPedal);
    // The list position is the record's pedalType. Position 1 (Tri-wire) also makes DrawPedalGraph
    // draw a third, green line.
    cb_PedalType = List({"Normal", "Tri-wire", "Cross_Comp", "PWM", "Switch_Hi", "Switch_Lo"}, "cb_PedalType");
    im_tps = new TPedalImage;
    im_tps->setObjectName("im_tps");
    pedalLayout->addWidget(cb_PedalType);
    pedalLayout->addWidget(im_tps);
    pedalLayout->addStretch();

    auto* gbCan = new QGroupBox("CAN");
    auto* canLayout = new QVBoxLayout(gbCan);
    // The list is not sorted. RecordToControls selects by the index that SvtBaudCodeToIndex
    // returns, so that helper's indices refer to this order. ControlsToRecord reads the text back
    // through SvtBaudToCode.
    cb_can_baudrate =
        List({"500", "250", "125", "100", "94", "83", "50", "33", "20", "10", "5", "1000"}, "cb_can_baudrate", true);
    auto* baudRow = new QHBoxLayout;
    baudRow->addWidget(cb_can_baudrate);
    baudRow->addWidget(new QLabel("kbit/s"));
    canLayout->addLayout(baudRow);
    cb_can_bspeed = Check("Speed", "cb_can_bspeed");
    cb_can_brpm = Check("RPM", "cb_can_brpm");
    cb_can_bbrake = Check("Brake", "cb_can_bbrake");
    cb_can_bneutral = Check("Neutral / Clutch", "cb_can_bneutral");
    // Disabled to begin with. FormShow enables both when the firmware is kCanSwitchFirmware or
    // newer.
    cb_can_bspeed->setEnabled(false);
    cb_can_bbrake->setEnabled(false);
    for (QCheckBox* c : {cb_can_bspeed, cb_can_brpm, cb_can_bbrake, cb_can_bneutral}) canLayout->addWidget(c);
    canLayout->addStretch();

    auto* middle = new QVBoxLayout;
    middle->addWidget(gbPedal);
    middle->addWidget(gbCan);
    basLayout->addLayout(middle);

    auto* gbProgrammer = new QGroupBox("Programmer");
    auto* progLayout = new QVBoxLayout(gbProgrammer);
    btn_loadECU = Button("Read", "btn_loadECU", "Load settings from ECU");
    btn_ToECU = Button("Write", "btn_ToECU", nullptr);
    btn_FromWeb = Button("Read Web", "btn_FromWeb", "Load settings from Web");
    btn_connect = Button("ReConnect", "btn_connect", nullptr);
    for (QPushButton* b : {btn_loadECU, btn_ToECU, btn_FromWeb, btn_connect}) progLayout->addWidget(b);
    progLayout->addStretch();

    auto* gbAnalysis = new QGroupBox("Analysis");
    auto* analysisLayout = new QVBoxLayout(gbAnalysis);
    btn_diagnostic = Button("Diagnostic", "btn_diagnostic", nullptr);
    analysisLayout->addWidget(btn_diagnostic);

    auto* right = new QVBoxLayout;
    right->addWidget(gbProgrammer, 1);
    right->addWidget(gbAnalysis);
    basLayout->addLayout(right);
    root->addWidget(bas);

    // Group "Command Module".
    auto* gbCm = new QGroupBox("Command Module");
    auto* cmLayout = new QHBoxLayout(gbCm);
    // Item 1, Standard, is stored as cmType true and selects the Standard tab. Item 0 selects the
    // OEM tab.
    rg_cm_type = new TRadioGroup("CM_TYPE", {"OEM Type", "Standard"});
    rg_cm_type->setObjectName("rg_cm_type");
    auto* cmLeft = new QVBoxLayout;
    cmLeft->addWidget(rg_cm_type);
    auto* cmOptions = new QFormLayout;
    // Items 0–2 are km/h steps and items 3–4 are mph steps. cb_tapstepSelect,
    // cb_SpeedUnitOptSelect and RecordToControls all split the list at index 3.
    cb_tapstep = List({"0.9 km/hr", "1 km/hr", "2 km/hr", "0.5 mph", "1 mph"}, "cb_tapstep");
    cb_cm_setacc_button = List({"RES/ACCEL", "SET/ACCEL"}, "cb_cm_setacc_button");
    cb_cm_toggle_type = List({"Toggle", "Momentary"}, "cb_cm_toggle_type");
    cmOptions->addRow("Tap Step:", cb_tapstep);
    cmOptions->addRow("Button configuration", cb_cm_setacc_button);
    cmOptions->addRow("ON/OFF switch type", cb_cm_toggle_type);
    cmLeft->addLayout(cmOptions);
    cmLeft->addStretch();
    cmLayout->addLayout(cmLeft);

    CM_pagecontrol = new QTabWidget;
    CM_pagecontrol->setObjectName("CM_pagecontrol");
    auto* oemPage = new QWidget;
    auto* oemLayout = new QGridLayout(oemPage);
    // List positions are not OEM codes. OemCodeToListIndex and OemListIndexToCode translate
    // between them, and cb_oem_listChange uses the position directly as an index into
    // oemResistorTable.
    cb_oem_list = List({"Mitsubishi", "BMW", "Toyota", "Mazda", "Hyundai", "Others", "Ix20"}, "cb_oem_list");
    oemLayout->addWidget(new QLabel("Command module"), 0, 0);
    oemLayout->addWidget(cb_oem_list, 0, 1, 1, 2);
    ed_SET_orm = Edit("ed_SET_orm");
    ed_RES_orm = Edit("ed_RES_orm");
    ed_Coast_orm = Edit("ed_Coast_orm");
    ed_ONOFF_orm = Edit("ed_ONOFF_orm");
    ed_ONOFF2 = Edit("ed_ONOFF2");
    // The five rows follow the order of resistorEdits. The fifth row's label and unit are kept in
    // onOff2Row_ so cb_oem_listChange can hide the whole ON/OFF2 row.
    const char* switchNames[5] = {"SET", "RES", "CANCEL", "ON/OFF", "ON/OFF2"};
    // resistorEdits copies the member pointers at the moment it is called, so it has to come after
    // the five Edit calls above.
    const auto edits = resistorEdits();
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(switchNames[i]);
        auto* ohm = new QLabel("Ohm");
        oemLayout->addWidget(label, 1 + i, 0);
        oemLayout->addWidget(edits[i], 1 + i, 1);
        oemLayout->addWidget(ohm, 1 + i, 2);
        if (i == 4) {
            onOff2Row_[0] = label;
            onOff2Row_[1] = ohm;
        }
    }
    oemLayout->setColumnStretch(3, 1);
    oemLayout->setRowStretch(6, 1);
    CM_pagecontrol->addTab(oemPage, "OEM type");

    auto* stdPage = new QWidget;
    auto* stdLayout = new QHBoxLayout(stdPage);
    auto memoryGroup = [](const char* title, QLineEdit* m1, QLineEdit* m2, QLineEdit* m3) {
        auto* g = new QGroupBox(title);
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
    // Kept as members so rg_cm_typeClick can hide both memory groups while the OEM page is shown.
    gb_cruise = memoryGroup("Cruise control ", ed_cm_mem1, ed_cm_mem2, ed_cm_mem3);
    gb_limiter = memoryGroup("Speed limiter", ed_lmt_mem1, ed_lmt_mem2, ed_lmt_mem3);
    stdLayout->addWidget(gb_cruise);
    stdLayout->addWidget(gb_limiter);
    stdLayout->addStretch();
    CM_pagecontrol->addTab(stdPage, "Standard");
    cmLayout->addWidget(CM_pagecontrol, 1);
    root->addWidget(gbCm);

    connect(btn_loadSVT, &QPushButton::clicked, this, &TfrmSVT::btn_loadSVTClick);
    connect(btn_SaveModel, &QPushButton::clicked, this, &TfrmSVT::btn_SaveModelClick);
    connect(btn_toWeb, &QPushButton::clicked, this, &TfrmSVT::btn_toWebClick);
    // Close rejects the dialog, so EditFromMainWindow finishes the edit as not accepted.
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_loadECU, &QPushButton::clicked, this, &TfrmSVT::btn_loadECUClick);
    connect(btn_ToECU, &QPushButton::clicked, this, &TfrmSVT::btn_ToECUClick);
    connect(btn_FromWeb, &QPushButton::clicked, this, &TfrmSVT::btn_FromWebClick);
    connect(btn_connect, &QPushButton::clicked, this, &TfrmSVT::btn_connectClick);
    connect(btn_diagnostic, &QPushButton::clicked, this, &TfrmSVT::btn_diagnosticClick);
    // activated fires only on a user's choice, not on setCurrentIndex. That is why
    // RecordToControls calls these handlers itself after filling the lists.
    connect(cb_oem_list, &QComboBox::activated, this, &TfrmSVT::cb_oem_listChange);
    connect(rg_cm_type, &TRadioGroup::clicked, this, &TfrmSVT::rg_cm_typeClick);
    connect(cb_tapstep, &QComboBox::activated, this, &TfrmSVT::cb_tapstepSelect);
    connect(cb_SpeedUnitOpt, &QComboBox::activated, this, &TfrmSVT::cb_SpeedUnitOptSelect);
}

// Positions 0–3 are cast to SvtOemSwitch and match the four ohm values in each oemResistorTable
// row. Position 4 is the Ix20's second ON/OFF switch.
std::array<QLineEdit*, 5> TfrmSVT::resistorEdits() const {
    return {ed_SET_orm, ed_RES_orm, ed_Coast_orm, ed_ONOFF_orm, ed_ONOFF2};
}

// --- showing -----------------------------------------------------------------

void TfrmSVT::showEvent(QShowEvent* event) {
    // The base class handles the show first. FormShow then refreshes the window from the current
    // record every time it is shown.
    QDialog::showEvent(event);
    FormShow();
}

// Runs inside Guarded, so a conversion error while refreshing appears as a message rather than
// escaping from showEvent.
void TfrmSVT::FormShow() {
    Guarded([&] {
        // groupIndex and modelIndex come from EditFromMainWindow. A value of -1 means no catalogue
        // entry, so the web and model-file buttons are disabled.
        const bool modelChosen = groupIndex >= 0 && modelIndex >= 0;
        btn_FromWeb->setEnabled(modelChosen);
        btn_toWeb->setEnabled(modelChosen);
        btn_SaveModel->setEnabled(modelChosen);

        // Example: engineeringCode 0 with firmware kNoWriteFirmware gives false. Any other
        // firmware, or any nonzero code, keeps Write and Diagnostic visible.
        const bool writable = !(VHApi.engineeringCode == 0 && VHApi.firmwareVersion == kNoWriteFirmware);
        btn_diagnostic->setVisible(writable);
        btn_ToECU->setVisible(writable);

        const bool canSwitches = VHApi.firmwareVersion >= kCanSwitchFirmware;
        cb_can_bspeed->setEnabled(canSwitches);
        cb_can_bbrake->setEnabled(canSwitches);

        // The firmware class is applied first, so the lists hold the right items when
        // RecordToControls picks texts and indices in them.
        ApplyFirmwareClass();
        RecordToControls();
    });
}

// The firmware decides what the limiter lists offer. The window lives across
// connections, so a class that needs nothing special gets the usual lists back.
void TfrmSVT::ApplyFirmwareClass() {
    // Every branch sets the enabled state of cb_FSPLopt and cb_spl_select. A window reused after a
    // firmware change therefore never keeps the previous class's locks.
    const int fw = VHApi.firmwareVersion;
    if (IsLowSpeedLimiterFirmware(fw)) {
        // Low-speed firmware fixes the option at Fixed Speed Limit. RecordToControls then leaves
        // this list alone, and ControlsToRecord stores alertSoundOnly as false.
        cb_FSPLopt->setCurrentIndex(0);
        cb_FSPLopt->setEnabled(false);
        // The alert list becomes 30–55 in steps of 5, with 40 preselected.
        ReplaceItems(ed_alertSpeed, Range(30, 55, 5), "40");
        ReplaceItems(cb_spl_select, {"Low speed limiter", "Low speed limiter"}, "Low speed limiter");
        cb_spl_select->setEnabled(false);
        return;
    }
    cb_FSPLopt->setEnabled(true);
    // The list is rebuilt only when it differs from the default, judged by its item count and
    // first item. The current text is kept across the rebuild.
    if (ed_alertSpeed->count() != kAlertItems.size() || ed_alertSpeed->itemText(0) != kAlertItems[0])
        ReplaceItems(ed_alertSpeed, kAlertItems, ed_alertSpeed->currentText());
    if (IsLimiterOnlyFirmware(fw)) {
        ReplaceItems(cb_spl_select, {"Speed limiter only", "Speed limiter only"}, "Speed limiter only");
        cb_spl_select->setEnabled(false);
    } else {
        // Only the first item is compared. The limiter-only and low-speed lists start with other
        // text, so either one is replaced by the defaults with item 0 selected.
        if (cb_spl_select->itemText(0) != kSplItems[0]) ReplaceItems(cb_spl_select, kSplItems, kSplItems[0]);
        cb_spl_select->setEnabled(true);
    }
}

// --- record and controls -----------------------------------------------------

void TfrmSVT::RecordToControls() {
    // Works on a copy of the current SVT image. Nothing in this method writes the image back, so
    // filling the controls never changes the stored record.
    T_SVT_REC r;
    SvtGetImage(r.image);
    const int fw = VHApi.firmwareVersion;
    const bool lowSpeed = IsLowSpeedLimiterFirmware(fw);

    // A tap step above 2 is an mph step, so the unit list follows it. The speed rules below then
    // use the same unit.
    cb_SpeedUnitOpt->setCurrentIndex(r.tapStep() > 2 ? 1 : 0);
    const SpeedRules rules{cb_SpeedUnitOpt->currentIndex() == 1, lowSpeed};
    // Memory speeds use SpeedText with the last argument false. Only the alert speed further down
    // passes true.
    auto speed = [&](uint16_t raw) { return Q(SpeedText(raw, rules, false)); };

    // A pedal type of 6 or more has no item, so the list is left blank (-1). IndexOr then keeps
    // the stored value when the record is rebuilt.
    cb_PedalType->setCurrentIndex(r.pedalType() < 6 ? static_cast<int>(r.pedalType()) : -1);
    cb_can_baudrate->setCurrentIndex(SvtBaudCodeToIndex(r.baudCode()));
    cb_can_bspeed->setChecked(r.speedInUse());
    cb_can_brpm->setChecked(r.rpmInUse());
    cb_can_bbrake->setChecked(r.brakeInUse());
    cb_can_bneutral->setChecked(r.neutralInUse());
    cb_can_brakelocked->setChecked(r.softwareLock());
    cb_override->setChecked(r.limiterOverride());
    cb_Savior->setChecked(r.savior());
    // On low-speed firmware, cb_FSPLopt keeps the index 0 that ApplyFirmwareClass forced.
    if (!lowSpeed) cb_FSPLopt->setCurrentIndex(r.alertSoundOnly() ? 1 : 0);

    cb_tapstep->setCurrentIndex(r.tapStep() < 5 ? static_cast<int>(r.tapStep()) : -1);
    SetText(ed_gain, QString::number(r.gain()));
    SetText(ed_init, QString::number(r.init()));

    // Memories 2 and 3 come from the record only for a Standard command module. With OEM type,
    // both edits show 80.
    if (r.cmType()) {
        ed_cm_mem2->setText(speed(r.cruiseMem2()));
        ed_cm_mem3->setText(speed(r.cruiseMem3()));
    } else {
        ed_cm_mem2->setText("80");
        ed_cm_mem3->setText("80");
    }

    rg_cm_type->setItemIndex(r.cmType() ? 1 : 0);
    cb_cm_toggle_type->setCurrentIndex(r.cmToggleType() ? 1 : 0);
    // The stored OEM code is turned into a list position, because the list order is not the code
    // order.
    cb_oem_list->setCurrentIndex(OemCodeToListIndex(static_cast<int>(r.oemCode())));
    cb_cm_setacc_button->setCurrentIndex(r.setAccButton() ? 1 : 0);
    ed_cm_mem1->setText(speed(r.cruiseMem1()));

    // BuzzerIndex combines the limiter and cruise buzzer flags into one of the four buzzer items.
    cb_buzzer_option->setCurrentIndex(BuzzerIndex(r.buzzerLimiter(), r.buzzerCruise()));
    cb_spl_select->setCurrentIndex(r.speedLimiterFunction() ? 1 : 0);
    cb_NSSF->setChecked(r.nssf());
    // SetText is used so that a speed missing from the list still shows as edit text.
    SetText(ed_alertSpeed, Q(SpeedText(r.alertSpeed(), rules, true)));
    cb_GearOpt->setCurrentIndex(r.manualGearbox() ? 1 : 0);
    ed_lmt_mem1->setText(speed(r.limiterMem1()));
    ed_lmt_mem2->setText(speed(r.limiterMem2()));
    ed_lmt_mem3->setText(speed(r.limiterMem3()));

    // Below kRpmLimitFirmware these controls are hidden and not refreshed, but ControlsToRecord
    // still writes whatever they show.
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

    // Turns the record step into km/h. For example, step 3 shows 60 + 10 × 3 = 90.
    SetText(RPML_TOLSpeedRange, QString::number(60 + 10 * r.rpmlTolSpeedRange()));
    // The step is capped at 14 so the text never exceeds 100: 30 + 5 × 14 = 100. While
    // firstWritePending is set, the list shows 100 no matter what the record holds.
    const unsigned rate = std::min(r.rpmlPedalOutputRate(), 14u);
    SetText(RPML_PedalOutputRate, firstWritePending ? QString("100") : QString::number(30 + 5 * rate));
    SetText(MTO_TOLSpeedRange, QString::number(60 + 10 * r.mtoTolSpeedRange()));
    cb_rpmsafetyoff->setChecked(r.rpmSafetyOff());

    // Setting indices above emitted no activated signals, so the handlers run here. They match tap
    // step to unit, redraw the pedal lines, then set the command-module page, the resistor edits
    // and the memory groups.
    cb_SpeedUnitOptSelect();
    DrawPedalGraph(r);
    rg_cm_typeClick();
}

// Starts from the current image, so fields without a control, such as the pedal graph points, keep
// their values. The image is stored again only after the check value has been refreshed.
void TfrmSVT::ControlsToRecord() {
    T_SVT_REC r;
    SvtGetImage(r.image);
    const bool lowSpeed = IsLowSpeedLimiterFirmware(VHApi.firmwareVersion);
    // The unit comes from cb_SpeedUnitOpt, so the same typed number is read as km/h or mph
    // depending on that list.
    const SpeedRules rules{cb_SpeedUnitOpt->currentIndex() == 1, lowSpeed};
    // A speed edit takes its limited value back.
    auto speedOf = [&](QLineEdit* e) {
        std::string limited;
        uint16_t raw = SpeedEntry(S(e->text()), rules, false, limited);
        e->setText(Q(limited));
        return raw;
    };
    // Clamps the typed number and shows the clamped value. For example, gain "40" is stored and
    // shown as 31.
    auto limitedList = [](QComboBox* c, int lo, int hi) {
        const int v = std::clamp(Int(c->currentText()), lo, hi);
        SetText(c, QString::number(v));
        return v;
    };

    // Blank lists leave the pedal type and tap step as the record had them.
    r.setPedalType(IndexOr(cb_PedalType, r.pedalType()));
    r.setTapStep(IndexOr(cb_tapstep, r.tapStep()));

    r.setGain(static_cast<unsigned>(limitedList(ed_gain, 3, 31)));
    // Init is clamped to 2–15. For example, "1" is stored as 2 and the list then shows 2.
    r.setInit(static_cast<unsigned>(limitedList(ed_init, 2, 15)));

    // The flags start at the record's values. BuzzerFromIndex then sets them from the chosen
    // buzzer item.
    bool limiter = r.buzzerLimiter(), cruise = r.buzzerCruise();
    BuzzerFromIndex(cb_buzzer_option->currentIndex(), limiter, cruise);
    r.setBuzzerLimiter(limiter);
    r.setBuzzerCruise(cruise);

    r.setCmType(rg_cm_type->itemIndex() == 1);
    r.setCmToggleType(cb_cm_toggle_type->currentIndex() == 1);
    r.setNssf(cb_NSSF->isChecked());

    // The OEM code changes only when an item is selected.
    if (cb_oem_list->currentIndex() >= 0) r.setOemCode(static_cast<unsigned>(OemListIndexToCode(cb_oem_list->currentIndex())));

    // Uses the cmType and oemCode just set. OEM type with the Others or Ix20 module stores
    // resistor windows and skips memories 2 and 3. Every other combination stores the two memory
    // edits as speeds.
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
        // The list text is replaced only when SpeedEntry returns a non-empty limited text.
        // Otherwise the typed text is left as it is.
        std::string limited;
        const std::string text = S(ed_alertSpeed->currentText());
        r.setAlertSpeed(SpeedEntry(text, rules, true, limited));
        if (!limited.empty()) SetText(ed_alertSpeed, Q(limited));
    }

    unsigned hundreds = 0, rest = 0;
    // RpmLimitEntry splits the typed limit into a hundreds part and a rest. It is stored even when
    // older firmware hides the RPM controls.
    RpmLimitEntry(S(cb_RPMLimit->currentText()), hundreds, rest);
    r.setRpmLimitHundreds(hundreds);
    r.setRpmLimitRest(static_cast<uint8_t>(rest));
    r.setRpmLimitOption(cb_RPMLopt->currentIndex() == 1);
    r.setFixSpeedAlert(cb_fixSpeedAlert->isChecked());

    r.setLimiterOverride(cb_override->isChecked());
    // Always false on low-speed firmware, whatever cb_FSPLopt shows.
    r.setAlertSoundOnly(!lowSpeed && cb_FSPLopt->currentIndex() == 1);
    r.setSavior(cb_Savior->isChecked());
    r.setSpeedLimiterFunction(cb_spl_select->currentIndex() == 1);

    // The baud rate is read by text, not position, so a typed rate also goes through
    // SvtBaudToCode.
    r.setBaudCode(SvtBaudToCode(Int(cb_can_baudrate->currentText())));
    r.setSpeedInUse(cb_can_bspeed->isChecked());
    r.setRpmInUse(cb_can_brpm->isChecked());
    r.setBrakeInUse(cb_can_bbrake->isChecked());
    r.setNeutralInUse(cb_can_bneutral->isChecked());

    // The reverse of RecordToControls. "90" gives (90 − 60) / 10 = 3, and "95" also gives 3
    // because of integer division. "50" gives −1, which the clamp raises to 0.
    r.setRpmlTolSpeedRange(static_cast<unsigned>(std::clamp((Int(RPML_TOLSpeedRange->currentText()) - 60) / 10, 0, 15)));
    // Example: "100" gives (100 − 30) / 5 = 14, and "42" gives 2. The result is clamped to 0–14,
    // the range RecordToControls turns back into 30–100.
    r.setRpmlPedalOutputRate(
        static_cast<unsigned>(std::clamp((Int(RPML_PedalOutputRate->currentText()) - 30) / 5, 0, 14)));
    r.setMtoTolSpeedRange(static_cast<unsigned>(std::clamp((Int(MTO_TOLSpeedRange->currentText()) - 60) / 10, 0, 15)));
    r.setRpmSafetyOff(cb_rpmsafetyoff->isChecked());

    // The speed RES is the module's own unless the user chose a file's CAN data.
    if (SvtOrigin != 5) r.speedSignal().setRes(0);
    // The check value is recomputed after the last field change, so it covers every field set
    // above before the image is stored.
    r.refreshCheckValue();
    SvtSetImage(r.image);
}

// --- command module ------------------------------------------------------------

void TfrmSVT::rg_cm_typeClick() {
    // With no radio button checked (-1), the OEM page (0) is used.
    const int page = rg_cm_type->itemIndex() == 1 ? 1 : 0;
    CM_pagecontrol->setCurrentIndex(page);
    // The page follows the radio group, not the tabs.
    CM_pagecontrol->setTabEnabled(page, true);
    // The other tab is disabled, so the tabs cannot show a page that does not match the radio
    // group.
    CM_pagecontrol->setTabEnabled(1 - page, false);
    // Refreshes the resistor edits for the page now shown.
    cb_oem_listChange();
    // The cruise and limiter memory groups are visible only on the Standard page.
    gb_cruise->setVisible(page != 0);
    gb_limiter->setVisible(page != 0);
}

// A position that has a row in oemResistorTable shows that row's four fixed values as read-only.
// Any other position, or no selection, shows values from the record in editable fields.
void TfrmSVT::cb_oem_listChange() {
    const int index = cb_oem_list->currentIndex();
    const auto edits = resistorEdits();
    // Only the first four edits come from the table. ON/OFF2 is never set from it.
    if (index >= 0 && index < static_cast<int>(oemResistorTable.size())) {
        for (int i = 0; i < 4; ++i) {
            edits[i]->setText(QString::number(oemResistorTable[index].ohms[i]));
            edits[i]->setEnabled(false);
        }
    } else {
        // ShowOemResistors also stores the shown values in resistorTag_, which StoreOemResistors
        // uses to spot edits.
        ShowOemResistors();
        for (int i = 0; i < 4; ++i) edits[i]->setEnabled(true);
    }
    // The ON/OFF2 row, with its edit, label and unit, is visible only for the Ix20 code.
    const bool ix20 = index >= 0 && OemListIndexToCode(index) == kOemIx20;
    ed_ONOFF2->setVisible(ix20);
    onOff2Row_[0]->setVisible(ix20);
    onOff2Row_[1]->setVisible(ix20);
}

// Turns each switch's upper and lower window from the record into a resistance with
// ResistorFromWindow. The shown values are remembered in resistorTag_ so StoreOemResistors can
// tell an untouched field from an edited one.
void TfrmSVT::ShowOemResistors() {
    T_SVT_REC r;
    SvtGetImage(r.image);
    const auto edits = resistorEdits();
    for (int i = 0; i < 4; ++i) {
        const auto s = static_cast<SvtOemSwitch>(i);
        resistorTag_[i] = ResistorFromWindow(r.oemWindowUpper(s), r.oemWindowLower(s));
        edits[i]->setText(QString::number(resistorTag_[i]));
    }
    // ON/OFF2 is read from the record only for an OEM-type Ix20 module. Otherwise the field shows
    // 0.
    resistorTag_[4] = (!r.cmType() && r.oemCode() == kOemIx20) ? ResistorFromWindow(r.onOff2Upper(), r.onOff2Lower()) : 0;
    ed_ONOFF2->setText(QString::number(resistorTag_[4]));
}

// Called from ControlsToRecord only for an OEM-type Others or Ix20 module. Only values that differ
// from what ShowOemResistors displayed are turned back into windows with WindowFromResistor.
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
    // The second ON/OFF window is written only for an OEM-type Ix20, the same condition under
    // which ShowOemResistors reads it.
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
    // Picking an mph step (index 3 or 4) switches the unit list to Miles and the label to mph.
    // Setting the unit list here does not run cb_SpeedUnitOptSelect.
    const bool miles = cb_tapstep->currentIndex() > 2;
    cb_SpeedUnitOpt->setCurrentIndex(miles ? 1 : 0);
    lb_SpeedUnit->setText(miles ? "mph" : "Km/h");
}

void TfrmSVT::cb_SpeedUnitOptSelect() {
    const bool miles = cb_SpeedUnitOpt->currentIndex() == 1;
    // Moves the tap step into the chosen unit's range: km/h picks 1 km/hr (index 1), and miles
    // picks 0.5 mph (index 3). A blank tap step (-1) becomes index 3 for miles and stays blank for
    // km/h.
    if (!miles && cb_tapstep->currentIndex() >= 3) cb_tapstep->setCurrentIndex(1);
    if (miles && cb_tapstep->currentIndex() < 3) cb_tapstep->setCurrentIndex(3);
    lb_SpeedUnit->setText(miles ? "mph" : "Km/h");
}

// --- pedal graph ---------------------------------------------------------------

void TfrmSVT::DrawPedalGraph(const T_SVT_REC& r) {
    // Paints straight into the image held by im_tps. PedalGraphLine scales each pair of record
    // values to end points inside the image's size.
    QImage& img = im_tps->image;
    img.fill(Qt::white);
    QPainter p(&img);
    auto line = [&](const QColor& colour, uint16_t from, uint16_t to) {
        const PedalLine l = PedalGraphLine(from, to, img.width(), img.height());
        p.setPen(QPen(colour, 2));
        p.drawLine(l.x0, l.y0, l.x1, l.y1);
    };
    // The red line is drawn from P00 and P01, and the blue line from P10 and P11.
    line(Qt::red, r.P00(), r.P01());
    line(Qt::blue, r.P10(), r.P11());
    if (r.pedalType() == 1) line(QColor(0, 128, 0), r.P20(), r.P21());
    // Painting on the image ends before update schedules the repaint that copies it onto the
    // widget.
    p.end();
    im_tps->update();
}

// --- helpers -------------------------------------------------------------------

void TfrmSVT::RunBlocking(const std::function<void()>& call) {
    // A runBlocking hook from the options replaces QtBusy::Run. Callers read results captured by
    // reference as soon as this returns, so the hook has to finish the call before returning.
    if (options_.runBlocking) options_.runBlocking(call);
    else QtBusy::Run(call);
}

// A runModal hook from the options replaces exec. EditFromMainWindow also runs this window itself
// through it.
int TfrmSVT::RunModal(QDialog& dialog) { return options_.runModal ? options_.runModal(dialog) : dialog.exec(); }

// Only EConvertError is caught, shown under kConversionErrorTitle, and turned into false. A
// handler that returns early still counts as true, and any other exception passes through.
bool TfrmSVT::Guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const EConvertError& e) {
        dialogs_->Tell(e.what(), kConversionErrorTitle);
        return false;
    }
}

// Both indices are bounds-checked against ValidGroupCount and the group's model count. The output
// strings are filled only when the method returns true.
bool TfrmSVT::ChosenCar(std::string& manufacturer, std::string& carName, std::string& modelText) const {
    if (groupIndex < 0 || modelIndex < 0 || groupIndex >= ValidGroupCount(VHApi)) return false;
    const T_CarGroups& g = VHApi.carGroups[static_cast<size_t>(groupIndex)];
    if (modelIndex >= g.modelCount()) return false;
    const T_CarModels& m = g.models[static_cast<size_t>(modelIndex)];
    manufacturer = g.name;
    carName = m.name;
    modelText = m.model;
    return true;
}

// --- the main window's "Edit" ------------------------------------------------------

void TfrmSVT::EditFromMainWindow(const CarSelection& selection, Dialogs& ownerDialogs) {
    // The selection's indices are one-based, with 0 meaning none. For example, manufacturerIndex 3
    // gives groupIndex 2, and 0 gives −1.
    groupIndex = selection.manufacturerIndex - 1;
    modelIndex = selection.modelIndex - 1;
    // A filtered list's positions are not catalogue indices: find the entries by name.
    if (modelIndex >= 0) {
        // When the manufacturer name is not found, the model is set to −1 as well. FormShow then
        // disables the web and model-file buttons.
        groupIndex = FindGroup(VHApi, selection.manufacturerText);
        modelIndex = groupIndex >= 0
                         ? FindModel(VHApi.carGroups[static_cast<size_t>(groupIndex)], selection.modelText,
                                     VHApi.firmwareVersion)
                         : -1;
    }
    setWindowTitle(kEditorCaption);

    // A snapshot of the record before editing. SvtFinishEdit receives it together with whether the
    // dialog was accepted.
    uint8_t before[kSvtSize];
    SvtGetImage(before);
    // In this window, Accepted comes from btn_SaveModelClick's done call. Close rejects.
    const int result = RunModal(*this);
    if (result == QDialog::Accepted) {
        // The CAN question is asked only with kEngineeringCode, through the caller's dialogs,
        // after this window has closed. A declined question, another code or a rejected dialog
        // gives false.
        const bool overrideCan =
            VHApi.engineeringCode == kEngineeringCode && ownerDialogs.Ask("Override CAN?", "Confirm selection");
        SvtFinishEdit(before, true, overrideCan);
    } else {
        SvtFinishEdit(before, false, false);
    }
}

// --- buttons -------------------------------------------------------------------------

void TfrmSVT::btn_loadSVTClick() {
    // Cancelling the file dialog ends the action. If the load fails, a warning is shown but the
    // CAN-override question below is still asked.
    Guarded([&] {
        std::string path;
        if (!dialogs_->OpenFile(kSvtFileFilter, VHApi.svtFolder, path)) return;
        if (SvtLoadFile(path, false)) {
            setWindowTitle(Q("Edit :" + path));
            // Firmware defaults are applied before the controls are filled, so the controls show
            // the adjusted record.
            SvtApplyFirmwareDefaults(kOpenMarker);
            RecordToControls();
        } else {
            dialogs_->Message("Incorrect file", "Warning", DlgButtons::YesNo);
        }
        // Offered when SvtOrigin is 1 or with kEngineeringCode. Choosing yes sets origin 5.
        // ControlsToRecord then keeps the file's speed RES, and btn_ToECUClick writes the file
        // name into the module.
        if (SvtOrigin == 1 || VHApi.engineeringCode == kEngineeringCode) {
            if (dialogs_->Ask("Do you want to override CAN data?", "CONFIRM")) {
                SvtOrigin = 5;
                // Keeps only the part after the last '/'. For example, "/data/svt/car.svt" gives
                // "car.svt", and a path with no slash is kept whole.
                const size_t slash = path.find_last_of('/');
                overrideFileName = slash == std::string::npos ? path : path.substr(slash + 1);
            }
        }
    });
}

// ChosenCar runs outside Guarded, so with no car chosen nothing happens. Declining the overwrite
// or a failed save still closes the window as Accepted, because Guarded returns true in both
// cases.
void TfrmSVT::btn_SaveModelClick() {
    std::string manufacturer, carName, modelText;
    if (!ChosenCar(manufacturer, carName, modelText)) return;
    const bool converted = Guarded([&] {
        // The path is built from the SVT folder and the chosen manufacturer, car and model.
        const std::string path = SvtModelFilePath(VHApi.svtFolder, manufacturer, carName, modelText);
        ControlsToRecord();
        // The controls are converted before the overwrite question. A conversion error therefore
        // stops the action, and the window stays open.
        if (FileExists(path) && !dialogs_->Ask("Already exists! Overwrite?", "Confirm override")) return;
        // A model file that did not get written is worth a word before the window closes.
        if (!SvtSaveFile(path)) dialogs_->Tell("Could not save " + path, "Warning");
    });
    if (converted) done(QDialog::Accepted);
}

// Asks for confirmation showing "manufacturer:car:model". The record is rebuilt from the controls
// before the blocking setsvt call, and a nonzero errorCode is reported afterwards.
void TfrmSVT::btn_toWebClick() {
    Guarded([&] {
        std::string manufacturer, carName, modelText;
        if (!ChosenCar(manufacturer, carName, modelText)) return;
        if (!dialogs_->Ask(manufacturer + ":" + carName + ":" + modelText, "Confirm selection")) return;
        ControlsToRecord();
        RunBlocking([&] { CallSetSvt(VHApi, manufacturer, carName, modelText); });
        if (VHApi.errorCode != 0)
            dialogs_->Tell(VHApi.errorText + " (Fail:" + std::to_string(VHApi.errorCode) + ")", "Error Report");
    });
}

// The retried read and the program-info read run in one blocking call. If the ECU read fails, the
// controls are left untouched. The title changes only when the program info was read and is not
// empty.
void TfrmSVT::btn_loadECUClick() {
    Guarded([&] {
        bool ok = false;
        std::string info;
        int infoRead = 0;
        RunBlocking([&] {
            ok = RepeatModuleOperation(kModuleAttempts, kRetryWaitMs, [] { VHApi.ReadSVT(); });
            if (ok) infoRead = ReadProgramInfo(info);
        });
        if (!ok) {
            dialogs_->Tell("Error load from ECU", "Confirm selection");
            return;
        }
        if (infoRead && !info.empty()) setWindowTitle(Q(info));
        RecordToControls();
    });
}

// Clearing firstWritePending and converting both ways makes the controls show the limited values,
// with the pedal rate taken from the record instead of 100, before the retried write.
void TfrmSVT::btn_ToECUClick() {
    Guarded([&] {
        firstWritePending = false;
        ControlsToRecord();
        RecordToControls();
        bool ok = false;
        RunBlocking([&] { ok = RepeatModuleOperation(kModuleAttempts, kRetryWaitMs, [] { VHApi.WriteSVT(); }); });
        const std::string fail = "(Fail:" + std::to_string(VHApi.errorCode) + ")";
        if (!ok) {
            dialogs_->Tell(VHApi.errorText + fail, "Error Report");
            return;
        }
        // Only a record whose CAN data came from a file, origin 5, goes on to store the file name
        // as program information.
        if (SvtOrigin != 5) return;
        // Record in the module where its CAN data came from.
        for (int n = 0; n < kProgramInfoAttempts; ++n) {
            std::string written, readBack;
            RunBlocking([&] {
                WriteProgramInfo(overrideFileName);
                written = GetProgramText();
                // A failed read clears readBack, so that try does not count as a match unless the
                // written text is empty too.
                if (!ReadProgramInfo(readBack)) readBack.clear();
            });
            if (written == readBack) {
                dialogs_->Tell("Successfully (" + std::to_string(n) + ")write Prgramming Information:" + written,
                               "Error Report");
                return;
            }
        }
        dialogs_->Tell(VHApi.errorText + "(Fail:" + std::to_string(VHApi.errorCode) + ")" +
                           ": Write Prgramming Information",
                       "Error Report");
    });
}

// The controls are refilled, and SvtOrigin set to 4, only when the web call leaves errorCode at 0.
// Otherwise the error text and code are shown.
void TfrmSVT::btn_FromWebClick() {
    Guarded([&] {
        std::string manufacturer, carName, modelText;
        if (!ChosenCar(manufacturer, carName, modelText)) return;
        RunBlocking([&] { service_calls::GetSvt(VHApi, manufacturer, carName, modelText); });
        if (VHApi.errorCode == 0) {
            RecordToControls();
            SvtOrigin = 4;
            dialogs_->Tell("Done:", "Done confirm");
        } else {
            dialogs_->Tell(VHApi.errorText + " (Fail:" + std::to_string(VHApi.errorCode) + ")", "Error Report");
        }
    });
}

// Not wrapped in Guarded and shows no message. Success sets dataLinkDriver, and failure leaves it
// as it was.
void TfrmSVT::btn_connectClick() {
    bool ok = false;
    RunBlocking([&] { ok = RepeatModuleOperation(kConnectAttempts, kRetryWaitMs, [] { VHApi.Connect(); }); });
    if (ok) VHApi.dataLinkDriver = true;
}

// Runs the diagnostic window modally when one was passed to the constructor. With a null pointer
// the button does nothing.
void TfrmSVT::btn_diagnosticClick() {
    if (diagnostic_) RunModal(*diagnostic_);
}
