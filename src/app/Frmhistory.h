#pragma once
// TfmHistory: the programming history, newest first, filtered by module ID
// or car; "Export CSV" writes the shown rows into the program folder.
#include "service/History.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfmHistory final : public QDialog {
    Q_OBJECT
public:
    explicit TfmHistory(QWidget* owner = nullptr);

    QLineEdit* ed_module;
    QLineEdit* ed_car;
    QTableWidget* grid;
    QPushButton* btn_export;
    QPushButton* btn_close;
    QLabel* lb_state;

    const std::vector<HistoryEntry>& shown() const { return shown_; }
    // Exports the shown rows; the file's path, or empty when it could not be written.
    std::string ExportCsv();

public slots:
    void Reload();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::vector<HistoryEntry> shown_;
};
