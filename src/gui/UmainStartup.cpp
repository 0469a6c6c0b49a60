// TForm1: the first showing, which fits the window to its screen and runs the
// start-up sequence, and the close, which waits for a running handler and
// keeps the window's settings.
#include "gui/Umain.h"
#include "gui/QtControls.h"
#include "gui/UmainShared.h"

#include "app/Settings.h"
#include "app/Startup.h"
#include "gui/QtBrowser.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (!(windowState() & Qt::WindowMaximized)) {
        FitScreen();
        // Under a window manager the frame is known only once the window is
        // on the screen: centred again by its real outer size.
        WhenFramed(this, [this] {
            if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) FitScreen();
        });
    }
    // The start-up runs once the window is on the screen and painted; the
    // browser builds itself when the start-up is over (FormShow).
    QTimer::singleShot(0, this, &TForm1::FormShow);
}

// Centred on the screen the window opens on, and no larger than its free area.
void TForm1::FitScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QSize room = ClientRoom(this, free);
    if (width() > room.width() || height() > room.height())
        resize(std::max(std::min(width(), room.width()), minimumSizeHint().width()),
               std::max(std::min(height(), room.height()), minimumSizeHint().height()));
    QRect r = frameGeometry();
    r.moveCenter(free.center());
    move(r.topLeft().x() < free.left() ? free.left() : r.topLeft().x(),
         r.topLeft().y() < free.top() ? free.top() : r.topLeft().y());
}

void TForm1::FormShow() {
    HandlerScope scope(*this);
    // A close from here happens as the handler ends (HandlerScope).
    if (VHApi.customerId == 0) {
        startupDone_ = true;
        closePending_ = true;
        return;
    }
    const int r = StartupSequence(*this).FormShow();
    startupDone_ = true;
    if (r != kStartupGoOn) {
        closePending_ = true;
        return;
    }
    emit ready();
    // Building the browser's engine takes long and competes with the start-up
    // for the processor: the page it was given waits until the window is
    // usable. Posted after ready(), whose queued receivers run first.
    QMetaObject::invokeMethod(CppWebBrowser1, &Browser::Prepare, Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (handlerDepth_ > 0) {
        // A workflow is waiting on the module or the service: close after it.
        closePending_ = true;
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::FormClose() { WriteCloseSettings(SettingsFilePath(), VHApi.language, VHApi.dataLinkDriver, rb_manual->isChecked()); }
