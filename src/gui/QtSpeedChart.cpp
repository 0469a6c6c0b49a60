/*
 * Draws three stacked lanes of the trend (vehicle speed, engine speed, throttle) against time,
 * with the newest sample at the right edge. `AddSample` stamps each sample with `Now()`, which is
 * the injected clock or else seconds since construction. `paintEvent` prunes the trend to that
 * same time before plotting, and the x axis uses the samples' age relative to it. `redraw_`
 * repaints the chart every `kRedrawMs` only while it is shown, whatever rate samples arrive at.
 * `Picture` renders the widget with caption lines above it.
 */
#include "gui/QtSpeedChart.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// Ten repaints a second while the chart is visible.
constexpr int kRedrawMs = 100;

} // namespace

QString ThrottleDisplay(int tenths) {
    const QString point = QLocale::system().decimalPoint();
    // The system decimal point is used only when it is a single ASCII character; otherwise '.'
    // stands in, since the separator is passed on as one char.
    const char separator = point.size() == 1 && point.at(0).unicode() < 128 ? point.at(0).toLatin1() : '.';
    // Out-of-range tenths are clamped into the uint16 range before the cast, so a negative value
    // becomes 0.
    return QString::fromStdString(ThrottleText(static_cast<uint16_t>(std::clamp(tenths, 0, 0xFFFF)), separator));
}

namespace {

// A scale top that is a round number above the largest value.
double NiceTop(double value, double floor) {
    double top = std::max(value, floor);
    // `step` is the power of ten at or below `top`. The loop picks the first round multiple that
    // reaches `top`, e.g. 44 with a floor of 40 gives step 10 and a top of 50. The floors of all
    // three lanes are positive, so `log10` always gets a positive value.
    const double step = std::pow(10.0, std::floor(std::log10(top)));
    for (double m : {1.0, 1.2, 1.5, 2.0, 2.5, 5.0, 10.0})
        if (m * step >= top) return m * step;
    return 10 * step;
}

struct Lane {
    QString title;
    QString unit;
    QColor colour;
    // A member pointer picks the field of each sample that this lane plots.
    double LiveTrend::Sample::*value;
    double floorTop; // the scale never shrinks below this
    bool fixedTop;   // a percentage keeps its scale
};

} // namespace

QtSpeedChart::QtSpeedChart(QWidget* parent) : QWidget(parent) {
    clock_.start();
    redraw_.setInterval(kRedrawMs);
    // Each tick only schedules a repaint, and `paintEvent` does the work.
    connect(&redraw_, &QTimer::timeout, this, [this] { update(); });
    setMinimumHeight(180);
}

double QtSpeedChart::Now() const { return now_ ? now_() : clock_.elapsed() / 1000.0; }

void QtSpeedChart::AddSample(double speed, double rpm, double throttle) {
    trend_.Add({Now(), speed, rpm, throttle});
}

void QtSpeedChart::Clear() {
    trend_.Clear();
    update();
}

void QtSpeedChart::SetSpeedUnit(const QString& unit) {
    speedUnit_ = unit;
    update();
}

