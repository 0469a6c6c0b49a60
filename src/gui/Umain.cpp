// TForm1: the main window's construction (settings, default parameter set,
// login) and its controls' layout; its jobs live in Umain<Job>.cpp.
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "gui/Frmlogin.h"
#include "gui/Help.h"
#include "gui/QtBrowser.h"
#include "gui/QtDialogs.h"
#include "gui/QtLanguage.h"
#include "app/Programming.h"
#include "app/Settings.h"
#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 1245;
constexpr int kClientHeight = 760;
constexpr int kPanelWidths[7] = {100, 100, 200, 150, 150, 150, 150};

} // namespace

TForm1::TForm1(const MainWindowOptions& options, QWidget* parent) : QMainWindow(parent) {
    if (options.dialogs) {
        dialogs_ = options.dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    runHistory_ = options.runHistory;
    runSettings_ = options.runSettings;
    CppWebBrowser1 = options.browser ? options.browser : NewBrowser();
    CppWebBrowser1->setParent(this);
    BuildControls();
    // The support file carries what the window showed of the last outcome.
    Help::SetOutcomeSource([this] {
        std::string text = outcome_;
        for (int i : {1, 2})
            if (!TrSource(panels[i]).isEmpty()) text += "\npanel " + std::to_string(i) + ": " + TrSource(panels[i]).toStdString();
        return text;
    });

    const std::string settingsPath = SettingsFilePath();
    const ProgramSettings s = ReadProgramSettings(settingsPath);
    move(s.left, s.top);
    // The settings' caption; the factory default is no name for a window:
    // the program's name with its version stands there from the start.
    if (s.caption == "Default Caption")
        SetCaption(std::string(" MR561Ci DOWNLOAD PROGRAM ") + " VER:" + kProgramVersion);
    else
        setWindowTitle(Q(s.caption));
    if (s.initMax) setWindowState(Qt::WindowMaximized);
    ApplySettings(s, VHApi);
    VHApi.identityText = Deployment().identityText;
    rb_manual->setChecked(s.gear);
    rb_automatic->setChecked(!s.gear);
    const int lang = LanguageIndex(VHApi.language);
    if (lang >= 0) cb_language->setCurrentIndex(lang);
    // The windows speak the stored language from the start (the login too);
    // an unknown code keeps English.
    CppWebBrowser1->SetLanguage(QString::fromStdString(UiLanguage::Select(VHApi.language)));
    Retranslate();

    SetDumpEnabled(VHApi.engineeringCode != 0);
    ReportSettingsProblem(s);

    VHApi.svtFolder = ProgramFolder() + "SVT/";
    SvtLoadFile(VHApi.svtFolder + "default.svt", true);

    if (VHApi.customerId == 0) {
        int result = 0;
        {
            // The login's own boxes belong to the login window, not to this
            // one; only scripted dialogs (tests) are handed on.
            TfmLogin login(this, ownDialogs_ ? nullptr : dialogs_);
            result = options.runLogin ? options.runLogin(login) : (login.exec(), login.Tag());
        }
        if (result == 0) {
            closedAtConstruction_ = true;
            close();
        } else {
            VHApi.customerId = static_cast<int16_t>(result);
            WriteCustomerId(settingsPath, result);
        }
    }
}

TForm1::~TForm1() { Help::SetOutcomeSource(nullptr); }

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

    auto place = [](QWidget* w, int x, int y, int width = -1, int height = -1) {
        w->adjustSize();
        w->setGeometry(x, y, width > 0 ? width : w->width(), height > 0 ? height : w->height());
    };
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
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(30);
        // Typing replaces "Select ..." instead of editing it.
        SelectAllOnEntry(c);
    }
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
    btn_scansvt->hide();

    btn_editSVT = button("btn_editSVT", QT_TRANSLATE_NOOP("TForm1", "Edit"));
    TrTip(btn_editSVT, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Edit cruise control parameters"));
    place(btn_editSVT, 528, 32, 73, 33);

    btn_Scan = button("btn_Scan", QT_TRANSLATE_NOOP("TForm1", "SCAN"));
    place(btn_Scan, 576, 80, 81, 33);
    // Shown in the engineering mode only (once the start-up knows it).
    btn_Scan->hide();

    cb_language = new QComboBox(Panel1);
    cb_language->setObjectName("cb_language");
    // Each language is named in its own language, as language pickers do:
    // a dealer finds theirs whatever the windows speak now.
    cb_language->addItems(LanguageNames());
    place(cb_language, 608, 32, 104, 24); // room for "Nederlands" before the next button

    btn_download = button("btn_download", QT_TRANSLATE_NOOP("TForm1", "Download"));
    place(btn_download, 712, 32, 89, 33);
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
    Help::AddHelpButtons(this, Panel1, 920, 80); // "Help", "About" and F1

    btn_GetInstruction = button("btn_GetInstruction", nullptr);
    // The workflows change this caption, so it speaks as they do.
    TrText(btn_GetInstruction, "Messages", QT_TRANSLATE_NOOP("Messages", "Instruction"));
    place(btn_GetInstruction, 936, 32, 97, 33);
    btn_GetInstruction->hide();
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

    // Below the controls, across the window: what the last programming did to
    // which car and what comes next, in large type, until another car is chosen.
    lb_outcome = new QLabel(central);
    lb_outcome->setObjectName("lb_outcome");
    lb_outcome->setTextFormat(Qt::PlainText);
    lb_outcome->setWordWrap(true);
    lb_outcome->setContentsMargins(10, 6, 10, 6);
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.4 : 13);
    large.setBold(true);
    lb_outcome->setFont(large);
    lb_outcome->hide();

    layout->addWidget(Panel1);
    layout->addWidget(lb_outcome);
    layout->addWidget(Image1);
    layout->addWidget(CppWebBrowser1->widget(), 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(38);
    StatusBar1->setSizeGripEnabled(false);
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
    progressText_->setObjectName("stepText");
    progressText_->setMaximumWidth(240);
    progress_ = new QProgressBar(StatusBar1);
    progress_->setRange(0, 0); // busy, no known end
    progress_->setFixedWidth(120);
    StatusBar1->addPermanentWidget(progressText_);
    StatusBar1->addPermanentWidget(progress_);
    progressText_->hide();
    progress_->hide();
    setStatusBar(StatusBar1);

    resize(kClientWidth, kClientHeight);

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
