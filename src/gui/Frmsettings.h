#pragma once
// TfmSettings: the settings a dealer changes without editing files: service
// addresses, download page, CA file, serial ports, trace and language. The
// checks and the saving are the core's (SettingsEdit.h), shared with
// "mr561ci-cli config"; the window reads and writes its controls.
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmSettings final : public QDialog {
    Q_OBJECT
public:
    explicit TfmSettings(QWidget* owner = nullptr);

    QLineEdit* ed_vantor;
    QLineEdit* ed_chomepage;
    QLineEdit* ed_downloadPage;
    QLineEdit* ed_caFile;
    QLineEdit* ed_ports;
    QComboBox* cb_foundPorts; // what "mr561ci-cli ports" lists
    QPushButton* btn_addPort;
    QCheckBox* cb_trace;
    QComboBox* cb_lang;
    QPushButton* btn_test;
    QLabel* lb_test;     // the outcome of "Test"
    QLabel* lb_problem;  // why "Save" saved nothing
    QPushButton* btn_save;
    QPushButton* btn_cancel;

    // The language code chosen, for the main window to switch to.
    std::string language() const;
    // Asked when the three addresses shared a host and one was moved: true
    // moves the others along. Tests set it; otherwise a question box asks.
    std::function<bool(const QString& question)> askMoveAlong;

public slots:
    void btn_testClick();
    // Checks and saves every changed value at once; closes the window when saved.
    bool btn_saveClick();
    void btn_addPortClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowProblem(const QString& text, QLabel* where);
    int jvt_ = 0; // the stored JVT; an engineering code stays when the trace stays on
    int shownLanguage_ = 0; // the list's entry at opening: unchanged, the program's code stays
};
