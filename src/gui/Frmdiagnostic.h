#pragma once
// TfmDiagnostic: the module's live state while the car is driven or tested,
// polled every 200 ms once enabled; the trouble-code counters; the speed
// offset and TUNE. A poll runs off the window's thread so the window stays
// responsive; a poll that falls due while any other exchange is under way is
// skipped, so no two exchanges ever share the serial port.
#include "app/Dialogs.h"
#include "module/LiveData.h"
#include "app/LiveRecord.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QtSpeedChart;
class TElidedLabel;
class TShape;

struct DiagnosticOptions {
    // nullptr: Qt message boxes owned by the window.
    Dialogs* dialogs = nullptr;
    // Runs a call that waits on the module; unset: QtBusy::Run.
    std::function<void(const std::function<void()>&)> runBlocking;
    // true: a timer tick polls on the window's thread and returns when done
    // (tests with a virtual clock); false: the poll runs on a worker thread.
    bool pollInline = false;
    // Milliseconds since 1970 (UTC) for recordings; unset: the system clock.
    std::function<int64_t()> nowMs;
    // Shows a folder in the system's file manager; unset: QDesktopServices.
    // Tests set it to see what would have been opened.
    std::function<void(const QString& folder)> openFolder;
};

class TfmDiagnostic final : public QDialog {
    Q_OBJECT
public:
    explicit TfmDiagnostic(const DiagnosticOptions& options = {}, QWidget* parent = nullptr);
    ~TfmDiagnostic() override;

    // Fills every display from an accepted reply (frame bytes 0-31).
    void ShowReply(const uint8_t* frame);
    // A poll is on its way.
    bool pollRunning() const { return pollThread_.joinable(); }
    // Waits for a running poll and shows its outcome.
    void FinishPoll();

    int speedOffset = 0;
    float speedFactor = 227.5f;

    QPushButton* btn_active;
    TShape* Shape1;
    QPushButton* btn_readdtc;
    QPushButton* btn_cleardtc;
    QPushButton* Button2;
    QCheckBox* rb_ign;
    QCheckBox* rb_cmonoff;
    QCheckBox* rb_cmset;
    QCheckBox* rb_cmm1;
    QCheckBox* rb_brake;
    QCheckBox* rb_s1;
    QCheckBox* cb_engage;
    QCheckBox* rb_cmres;
    QCheckBox* rb_cmm2;
    QCheckBox* rb_neutral;
    QCheckBox* rb_cmcoast;
    QCheckBox* rb_cmm3;
    QLineEdit* ed_speed;
    QLabel* lb_unit;
    QLineEdit* ed_rpm;
    QLineEdit* ed_tps;
    QLabel* lb_p1;
    QLabel* lb_p2;
    QLineEdit* ed_EP;
    QLineEdit* ed_SPL;
    QLineEdit* ed_errorcode;
    QComboBox* ed_speed_offset;
    QPushButton* btn_speedoffset_add;
    QPushButton* btn_speedoffset_minus;
    QPushButton* btn_tune;
    QTableWidget* ValueListEditor1;
    QTimer* tm_pollRs232;
    QtSpeedChart* chart;
    QPushButton* btn_record;     // checkable: accepted samples go to a CSV file
    QPushButton* btn_saveChart;  // the chart as a PNG file
    TElidedLabel* lb_record;     // one line: where the recording or the picture went, what TUNE did
    QPushButton* btn_openFolder; // the folder of the file lb_record names

    const LiveRecorder& recorder() const { return recorder_; }

    std::array<QCheckBox*, 12> checkBoxes() const;

public slots:
    void FormShow();
    void btn_activeClick();
    void tm_pollRs232Timer();
    void btn_readdtcClick();
    void btn_cleardtcClick();
    void btn_speedoffset_addClick();
    void btn_speedoffset_minusClick();
    void ed_speed_offsetChange(const QString& text);
    void btn_tuneClick();
    void btn_recordClick(bool on);
    void btn_saveChartClick();
    void btn_openFolderClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    static QString DtcCaption(int index);
    void PollDone(LivePoll outcome);
    void SetPolling(bool on);
    void ShowOffset();
    // A typed offset that is not a whole number: the conversion error, and
    // the box shows the offset in force again.
    void ed_speed_offsetExit();
    void RunBlocking(const std::function<void()>& call);
    int64_t NowMs() const;
    void StopRecording();
    void RecordSample(const LiveDataValues& v);
    // The outcome line in the language of the windows: a text marked with
    // QT_TR_NOOP and its changing parts, kept for a later language switch.
    // path: the file the text names (a1 or a2), shown with "Open folder".
    void ShowNote(const char* source, const QString& a1 = QString(), const QString& a2 = QString(),
                  const QString& path = QString());
    void ShowNote();
    // The same with a text of the workflows (context "Messages").
    void ShowMessageNote(const std::string& message);
    // Live displays back to their resting values (no sample yet).
    void ClearLiveDisplays();
    // The lines above a saved chart: module, car, local date and time.
    QStringList ChartCaption(int64_t msSince1970) const;

    DiagnosticOptions options_;
    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs* dialogs_;
    std::thread pollThread_;
    std::atomic<LivePoll> pollResult_{LivePoll::PortClosed};
    uint8_t frame_[kLiveDataFrameSize] = {};
    bool offsetTextInvalid_ = false;
    LiveRecorder recorder_;
    LiveUnit unit_{227.5f, "km/h"};
    struct Note {
        const char* source = nullptr;
        QString a1, a2;
        std::string message;
        QString path;
    } note_;
};

inline constexpr int kPollIntervalMs = 200;
