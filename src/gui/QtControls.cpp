#include "gui/QtControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setFill(const QColor& c) {
    fill_ = c;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill_);
    const int d = std::min(width(), height()) - 2;
    p.drawEllipse(QRect((width() - d) / 2, (height() - d) / 2, d, d));
}

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // texts from the module or the service are never markup
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TElidedLabel::setText(const QString& text) {
    whole_ = text;
    Elide();
}

QSize TElidedLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {m.left() + m.right() + 2 * frameWidth(),
            fontMetrics().height() + m.top() + m.bottom() + 2 * frameWidth()};
}

QSize TElidedLabel::sizeHint() const {
    const QSize min = minimumSizeHint();
    return {min.width() + fontMetrics().horizontalAdvance(whole_), min.height()};
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide() {
    // A text put together from lines reads on one line.
    QString line = whole_;
    line.replace('\n', ' ');
    // A negative indent is QLabel's automatic one: half an "x" inside a frame.
    const int indentPx = indent() >= 0                ? indent()
                         : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                            : 0;
    const int room = std::max(0, contentsRect().width() - 2 * margin() - 2 * indentPx - 2);
    const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, room);
    QLabel::setText(shown);
    setToolTip(shown == line ? QString() : whole_);
}

namespace {

class SelectAllFilter final : public QObject {
public:
    SelectAllFilter(QComboBox* combo) : QObject(combo), combo_(combo) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if ((type == QEvent::FocusIn || type == QEvent::MouseButtonPress) && combo_->currentIndex() == 0 &&
            combo_->lineEdit() && combo_->lineEdit()->text() == combo_->itemText(0)) {
            // After the click has placed the cursor.
            QTimer::singleShot(0, combo_->lineEdit(), &QLineEdit::selectAll);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* combo_;
};

} // namespace

void SelectAllOnEntry(QComboBox* combo) {
    if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(new SelectAllFilter(combo));
}

void FitPopupWidth(QComboBox* combo) {
    int widest = 0;
    const QFontMetrics fm = combo->view()->fontMetrics();
    for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    // Room for the item's margins and a scroll bar beside the entries.
    const int extra = 4 * combo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16 +
                      combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    combo->view()->setMinimumWidth(std::max(combo->width(), widest + extra));
}

void CentreOn(QWidget* window, const QWidget* over) {
    if (!over) return;
    const QRect target = over->frameGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    QRect r(QPoint(0, 0), window->size() + frame);
    r.moveCenter(target.center());
    if (const QScreen* screen = over->screen()) {
        const QRect free = screen->availableGeometry();
        if (r.right() > free.right()) r.moveRight(free.right());
        if (r.bottom() > free.bottom()) r.moveBottom(free.bottom());
        if (r.left() < free.left()) r.moveLeft(free.left());
        if (r.top() < free.top()) r.moveTop(free.top());
    }
    window->move(r.topLeft());
}
