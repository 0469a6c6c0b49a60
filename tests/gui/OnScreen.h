#pragma once
// Where a window stands on the screen as the dealer sees it, frame and title
// bar included.
#include <QRect>
#include <QString>

class QWidget;

// The window's outer rectangle. Under X: where the X server has the window
// (xwininfo) widened by the frame the window manager drew around it
// (_NET_FRAME_EXTENTS), empty while unframed. Elsewhere the system's own
// frame as the toolkit knows it.
QRect FrameOnScreen(const QWidget& w);
// Waits up to 5 s until the window has its frame.
bool Framed(const QWidget& w);
QString ShowRect(const QRect& r);
