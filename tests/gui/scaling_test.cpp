// The windows at the display scaling of dealers' laptops (125% and 150%):
// every window (main, login, editor, diagnostics, History, Settings) opens
// whole on the screen's free area, frame included, with no control pushed
// out of it and no caption cut. Run on a screen of known size and scale:
// MR561_SCALING=WIDTHxHEIGHT@FACTOR names the screen in device pixels and
// the scale the test must find (the Windows leg sets Wine's DPI for it; on
// Linux tests/gui/under-openbox.sh with MR561_SCREEN and QT_SCALE_FACTOR).
// With MR561_SCREENSHOTS=DIR each window is left there as a picture, named
// by window and screen, to be looked at.
#include "Captions.h"
#include "GuiTest.h"
#include "OnScreen.h"

#include "gui/Frmdiagnostic.h"
#include "gui/Frmhistory.h"
#include "gui/Frmlogin.h"
#include "gui/Frmsettings.h"
#include "gui/Frmsvtedit.h"
#include "gui/QtLanguage.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

struct Scaling {
    QSize device;  // the screen in device pixels
    double factor = 1; // device pixels per window pixel
};

bool ParseScaling(const QString& text, Scaling& out) {
    const QRegularExpressionMatch m = QRegularExpression(R"(^(\d+)x(\d+)@([0-9.]+)$)").match(text);
    if (!m.hasMatch()) return false;
    out = {{m.captured(1).toInt(), m.captured(2).toInt()}, m.captured(3).toDouble()};
    return out.factor > 0;
}

// Visible controls of window that reach past its client area (those inside a
// scrolled area excepted: scrolling shows them).
QStringList PushedOut(QWidget* window) {
    QStringList out;
    const QRect client = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p)) scrolled = true;
        if (scrolled) continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!client.contains(r))
            out << QString("%1 %2").arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(),
                                        ShowRect(r));
    }
    return out;
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT
    Scaling scaling_;
    QString shots_;

    // One window on the screen: whole on the free area, nothing pushed out or
    // cut; its picture kept when asked for.
    void CheckWindow(QWidget& window, const QString& name, QStringList& failures) {
        window.show();
        if (!Framed(window)) failures << name + ": no frame after 5 s";
        // Fitted once framed; a busy machine takes its time (the window waits up
        // to 3 s for its frame, and a loaded machine may draw it late).
        const QRect free = window.screen()->availableGeometry();
        (void)QTest::qWaitFor([&] { return free.contains(FrameOnScreen(window)); }, 10000);
        QTest::qWait(100); // painted
        const QRect frame = FrameOnScreen(window);
        if (!free.contains(frame))
            failures << QString("%1: %2 is not inside the screen's free area %3 (its smallest size %4x%5)")
                            .arg(name, ShowRect(frame), ShowRect(free))
                            .arg(window.minimumSizeHint().width())
                            .arg(window.minimumSizeHint().height());
        for (const QString& p : PushedOut(&window)) failures << name + ": pushed out of the window: " + p;
        for (const QString& c : CutOff(&window)) failures << name + ": cut: " + c;
        if (!shots_.isEmpty()) {
            const QString file = QString("%1/%2-%3x%4-%5.png")
                                     .arg(shots_, name)
                                     .arg(scaling_.device.width())
                                     .arg(scaling_.device.height())
                                     .arg(std::lround(scaling_.factor * 100));
            if (!window.screen()->grabWindow(0).save(file)) failures << "could not save " + file;
        }
    }

private slots:
    void initTestCase() {
        if (!ParseScaling(qEnvironmentVariable("MR561_SCALING"), scaling_))
            QSKIP("MR561_SCALING (WIDTHxHEIGHT@FACTOR) not set: run by the Windows leg or under-openbox.sh");
        if (QGuiApplication::platformName() == "xcb" && qEnvironmentVariableIsEmpty("MR561_WINDOW_MANAGER"))
            QSKIP("needs a window manager: run through tests/gui/under-openbox.sh");
        if (QGuiApplication::platformName() == "offscreen") QSKIP("needs a real screen");
        shots_ = qEnvironmentVariable("MR561_SCREENSHOTS");
        UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations");
        // The screen is the one asked for: a scale the system did not apply
        // would make every check below pass on a roomier screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QSize device = screen->geometry().size() * screen->devicePixelRatio();
        QVERIFY2(std::abs(screen->devicePixelRatio() - scaling_.factor) < 0.01,
                 qPrintable(QString("the screen's scale is %1, not %2").arg(screen->devicePixelRatio()).arg(scaling_.factor)));
        QVERIFY2(std::abs(device.width() - scaling_.device.width()) <= 2 &&
                     std::abs(device.height() - scaling_.device.height()) <= 2,
                 qPrintable(QString("the screen is %1x%2 device pixels").arg(device.width()).arg(device.height())));
    }
    void cleanup() { UiLanguage::Select("en"); }

    // In English and German (the longest captions), as a dealer opens them.
    void everyWindowFitsTheScreen_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
    }
    void everyWindowFitsTheScreen() {
        QFETCH(QString, language);
        GuiWorld w("[Form]\nCUSTOMERID=2\nLANG=" + language.toStdString() + "\n" + GuiWorld::DeadServiceSettings());
        w.dialogs.defaultAnswer = DlgAnswer::No; // no service: the parameter-set-only mode
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QStringList failures;
        const QString suffix = "-" + language;
        CheckWindow(*form, "main" + suffix, failures);
        {
            TfmLogin login(form.get(), nullptr, std::vector<DealerEntry>{});
            CheckWindow(login, "login" + suffix, failures);
        }
        DiagnosticOptions d;
        d.dialogs = &w.dialogs;
        TfmDiagnostic diagnostic(d, form.get());
        SvtEditorOptions e;
        e.dialogs = &w.dialogs;
        {
            TfrmSVT editor(&diagnostic, e, form.get());
            CheckWindow(editor, "editor" + suffix, failures);
        }
        CheckWindow(diagnostic, "diagnostics" + suffix, failures);
        diagnostic.hide();
        {
            TfmHistory history(form.get());
            CheckWindow(history, "history" + suffix, failures);
        }
        {
            TfmSettings settings(form.get());
            CheckWindow(settings, "settings" + suffix, failures);
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join('\n')));
    }
};

GUI_TEST(ScalingTest);
#include "scaling_test.moc"
