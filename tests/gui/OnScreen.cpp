/*
 * Finds a window's outer rectangle, frame included. Under X it takes the client area from xwininfo
 * and the frame widths from xprop, then converts device pixels to the window's own. Elsewhere it
 * uses the toolkit's frame geometry. Framed polls until a frame appears.
 */
#include "OnScreen.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace {

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // On a time-out the output is empty, so every value reads 0 and the extents do not match.
    if (!p.waitForFinished(5000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QRect FrameOnScreen(const QWidget& w) {
    if (QGuiApplication::platformName() != "xcb") {
        const QRect frame = w.frameGeometry();
        // A frame no taller than the window means there is no title bar yet, so the result is
        // empty.
        return frame.height() > w.height() ? frame : QRect();
    }
    const QString id = QString::number(w.winId());
    const QString info = Run("xwininfo", {"-id", id});
    auto value = [&info](const char* key) {
        const QRegularExpressionMatch m = QRegularExpression(QString(key) + ":\\s*(-?\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    // _NET_FRAME_EXTENTS lists left, right, top, bottom.
    const QRegularExpressionMatch e = QRegularExpression("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")
                                          .match(Run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    if (!e.hasMatch()) return {};
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt(), top = e.captured(3).toInt(),
              bottom = e.captured(4).toInt();
    // The X server counts device pixels, the windows their own: a device
    // pixel past an edge counts as a whole one.
    const double scale = w.devicePixelRatioF();
    const int x = value("Absolute upper-left X") - left, y = value("Absolute upper-left Y") - top;
    const int width = value("Width") + left + right, height = value("Height") + top + bottom;
    // With scale 1.5, x 3 and width 301, x0 is floor(2) = 2 and the right edge is ceil(304/1.5) -
    // 1 = 202.
    const int x0 = static_cast<int>(std::floor(x / scale)), y0 = static_cast<int>(std::floor(y / scale));
    return QRect(QPoint(x0, y0), QPoint(static_cast<int>(std::ceil((x + width) / scale)) - 1,
                                        static_cast<int>(std::ceil((y + height) / scale)) - 1));
}

bool Framed(const QWidget& w) {
    // An empty rectangle has height 0, so the wait lasts until a frame appears or 5 s pass.
    return QTest::qWaitFor([&] { return FrameOnScreen(w).height() > w.height(); }, 5000);
}

QString ShowRect(const QRect& r) { return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }
