#pragma once
// TfrmSVT: the SVT editor. It shows the current parameter set svtRecord in
// its controls (RecordToControls) and writes them back (ControlsToRecord);
// its buttons move the parameter set between the window, parameter files,
// the module and the web service. The window keeps no record of its own.
// Waits on the module or the web service run through QtBusy unless the
// opener gives another runner.
#include "app/Dialogs.h"
#include "app/Programming.h"
#include "svt/Usvt.h"

#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TElidedLabel;

// The pedal graph: an image drawn by RecordToControls and painted as it is.
class TPedalImage final : public QWidget {
    Q_OBJECT
public:
    explicit TPedalImage(QWidget* parent = nullptr);
    QImage image;
    QSize sizeHint() const override { return image.size(); }

protected:
    void paintEvent(QPaintEvent*) override;
};

// A group of radio buttons with one selected index.
class TRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

signals:
    void clicked();

private:
    QButtonGroup* group_;
};

struct SvtEditorOptions {
    // nullptr: Qt message boxes owned by the editor.
    Dialogs* dialogs = nullptr;
    // Runs a call that waits on the module or the web service; unset: QtBusy::Run.
    std::function<void(const std::function<void()>&)> runBlocking;
    // Shows a window modally and returns its result; unset: exec().
    std::function<int(QDialog&)> runModal;
};

class TfrmSVT final : public QDialog {
    Q_OBJECT
public:
    // diagnostic: the window the "Diagnostic" button shows (not owned); the
    // editor needs no more of it than a dialog to show.
    explicit TfrmSVT(QDialog* diagnostic, const SvtEditorOptions& options = {}, QWidget* parent = nullptr);
    ~TfrmSVT() override;

    // The main window's "Edit": finds the catalogue entries behind the lists'
    // selection, shows the editor modally on svtRecord and decides from the
    // result which parts of the edit remain. ownerDialogs asks the main
    // window's question (the CAN override).
    // Returns what the main window tells afterwards (a saved model file), or
    // an empty text.
    std::string EditFromMainWindow(const CarSelection& selection, Dialogs& ownerDialogs);

    // Fills every control from svtRecord.
    void RecordToControls();
    // Writes every control into svtRecord. A control text that is not a whole
    // number throws EConvertError before svtRecord is touched.
    void ControlsToRecord();

    Dialogs& dialogs() { return *dialogs_; }

    int groupIndex = -1;
    int modelIndex = -1;
    std::string overrideFileName;

    // Controls, named as the system knows them.
    QLabel* lb_title;
    QLabel* lb_canNote;
    QPushButton* btn_loadSVT;
    QPushButton* btn_SaveModel;
    QPushButton* btn_SaveAs; // the set to a file the dealer picks
    QPushButton* btn_toWeb;
    QPushButton* btn_close;
    QPushButton* btn_loadECU;
    QPushButton* btn_ToECU;
    QPushButton* btn_FromWeb;
    QPushButton* btn_connect;
    QPushButton* btn_diagnostic;
    TElidedLabel* lb_outcome; // what the last write did
    TElidedLabel* lb_source;  // where the shown set came from

    QComboBox* cb_PedalType;
    TPedalImage* im_tps;
    QComboBox* cb_can_baudrate;
    QCheckBox* cb_can_bspeed;
    QCheckBox* cb_can_brpm;
    QCheckBox* cb_can_bbrake;
    QCheckBox* cb_can_bneutral;
    QComboBox* cb_spl_select;
    QComboBox* cb_FSPLopt;
    QComboBox* ed_alertSpeed;
    QLabel* lb_SpeedUnit;
    QCheckBox* cb_fixSpeedAlert;
    QComboBox* cb_RPMLopt;
    QComboBox* cb_RPMLimit;
    QComboBox* cb_GearOpt;
    QComboBox* cb_buzzer_option;
    QComboBox* cb_SpeedUnitOpt;
    QCheckBox* cb_override;
    QCheckBox* cb_NSSF;
    QCheckBox* cb_rpmsafetyoff;
    QCheckBox* cb_can_brakelocked;
    QCheckBox* cb_Savior;
    QComboBox* ed_gain;
    QComboBox* ed_init;
    QComboBox* RPML_PedalOutputRate;
    QComboBox* RPML_TOLSpeedRange;
    QComboBox* MTO_TOLSpeedRange;
    TRadioGroup* rg_cm_type;
    QTabWidget* CM_pagecontrol;
    QComboBox* cb_oem_list;
    QLineEdit* ed_SET_orm;
    QLineEdit* ed_RES_orm;
    QLineEdit* ed_Coast_orm;
    QLineEdit* ed_ONOFF_orm;
    QLineEdit* ed_ONOFF2;
    QGroupBox* gb_cruise;
    QGroupBox* gb_limiter;
    QLineEdit* ed_cm_mem1;
    QLineEdit* ed_cm_mem2;
    QLineEdit* ed_cm_mem3;
    QLineEdit* ed_lmt_mem1;
    QLineEdit* ed_lmt_mem2;
    QLineEdit* ed_lmt_mem3;
    QComboBox* cb_tapstep;
    QComboBox* cb_cm_setacc_button;
    QComboBox* cb_cm_toggle_type;

    // The four switch edits and ON/OFF2, with the values they were last
    // filled with (a displayed value keeps its exact window).
    std::array<QLineEdit*, 5> resistorEdits() const;
    int resistorTag(int index) const { return resistorTag_[index]; }

public slots:
    void FormShow();
    void cb_oem_listChange();
    void rg_cm_typeClick();
    void cb_tapstepSelect();
    void cb_SpeedUnitOptSelect();

    void btn_loadSVTClick();
    void btn_SaveModelClick();
    void btn_SaveAsClick();
    void btn_toWebClick();
    void btn_loadECUClick();
    void btn_ToECUClick();
    void btn_FromWebClick();
    void btn_connectClick();
    void btn_diagnosticClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void ShowOemResistors();
    void StoreOemResistors(T_SVT_REC& rec);
    void DrawPedalGraph(const T_SVT_REC& rec);
    void ApplyFirmwareClass();
    void RunBlocking(const std::function<void()>& call);
    int RunModal(QDialog& dialog);
    // Runs a handler; a conversion error ends it with the error's message.
    bool Guarded(const std::function<void()>& handler);
    bool ChosenCar(std::string& manufacturer, std::string& carName, std::string& modelText) const;
    // The line that names where the shown set came from (and its file).
    void ShowSource();

    QDialog* diagnostic_;
    SvtEditorOptions options_;
    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs* dialogs_;
    std::array<int, 5> resistorTag_{};
    QLabel* lb_RPMLimit_;
    QLabel* lb_RPMLopt_;
    QWidget* onOff2Row_[2];
    QWidget* tolWidgets_[7];
    std::string savedNote_; // "Save Default" wrote the model file
};

// Texts of the editor that tests look for.
inline constexpr const char* kShownFromFile = QT_TRANSLATE_NOOP("Messages", "Shown: the parameter set of the file %1");
inline constexpr const char* kShownFromModule =
    QT_TRANSLATE_NOOP("Messages", "Shown: the parameter set read from the module %1");
inline constexpr const char* kShownFromWeb =
    QT_TRANSLATE_NOOP("Messages", "Shown: the web service's parameter set for %1");
inline constexpr const char* kShownFromCarFile =
    QT_TRANSLATE_NOOP("Messages", "Shown: the car's own file %1 (it replaces the web service's set for this car)");
inline constexpr const char* kShownProgrammed =
    QT_TRANSLATE_NOOP("Messages", "Shown: the parameter set last programmed, for %1");
inline constexpr const char* kShownUnknown = QT_TRANSLATE_NOOP("Messages", "Shown: the program's empty parameter set");
inline constexpr const char* kAsModelQuestion =
    QT_TRANSLATE_NOOP("Messages", "Save this parameter set as the car's own file for %1?");
inline constexpr const char* kAsModelReplaces = QT_TRANSLATE_NOOP(
    "Messages", "Every later programming of %1 then writes it instead of the web service's set (%2).");
inline constexpr const char* kAsModelSaved = QT_TRANSLATE_NOOP(
    "Messages", "Saved as %1: every later programming of %2 writes it instead of the web service's set.");
inline constexpr const char* kWriteQuestion =
    QT_TRANSLATE_NOOP("Messages", "Write the parameter set to the module %1?");
inline constexpr const char* kSavedAs = QT_TRANSLATE_NOOP("Messages", "Parameter set saved as %1");
inline constexpr const char* kEditorCaption = QT_TRANSLATE_NOOP("Messages", " Edit SVT ");
inline constexpr const char* kSvtFileFilter = "SVT|*.svt|MSG|*.msg";
inline constexpr const char* kSvtSaveFilter = "SVT|*.svt";
