// TForm1: the main window's construction, layout, handlers and close.
#include "app/Umain.h"

#include "app/CarLists.h"
#include "app/Frmhistory.h"
#include "app/Frmsettings.h"
#include "app/Frmlogin.h"
#include "app/QtBrowser.h"
#include "app/QtBusy.h"
#include "app/QtDialogs.h"
#include "app/QtLanguage.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"
#include "tools/Uscancandata.h"

#include <QCloseEvent>
#include <QEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Built from data and size, so the whole std::string is converted, not only up to a first NUL
// byte.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// The client size set at construction; FitScreen later shrinks it to fit a smaller screen.
constexpr int kClientWidth = 1245;
constexpr int kClientHeight = 760;
// Widths in pixels of the seven status panels: panels 0 to 5 are fixed at these, while the seventh
// only starts at 150 and takes the rest of the bar.
constexpr int kPanelWidths[7] = {100, 100, 200, 150, 150, 150, 150};

} // namespace

// Marks a running handler: a second click while one runs is dropped, and a
// close asked for meanwhile happens when the handler has ended.
class TForm1::HandlerScope {
public:
    // Only the outermost scope counts: when handlerDepth_ is already above 0, entered_ is false
    // and the depth is left alone, so the handler can check entered() and return at once.
    explicit HandlerScope(TForm1& f) : f_(f), entered_(f.handlerDepth_ == 0) {
        if (entered_) ++f_.handlerDepth_;
    }
    ~HandlerScope() {
        if (!entered_) return;
        // Inner or rejected scopes return here; only the scope that brings the depth back to 0
        // replays the held page report and the held close.
        if (--f_.handlerDepth_ != 0) return;
        // A page that finished loading while the handler ran is reported now,
        // after the handler's own status texts, as the user expects.
        if (f_.navigatedPending_) {
            f_.navigatedPending_ = false;
            f_.CppWebBrowser1NavigateComplete2(f_.navigatedAddress_);
        }
        if (f_.closePending_) {
            f_.closePending_ = false;
            // Posted, not called: the close runs from the event loop after this destructor and the
            // handler have returned, so closeEvent sees a depth of 0 and accepts.
            QTimer::singleShot(0, &f_, &QWidget::close);
        }
    }
    bool entered() const { return entered_; }

private:
    TForm1& f_;
    bool entered_;
};

