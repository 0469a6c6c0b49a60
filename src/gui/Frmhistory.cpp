/*
 * Shows the programming history as a read-only table, filtered by module ID and car, and can
 * export the shown rows as CSV or open a row's car instruction. Reload is the one path that fills
 * shown_ and the grid. The constructor calls it once, each keystroke in either filter calls it,
 * and a language change calls it again. The grid's row r is always shown_[r], so ChosenModelCode,
 * ExportCsv and the cell colouring all read the same vector. chooseExportFile and openInstruction
 * are optional hooks: unset, the save dialog is used and the instruction button stays off.
 */
#include "gui/Frmhistory.h"

#include "gui/QtControls.h"
#include "gui/QtLanguage.h"
#include "app/LiveRecord.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QStandardPaths>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// Column headers: their count sets the grid's column count, and Reload's cells array fills them by
// position, so 5 is Result, 6 Error and 8 Report. QT_TRANSLATE_NOOP only marks the texts for
// extraction; TrHeader translates them.
const QStringList kColumns = {
    QT_TRANSLATE_NOOP("TfmHistory", "Time (local)"), QT_TRANSLATE_NOOP("TfmHistory", "Action"),
    QT_TRANSLATE_NOOP("TfmHistory", "Module ID"),  QT_TRANSLATE_NOOP("TfmHistory", "Firmware"),
    QT_TRANSLATE_NOOP("TfmHistory", "Car"),        QT_TRANSLATE_NOOP("TfmHistory", "Result"),
    QT_TRANSLATE_NOOP("TfmHistory", "Error"),      QT_TRANSLATE_NOOP("TfmHistory", "Backup"),
    QT_TRANSLATE_NOOP("TfmHistory", "Report"),
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A row's time (kept in UTC, "2026-12-16T15:29:01Z") in this PC's local time;
// a time that does not read as one stays as it is.
QString LocalTime(const std::string& utc) {
    // With Qt::ISODate a trailing "Z" makes the time UTC, so toMSecsSinceEpoch gives the true
    // instant for LocalTimeText to show in local time.
    QDateTime t = QDateTime::fromString(Q(utc), Qt::ISODate);
    if (!t.isValid()) return Q(utc);
    return LocalTimeText(t.toMSecsSinceEpoch());
}

// These texts are never read at runtime; they are listed so the translation tool collects them,
// because Reload translates stored report and action texts by using the text itself as the source
// key.
[[maybe_unused]] const char* const kReports[] = {
    QT_TRANSLATE_NOOP("TfmHistory", "report waiting"),
    QT_TRANSLATE_NOOP("TfmHistory", "report held until the write is checked"),
    QT_TRANSLATE_NOOP("TfmHistory", "reported later at %1"),
    QT_TRANSLATE_NOOP("TfmHistory", "refused by the web service: %1"),
};

// The history's action names as the window shows them.
[[maybe_unused]] const char* const kActions[] = {
    QT_TRANSLATE_NOOP("TfmHistory", "programming"), QT_TRANSLATE_NOOP("TfmHistory", "write"),
    QT_TRANSLATE_NOOP("TfmHistory", "restore"),     QT_TRANSLATE_NOOP("TfmHistory", "module write"),
    QT_TRANSLATE_NOOP("TfmHistory", "OK"),          QT_TRANSLATE_NOOP("TfmHistory", "FAILED"),
    QT_TRANSLATE_NOOP("TfmHistory", "tuning"),      QT_TRANSLATE_NOOP("TfmHistory", "unverified"),
    QT_TRANSLATE_NOOP("TfmHistory", "unfinished"),
};

} // namespace

// What became of a row's completion reports, in the dealer's words and the
// PC's local time; the service's own words stay as they came.
QString HistoryReportText(const std::string& report) {
    // rfind(prefix, 0) == 0 is a prefix test. "reported later at 2026-12-16T15:29:01Z" drops its
    // 18-character prefix, and the rest goes through LocalTime. "report refused: timeout" keeps
    // "timeout" untranslated. Any other text, such as "report waiting", is looked up as its own
    // source and comes back unchanged when no translation exists.
    static const std::string later = "reported later at ", refused = "report refused: ";
    if (report.rfind(later, 0) == 0)
        return QCoreApplication::translate("TfmHistory", "reported later at %1").arg(LocalTime(report.substr(later.size())));
    if (report.rfind(refused, 0) == 0)
        return QCoreApplication::translate("TfmHistory", "refused by the web service: %1").arg(Q(report.substr(refused.size())));
    return QCoreApplication::translate("TfmHistory", report.c_str());
}

