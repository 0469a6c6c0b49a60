#pragma once
// Small controls that more than one window shows: the round indicator and a
// one-line text that never spills (the status bar's panels, a window's
// outcome line).
#include <QColor>
#include <QLabel>
#include <QWidget>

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
class TElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return whole_; }
    // What is painted now.
    QString shownText() const { return QLabel::text(); }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();
    QString whole_;
};

class QComboBox;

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
