// The diagnostics window: live values, poll indicator and chart, trouble
// codes, speed offset and TUNE.
#include "gui/Frmdiagnostic.h"

#include "gui/Help.h"
#include "gui/QtBusy.h"
#include "gui/QtDialogs.h"
#include "gui/QtLanguage.h"
#include "gui/QtControls.h"
#include "gui/QtSpeedChart.h"
#include "app/Udiagnostic.h"
#include "platform/Interrupt.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleRetry.h"
#include "service/ModuleWriteCheck.h"
#include "service/History.h"
#include "service/WriteJournal.h"
#include "svt/Usvt.h"
#include "svt/Usvtedit.h"
#include "webprogram/SerialPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Handed by btn_tuneClick to VerifiedWriteSvt, which the names give as the number of tries and the
// milliseconds waited for TUNE's write.
constexpr int kTuneAttempts = 5;
constexpr int kTuneWaitMs = 300;
// Shape1's fill: green while polling is on and replies arrive, white when polling is off or after
// kMissedPollLimit unanswered polls in a row.
const QColor kPollGreen(0x00, 0x80, 0x00);
const QColor kPollWhite(0xFF, 0xFF, 0xFF);

// A read-only value box that starts at "0", the same text ClearLiveDisplays puts back; without
// focus, tabbing skips it, and right alignment keeps the digits of successive samples in line.
QLineEdit* Display(const char* name) {
    auto* e = new QLineEdit("0");
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(80);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The caption goes through TrText, so a language switch retranslates it; ShowReply and
// ClearLiveDisplays set its checked state.
QCheckBox* Input(const char* caption, const char* name) {
    auto* c = new QCheckBox;
    TrText(c, "TfmDiagnostic", caption);
    c->setObjectName(name);
    // Shows the module's inputs; the user does not set them.
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Every button here comes from this helper, so none of them becomes the dialog's default button.
QPushButton* Button(const char* caption, const char* name) {
    auto* b = new QPushButton;
    TrText(b, "TfmDiagnostic", caption);
    b->setObjectName(name);
    b->setAutoDefault(false); // Enter in the offset field presses nothing
    return b;
}

} // namespace

// dialogs_ is the one channel for messages in the window: the caller's Dialogs when options give
// one, which the window does not own, or else a QtDialogs that the window owns through
// ownDialogs_.
TfmDiagnostic::TfmDiagnostic(const DiagnosticOptions& options, QWidget* parent)
    : QDialog(parent), options_(options) {
    if (options_.dialogs) {
        dialogs_ = options_.dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    setObjectName("fmDiagnostic");
    TrTitle(this, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "Diagnostics"));
    BuildControls();
    // Laptops at 125% or 150% scaling have less room than the window wants.
    ScrollWhenCramped(this);
    // The timer only fires once SetPolling(true) starts it; every 200 ms tick may still be skipped
    // by tm_pollRs232Timer.
    tm_pollRs232 = new QTimer(this);
    tm_pollRs232->setObjectName("tm_pollRs232");
    tm_pollRs232->setInterval(kPollIntervalMs);
    connect(tm_pollRs232, &QTimer::timeout, this, &TfmDiagnostic::tm_pollRs232Timer);
}

// The timer stops first so no tick can start a new worker; the join then waits for a poll in
// flight, which writes into frame_ and pollResult_, and a still-joinable std::thread would end the
// program when destroyed.
TfmDiagnostic::~TfmDiagnostic() {
    tm_pollRs232->stop();
    if (pollThread_.joinable()) pollThread_.join();
}

// Builds the window once, from the constructor: live values, inputs and controls side by side,
// then the note line, the chart and the trouble-code table, and finally every signal connection.
void TfmDiagnostic::BuildControls() {
    Help::AddHelpKey(this); // F1: the user guide
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);

    auto* top = new QHBoxLayout;

    // Values.
    auto* gbValues = new QGroupBox;
    TrText(gbValues, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "Live data"));
    auto* values = new QGridLayout(gbValues);
    ed_speed = Display("ed_speed");
    lb_unit = new QLabel("km/h");
    lb_unit->setObjectName("lb_unit");
    ed_rpm = Display("ed_rpm");
    ed_tps = Display("ed_tps");
    lb_p1 = new QLabel;
    lb_p1->setObjectName("lb_p1");
    lb_p2 = new QLabel;
    lb_p2->setObjectName("lb_p2");
    ed_EP = Display("ed_EP");
    ed_SPL = Display("ed_SPL");
    ed_errorcode = Display("ed_errorcode");
    int row = 0;
    // Puts a translated label in column 0, the value in column 1 and up to two extra widgets in
    // columns 2 and 3; row is captured by reference, so each call fills the next grid row.
    auto addRow = [&](const char* label, QLineEdit* edit, QWidget* after = nullptr, QWidget* after2 = nullptr) {
        auto* l = new QLabel;
        TrText(l, "TfmDiagnostic", label);
        values->addWidget(l, row, 0);
        values->addWidget(edit, row, 1);
        if (after) values->addWidget(after, row, 2);
        if (after2) values->addWidget(after2, row, 3);
        ++row;
    };
    addRow(QT_TRANSLATE_NOOP("TfmDiagnostic", "Vehicle Speed:"), ed_speed, lb_unit);
    addRow(QT_TRANSLATE_NOOP("TfmDiagnostic", "RPM:"), ed_rpm);
    addRow(QT_TRANSLATE_NOOP("TfmDiagnostic", "Throttle position"), ed_tps, lb_p1, lb_p2);
    addRow(QT_TRANSLATE_NOOP("TfmDiagnostic", "Cruise Set speed"), ed_EP);
    addRow(QT_TRANSLATE_NOOP("TfmDiagnostic", "Speed limiter set speed"), ed_SPL);
    addRow(QT_TRANSLATE_NOOP("TfmDiagnostic", "Last Error Code:"), ed_errorcode);
    // The empty stretching column 4 keeps columns 0 to 3 packed to the left, and the stretch below
    // the last row keeps the rows at the top.
    values->setColumnStretch(4, 1);
    values->setRowStretch(row, 1);
    // Stretch factors 3, 3 and 2 share the width among values, inputs and controls.
    top->addWidget(gbValues, 3);

    // Inputs.
    auto* gbInputs = new QGroupBox;
    TrText(gbInputs, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "Inputs"));
    auto* inputs = new QGridLayout(gbInputs);
    rb_ign = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "IGN on"), "rb_ign");
    rb_cmonoff = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "CM on/off"), "rb_cmonoff");
    rb_cmset = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "CM set"), "rb_cmset");
    rb_cmm1 = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "CM M1"), "rb_cmm1");
    rb_brake = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "Brake"), "rb_brake");
    rb_s1 = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "S1"), "rb_s1");
    cb_engage = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "Engage"), "cb_engage");
    rb_cmres = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "CM res"), "rb_cmres");
    rb_cmm2 = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "CM M2"), "rb_cmm2");
    rb_neutral = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "Neutral"), "rb_neutral");
    rb_cmcoast = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "CM coast"), "rb_cmcoast");
    rb_cmm3 = Input(QT_TRANSLATE_NOOP("TfmDiagnostic", "CM M3"), "rb_cmm3");
    // Vehicle inputs on the left, command module on the right.
    const QCheckBox* layout[4][3] = {{rb_ign, rb_cmonoff, rb_cmm1},
                                     {rb_brake, rb_cmset, rb_cmm2},
                                     {rb_neutral, rb_cmres, rb_cmm3},
                                     {cb_engage, rb_cmcoast, rb_s1}};
    // The table holds const pointers, so each is cast back to QCheckBox* for addWidget.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) inputs->addWidget(const_cast<QCheckBox*>(layout[r][c]), r, c);
    inputs->setRowStretch(4, 1);
    top->addWidget(gbInputs, 3);

    // Controls.
    auto* controls = new QVBoxLayout;
    auto* pollRow = new QHBoxLayout;
    // btn_activeClick reads this button's untranslated source text, so its two captions must stay
    // exactly "Enable" and "Disable".
    btn_active = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "Enable"), "btn_active");
    Shape1 = new TShape;
    Shape1->setFixedSize(22, 22);
    Shape1->setObjectName("Shape1");
    pollRow->addWidget(btn_active, 1);
    pollRow->addWidget(Shape1);
    controls->addLayout(pollRow);
    // Nothing arrives until the user starts it: the window says how.
    auto* liveHint = new QLabel;
    liveHint->setObjectName("lb_liveHint");
    liveHint->setWordWrap(true);
    TrText(liveHint, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "\"Enable\" starts the live data, \"Disable\" stops it."));
    controls->addWidget(liveHint);
    btn_readdtc = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "Read DTC"), "btn_readdtc");
    btn_cleardtc = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "Clear DTC"), "btn_cleardtc");
    controls->addWidget(btn_readdtc);
    controls->addWidget(btn_cleardtc);
    auto* recordRow = new QHBoxLayout;
    btn_record = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "Record"), "btn_record");
    // Checkable, and wired through toggled, so btn_recordClick receives the new state;
    // StopRecording unchecks it with its signals blocked.
    btn_record->setCheckable(true);
    TrTip(btn_record, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "Write every sample to a CSV file in the program folder"));
    btn_saveChart = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "Save chart"), "btn_saveChart");
    TrTip(btn_saveChart, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "Save the chart as a PNG picture in the program folder"));
    recordRow->addWidget(btn_record);
    recordRow->addWidget(btn_saveChart);
    controls->addLayout(recordRow);
    auto* gbOffset = new QGroupBox;
    TrText(gbOffset, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "Speed Offset"));
    auto* offset = new QGridLayout(gbOffset);
    // Editable so any number can be typed; NoInsert keeps typed text out of the list, which holds
    // kSpeedOffsetMin to kSpeedOffsetMax, and ed_speed_offsetChange parses what is typed.
    ed_speed_offset = new QComboBox;
    ed_speed_offset->setObjectName("ed_speed_offset");
    ed_speed_offset->setEditable(true);
    ed_speed_offset->setInsertPolicy(QComboBox::NoInsert);
    for (int v = kSpeedOffsetMin; v <= kSpeedOffsetMax; ++v) ed_speed_offset->addItem(QString::number(v));
    ed_speed_offset->setCurrentIndex(ed_speed_offset->findText("0"));
    ed_speed_offset->setMinimumWidth(64);
    btn_speedoffset_add = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "+"), "btn_speedoffset_add");
    btn_speedoffset_minus = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "-"), "btn_speedoffset_minus");
    btn_speedoffset_add->setFixedWidth(32);
    btn_speedoffset_minus->setFixedWidth(32);
    btn_tune = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "TUNE"), "btn_tune");
    offset->addWidget(ed_speed_offset, 0, 0);
    offset->addWidget(btn_speedoffset_minus, 0, 1);
    offset->addWidget(btn_speedoffset_add, 0, 2);
    offset->addWidget(btn_tune, 1, 0, 1, 3);
    controls->addWidget(gbOffset);
    controls->addStretch();
    Button2 = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "Close"), "Button2");
    controls->addWidget(Button2);
    top->addLayout(controls, 2);
    root->addLayout(top);

    // Where the recording or the picture went, across the whole window so the
    // file's name shows whole; one line whatever the path, so nothing above or
    // below moves. "Open folder" shows the file where it lies.
    auto* noteRow = new QHBoxLayout;
    lb_record = new TElidedLabel;
    lb_record->setObjectName("lb_record");
    btn_openFolder = Button(QT_TRANSLATE_NOOP("TfmDiagnostic", "Open folder"), "btn_openFolder");
    TrTip(btn_openFolder, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "Show the folder of this file in the file manager"));
    // Keeps the hidden button's space, so showing it later does not widen or narrow lb_record.
    QSizePolicy keepRoom = btn_openFolder->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    btn_openFolder->setSizePolicy(keepRoom);
    btn_openFolder->hide();
    noteRow->addWidget(lb_record, 1);
    noteRow->addWidget(btn_openFolder);
    root->addLayout(noteRow);

    chart = new QtSpeedChart;
    chart->setObjectName("chart");
    root->addWidget(chart, 1);

    auto* gbDtc = new QGroupBox;
    TrText(gbDtc, "TfmDiagnostic", QT_TRANSLATE_NOOP("TfmDiagnostic", "DTC list"));
    auto* dtc = new QVBoxLayout(gbDtc);
    // The first column's items carry the trouble-code index in Qt::UserRole, which changeEvent
    // uses to retranslate the caption.
    ValueListEditor1 = new QTableWidget(0, 2);
    ValueListEditor1->setObjectName("ValueListEditor1");
    TrHeader(ValueListEditor1, "TfmDiagnostic", {QT_TRANSLATE_NOOP("TfmDiagnostic", "DTC CODE "), QT_TRANSLATE_NOOP("TfmDiagnostic", "ERROR COUNT")});
    ValueListEditor1->verticalHeader()->setVisible(false);
    ValueListEditor1->setColumnWidth(0, 500);
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueListEditor1->setSelectionMode(QAbstractItemView::NoSelection);
    ValueListEditor1->setMinimumHeight(110);
    dtc->addWidget(ValueListEditor1);
    root->addWidget(gbDtc);

    connect(btn_active, &QPushButton::clicked, this, &TfmDiagnostic::btn_activeClick);
    connect(btn_readdtc, &QPushButton::clicked, this, &TfmDiagnostic::btn_readdtcClick);
    connect(btn_cleardtc, &QPushButton::clicked, this, &TfmDiagnostic::btn_cleardtcClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_speedoffset_add, &QPushButton::clicked, this, &TfmDiagnostic::btn_speedoffset_addClick);
    connect(btn_speedoffset_minus, &QPushButton::clicked, this, &TfmDiagnostic::btn_speedoffset_minusClick);
    connect(btn_tune, &QPushButton::clicked, this, &TfmDiagnostic::btn_tuneClick);
    // toggled rather than clicked: btn_recordClick needs the on/off state.
    connect(btn_record, &QPushButton::toggled, this, &TfmDiagnostic::btn_recordClick);
    connect(btn_saveChart, &QPushButton::clicked, this, &TfmDiagnostic::btn_saveChartClick);
    connect(btn_openFolder, &QPushButton::clicked, this, &TfmDiagnostic::btn_openFolderClick);
    // textEdited fires on each key the user types and textActivated when a list entry is picked;
    // both update speedOffset, while editingFinished, on leaving the box or Enter, reports a bad
    // entry once.
    connect(ed_speed_offset->lineEdit(), &QLineEdit::textEdited, this, &TfmDiagnostic::ed_speed_offsetChange);
    connect(ed_speed_offset, &QComboBox::textActivated, this, &TfmDiagnostic::ed_speed_offsetChange);
    connect(ed_speed_offset->lineEdit(), &QLineEdit::editingFinished, this, &TfmDiagnostic::ed_speed_offsetExit);

    resize(675, 640);
}