QImage QtSpeedChart::Picture(const QStringList& caption) {
    const QPixmap plot = grab();
    // The grabbed pixmap carries the screen's pixel ratio, so the image is made at the same ratio
    // and the plot is copied pixel for pixel.
    const qreal ratio = plot.devicePixelRatio();
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int lineH = fm.height() + 2;
    // For example, three caption lines at font height 14 give a `lineH` of 16 and a header of 8 +
    // 48 = 56 px.
    const int headerH = 8 + lineH * static_cast<int>(caption.size());
    const QSize logical(width(), headerH + height());
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(bold);
    p.setPen(QColor(40, 44, 52));
    for (int i = 0; i < caption.size(); ++i)
        p.drawText(QRect(6, 4 + i * lineH, width() - 12, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(caption[i], Qt::ElideMiddle, width() - 12));
    p.drawPixmap(0, headerH, plot);
    return image;
}

void QtSpeedChart::showEvent(QShowEvent*) { redraw_.start(); }
void QtSpeedChart::hideEvent(QHideEvent*) { redraw_.stop(); }

void QtSpeedChart::paintEvent(QPaintEvent*) {
    // Counts the repaints so that tests can check the timer is driving the chart.
    ++redraws_;
    const double now = Now();
    trend_.Prune(now);
    const auto& samples = trend_.samples();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(250, 251, 253));
    p.setPen(QColor(190, 196, 206));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const Lane lanes[3] = {
        {tr("Vehicle speed"), speedUnit_, QColor(30, 90, 200), &LiveTrend::Sample::speed, 40, false},
        {tr("Engine speed"), "rpm", QColor(200, 60, 40), &LiveTrend::Sample::rpm, 1000, false},
        {tr("Throttle"), "%", QColor(0, 128, 0), &LiveTrend::Sample::throttle, 100, true},
    };
    // The titles are written out whole in every language: the plots start
    // past the widest title and the scale figures beside it.
    const int scaleW = 50;
    int titleW = 64;
    // For example, a title 90 px wide gives a left margin of max(120, 6 + 90 + 50) = 146.
    for (const Lane& lane : lanes) titleW = std::max(titleW, fontMetrics().horizontalAdvance(lane.title));
    const int left = std::max(120, 6 + titleW + scaleW), right = 10, top = 6, bottom = 18;
    const int plotW = width() - left - right;
    const int laneH = (height() - top - bottom) / 3;
    // When a lane would be too small, only the background and frame are drawn.
    if (plotW < 20 || laneH < 20) return;
    const double span = trend_.span();

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (int i = 0; i < 3; ++i) {
        const Lane& lane = lanes[i];
        const QRect area(left, top + i * laneH + 3, plotW, laneH - 6);
        double maxValue = 0;
        for (const auto& s : samples) maxValue = std::max(maxValue, s.*lane.value);
        // Some headroom, so a steady value does not run along the frame.
        const double scaleTop = lane.fixedTop ? lane.floorTop : NiceTop(maxValue * 1.1, lane.floorTop);

        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(area);
        p.setPen(QColor(225, 228, 234));
        for (int g = 1; g < 4; ++g) {
            const int y = area.bottom() - g * area.height() / 4;
            p.drawLine(area.left(), y, area.right(), y);
        }
        // A vertical line is drawn every 10 s back from the right edge, at `sec * width / span`.
        // For example, a span of 60 gives lines at 10 to 50 s.
        for (int sec = 10; sec < span; sec += 10) {
            const int x = area.right() - static_cast<int>(sec * area.width() / span);
            p.drawLine(x, area.top(), x, area.bottom());
        }
        p.setPen(QColor(170, 176, 186));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area);

        // Title, the latest value and the scale top.
        p.setFont(font());
        p.setPen(lane.colour.darker(120));
        p.drawText(QRect(6, area.top(), left - scaleW - 2, 18), Qt::AlignLeft | Qt::AlignTop, lane.title);
        // The throttle reads as in its field beside the chart.
        const double last = samples.empty() ? 0 : samples.back().*lane.value;
        const QString latest = samples.empty() ? QString("-")
                               : i == 2        ? ThrottleDisplay(static_cast<int>(std::lround(last * 10)))
                                               : QString::number(last, 'f', 0);
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRect(6, area.top() + 18, left - 14, 20), Qt::AlignLeft | Qt::AlignTop,
                   latest + " " + lane.unit);
        p.setFont(small);
        p.setPen(QColor(120, 126, 136));
        p.drawText(QRect(area.left() - 46, area.top() - 2, 42, 14), Qt::AlignRight | Qt::AlignTop,
                   QString::number(scaleTop));
        p.drawText(QRect(area.left() - 46, area.bottom() - 12, 42, 14), Qt::AlignRight | Qt::AlignBottom, "0");

        if (samples.empty()) continue;
        QPainterPath path;
        bool first = true;
        for (const auto& s : samples) {
            const double x = area.right() - (now - s.t) * area.width() / span;
            // Values are clamped to the lane's height, so a sample above a fixed scale top runs
            // along the top edge.
            const double v = std::clamp(s.*lane.value / scaleTop, 0.0, 1.0);
            const double y = area.bottom() - v * area.height();
            if (first) path.moveTo(x, y);
            else path.lineTo(x, y);
            first = false;
        }
        // Clipping cuts off the path where samples older than the span would fall left of the
        // lane.
        p.setClipRect(area);
        p.setPen(QPen(lane.colour, 1.8));
        p.drawPath(path);
        p.setClipping(false);
    }
    p.setFont(small);
    p.setPen(QColor(120, 126, 136));
    const int axisY = top + 3 * laneH;
    p.drawText(QRect(left, axisY, 80, 16), Qt::AlignLeft | Qt::AlignVCenter, tr("-60 s"));
    p.drawText(QRect(left + plotW - 80, axisY, 80, 16), Qt::AlignRight | Qt::AlignVCenter, tr("now"));
}