// Dialogs come from the options when given; otherwise the window owns a QtDialogs, and a non-null
// ownDialogs_ later marks that these real boxes are in use.
TForm1::TForm1(const MainWindowOptions& options, QWidget* parent) : QMainWindow(parent) {
    if (options.dialogs) {
        dialogs_ = options.dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    runHistory_ = options.runHistory;
    runSettings_ = options.runSettings;
    // An injected browser is reparented just like a new one, so the window owns it from here on.
    CppWebBrowser1 = options.browser ? options.browser : NewBrowser();
    CppWebBrowser1->setParent(this);
    BuildControls();

    // Settings are applied after BuildControls because they set the radio buttons and the language
    // box, which must exist by then.
    const std::string settingsPath = SettingsFilePath();
    const ProgramSettings s = ReadProgramSettings(settingsPath);
    move(s.left, s.top);
    setWindowTitle(Q(s.caption));
    if (s.initMax) setWindowState(Qt::WindowMaximized);
    ApplySettings(s, VHApi);
    VHApi.identityText = Deployment().identityText;
    rb_manual->setChecked(s.gear);
    rb_automatic->setChecked(!s.gear);
    // An unknown language code gives a negative index and leaves the box at its first entry.
    const int lang = LanguageIndex(VHApi.language);
    if (lang >= 0) cb_language->setCurrentIndex(lang);
    // The windows speak the stored language from the start (the login too);
    // an unknown code keeps English.
    CppWebBrowser1->SetLanguage(QString::fromStdString(UiLanguage::Select(VHApi.language)));
    Retranslate();

    // The dump stays off unless the engineering code is nonzero; any nonzero code turns it on.
    SetDumpEnabled(VHApi.engineeringCode != 0);
    ReportSettingsProblem(s);

    VHApi.svtFolder = ProgramFolder() + "SVT/";
    SvtLoadFile(VHApi.svtFolder + "default.svt", true);

    // A customer id of 0 means no customer has logged in yet, so the login runs before the window
    // is shown.
    if (VHApi.customerId == 0) {
        int result = 0;
        {
            // The login's own boxes belong to the login window, not to this
            // one; only scripted dialogs (tests) are handed on.
            TfmLogin login(this, ownDialogs_ ? nullptr : dialogs_);
            // runLogin lets a caller drive the login; otherwise it runs modally and its Tag gives
            // the customer id, where 0 closes the window.
            result = options.runLogin ? options.runLogin(login) : (login.exec(), login.Tag());
        }
        if (result == 0) {
            // Records that the window closed before it was ever shown.
            closedAtConstruction_ = true;
            close();
        } else {
            // The id is kept as a 16-bit value and written to the same settings file the
            // constructor read.
            VHApi.customerId = static_cast<int16_t>(result);
            WriteCustomerId(settingsPath, result);
        }
    }
}

TForm1::~TForm1() = default;

// Panel1 has no layout: each control sits at fixed pixel positions, and only the panel, the
// 9-pixel strip and the browser are stacked by the vertical layout.
void TForm1::BuildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    setFont(font);

    Panel1 = new QWidget(central);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(121);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel1->setPalette(pal);

    // adjustSize gives the natural size first, and a positive width or height then overrides it,
    // so place(Label1, 8, 16) keeps the label's own size while the combos get 225 by 24.
    auto place = [](QWidget* w, int x, int y, int width = -1, int height = -1) {
        w->adjustSize();
        w->setGeometry(x, y, width > 0 ? width : w->width(), height > 0 ? height : w->height());
    };
    // TrText stores the untranslated text with its context; TrSource reads it back later, as
    // btn_ProgrammingClick does.
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(Panel1);
        b->setObjectName(name);
        TrText(b, "TForm1", text);
        return b;
    };
    auto label = [this](const char* text) {
        auto* l = new QLabel(Panel1);
        TrText(l, "TForm1", text);
        return l;
    };

    Label1 = label(QT_TRANSLATE_NOOP("TForm1", "Manufacture"));
    Label2 = label(QT_TRANSLATE_NOOP("TForm1", "Model"));
    Label3 = label(QT_TRANSLATE_NOOP("TForm1", "Transmission"));
    place(Label1, 8, 16);
    place(Label2, 8, 48);
    place(Label3, 8, 80);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName("ComboBox2");
    // Editable so a name can be typed, but NoInsert keeps typed text from becoming a new entry; 30
    // rows show before the list scrolls.
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(30);
        // Typing replaces "Select ..." instead of editing it.
        SelectAllOnEntry(c);
    }
    // Each list starts with its placeholder at index 0, which is why the handlers and ChooseCar
    // treat index 0 as no choice.
    ResetManufacturerList();
    ResetModelList();
    place(ComboBox1, 112, 16, 225, 24);
    place(ComboBox2, 112, 48, 225, 24);

    rb_manual = new QRadioButton(Panel1);
    TrText(rb_manual, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Manual"));
    rb_automatic = new QRadioButton(Panel1);
    TrText(rb_automatic, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Automatic"));
    rb_manual->setChecked(true);
    place(rb_manual, 112, 80);
    place(rb_automatic, 232, 80);

    sh_indication = new TShape(Panel1);
    place(sh_indication, 360, 32, 41, 33);

    btn_Programming = button("btn_Programming", QT_TRANSLATE_NOOP("TForm1", "Programming"));
    QFont bold = font;
    bold.setBold(true);
    btn_Programming->setFont(bold);
    QPalette bp = btn_Programming->palette();
    // Hot-track colour; a disabled button keeps the usual grey.
    bp.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 102, 204));
    bp.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 102, 204));
    btn_Programming->setPalette(bp);
    TrTip(btn_Programming, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Program data in cruise control"));
    // Stays disabled until a model other than the placeholder is picked (ComboBox2Select).
    btn_Programming->setEnabled(false);
    place(btn_Programming, 408, 32, 113, 33);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setArrowType(Qt::LeftArrow);
    TrTip(SpeedButton1, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Goback"));
    place(SpeedButton1, 416, 80, 23, 22);
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setArrowType(Qt::RightArrow);
    TrTip(SpeedButton2, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Goforward"));
    place(SpeedButton2, 448, 80, 23, 22);

    btn_scansvt = button("btn_scansvt", QT_TRANSLATE_NOOP("TForm1", "SCAN_SVT"));
    place(btn_scansvt, 480, 80, 89, 33);
    // Hidden until SetEngineeringButtons shows it together with btn_Scan.
    btn_scansvt->hide();

    btn_editSVT = button("btn_editSVT", QT_TRANSLATE_NOOP("TForm1", "Edit"));
    TrTip(btn_editSVT, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Edit cruise control parameters"));
    place(btn_editSVT, 528, 32, 73, 33);

    btn_Scan = button("btn_Scan", QT_TRANSLATE_NOOP("TForm1", "SCAN"));
    place(btn_Scan, 576, 80, 81, 33);

    cb_language = new QComboBox(Panel1);
    cb_language->setObjectName("cb_language");
    // Each language is named in its own language, as language pickers do:
    // a dealer finds theirs whatever the windows speak now.
    cb_language->addItems(LanguageNames());
    place(cb_language, 608, 32, 104, 24); // room for "Nederlands" before the next button

    btn_download = button("btn_download", QT_TRANSLATE_NOOP("TForm1", "Download"));
    place(btn_download, 712, 32, 89, 33);
    // Shown only by ShowDownloadButton.
    btn_download->hide();

    btn_Reflash = button("btn_Reflash", QT_TRANSLATE_NOOP("TForm1", "Reflash_List"));
    place(btn_Reflash, 816, 32, 97, 33);
    // The row below the action buttons has room where no engineering button goes.
    btn_history = button("btn_history", QT_TRANSLATE_NOOP("TForm1", "History"));
    TrTip(btn_history, "TForm1", QT_TRANSLATE_NOOP("TForm1", "What was programmed into which module"));
    place(btn_history, 816, 80, 97, 33);
    btn_settings = button("btn_settings", QT_TRANSLATE_NOOP("TForm1", "Settings"));
    TrTip(btn_settings, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Web service address, serial ports, trace, language"));
    place(btn_settings, 712, 80, 97, 33);

    // Given no text here because it speaks in the "Messages" context, as SetInstructionButton
    // does, rather than "TForm1".
    btn_GetInstruction = button("btn_GetInstruction", nullptr);
    // The workflows change this caption, so it speaks as they do.
    TrText(btn_GetInstruction, "Messages", QT_TRANSLATE_NOOP("Messages", "Instruction"));
    place(btn_GetInstruction, 936, 32, 97, 33);
    btn_GetInstruction->hide();
    // Hidden and disabled: SetEngineeringButtons may show it, and SetInstructionButton decides
    // whether it can be pressed.
    btn_GetInstruction->setEnabled(false);

    // Above the action buttons, seen only while reports wait.
    lb_reports = new QLabel(Panel1);
    lb_reports->setObjectName("lb_reports");
    lb_reports->setTextFormat(Qt::PlainText);
    QPalette rp = lb_reports->palette();
    rp.setColor(QPalette::WindowText, QColor(160, 0, 0));
    lb_reports->setPalette(rp);
    lb_reports->setGeometry(408, 6, 625, 20);
    lb_reports->hide();

    Image1 = new QWidget(central);
    Image1->setFixedHeight(9);

    layout->addWidget(Panel1);
    layout->addWidget(Image1);
    // Stretch factor 1: the page area takes all the height left below the 121-pixel panel and the
    // strip.
    layout->addWidget(CppWebBrowser1->widget(), 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(38);
    StatusBar1->setSizeGripEnabled(false);
    // Panels 0 to 5 get fixed widths; the seventh gets stretch 1 and grows with the bar.
    for (int i = 0; i < 7; ++i) {
        // A text too long for its panel ends in "…" and is whole in the tooltip.
        auto* l = new TElidedLabel(StatusBar1);
        KeepOneLine(l); // a panel is one line high
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(kPanelWidths[i]);
        if (i < 6) l->setFixedWidth(kPanelWidths[i]);
        StatusBar1->addWidget(l, i == 6 ? 1 : 0);
        panels[i] = l;
    }
    // A step text takes the room left beside the panels and never widens the
    // window: the panels and the bar already fill most of its width.
    progressText_ = new TElidedLabel(StatusBar1);
    progressText_->setMaximumWidth(240);
    progress_ = new QProgressBar(StatusBar1);
    progress_->setRange(0, 0); // busy, no known end
    progress_->setFixedWidth(120);
    StatusBar1->addPermanentWidget(progressText_);
    StatusBar1->addPermanentWidget(progress_);
    progressText_->hide();
    progress_->hide();
    setStatusBar(StatusBar1);

    // Starts at 1245 by 760; FitScreen may shrink it once the window is shown.
    resize(kClientWidth, kClientHeight);

    // activated fires only for a user's choice, not for setCurrentIndex, so code that sets an
    // index itself (ChooseCar, ShowSettingsWindow) calls the handler directly.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, &TForm1::ComboBox1Select);
    connect(ComboBox2, QOverload<int>::of(&QComboBox::activated), this, &TForm1::ComboBox2Select);
    connect(cb_language, QOverload<int>::of(&QComboBox::activated), this, &TForm1::cb_languageChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(CppWebBrowser1, &Browser::navigateComplete, this, &TForm1::CppWebBrowser1NavigateComplete2);
    connect(btn_Programming, &QPushButton::clicked, this, &TForm1::btn_ProgrammingClick);
    connect(btn_GetInstruction, &QPushButton::clicked, this, &TForm1::btn_GetInstructionClick);
    connect(btn_download, &QPushButton::clicked, this, &TForm1::btn_downloadClick);
    connect(btn_Reflash, &QPushButton::clicked, this, &TForm1::btn_ReflashClick);
    connect(btn_history, &QPushButton::clicked, this, &TForm1::btn_historyClick);
    connect(btn_settings, &QPushButton::clicked, this, &TForm1::OpenSettings);
    connect(btn_editSVT, &QPushButton::clicked, this, &TForm1::btn_editSVTClick);
    connect(btn_Scan, &QPushButton::clicked, this, &TForm1::btn_ScanClick);
    connect(btn_scansvt, &QPushButton::clicked, this, &TForm1::btn_scansvtClick);
}

// --- WorkflowView -----------------------------------------------------------

void TForm1::SetPanel(int index, const std::string& text) {
    // Indices outside 0 to 6 are ignored, and the text is set in the "Messages" context.
    if (index >= 0 && index < 7) TrText(panels[index], "Messages", Q(text));
}

QString TForm1::panelText(int index) const { return index >= 0 && index < 7 ? panels[index]->text() : QString(); }

void TForm1::SetIndicator(Indicator colour) {
    switch (colour) {
    case Indicator::White:
        sh_indication->setFill(QColor(255, 255, 255));
        break;
    case Indicator::Red:
        sh_indication->setFill(QColor(255, 0, 0));
        break;
    case Indicator::Green:
        sh_indication->setFill(QColor(0, 128, 0));
        break;
    }
}

void TForm1::Navigate(const std::string& address) { CppWebBrowser1->Navigate(Q(address)); }

// The step text and busy bar show only while the call runs; on an exception both are hidden before
// the exception goes on, so a failed call leaves no bar behind.
void TForm1::RunBlocking(const std::string& activity, const std::function<void()>& call) {
    TrText(progressText_, "Messages", Q(activity));
    progressText_->show();
    progress_->show();
    try {
        QtBusy::Run(call);
    } catch (...) {
        progressText_->hide();
        progress_->hide();
        throw;
    }
    progressText_->hide();
    progress_->hide();
}

void TForm1::SetCaption(const std::string& caption) { TrTitle(this, "Messages", Q(caption)); }

void TForm1::ResetManufacturerList() {
    ComboBox1->clear();
    TrItems(ComboBox1, "TForm1", {QT_TRANSLATE_NOOP("TForm1", "Select manufacturer")});
}

// The placeholder stays at index 0, so entries[i] lands at index i + 1; FitPopupWidth runs after
// the items are in.
void TForm1::ShowManufacturers(const std::vector<std::string>& entries) {
    ResetManufacturerList();
    for (const std::string& e : entries) ComboBox1->addItem(Q(e));
    ComboBox1->setCurrentIndex(0);
    FitPopupWidth(ComboBox1);
}

void TForm1::ResetModelList() {
    ComboBox2->clear();
    TrItems(ComboBox2, "TForm1", {QT_TRANSLATE_NOOP("TForm1", "Select car model")});
    ComboBox2->setCurrentIndex(0);
}

void TForm1::SetInstructionButton(const std::string& caption, bool enabled) {
    TrText(btn_GetInstruction, "Messages", Q(caption));
    btn_GetInstruction->setEnabled(enabled);
}

void TForm1::ShowDownloadButton() { btn_download->show(); }

// Editing the parameter set stays possible while programming and instructions are off; svtOnly_ is
// set before ShowIdleText so the idle text describes this mode.
void TForm1::EnterSvtOnlyMode() {
    btn_editSVT->setEnabled(true);
    btn_Programming->setEnabled(false);
    btn_GetInstruction->setEnabled(false);
    svtOnly_ = true;
    ShowIdleText();
    Navigate("");
}

// A handler set from outside takes the place of the settings window.
void TForm1::OpenSettings() {
    if (settingsHandler_) settingsHandler_();
    else ShowSettingsWindow();
}

// What the page area says when no page is shown.
void TForm1::ShowIdleText() {
    CppWebBrowser1->SetIdleText(
        svtOnly_ ? tr("The web service cannot be reached, so no car can be programmed now. \"Edit\" changes the "
                      "module's parameter set; \"Reflash_List\" asks the web service again.")
                 : tr("Choose the manufacturer and the car model, then press \"Programming\"."));
}

void TForm1::ShowWaitingReports(int count, const std::string& problem) {
    waitingReports_ = count;
    waitingProblem_ = problem;
    ShowWaitingReportsText();
}

void TForm1::ShowWaitingReportsText() {
    // A count of 0 or below hides the label and empties it.
    if (waitingReports_ <= 0) {
        lb_reports->hide();
        lb_reports->clear();
        return;
    }
    // For example, 1 gives the singular sentence and 3 gives "3 reports wait for the web service".
    const QString count = waitingReports_ == 1 ? tr("1 report waits for the web service")
                                               : tr("%1 reports wait for the web service").arg(waitingReports_);
    lb_reports->setText(count + tr(" - \"Reflash_List\" sends them"));
    // Why they could not go yet, and where else a dealer sends them.
    lb_reports->setToolTip((waitingProblem_.empty() ? QString() : Q(waitingProblem_) + "\n") +
                           tr("They are also sent at the next start, before the next programming, and by "
                              "\"mr561ci-cli reports send\"."));
    lb_reports->show();
}

// Turning engineering off hides the two scan buttons but leaves btn_GetInstruction as it is.
void TForm1::SetEngineeringButtons(bool engineering) {
    btn_Scan->setVisible(engineering);
    btn_scansvt->setVisible(engineering);
    if (engineering) btn_GetInstruction->show();
}

// --- Selection --------------------------------------------------------------

CarSelection TForm1::Selection() const {
    // Index 0 in either list is the placeholder; the text is passed on as shown or typed.
    CarSelection c;
    c.manufacturerIndex = ComboBox1->currentIndex();
    c.manufacturerText = S(ComboBox1->currentText());
    c.modelIndex = ComboBox2->currentIndex();
    c.modelText = S(ComboBox2->currentText());
    return c;
}

bool TForm1::ChooseCar(const QString& manufacturer, const QString& model) {
    // Exact match only; g < 1 rejects both a missing name (-1) and the placeholder (0).
    const int g = ComboBox1->findText(manufacturer, Qt::MatchExactly);
    if (g < 1) return false;
    ComboBox1->setCurrentIndex(g);
    // Called directly because setCurrentIndex emits no activated; it refills the model list, which
    // the model search below needs.
    ComboBox1Select(g);
    const int m = ComboBox2->findText(model, Qt::MatchExactly);
    if (m < 1) return false;
    ComboBox2->setCurrentIndex(m);
    ComboBox2Select(m);
    return true;
}

// --- Show and close ---------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent comes again after each hide, so shown_ limits the placement and the start-up to
    // the first show.
    if (shown_) return;
    shown_ = true;
    if (!(windowState() & Qt::WindowMaximized)) {
        FitScreen();
        // Under a window manager the frame is known only once the window is
        // on the screen: centred again by its real outer size.
        QTimer::singleShot(250, this, [this] {
            if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) FitScreen();
        });
    }
    // The start-up runs once the window is on the screen and painted; the
    // browser builds itself when the start-up is over (FormShow).
    QTimer::singleShot(0, this, &TForm1::FormShow);
}

// Centred on the screen the window opens on, and no larger than its free area.
void TForm1::FitScreen() {
    // Falls back to the primary screen; with no screen at all, nothing is moved.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // The frame is the outer size minus the client size; before the window manager decorates the
    // window it may be 0, hence the second fit.
    const QSize frame = frameGeometry().size() - size();
    // Example: a free area of 1920 by 1040 and a frame of 2 by 30 leave 1918 by 1010; 1245 by 760
    // fits, so the window is only centred.
    const QSize room(free.width() - frame.width(), free.height() - frame.height());
    if (width() > room.width() || height() > room.height())
        resize(std::max(std::min(width(), room.width()), minimumSizeHint().width()),
               std::max(std::min(height(), room.height()), minimumSizeHint().height()));
    QRect r = frameGeometry();
    r.moveCenter(free.center());
    // When the window is larger than the free area, centring would put its top-left above or left
    // of the area; clamping keeps that corner inside it.
    move(r.topLeft().x() < free.left() ? free.left() : r.topLeft().x(),
         r.topLeft().y() < free.top() ? free.top() : r.topLeft().y());
}

void TForm1::FormShow() {
    HandlerScope scope(*this);
    // A close from here happens as the handler ends (HandlerScope).
    if (VHApi.customerId == 0) {
        // The login was cancelled in the constructor: startupDone_ is still set, and the window
        // closes as the scope ends.
        startupDone_ = true;
        closePending_ = true;
        return;
    }
    const int r = StartupSequence(*this).FormShow();
    startupDone_ = true;
    // Any nonzero result closes the window as the scope ends, and ready() is never emitted.
    if (r != kStartupGoOn) {
        closePending_ = true;
        return;
    }
    emit ready();
    // Building the browser's engine takes long and competes with the start-up
    // for the processor: the page it was given waits until the window is
    // usable. Posted after ready(), whose queued receivers run first.
    QMetaObject::invokeMethod(CppWebBrowser1, &Browser::Prepare, Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A close asked for while a handler runs is ignored now and replayed by HandlerScope when the
    // outermost handler ends.
    if (handlerDepth_ > 0) {
        // A workflow is waiting on the module or the service: close after it.
        closePending_ = true;
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// Saved on each accepted close: the language, the data link driver and the gear choice, which is
// true for manual.
void TForm1::FormClose() { WriteCloseSettings(SettingsFilePath(), VHApi.language, VHApi.dataLinkDriver, rb_manual->isChecked()); }

// --- Handlers ---------------------------------------------------------------

void TForm1::ComboBox1Select(int index) {
    std::vector<std::string> entries;
    // When ModelEntries fails, the model list and the buttons are left as they were.
    if (!ModelEntries(VHApi, index, S(ComboBox1->currentText()), entries)) return;
    ResetModelList();
    for (const std::string& e : entries) ComboBox2->addItem(Q(e));
    ComboBox2->setCurrentIndex(0);
    FitPopupWidth(ComboBox2);
    // The model list is back at its placeholder, so both buttons wait for a new model choice.
    btn_Programming->setEnabled(false);
    btn_editSVT->setEnabled(false);
}

void TForm1::ComboBox2Select(int index) {
    // Picking the placeholder leaves the buttons unchanged.
    if (index == 0) return;
    btn_Programming->setEnabled(true);
    btn_editSVT->setEnabled(true);
}

void TForm1::cb_languageChange(int index) {
    // Only indices 0 to 5 are looked up in kLanguageCodes; any other index changes nothing.
    if (index < 0 || index >= 6) return;
    VHApi.language = kLanguageCodes[index];
    // Every open window follows at once (LanguageChange).
    // The browser asks for the next pages in it too, and the page shown now
    // (start page, instruction) comes again in the new language.
    const QString code = QString::fromStdString(UiLanguage::Select(VHApi.language));
    CppWebBrowser1->SetLanguage(code);
    const QString shown = CppWebBrowser1->CurrentAddress();
    // Only a web address is loaded again, with the new language put into it; any other page is
    // left alone.
    if (IsWebAddress(shown)) CppWebBrowser1->Navigate(WithLanguage(shown, code));
}

void TForm1::changeEvent(QEvent* event) {
    // Sent when the application's translators change; Retranslate then sets every text again.
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

void TForm1::Retranslate() {
    RetranslateTree(this);
    ShowIdleText();
    ShowWaitingReportsText();
    // Labels and radio buttons size themselves to their text, within the room
    // up to the next control on their row.
    const std::pair<QWidget*, int> fitted[] = {
        {Label1, 104}, {Label2, 104}, {Label3, 104}, {rb_manual, 120}, {rb_automatic, 128}};
    for (const auto& [w, room] : fitted) {
        w->adjustSize();
        w->resize(std::min(w->width(), room), w->height());
    }
}

void TForm1::SpeedButton1Click() { CppWebBrowser1->Back(); }
void TForm1::SpeedButton2Click() { CppWebBrowser1->Forward(); }

void TForm1::CppWebBrowser1NavigateComplete2(const QString& address) {
    // While busy(), only the latest address is kept, and HandlerScope reports it once the
    // outermost handler ends.
    if (busy()) {
        navigatedPending_ = true;
        navigatedAddress_ = address;
        return;
    }
    // The address appears in panel 2 only when the engineering code is nonzero.
    if (VHApi.engineeringCode != 0) panels[2]->setText(address);
}

void TForm1::btn_ProgrammingClick() {
    HandlerScope scope(*this);
    if (!scope.entered()) return;
    // After a success the caption's source is "Next": pressing it then asks whether to program the
    // same car again, and No resets the window for a fresh choice.
    if (TrSource(btn_Programming) != "Programming" && !AskProgramSameCarAgain(dialogs())) {
        ResetProgramming();
        return;
    }
    const ProgramOutcome outcome = ProgramCar(*this, Selection(), rb_manual->isChecked());
    if (outcome == ProgramOutcome::Success) {
        // The check above reads this source text, so a translated caption still counts as "Next".
        TrText(btn_Programming, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Next"));
    } else if (outcome == ProgramOutcome::DeviceError || outcome == ProgramOutcome::CanError) {
        // The panels keep their short texts; the whole sentence (what the
        // module holds now, where its backup is) is read here.
        dialogs().Tell(S(TrSource(panels[2])), QT_TRANSLATE_NOOP("Messages", "Error Report"));
    }
}

void TForm1::ResetProgramming() {
    // Setting the indexes emits no activated, so the model list keeps its entries;
    // InstructionClick then gets a selection with both indexes at 0.
    SetIndicator(Indicator::White);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    InstructionClick(*this, Selection());
    // Back to "Programming", so the next press programs without asking.
    TrText(btn_Programming, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Programming"));
}

void TForm1::btn_GetInstructionClick() {
    HandlerScope scope(*this);
    if (!scope.entered()) return;
    InstructionClick(*this, Selection());
}

void TForm1::btn_downloadClick() { Navigate(Deployment().downloadPage); }

void TForm1::btn_ReflashClick() {
    HandlerScope scope(*this);
    if (!scope.entered()) return;
    StartupSequence(*this).Refresh();
    // The SVT-only mode ends only when the refresh left errorCode at 0; otherwise the mode and its
    // idle text stay.
    if (VHApi.errorCode == 0 && svtOnly_) {
        svtOnly_ = false;
        ShowIdleText();
    }
}

void TForm1::btn_editSVTClick() {
    HandlerScope scope(*this);
    // Without an edit handler set from outside, the button does nothing.
    if (!scope.entered() || !editHandler_) return;
    editHandler_(Selection());
}

bool TForm1::EngineeringMode() const {
    // The engineering code and the module id must both match; a nonzero code alone enables only
    // the dump and the address panel.
    return VHApi.engineeringCode == kEngineeringCode && VHApi.moduleId == kEngineeringModuleId;
}

void TForm1::btn_ScanClick() { RunScan(false); }
void TForm1::btn_scansvtClick() { RunScan(true); }

void TForm1::RunScan(bool svtScan) {
    HandlerScope scope(*this);
    // A click outside engineering mode is ignored, even while the button is visible.
    if (!scope.entered() || !EngineeringMode()) return;
    // A range of 0 to 0 makes the dialog a busy indicator, and the null cancel text gives it no
    // cancel button.
    QProgressDialog progress(svtScan ? tr("Checking the parameter sets of the catalogue...")
                                     : tr("Scanning the CAN data of the catalogue..."),
                             QString(), 0, 0, this);
    progress.setWindowTitle(svtScan ? tr("SCAN_SVT") : tr("SCAN"));
    // A minimum duration of 0 shows it at once instead of after Qt's default delay.
    progress.setMinimumDuration(0);
    progress.show();
    std::string stopped;
    RunBlocking(svtScan ? QT_TRANSLATE_NOOP("Messages", "Scanning parameter sets")
                        : QT_TRANSLATE_NOOP("Messages", "Scanning CAN data"),
                [svtScan, &stopped] {
        CHNDBScan scan(VHApi);
        // A failed scan hands out its fileError; the box is shown only after the busy run and the
        // progress dialog have ended.
        if (!(svtScan ? scan.ScanSvt() : scan.Scan())) stopped = scan.fileError;
    });
    progress.close();
    if (!stopped.empty()) dialogs().Tell("The scan stopped: " + stopped, "Error Report");
}

void TForm1::btn_historyClick() {
    TfmHistory history(this);
    // A hook set from outside runs the history window in place of exec.
    if (runHistory_) runHistory_(history);
    else history.exec();
}

void TForm1::ShowSettingsWindow() {
    TfmSettings settings(this);
    if (runSettings_) runSettings_(settings);
    else settings.exec();
    // A cancelled settings window changes nothing here.
    if (settings.result() != QDialog::Accepted) return;
    const int lang = LanguageIndex(settings.language());
    // Goes through cb_languageChange because setting the index emits no activated; an unchanged or
    // unknown language is skipped.
    if (lang >= 0 && settings.language() != VHApi.language) {
        cb_language->setCurrentIndex(lang);
        cb_languageChange(lang);
    }
}