// A trouble code's row: number and meaning, in the language of the windows.
QString TfmDiagnostic::DtcCaption(int index) { return QString::number(index) + ": " + TrMessage(std::string(DtcText(index))); }

// On a language switch, controls, the note line, the chart's painted texts and every trouble-code
// caption are rebuilt from stored sources, since none keeps its translated text by itself.
void TfmDiagnostic::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        RetranslateTree(this);
        ShowNote();
        chart->update();
        for (int row = 0; row < ValueListEditor1->rowCount(); ++row)
            if (QTableWidgetItem* item = ValueListEditor1->item(row, 0))
                item->setText(DtcCaption(item->data(Qt::UserRole).toInt()));
    }
    QDialog::changeEvent(event);
}

// The order differs from the grid's; callers treat the twelve boxes alike, as ClearLiveDisplays
// does.
std::array<QCheckBox*, 12> TfmDiagnostic::checkBoxes() const {
    return {rb_ign, rb_cmonoff, rb_cmset, rb_cmm1, rb_brake, rb_s1,
            cb_engage, rb_cmres, rb_cmm2, rb_neutral, rb_cmcoast, rb_cmm3};
}

// Tests inject runBlocking; otherwise QtBusy::Run, which tm_pollRs232Timer also checks, so no poll
// starts during such a call.
void TfmDiagnostic::RunBlocking(const std::function<void()>& call) {
    if (options_.runBlocking) options_.runBlocking(call);
    else QtBusy::Run(call);
}

// --- showing and closing ---------------------------------------------------------

void TfmDiagnostic::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, such as restoring from minimised; only
    // show() or exec() reset the window through FormShow.
    QDialog::showEvent(event);
    // Brought back from minimised: the offset being edited stays.
    if (!event->spontaneous()) FormShow();
}

void TfmDiagnostic::ClearLiveDisplays() {
    for (QCheckBox* c : checkBoxes()) c->setChecked(false);
    for (QLineEdit* e : {ed_speed, ed_rpm, ed_tps, ed_EP, ed_SPL, ed_errorcode}) e->setText("0");
}

// Resets every live display and the chart, then reads the offset and the speed unit from the SVT
// image; speedFactor from the unit is what LiveSpeed divides raw speeds by in ShowReply.
void TfmDiagnostic::FormShow() {
    // What the last showing received is not the module's state now.
    ClearLiveDisplays();
    lb_p1->clear();
    lb_p2->clear();
    chart->Clear();
    speedOffset = 0;
    offsetTextInvalid_ = false;
    ShowOffset();
    T_SVT_REC r;
    SvtGetImage(r.image);
    speedOffset = SpeedOffsetOfRecord(r);
    ShowOffset();
    unit_ = LiveUnitOfRecord(r);
    speedFactor = unit_.speedFactor;
    lb_unit->setText(unit_.name);
    chart->SetSpeedUnit(lb_unit->text());
}

// Every way of closing, the Close button's reject, Escape or accept, passes through done, so
// FormClose always runs before the dialog ends.
void TfmDiagnostic::done(int result) {
    FormClose();
    QDialog::done(result);
}

// The running poll is finished first so SendDiagnosticsStop never shares the port with it; the
// recording is closed, with its sample count in the note, before polling is switched off.
void TfmDiagnostic::FormClose() {
    FinishPoll();
    StopRecording();
    RunBlocking([] { SendDiagnosticsStop(); });
    SetPolling(false);
}

// --- polling -----------------------------------------------------------------------

void TfmDiagnostic::SetPolling(bool on) {
    // Turning off also waits for a poll in flight, so no reply arrives after the indicator has
    // gone white.
    TrText(btn_active, "TfmDiagnostic", on ? QT_TRANSLATE_NOOP("TfmDiagnostic", "Disable") : QT_TRANSLATE_NOOP("TfmDiagnostic", "Enable"));
    if (on) {
        tm_pollRs232->start();
    } else {
        tm_pollRs232->stop();
        FinishPoll();
    }
    Shape1->setFill(on ? kPollGreen : kPollWhite);
}

// The caption still reading "Enable" means polling is off, so the click turns it on; otherwise it
// turns it off.
void TfmDiagnostic::btn_activeClick() { SetPolling(TrSource(btn_active) == "Enable"); }

