// The diagnostics window's recording: "Record" writes every accepted sample
// to a CSV file in the program folder, named after the module and the time;
// "Save chart" keeps the chart as a PNG file beside it, with the module, the
// car and the time above it. "Open folder" shows where they went.
#include "gui/Frmdiagnostic.h"

#include "gui/QtControls.h"
#include "gui/QtLanguage.h"
#include "gui/QtSpeedChart.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>

#include <cstdio>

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
    ShowNote(QT_TR_NOOP("Recording to %1"), QString::fromStdString(path), QString(), QString::fromStdString(path));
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
                 QString::fromStdString(recorder_.path()), QString::fromStdString(recorder_.path()));
        recorder_.Close();
    }
    const QSignalBlocker quiet(btn_record);
    btn_record->setChecked(false);
}

void TfmDiagnostic::btn_saveChartClick() {
    // The chart belongs to the module's last recording and takes its name,
    // so the two files sort together; without one, it is named for now.
    const int64_t now = NowMs();
    std::string stem = ProgramFolder() + LiveRecordFileName(VHApi.moduleId, now);
    const std::string recording = recorder_.path();
    const std::string module = LiveRecordFileName(VHApi.moduleId, 0).substr(0, 14); // "live_<ID>_"
    const size_t slash = recording.find_last_of("/\\");
    const std::string recordingName = slash == std::string::npos ? recording : recording.substr(slash + 1);
    if (!recording.empty() && recordingName.rfind(module, 0) == 0) stem = recording;
    const std::string path = FreePath(stem.substr(0, stem.size() - 4), ".png");
    const QStringList caption = ChartCaption(now);
    QImage picture = chart->Picture(caption);
    // The same in the file's text fields, for whoever files the pictures.
    char id[9];
    std::snprintf(id, sizeof id, "%08X", VHApi.moduleId);
    picture.setText("Title", caption.join(" - "));
    picture.setText("Module ID", id);
    picture.setText("Car", QString::fromStdString(GetProgramText()));
    picture.setText("Creation Time", LocalTimeText(now, true));
    if (!picture.save(QString::fromStdString(path), "PNG")) {
        dialogs_->Tell("Could not save " + path, QT_TRANSLATE_NOOP("Messages", "Error"));
        return;
    }
    ShowNote(QT_TR_NOOP("Chart saved as %1"), QString::fromStdString(path), QString(), QString::fromStdString(path));
}

QStringList TfmDiagnostic::ChartCaption(int64_t msSince1970) const {
    char id[9];
    std::snprintf(id, sizeof id, "%08X", VHApi.moduleId);
    QStringList line;
    line << tr("Module ID %1").arg(id);
    // The car the module was last programmed for, as its record says.
    const QString car = QString::fromStdString(GetProgramText()).trimmed();
    if (!car.isEmpty()) line << car;
    line << LocalTimeText(msSince1970, true);
    return {line.join("    ")};
}

void TfmDiagnostic::btn_openFolderClick() {
    if (note_.path.isEmpty()) return;
    const QString folder = QFileInfo(note_.path).absolutePath();
    if (options_.openFolder) {
        options_.openFolder(folder);
        return;
    }
    // No file manager took it: the line says so and where the folder is; the
    // button stays for another try.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowNote(QT_TR_NOOP("Could not open the folder %1 in a file manager"), folder, QString(), note_.path);
}

void TfmDiagnostic::ShowNote(const char* source, const QString& a1, const QString& a2, const QString& path) {
    note_ = {source, a1, a2, {}, path};
    ShowNote();
}

void TfmDiagnostic::ShowMessageNote(const std::string& message) {
    note_ = {nullptr, {}, {}, message, {}};
    ShowNote();
}

void TfmDiagnostic::ShowNote() {
    btn_openFolder->setVisible(!note_.path.isEmpty());
    if (!note_.source) {
        lb_record->setText(TrMessage(note_.message));
        return;
    }
    QString t = tr(note_.source);
    if (!note_.a1.isNull()) t = note_.a2.isNull() ? t.arg(note_.a1) : t.arg(note_.a1, note_.a2);
    lb_record->setText(t, note_.path);
}
