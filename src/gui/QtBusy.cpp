#include "gui/QtBusy.h"

#include "platform/Interrupt.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> g_running{0};
// Held by the worker for the length of a call: the module link and the
// service object are used by one call at a time.
std::mutex g_callMutex;

// Swallows user input for every window while a call runs.
class InputBlocker final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

namespace QtBusy {

bool Running() { return g_running.load() > 0; }

void Run(const std::function<void()>& call) {
    // A program ended from inside this loop (the display lost) waits for the
    // call under way before its write is finished.
    static const bool waitRegistered = [] {
        SetAbruptEndWait([] { std::lock_guard<std::mutex> lock(g_callMutex); });
        return true;
    }();
    (void)waitRegistered;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) { // no event loop to keep alive
        std::lock_guard<std::mutex> lock(g_callMutex);
        call();
        return;
    }
    ++g_running;
    InputBlocker blocker;
    app->installEventFilter(&blocker);
    const bool gui = qobject_cast<QApplication*>(app) != nullptr;
    if (gui) QApplication::setOverrideCursor(Qt::WaitCursor);

    QEventLoop loop;
    std::atomic<bool> done{false};
    std::exception_ptr error;
    std::thread worker([&] {
        {
            std::lock_guard<std::mutex> lock(g_callMutex);
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
        }
        done = true;
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // Input is filtered, so what runs here is painting, timers and posted work.
    while (!done) loop.exec();
    worker.join();
    // The quit posted by the worker may still be queued; let it go harmlessly.
    QCoreApplication::sendPostedEvents(&loop);

    if (gui) QApplication::restoreOverrideCursor();
    app->removeEventFilter(&blocker);
    --g_running;
    if (error) std::rethrow_exception(error);
}

} // namespace QtBusy
