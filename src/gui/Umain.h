#pragma once
// TForm1: the main window. The car selection, transmission and language
// choice, the action buttons, the status bar with its seven panels, the
// outcome indicator and the embedded browser. Handlers read the controls, run
// the workflows of Programming.h and Startup.h (core), and write the controls;
// waits on the module or the web service run through QtBusy.
#include "app/Programming.h"
#include "gui/QtControls.h"
#include "app/WorkflowView.h"

#include <QColor>
#include <QMainWindow>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

class Browser;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class TfmLogin;

class TfmHistory;
class TfmSettings;

struct MainWindowOptions {
    // nullptr: Qt message boxes owned by the window.
    Dialogs* dialogs = nullptr;
    // nullptr: the system's browser area (NewBrowser). The window takes ownership.
    Browser* browser = nullptr;
    // Shows the login window and returns its result; unset: modal showing.
    std::function<int(TfmLogin&)> runLogin;
    // Shows the history window; unset: modal showing.
    std::function<void(TfmHistory&)> runHistory;
    // Shows the settings window; unset: modal showing.
    std::function<void(TfmSettings&)> runSettings;
};

class TForm1 final : public QMainWindow, public WorkflowView {
    Q_OBJECT
public:
    // Builds the window, reads the settings, loads default.svt and asks for
    // the customer login when no customer number is stored.
    explicit TForm1(const MainWindowOptions& options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The login gave no customer number: the window closed during construction.
    bool closedAtConstruction() const { return closedAtConstruction_; }

    // The "Edit" button opens the SVT editor through this hook; the editor's
    // unit installs it. It receives the lists' selection when pressed.
    void SetEditHandler(std::function<void(const CarSelection&)> handler) { editHandler_ = std::move(handler); }
    // The settings window, when the program has one: offered by the
    // start-up's and the refresh's question when the web service cannot be
    // reached, and shown by OpenSettings.
    void SetSettingsHandler(std::function<void()> handler) { settingsHandler_ = std::move(handler); }

    // What the lists show now.
    CarSelection Selection() const;
    // Selects a manufacturer and then a model by their list texts, as a user
    // does (the demo uses it); false when either is not listed.
    bool ChooseCar(const QString& manufacturer, const QString& model);

    // The start-up sequence has run (successfully or not).
    bool startupDone() const { return startupDone_; }
    // A handler is running.
    bool busy() const { return handlerDepth_ > 0; }

    // WorkflowView
    void SetPanel(int index, const std::string& text) override;
    void SetIndicator(Indicator colour) override;
    void Navigate(const std::string& address) override;
    Dialogs& dialogs() override { return *dialogs_; }
    void RunBlocking(const std::string& activity, const std::function<void()>& call) override;
    void SetCaption(const std::string& caption) override;
    void ShowManufacturers(const std::vector<std::string>& entries) override;
    void ResetModelList() override;
    void SetInstructionButton(const std::string& caption, bool enabled) override;
    void ShowDownloadButton() override;
    void EnterSvtOnlyMode() override;
    void SetEngineeringButtons(bool engineering) override;
    bool CanOpenSettings() const override { return static_cast<bool>(settingsHandler_); }
    // "Settings": the handler when one is set, else the settings window.
    void OpenSettings() override;
    void ShowWaitingReports(int count, const std::string& problem, int elsewhere = 0) override;
    void ShowOutcome(const std::string& line, Indicator colour) override;
    // The outcome line as the dealer reads it (empty when none is shown).
    QString outcomeText() const;

    // Controls, named as the system knows them.
    QWidget* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* rb_manual;
    QRadioButton* rb_automatic;
    TShape* sh_indication;
    QPushButton* btn_Programming;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QPushButton* btn_scansvt;
    QPushButton* btn_editSVT;
    QPushButton* btn_Scan;
    QComboBox* cb_language;
    QPushButton* btn_download;
    QPushButton* btn_Reflash;
    QPushButton* btn_history; // below "Reflash_List": the programming history
    QPushButton* btn_settings; // beside "History": addresses, ports, trace, language
    QPushButton* btn_GetInstruction;
    QLabel* lb_reports; // how many completion reports wait for the web service; hidden when none
    QLabel* lb_outcome; // the last programming's outcome in one large sentence; hidden when none
    QWidget* Image1;
    QStatusBar* StatusBar1;
    std::array<TElidedLabel*, 7> panels;
    Browser* CppWebBrowser1;

    QString panelText(int index) const;

public slots:
    void FormShow();
    void ComboBox1Select(int index);
    void ComboBox2Select(int index);
    void cb_languageChange(int index);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void CppWebBrowser1NavigateComplete2(const QString& address);
    void btn_ProgrammingClick();
    void btn_GetInstructionClick();
    void btn_downloadClick();
    void btn_ReflashClick();
    void btn_historyClick();
    // The settings window itself; a saved language is switched to. The
    // program installs it as the settings handler, so that the start-up's
    // question offers it too.
    void ShowSettingsWindow();
    void btn_editSVTClick();
    void btn_ScanClick();
    void btn_scansvtClick();

signals:
    // The start-up sequence has finished and the window stays open. Emitted
    // from inside the show handler: connect queued to run another handler.
    void ready();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class HandlerScope;
    void BuildControls();
    void ResetManufacturerList();
    void FitScreen();
    void Retranslate();
    void ShowIdleText();
    void ShowWaitingReportsText();
    void ShowOutcomeText();
    // A new car chosen: nothing of the last programming's outcome stays.
    void ForgetOutcome();
    void FormClose();
    void ResetProgramming();
    bool EngineeringMode() const;
    void RunScan(bool svtScan);

    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs* dialogs_;
    std::function<void(const CarSelection&)> editHandler_;
    std::function<void(TfmHistory&)> runHistory_;
    std::function<void(TfmSettings&)> runSettings_;
    std::function<void()> settingsHandler_;
    QProgressBar* progress_;
    TElidedLabel* progressText_;
    int handlerDepth_ = 0;
    bool closePending_ = false;
    bool navigatedPending_ = false; // a page finished loading during a handler
    QString navigatedAddress_;
    bool shown_ = false;
    bool startupDone_ = false;
    bool closedAtConstruction_ = false;
    bool svtOnly_ = false; // the web service did not answer at start
    int waitingReports_ = 0;
    std::string waitingProblem_;
    int waitingElsewhere_ = 0; // of them, kept for another web service
    std::string outcome_; // the outcome line's English text
    Indicator outcomeColour_ = Indicator::White;
};