// A tick while a worker is running or a blocking call is under way is dropped, not queued; with
// the port closed the tick does nothing unless the port is marked as vanished.
void TfmDiagnostic::tm_pollRs232Timer() {
    // Skipped, not queued: the port carries one exchange at a time.
    if (pollThread_.joinable() || QtBusy::Running()) return;
    if (!SerialPort.IsOpen() && !SerialPort.Vanished()) return;
    // Inline polling runs the exchange and PollDone on the window's thread before returning, with
    // no thread to join.
    if (options_.pollInline) {
        PollDone(PollLiveDataTick(frame_));
        return;
    }
    // The worker fills frame_ and the atomic pollResult_, then queues FinishPoll on the window's
    // thread, where the join makes frame_ safe to read.
    pollThread_ = std::thread([this] {
        pollResult_ = PollLiveDataTick(frame_);
        QMetaObject::invokeMethod(this, [this] { FinishPoll(); }, Qt::QueuedConnection);
    });
}

// Both the queued call from the worker and a button handler may get here; whichever joins first
// shows the outcome, and the other finds nothing joinable, so PollDone runs once for each poll.
void TfmDiagnostic::FinishPoll() {
    if (!pollThread_.joinable()) return;
    pollThread_.join();
    PollDone(pollResult_);
}

