#include "gui/QtControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>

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

QString PlainTip(const QString& text) {
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // texts from the module or the service are never markup
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TElidedLabel::setText(const QString& text) { setText(text, QString()); }

void TElidedLabel::setText(const QString& text, const QString& path) {
    whole_ = text;
    path_ = text.contains(path) ? path : QString();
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
    const QFontMetrics fm = fontMetrics();
    const int at = path_.isEmpty() ? -1 : line.indexOf(path_);
    if (at < 0) {
        const QString shown = fm.elidedText(line, Qt::ElideRight, room);
        QLabel::setText(shown);
        setToolTip(shown == line ? QString() : PlainTip(whole_));
        return;
    }
    // The folder gives way, the file's name and the words around it stay.
    const QString before = line.left(at), after = line.mid(at + path_.size());
    const int cut = static_cast<int>(std::max(path_.lastIndexOf('/'), path_.lastIndexOf('\\'))) + 1;
    const QString folder = path_.left(cut), name = path_.mid(cut);
    const int fixed = fm.horizontalAdvance(before + name + after) + 2;
    QString shown = line;
    if (fm.horizontalAdvance(line) > room) {
        shown = fixed + fm.horizontalAdvance(QChar(0x2026)) <= room
                    ? before + fm.elidedText(folder, Qt::ElideMiddle, room - fixed) + name + after
                    : fm.elidedText(line, Qt::ElideMiddle, room);
    }
    QLabel::setText(shown);
    setToolTip(PlainTip(path_));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QString(":/icons/mr561ci-%1.png").arg(size);
        if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? QIcon::fromTheme("mr561ci") : icon;
}

QString LocalTimeText(qint64 msSince1970, bool withOffset) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msSince1970).toLocalTime();
    QString text = local.toString("yyyy-MM-dd HH:mm:ss");
    if (!withOffset) return text;
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return text + QString(" UTC%1%2:%3")
                      .arg(offset < 0 ? '-' : '+')
                      .arg(minutes / 60, 2, 10, QChar('0'))
                      .arg(minutes % 60, 2, 10, QChar('0'));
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

QSize ClientRoom(const QWidget* window, const QRect& free, QSize* frame) {
    QSize f = window->frameGeometry().size() - window->size();
    if (f.height() <= 0) f = QSize(16, 8 + window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (frame) *frame = f;
    QSize room = free.size() - f;
    const qreal scale = window->devicePixelRatioF();
    if (scale != static_cast<int>(scale)) room -= QSize(2, 2);
    return room;
}

namespace {

// Waits for a window's frame (WhenFramed) and then fits it once.
class FrameWatch final : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void()> fit) : QObject(window), window_(window), fit_(std::move(fit)) {
        // Not from inside the event being sent (the Show that asks for the
        // watch): a filter put before the one that runs would be handed the
        // same event again.
        QTimer::singleShot(0, this, [this] {
            if (!done_) window_->installEventFilter(this);
        });
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, &FrameWatch::Look);
        timer_.start();
        started_.start();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) Done(false);
        return false;
    }

private:
    // Fitted once framed and settled: the frame the same at two looks in a
    // row, so that the window manager has finished placing it (a move made
    // while it still places the window lands where it puts it).
    void Look() {
        if (done_) return;
        const QRect frame = window_->frameGeometry();
        const bool framed = frame.height() > window_->height();
        const bool settled = framed && frame == lastFrame_;
        lastFrame_ = frame;
        // With no window manager there is no frame to wait for.
        if (settled || started_.elapsed() > 60000) Done(true);
    }
    void Done(bool fit) {
        if (done_) return;
        done_ = true;
        timer_.stop();
        window_->removeEventFilter(this);
        if (fit && window_->isVisible()) fit_();
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> fit_;
    QTimer timer_;
    QElapsedTimer started_;
    QRect lastFrame_;
    bool done_ = false;
};

} // namespace

void WhenFramed(QWidget* window, std::function<void()> fit) { new FrameWatch(window, std::move(fit)); }

namespace {

// Keeps a window whose content scrolls within the screen's free area.
class ScreenFit final : public QObject {
public:
    ScreenFit(QWidget* window, QScrollArea* area) : QObject(window), window_(window), area_(area) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            Fit();
            // Again after the first layout pass (the showing may change the
            // content), and once a window manager has framed the window.
            QTimer::singleShot(0, this, &ScreenFit::Fit);
            WhenFramed(window_, [this] { Fit(); });
        }
        return false;
    }

    void Fit() {
        if (!window_->isVisible() || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
        const QScreen* screen = window_->screen();
        if (!screen) return;
        const QRect free = screen->availableGeometry();
        const QSize room = ClientRoom(window_, free);
        QSize want = area_->widget()->sizeHint().expandedTo(area_->widget()->minimumSizeHint());
        // A side that does not fit gets a scroll bar, which takes room across.
        const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (want.height() > room.height()) want.rwidth() += bar;
        if (want.width() > room.width()) want.rheight() += bar;
        const QSize size = window_->size().expandedTo(want.boundedTo(room)).boundedTo(room);
        if (size != window_->size()) window_->resize(size);
        // Kept on the free area by the frame it has (none yet: none counted).
        QRect r(window_->frameGeometry().topLeft(), size + (window_->frameGeometry().size() - window_->size()));
        if (r.right() > free.right()) r.moveRight(free.right());
        if (r.bottom() > free.bottom()) r.moveBottom(free.bottom());
        if (r.left() < free.left()) r.moveLeft(free.left());
        if (r.top() < free.top()) r.moveTop(free.top());
        if (r.topLeft() != window_->frameGeometry().topLeft()) window_->move(r.topLeft());
    }

private:
    QWidget* window_;
    QScrollArea* area_;
};

} // namespace

void ScrollWhenCramped(QWidget* window) {
    auto* body = new QWidget;
    body->setObjectName("content");
    // Taking the layout moves its controls along with it.
    body->setLayout(window->layout());
    auto* area = new QScrollArea;
    area->setObjectName("contentScroll");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(body);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    new ScreenFit(window, area);
}

