#pragma once
// Small controls that more than one window shows: the round indicator and a
// one-line text that never spills (the status bar's panels, a window's
// outcome line); and the placing of windows on the screen's free area,
// whatever the display's scaling.
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QWidget>

#include <functional>

// The round indicator (the main window's outcome, the diagnostics' poll).
class TShape final : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);
    QColor fill() const { return fill_; }
    void setFill(const QColor& c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fill_{Qt::white};
};

// A text on one line in whatever room the layout gives it. A text that does
// not fit ends in "…" and is shown whole as the tooltip; text() is always the
// whole text. It asks for no width of its own, so a long text never widens
// its window.
// A tooltip of a text from outside (the service, the module, a file): shown
// as the very characters it holds, never as markup (a tooltip reads any text
// that looks like markup as such).
QString PlainTip(const QString& text);

class TElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    // A text that names a file (path is a part of text): the file's name is
    // shown whole and its folder gives way in the middle
    // ("Recording to /home/de…/mr561ci/live_….csv"); the tooltip is the
    // whole path. An empty path: the plain text as above.
    void setText(const QString& text, const QString& path);
    QString text() const { return whole_; }
    QString path() const { return path_; }
    // What is painted now.
    QString shownText() const { return QLabel::text(); }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();
    QString whole_;
    QString path_;
};

class QComboBox;

// The program's icon for its windows: built in, in the sizes a desktop asks
// for; without it (a build without the converter), the installed theme's.
QIcon ProgramIcon();

// A moment (milliseconds since 1970, UTC) in this PC's local time as the
// windows show it: "2026-12-16 16:29:01", with withOffset its distance from
// UTC after it ("2026-12-16 16:29:01 UTC+01:00").
QString LocalTimeText(qint64 msSince1970, bool withOffset = false);

// An editable list whose shown entry is a placeholder ("Select manufacturer"):
// entering its field selects the whole text, so typing replaces it.
void SelectAllOnEntry(QComboBox* combo);
// The list opens at least as wide as its longest entry, whatever the width
// of the closed box.
void FitPopupWidth(QComboBox* combo);
// Places a window (frame included, as far as it is known) centred over
// another one, within the screen's free area: a dialog opens at one place
// each time, not wherever the window manager puts it.
void CentreOn(QWidget* window, const QWidget* over);

// The room a window's own area has on the screen's free area: the free area
// less the window's frame (a title bar and thin borders until the window has
// its frame), and a pixel less on either side where the display's scale is
// fractional, so that rounding never puts the frame's edge past the free area. frame, when
// given, gets the frame counted.
QSize ClientRoom(const QWidget* window, const QRect& free, QSize* frame = nullptr);

// Runs fit once the window has its frame and the window manager has placed
// it (the frame the same at two looks 100 ms apart): a window manager frames
// a window some time after it is shown, and a busy machine takes longer. It
// is waited for as long as it takes while the window is shown (given up after
// a minute unframed: no window manager). fit runs on the window's thread
// while the window lives.
void WhenFramed(QWidget* window, std::function<void()> fit);

// Puts the window's content (its layout and controls) into a scrolled area
// and keeps the window within the screen's free area at every showing: on a
// screen with room for it the window opens at its content's full size with no
// scroll bar; on a smaller one (a laptop at 125% or 150% scaling) it opens as
// large as the free area allows and scrolls. Call once the content is built.
void ScrollWhenCramped(QWidget* window);