// PortClosed leaves counter and displays as they are; Accepted resets the count and shows the
// frame; any other outcome counts one miss, and only once missedPolls reaches kMissedPollLimit do
// the indicator turn white and the displays clear.
void TfmDiagnostic::PollDone(LivePoll outcome) {
    // A request the port did not take whole (the cable is gone) is as missed
    // as a reply that never came.
    if (outcome == LivePoll::PortClosed) return;
    if (outcome == LivePoll::Accepted) {
        missedPolls = 0;
        Shape1->setFill(kPollGreen);
        ShowReply(frame_);
        return;
    }
    ++missedPolls;
    if (missedPolls < kMissedPollLimit) return;
    Shape1->setFill(kPollWhite);
    ClearLiveDisplays();
}

// Decodes the frame once and fills every display from it, then feeds the chart and, when
// recording, the CSV file; speeds go through LiveSpeed with the unit's speedFactor.
void TfmDiagnostic::ShowReply(const uint8_t* frame) {
    const LiveDataValues v = DecodeLiveData(frame);
    cb_engage->setChecked(v.engaged);
    const int speed = LiveSpeed(v.speedRaw, speedFactor);
    ed_speed->setText(QString::number(speed));
    ed_rpm->setText(QString::number(v.rpm));
    // Pedal values show only when VHApi.engineeringCode is positive; otherwise both labels are
    // emptied.
    const bool engineering = VHApi.engineeringCode > 0;
    lb_p1->setText(engineering ? QString::number(v.pedal1) : QString());
    lb_p2->setText(engineering ? QString::number(v.pedal2) : QString());
    rb_cmonoff->setChecked(v.cmBits & kCmOnOff);
    rb_cmset->setChecked(v.cmBits & kCmSet);
    rb_cmres->setChecked(v.cmBits & kCmResume);
    rb_cmcoast->setChecked(v.cmBits & kCmCoast);
    rb_cmm1->setChecked(v.cmBits & kCmMem1);
    rb_cmm2->setChecked(v.cmBits & kCmMem2);
    rb_cmm3->setChecked(v.cmBits & kCmMem3);
    rb_s1->setChecked(v.cmBits & kCmS1);
    rb_ign->setChecked(v.inputBits & kInIgnition);
    rb_brake->setChecked(v.inputBits & kInBrake);
    rb_neutral->setChecked(v.inputBits & kInNeutral);
    ed_errorcode->setText(QString::number(v.lastError));
    ed_SPL->setText(QString::number(LiveSpeed(v.limiterSetRaw, speedFactor)));
    ed_EP->setText(QString::number(LiveSpeed(v.cruiseSetRaw, speedFactor)));
    ed_tps->setText(ThrottleDisplay(v.throttleTenths));
    // Throttle comes in tenths of a percent: 453 is plotted as 45.3.
    chart->AddSample(speed, v.rpm, v.throttleTenths / 10.0);
    RecordSample(v);
}

// --- trouble codes -------------------------------------------------------------------

void TfmDiagnostic::btn_readdtcClick() {
    // Finishes any poll first so ReadDtc has the port to itself, and empties the table before
    // reading.
    FinishPoll();
    ValueListEditor1->setRowCount(0);
    // Zero-filled, so a code whose counter stays zero or negative gets no row.
    int8_t counters[kDtcCount] = {};
    bool fresh = false;
    RunBlocking([&] { std::copy_n(ReadDtc(&fresh), kDtcCount, counters); });
    for (int i = 0; i < kDtcCount; ++i) {
        if (counters[i] <= 0) continue;
        const int row = ValueListEditor1->rowCount();
        ValueListEditor1->insertRow(row);
        auto* item = new QTableWidgetItem(DtcCaption(i));
        item->setData(Qt::UserRole, i);
        ValueListEditor1->setItem(row, 0, item);
        ValueListEditor1->setItem(row, 1, new QTableWidgetItem(QString::number(counters[i])));
    }
    // Old firmware simply has no counters to read; a module that did not
    // answer must not pass the last list off as its present one.
    if (!fresh && VHApi.firmwareVersion >= kServiceFirmware)
        dialogs_->Tell("Trouble codes not read: " + VHApi.errorText +
                           ". The list shows the counters as they were last read.",
                       "Error Report");
}