const QColor TfmHistory::kFailedRow(255, 220, 220);

// currentRow can stay set after the selection is cleared, so an empty selection also counts as no
// choice; the bound check keeps the index inside shown_.
std::string TfmHistory::ChosenModelCode() const {
    const int row = grid->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.size()) || grid->selectedItems().isEmpty()) return {};
    return shown_[static_cast<size_t>(row)].modelCode;
}

TfmHistory::TfmHistory(QWidget* owner) : QDialog(owner) {
    setObjectName("fmHistory");
    TrTitle(this, "TfmHistory", QT_TRANSLATE_NOOP("TfmHistory", "History"));
    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    auto* lbModule = new QLabel;
    TrText(lbModule, "TfmHistory", QT_TRANSLATE_NOOP("TfmHistory", "Module ID:"));
    ed_module = new QLineEdit;
    ed_module->setObjectName("ed_module");
    auto* lbCar = new QLabel;
    TrText(lbCar, "TfmHistory", QT_TRANSLATE_NOOP("TfmHistory", "Car:"));
    ed_car = new QLineEdit;
    ed_car->setObjectName("ed_car");
    filters->addWidget(lbModule);
    filters->addWidget(ed_module);
    filters->addWidget(lbCar);
    filters->addWidget(ed_car, 1);
    root->addLayout(filters);

    grid = new QTableWidget(0, static_cast<int>(kColumns.size()));
    grid->setObjectName("grid");
    // Rows are read-only and are picked whole, so a click anywhere on a row chooses that entry.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    TrHeader(grid, "TfmHistory", kColumns);
    root->addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    lb_state = new QLabel;
    lb_state->setObjectName("lb_state");
    lb_state->setTextFormat(Qt::PlainText);
    lb_state->setWordWrap(true);
    btn_export = new QPushButton;
    btn_export->setObjectName("btn_export");
    TrText(btn_export, "TfmHistory", QT_TRANSLATE_NOOP("TfmHistory", "Export CSV"));
    btn_instruction = new QPushButton;
    btn_instruction->setObjectName("btn_instruction");
    TrText(btn_instruction, "TfmHistory", QT_TRANSLATE_NOOP("TfmHistory", "Instruction"));
    TrTip(btn_instruction, "TfmHistory", QT_TRANSLATE_NOOP("TfmHistory", "The installation instruction of the chosen row's car"));
    btn_instruction->setEnabled(false);
    btn_close = new QPushButton;
    btn_close->setObjectName("btn_close");
    TrText(btn_close, "TfmHistory", QT_TRANSLATE_NOOP("TfmHistory", "Close"));
    // Without autoDefault, Enter typed in a filter field does not press Instruction, Export or
    // Close.
    for (QPushButton* b : {btn_instruction, btn_export, btn_close}) b->setAutoDefault(false);
    buttons->addWidget(lb_state, 1);
    buttons->addWidget(btn_instruction);
    buttons->addWidget(btn_export);
    buttons->addWidget(btn_close);
    root->addLayout(buttons);

    // Each change of a filter reruns ListHistory on the history file with both trimmed filters.
    connect(ed_module, &QLineEdit::textChanged, this, &TfmHistory::Reload);
    connect(ed_car, &QLineEdit::textChanged, this, &TfmHistory::Reload);
    connect(btn_export, &QPushButton::clicked, this, [this] { ExportCsv(); });
    // A row of a car (its model code known) opens that car's instruction in
    // the main window; the window closes so that the page is seen.
    connect(grid, &QTableWidget::itemSelectionChanged, this,
            [this] { btn_instruction->setEnabled(openInstruction && !ChosenModelCode().empty()); });
    // Checks again on click. The dialog closes only when the hook reports that the page is shown;
    // otherwise it stays open.
    connect(btn_instruction, &QPushButton::clicked, this, [this] {
        const std::string code = ChosenModelCode();
        if (code.empty() || !openInstruction) return;
        if (openInstruction(code)) accept();
    });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 480);
    // Fills the table once all widgets exist, because Reload writes lb_state and grid.
    Reload();
}

void TfmHistory::Reload() {
    std::string why;
    if (!ListHistory(HistoryPath(), ed_module->text().trimmed().toStdString(), ed_car->text().trimmed().toStdString(),
                     shown_, why)) {
        // On a read failure the grid and a later export show no rows, and the label gives the
        // reason.
        shown_.clear();
        lb_state->setText(tr("Cannot read %1").arg(Q(why)));
    } else {
        const int n = static_cast<int>(shown_.size());
        // %n is filled from tr's count argument; n == 1 picks the singular source text.
        lb_state->setText(n == 1 ? tr("%n entry", nullptr, n) : tr("%n entries", nullptr, n));
    }
    // Resizing drops rows beyond the new count; setItem below replaces the remaining cells.
    grid->setRowCount(static_cast<int>(shown_.size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const HistoryEntry& e = shown_[static_cast<size_t>(r)];
        // 8 hex digits plus the terminator fill module. Firmware is masked to 16 bits so that 4
        // digits always fit: 0x12345 becomes "2345".
        char module[9], firmware[5];
        std::snprintf(module, sizeof module, "%08X", e.moduleId);
        std::snprintf(firmware, sizeof firmware, "%04X", static_cast<unsigned>(e.firmware) & 0xFFFF);
        // A write of a file names the file; what the next connect found of
        // a write left open stands with its note.
        const std::string car = e.manufacturer.empty() && e.carName.empty() && !e.source.empty()
                                    ? e.source
                                    : e.manufacturer + " " + e.carName + " " + e.modelText +
                                          (e.modelCode.empty() ? "" : " (" + e.modelCode + ")");
        // Check and error are joined: check "unverified" with error "timeout" gives "unverified;
        // timeout"; either one alone stands as it is.
        const std::string note = e.checked.empty() ? e.errorText
                                 : e.errorText.empty() ? e.checked
                                                       : e.checked + "; " + e.errorText;
        // The order must match kColumns; module and firmware convert from char arrays to QString.
        const QString cells[] = {LocalTime(e.time), tr(e.action.c_str()), module, firmware, Q(car),
                                 tr(e.result.c_str()), TrMessage(note), Q(e.backup), HistoryReportText(e.report)};
        // Any result other than exactly "OK" counts as failed, an empty one too.
        const bool failed = e.result != "OK";
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (failed) {
                // A failure is seen at a glance, and read whole on the row.
                item->setBackground(kFailedRow);
                // The tooltip carries the whole note because the Error column is cut to 320 pixels
                // below.
                item->setToolTip(PlainTip(TrMessage(note)));
                QFont bold = item->font();
                // Only the Result cell is bold; the other cells get the font with bold off.
                bold.setBold(c == 5);
                item->setFont(bold);
            }
            // A report the service refused or still waits for is seen too.
            if (c == 8 && !e.report.empty() && e.report.rfind("reported later", 0) != 0) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(PlainTip(HistoryReportText(e.report)));
            }
            grid->setItem(r, c, item);
        }
    }
    // The error column shows its start; the tooltip has the rest.
    grid->setWordWrap(false);
    // Columns fit their text first; then the Error column (6) is capped at 320 pixels, and with
    // word wrap off a longer note is cut.
    grid->resizeColumnsToContents();
    grid->setColumnWidth(6, std::min(grid->columnWidth(6), 320));
    // The header item is null until TrHeader has set it, hence the check.
    if (QTableWidgetItem* header = grid->horizontalHeaderItem(0))
        header->setToolTip(tr("The time of this PC; the CSV export keeps UTC"));
}

std::string TfmHistory::ExportCsv() {
    std::string name = LiveRecordFileName(0, LiveWallClockMs());
    // Keeps the generated name from the first '_' at or after index 5 and puts "history" in front.
    name = "history" + name.substr(name.find('_', 5)); // history_<UTC time>.csv
    // The user's documents, not the program folder that a user never sees.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents folder is known or it does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(Q(name));
    // A set chooseExportFile replaces the save dialog.
    const QString chosen = chooseExportFile
                               ? chooseExportFile(suggested)
                               : QFileDialog::getSaveFileName(this, tr("Export CSV"), suggested, tr("CSV files (*.csv)"));
    // An empty choice means cancel: nothing is written and the status text stays.
    if (chosen.isEmpty()) return {};
    const std::string path = chosen.toStdString();
    std::string why;
    // Only shown_ is written, that is, the filtered rows. On failure the label names the path and
    // the reason, and the empty return tells the caller.
    if (!ReplaceFileAtomically(path, HistoryCsv(shown_), &why)) {
        lb_state->setText(tr("Could not save %1").arg(Q(path + ": " + why)));
        return {};
    }
    const int n = static_cast<int>(shown_.size());
    lb_state->setText((n == 1 ? tr("%n row exported to %1", nullptr, n) : tr("%n rows exported to %1", nullptr, n)).arg(Q(path)));
    return path;
}

void TfmHistory::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The cell texts were translated when built, so the table is rebuilt as well as the
        // widgets.
        RetranslateTree(this);
        Reload(); // action names and the count in the new language
    }
    QDialog::changeEvent(event);
}
