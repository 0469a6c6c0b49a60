// The windows on a 1400x900 screen under a real window manager (run by
// under-openbox.sh): the main window, frame and close button included, stays
// on the screen in every language and after long error texts. With
// MR561_SCREENSHOTS=DIR it also leaves a picture of each window in each
// language there, to be looked at.
#include "GuiTest.h"
#include "OnScreen.h"

#include "gui/Frmhistory.h"
#include "gui/Frmsettings.h"
#include "gui/QtLanguage.h"
#include "gui/Frmdiagnostic.h"
#include "gui/Frmsvtedit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

void Snap(const QString& dir, const QString& name) {
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name + ".png");
}

} // namespace

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariableIsEmpty("MR561_WINDOW_MANAGER"))
            QSKIP("needs an X server with a window manager: run through tests/gui/under-openbox.sh");
        UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations");
    }
    void cleanup() { UiLanguage::Select("en"); }

    void mainWindowStaysOnTheScreen() {
        GuiWorld w;
        w.dialogs.defaultAnswer = DlgAnswer::No; // no service: the parameter-set-only mode
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(form->isVisible());
        QVERIFY(Framed(*form));
        const QRect screen = form->screen()->geometry();
        QCOMPARE(screen.size(), QSize(1400, 900));
        auto onScreen = [&](const char* when) {
            QCoreApplication::processEvents();
            QTest::qWait(200);
            const QRect frame = FrameOnScreen(*form);
            QVERIFY2(screen.contains(frame), qPrintable(QString(when) + ": " + ShowRect(frame)));
        };
        onScreen("at start");
        // Centred by its real size.
        const QRect frame = FrameOnScreen(*form);
        QVERIFY2(std::abs(frame.center().x() - screen.center().x()) <= 2, qPrintable(ShowRect(frame)));

        const std::string cause = "RequestServerError:4 (http://127.0.0.1:9/RA5VUVUZ/api/: connection refused) - "
                                  "the module holds the new parameter set (backup of its earlier set: /home/dealer/"
                                  ".local/share/mr561ci/backups/02859011/20261216T152901Z.svt)";
        for (int panel = 0; panel < 7; ++panel) form->SetPanel(panel, cause);
        onScreen("after long panel texts");
        // A wait shows its step text and bar beside the panels: the window
        // does not grow past the screen for it (nor shrink back after).
        form->RunBlocking("Asking the module for its parameter set", [] { std::this_thread::sleep_for(std::chrono::milliseconds(600)); });
        onScreen("after a wait with its progress shown");
        for (int lang : {1, 3, 5}) {
            form->cb_languageChange(lang);
            onScreen(qPrintable("in language " + QString::number(lang)));
        }
    }

    // Pictures of the five windows in every language, when asked for.
    void screenshots() {
        const QString dir = qEnvironmentVariable("MR561_SCREENSHOTS");
        if (dir.isEmpty()) QSKIP("MR561_SCREENSHOTS not set");
        GuiWorld w;
        w.dialogs.defaultAnswer = DlgAnswer::No;
        auto form = w.MakeWindow();
        QVERIFY(w.Start(*form));
        QVERIFY(Framed(*form));
        form->SetPanel(2, "RequestServerError:4 (http://127.0.0.1:9/RA5VUVUZ/api/: connection refused) - the module "
                          "holds the new parameter set");
        DiagnosticOptions d;
        d.dialogs = &w.dialogs;
        TfmDiagnostic diagnostic(d, form.get());
        SvtEditorOptions e;
        e.dialogs = &w.dialogs;
        TfrmSVT editor(&diagnostic, e, form.get());
        TfmHistory history(form.get());
        const std::pair<int, const char*> languages[] = {{0, "en"}, {1, "de"}, {2, "es"},
                                                         {3, "fr"}, {4, "it"}, {5, "nl"}};
        for (const auto& [index, code] : languages) {
            form->cb_language->setCurrentIndex(index);
            form->cb_languageChange(index);
            // The settings window is made when it is opened, as in the program.
            TfmSettings settings(form.get());
            Snap(dir, QString("main-%1").arg(code));
            for (QDialog* window : {static_cast<QDialog*>(&editor), static_cast<QDialog*>(&diagnostic),
                                    static_cast<QDialog*>(&history),
                                    static_cast<QDialog*>(&settings)}) {
                window->show();
                QVERIFY(Framed(*window));
                if (window == &diagnostic) diagnostic.btn_saveChart->click();
                Snap(dir, QString("%1-%2").arg(window->metaObject()->className(), code));
                const QRect frame = FrameOnScreen(*window);
                QVERIFY2(form->screen()->geometry().contains(frame),
                         qPrintable(QString(window->metaObject()->className()) + ": " + ShowRect(frame)));
                window->hide();
            }
        }
    }
};

GUI_TEST(FrameTest);
#include "frame_test.moc"
