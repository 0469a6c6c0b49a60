// The diagnostics window's recording: "Record" writes every accepted sample
// to a CSV file in the program folder, named after the module and the time;
// "Save chart" keeps the chart as a PNG file beside it.
#include "gui/Frmdiagnostic.h"

#include "gui/QtControls.h"
#include "gui/QtLanguage.h"
#include "gui/QtSpeedChart.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// stem + ext, or with "-2", "-3", ... before ext when that file is there:
// never over an earlier recording or chart.
std::string FreePath(const std::string& stem, const std::string& ext) {
    std::string path = stem + ext;
    for (int n = 2; n < 100 && KindOfPath(path) != PathKind::Missing; ++n) path = stem + "-" + std::to_string(n) + ext;
    return path;
}

} // namespace

int64_t TfmDiagnostic::NowMs() const {
    return options_.nowMs ? options_.nowMs() : LiveWallClockMs();
}

void TfmDiagnostic::btn_recordClick(bool on) {
    if (!on) {
        StopRecording();
        return;
    }
    const std::string name = LiveRecordFileName(VHApi.moduleId, NowMs());
    // A second recording within the same second gets "-2", "-3", ...
    const std::string path = FreePath(ProgramFolder() + name.substr(0, name.size() - 4), ".csv");
    std::string error;
    if (!recorder_.Open(path, unit_, true, error)) {
        StopRecording();
        dialogs_->Tell("Could not save " + error, QT_TRANSLATE_NOOP("Messages", "Error"));
        return;
    }
    ShowNote(QT_TR_NOOP("Recording to %1"), QString::fromStdString(path));
}

void TfmDiagnostic::RecordSample(const LiveDataValues& v) {
    if (!recorder_.IsOpen()) return;
    std::string error;
    if (recorder_.Add(v, NowMs(), error)) return;
    // Told once: the recording ends with what it holds so far.
    StopRecording();
    dialogs_->Tell("Could not save " + error, QT_TRANSLATE_NOOP("Messages", "Error"));
}

void TfmDiagnostic::StopRecording() {
    if (recorder_.IsOpen()) {
        ShowNote(QT_TR_NOOP("%1 samples recorded in %2"), QString::number(recorder_.rows()),
                 QString::fromStdString(recorder_.path()));
        recorder_.Close();
    }
    const QSignalBlocker quiet(btn_record);
    btn_record->setChecked(false);
}

void TfmDiagnostic::btn_saveChartClick() {
    // The chart belongs to the module's last recording and takes its name,
    // so the two files sort together; without one, it is named for now.
    std::string stem = ProgramFolder() + LiveRecordFileName(VHApi.moduleId, NowMs());
    const std::string recording = recorder_.path();
    const std::string module = LiveRecordFileName(VHApi.moduleId, 0).substr(0, 14); // "live_<ID>_"
    if (!recording.empty() && recording.substr(recording.rfind('/') + 1).rfind(module, 0) == 0)
        stem = recording;
    const std::string path = FreePath(stem.substr(0, stem.size() - 4), ".png");
    if (!chart->grab().save(QString::fromStdString(path), "PNG")) {
        dialogs_->Tell("Could not save " + path, QT_TRANSLATE_NOOP("Messages", "Error"));
        return;
    }
    ShowNote(QT_TR_NOOP("Chart saved as %1"), QString::fromStdString(path));
}

void TfmDiagnostic::ShowNote(const char* source, const QString& a1, const QString& a2) {
    note_ = {source, a1, a2, {}};
    ShowNote();
}

void TfmDiagnostic::ShowMessageNote(const std::string& message) {
    note_ = {nullptr, {}, {}, message};
    ShowNote();
}

void TfmDiagnostic::ShowNote() {
    if (!note_.source) {
        lb_record->setText(TrMessage(note_.message));
        return;
    }
    QString t = tr(note_.source);
    if (!note_.a1.isNull()) t = note_.a2.isNull() ? t.arg(note_.a1) : t.arg(note_.a1, note_.a2);
    lb_record->setText(t);
}
