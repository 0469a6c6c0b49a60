#pragma once
// TfmHistory: the programming history, newest first, filtered by module ID
// or car; failed rows stand out and carry their whole error text as a
// tooltip; "Export CSV" writes the shown rows to a file the user chooses.
#include "service/History.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What became of a row's completion reports ("report waiting", "reported
// later at <UTC>", "report refused: <the service's words>") in the windows'
// language, its time in the PC's local time.
QString HistoryReportText(const std::string& report);

class TfmHistory final : public QDialog {
    Q_OBJECT
public:
    explicit TfmHistory(QWidget* owner = nullptr);

    QLineEdit* ed_module;
    QLineEdit* ed_car;
    QTableWidget* grid;
    QPushButton* btn_instruction;
    QPushButton* btn_export;
    QPushButton* btn_close;
    QLabel* lb_state;

    const std::vector<HistoryEntry>& shown() const { return shown_; }
    // Exports the shown rows to the file the user chooses; the file's path,
    // or empty when cancelled or it could not be written.
    std::string ExportCsv();
    // Asks where the export goes, starting from suggested (in the user's
    // documents folder); empty: cancelled. Unset: the save dialog.
    std::function<QString(const QString& suggested)> chooseExportFile;
    // Opens the instruction of a car by its model code (the main window's
    // page area); true when it is shown. Unset: the button stays off.
    std::function<bool(const std::string& modelCode)> openInstruction;
    // The model code of the chosen row's car; empty when none is chosen or it has none.
    std::string ChosenModelCode() const;
    // Colour of a failed row.
    static const QColor kFailedRow;

public slots:
    void Reload();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::vector<HistoryEntry> shown_;
};
