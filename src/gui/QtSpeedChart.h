#pragma once
// The live chart of the diagnostics window: vehicle speed, engine speed and
// throttle over the last minute, one lane each. Samples arrive at the poll
// rate; the chart redraws on its own timer so the picture moves evenly
// whatever the data rate.
#include "app/Udiagnostic.h"

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// A throttle position in tenths as the window shows it: 12, 12.3, with the
// system's decimal separator.
QString ThrottleDisplay(int tenths);

class QtSpeedChart final : public QWidget {
    Q_OBJECT
public:
    explicit QtSpeedChart(QWidget* parent = nullptr);

    void AddSample(double speed, double rpm, double throttle);
    void Clear();
    void SetSpeedUnit(const QString& unit);
    // Seconds on the chart's time axis; tests put a clock of their own here.
    void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }

    const LiveTrend& trend() const { return trend_; }
    QTimer& redrawTimer() { return redraw_; }
    int redraws() const { return redraws_; }

    QSize sizeHint() const override { return {640, 210}; }

    // The chart as a picture with caption above it, one line each (what the
    // chart is of: the module, the car, when).
    QImage Picture(const QStringList& caption);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    double Now() const;

    LiveTrend trend_;
    QTimer redraw_;
    QElapsedTimer clock_;
    std::function<double()> now_;
    QString speedUnit_ = "km/h";
    int redraws_ = 0;
};