// outcome starts as Refused, so only a call that returns Cleared empties the table.
void TfmDiagnostic::btn_cleardtcClick() {
    FinishPoll();
    DtcClear outcome = DtcClear::Refused;
    RunBlocking([&] { outcome = ClearDtcDetailed(); });
    if (outcome == DtcClear::Cleared) {
        ValueListEditor1->setRowCount(0);
        return;
    }
    // Nothing was cleared: the list stays as it is.
    dialogs_->Tell(DtcNotClearedText(outcome), "Error Report");
}

// --- speed offset ----------------------------------------------------------------------

void TfmDiagnostic::ShowOffset() {
    // A value outside the list, as typed text may be, selects nothing; setEditText still shows it.
    const QString text = QString::number(speedOffset);
    const int i = ed_speed_offset->findText(text);
    if (i >= 0) ed_speed_offset->setCurrentIndex(i);
    ed_speed_offset->setEditText(text);
}

// Stops at kSpeedOffsetMax; the box then shows a valid number again, so a pending bad-entry report
// is dropped.
void TfmDiagnostic::btn_speedoffset_addClick() {
    if (speedOffset < kSpeedOffsetMax) ++speedOffset;
    offsetTextInvalid_ = false;
    ShowOffset();
}

void TfmDiagnostic::btn_speedoffset_minusClick() {
    if (speedOffset > kSpeedOffsetMin) --speedOffset;
    offsetTextInvalid_ = false;
    ShowOffset();
}

// StrToInt throws EConvertError on text that is not a whole number; speedOffset then keeps its
// last valid value: typing "1" then "1a" leaves it at 1 with the flag set.
void TfmDiagnostic::ed_speed_offsetChange(const QString& text) {
    try {
        speedOffset = StrToInt(text.toStdString());
        offsetTextInvalid_ = false;
    } catch (const EConvertError&) {
        // Reported once the user leaves the box, not on every key.
        offsetTextInvalid_ = true;
    }
}

// Reports the bad text once, clears the flag, and puts speedOffset back in the box.
void TfmDiagnostic::ed_speed_offsetExit() {
    if (!offsetTextInvalid_) return;
    offsetTextInvalid_ = false;
    const std::string text = ed_speed_offset->currentText().toStdString();
    dialogs_->Tell("'" + text + "' is not a valid integer value", kConversionErrorTitle);
    ShowOffset();
}

// Waits for any poll, clamps a typed offset into the list's range and shows the clamped value,
// then writes it through SvtTuneSpeedOffset and the verified write.
void TfmDiagnostic::btn_tuneClick() {
    FinishPoll();
    // The record holds half the offset in a signed byte; a typed value beyond
    // the list's range would not survive the trip.
    const int limited = std::clamp(speedOffset, kSpeedOffsetMin, kSpeedOffsetMax);
    if (limited != speedOffset) {
        speedOffset = limited;
        ShowOffset();
    }
    // The offset goes into the SVT image first; VerifiedWriteSvt then writes that image to the
    // module.
    SvtTuneSpeedOffset(speedOffset, VHApi.engineeringCode);
    bool ok = false;
    WriteReport report;
    {
        // SIGTERM during the write waits for its check.
        WriteShield shield;
        WriteIntent journal;
        journal.action = "tuning";
        RunBlocking([&] { ok = VerifiedWriteSvt(kTuneAttempts, kTuneWaitMs, report, journal); });
    }
    // A history that could not take the write's row is told once a run.
    if (const std::string problem = HistoryProblemToTell(); !problem.empty())
        dialogs_->Tell(problem, QT_TRANSLATE_NOOP("Messages", "Warning"));
    if (ok) {
        ShowMessageNote(WriteDoneText(report));
        return;
    }
    // The failure text is the module error, its code in "(Fail:n)" and the report's note; it goes
    // to both lb_record and a message box.
    const std::string failure = VHApi.errorText + "(Fail:" + std::to_string(VHApi.errorCode) + ")" + report.Note();
    ShowMessageNote(failure);
    dialogs_->Tell(failure, QT_TRANSLATE_NOOP("Messages", "Error Report"));
}
