// mr561ci: the MR561Ci downloader.
//   mr561ci [--home DIR] [--demo-program MFG/CAR/MODEL [--demo-shot FILE.png]
//           [--demo-window WINDOW]] [--exit-when-ready] | --help | --version
// --demo-program programs one car through the window once the start-up is
// done, answering every confirmation with Yes (other questions with No),
// saves a picture of the window and ends: the demo's way on a machine
// without anybody at the screen; --demo-window takes the picture of another
// window (history, settings, editor, about) opened after the programming:
// the user guide's screenshots. --exit-when-ready prints "ready" once the
// start-up has left the window usable and ends the program: what the
// start-up benchmark times.
#include "app/BrowserSandbox.h"
#include "app/Dialogs.h"
#include "gui/Help.h"
#include "gui/QtBrowser.h"
#include "gui/Umain.h"
#include "gui/Frmdiagnostic.h"
#include "gui/QtControls.h"
#include "platform/Deployment.h"
#include "platform/Interrupt.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/Version.h"
#include "gui/Frmsvtedit.h"
#include "webprogram/TlsConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

namespace {

// Takes "--name" out of argv.
bool TakeFlag(int& argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) != 0) continue;
        for (int k = i; k + 1 <= argc; ++k) argv[k] = argv[k + 1];
        --argc;
        return true;
    }
    return false;
}

// Takes "--name VALUE" out of argv.
bool TakeOption(int& argc, char** argv, const char* name, std::string& value) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) != 0) continue;
        value = argv[i + 1];
        for (int k = i; k + 2 <= argc; ++k) argv[k] = argv[k + 2];
        argc -= 2;
        return true;
    }
    return false;
}

void PrintUsage() {
    std::printf("Usage: mr561ci [--home DIR] [--exit-when-ready]\n"
                "  or:  mr561ci [--home DIR] --demo-program MFG/CAR/MODEL [--demo-shot FILE.png]\n"
                "The MR561Ci downloader: programs an MR561Ci cruise-control module for a car\n"
                "over its USB-serial cable, edits its parameter set and diagnoses it.\n\n"
                "Options:\n"
                "  --home DIR            use DIR as the program folder\n"
                "  --exit-when-ready     end once the start-up has left the window usable\n"
                "  --demo-program CARS   program cars (MFG/CAR/MODEL, several separated by \";\")\n"
                "                        through the window one after the other, answering each\n"
                "                        confirmation with Yes, then end\n"
                "  --demo-shot FILE.png  with --demo-program: save a picture of the window\n"
                "  --demo-window WINDOW  with --demo-shot: the picture of the window history,\n"
                "                        settings, editor or about, opened after the programming\n"
                "  --help                show this help\n"
                "  --version             show the version\n\n"
                "Program folder:\n%s\n"
                "Run as root:\n"
                "The web browser of the window does not run as root with its sandbox on:\n"
                "start the program as a normal user, or set QTWEBENGINE_DISABLE_SANDBOX=1.\n",
                kProgramFolderHelp);
}

// Opens window (history, settings, editor, about) by its button in the main
// window and saves a picture of it once it has shown, then closes it.
bool ShootWindow(TForm1& form, const std::string& window, const QString& shot) {
    static const std::pair<const char*, const char*> kButtons[] = {
        {"history", "btn_history"}, {"settings", "btn_settings"}, {"editor", "btn_editSVT"}, {"about", "btn_about"}};
    QPushButton* button = nullptr;
    for (const auto& [name, object] : kButtons)
        if (window == name) button = form.findChild<QPushButton*>(object);
    if (!button) {
        std::printf("demo: no window \"%s\" (history, settings, editor, about)\n", window.c_str());
        return false;
    }
    bool saved = false, done = false;
    QElapsedTimer shown;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &form && w->isVisible() && w->isWindow() && !w->inherits("QMenu")) top = w;
        if (!top) return;
        // Let it lay out and paint first.
        if (!shown.isValid()) shown.start();
        if (shown.elapsed() < 1500) return;
        saved = top->grab().save(shot);
        done = true;
        poll.stop();
        top->close();
    });
    poll.start();
    button->click();
    // A window that is not modal returned from the click at once.
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    poll.stop();
    return saved;
}

// Programs the cars (MFG/CAR/MODEL, several separated by ";") one after the
// other as a dealer does: choose the car, press the button, answer Yes.
void RunDemo(TForm1& form, const std::string& cars, const std::string& shot, const std::string& window) {
    auto reports = [&form] { return form.lb_reports->isHidden() ? QByteArray() : form.lb_reports->text().toUtf8(); };
    std::printf("demo: reports at start: [%s]\n", reports().constData());
    for (const QString& car : QString::fromStdString(cars).split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = car.trimmed().split('/');
        bool chosen = false;
        if (parts.size() == 3) {
            QString label = parts[1] + ":" + parts[2];
            chosen = form.ChooseCar(parts[0], label) || form.ChooseCar(parts[0], label + ":Hi") ||
                     form.ChooseCar(parts[0], label + ":Lo");
        }
        if (!chosen) {
            std::printf("demo: %s is not in the catalogue\n", car.toUtf8().constData());
            continue;
        }
        std::printf("demo: car: %s\n", car.toUtf8().constData());
        form.btn_Programming->click();
        std::printf("demo: panels: [%s] [%s] [%s] [%s] [%s] [%s]\n",
                    form.panelText(0).toUtf8().constData(), form.panelText(1).toUtf8().constData(),
                    form.panelText(2).toUtf8().constData(), form.panelText(3).toUtf8().constData(),
                    form.panelText(4).toUtf8().constData(), form.panelText(6).toUtf8().constData());
        std::printf("demo: outcome: %s\n", form.outcomeText().toUtf8().constData());
        std::printf("demo: button: %s\n", form.btn_Programming->text().toUtf8().constData());
        std::printf("demo: page: %s\n", form.CppWebBrowser1->CurrentAddress().toUtf8().constData());
        std::printf("demo: reports: [%s]\n", reports().constData());
        std::fflush(stdout);
    }
    // Let the browser show the page before the picture is taken.
    QTimer::singleShot(3000, &form, [&form, shot, window] {
        if (!shot.empty()) {
            const QString file = QString::fromStdString(shot);
            bool ok = window.empty() ? form.grab().save(file) : ShootWindow(form, window, file);
            std::printf("demo: %s %s\n", ok ? "saved" : "could not save", shot.c_str());
        }
        std::printf("demo: page view: %s\n", form.CppWebBrowser1->viewNote().toUtf8().constData());
        std::fflush(stdout);
        form.close();
    });
}

} // namespace

int main(int argc, char** argv) {
    RestrictLibrarySearch();
    // Help and version need neither a program folder nor a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("mr561ci %s\n", kBuildVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage();
            return 0;
        }
    }
    std::string folderError;
    if (!EnterProgramFolder(argc, argv, "mr561ci", &folderError)) {
        // Started from the desktop's menu nobody reads standard error.
        QApplication app(argc, argv);
        QMessageBox::critical(nullptr, "mr561ci", QString::fromStdString("No program folder: " + folderError));
        return 2;
    }
    // History rows kept while another program held the history go in now.
    if (std::string kept; !AddPendingHistory(HistoryPath(), kept)) std::fprintf(stderr, "mr561ci: %s\n", kept.c_str());
    std::string demoCar, demoShot;
    const bool demo = TakeOption(argc, argv, "--demo-program", demoCar);
    TakeOption(argc, argv, "--demo-shot", demoShot);
    std::string demoWindow;
    TakeOption(argc, argv, "--demo-window", demoWindow);
    const bool exitWhenReady = TakeFlag(argc, argv, "--exit-when-ready");

    // The trusted CAs (a system's whole bundle and its certificate store) are
    // read while the window is built and the module answers, not in the
    // start-up's first request to the web service.
    std::thread tlsTrust(PrepareTlsTrust);
    struct Joined {
        std::thread& t;
        ~Joined() { t.join(); }
    } tlsTrustJoined{tlsTrust};

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the embedded browser needs it
    const std::string refusal = RootSandboxRefusal(ThisProcessSandboxFacts(argc, argv));
    QApplication app(argc, argv);
    app.setApplicationName("mr561ci");
    // Every window, the login at construction included, carries the program's
    // icon; the desktop entry names the window class to match.
    app.setWindowIcon(ProgramIcon());
    app.setDesktopFileName("org.mr561ci.downloader");
    Help::CatchGuideKeyEverywhere();
    // Ctrl-C or SIGTERM during a write to the module waits until the write is
    // checked and recorded; the program then ends with the signal's status.
    InstallInterruptHandlers();
    QTimer interruptWatch;
    QObject::connect(&interruptWatch, &QTimer::timeout, &app, [&app] {
        if (const int sig = TakeInterrupt()) {
            std::fprintf(stderr,
                         "mr561ci: stopped by %s after the write to the module was finished and checked; the history "
                         "has its outcome\n",
                         InterruptName(sig));
            app.exit(InterruptExitStatus(sig));
        }
    });
    interruptWatch.start(100);
    int status = 0;
    if (!refusal.empty()) {
        // Said before the engine starts, on the terminal and in a box.
        std::fprintf(stderr, "mr561ci: %s\n", refusal.c_str());
        std::fflush(stderr);
        QMessageBox::critical(nullptr, "mr561ci", QString::fromStdString(refusal));
        return 1;
    }
    try {
        ScriptedDialogs demoDialogs;
        MainWindowOptions options;
        if (demo) {
            demoDialogs.answerFor = [](const std::string&, const std::string& title) {
                return title == "Confirm selection" ? DlgAnswer::Yes : DlgAnswer::No;
            };
            demoDialogs.onShown = [](const ScriptedDialogs::Shown& s) {
                const char* buttons = s.buttons == DlgButtons::Ok              ? "OK"
                                      : s.buttons == DlgButtons::YesNo         ? "Yes/No"
                                      : s.buttons == DlgButtons::RetrySettings ? "Retry/Settings.../Close"
                                      : s.buttons == DlgButtons::YesRetrySettings ? "Yes/Retry/Settings.../Close"
                                                                                  : "Yes/No/Settings...";
                const char* answer = s.answer == DlgAnswer::Yes ? "Yes" : s.answer == DlgAnswer::Ok ? "OK" : "No";
                if (s.buttons == DlgButtons::RetrySettings || s.buttons == DlgButtons::YesRetrySettings)
                    answer = s.answer == DlgAnswer::Yes ? "Yes" : s.answer == DlgAnswer::Retry ? "Retry" : "Close";
                std::printf("demo: box \"%s\" [%s]: %s -> %s\n", s.title.c_str(), buttons, s.text.c_str(), answer);
            };
            options.dialogs = &demoDialogs;
        }
        TForm1 form(options);
        if (demo) {
            std::printf("demo: language: %s\n", VHApi.language.c_str());
            std::fflush(stdout);
        }
        if (form.closedAtConstruction()) return 0;
        // The SVT editor and the diagnostics window belong to the main window
        // and live until the program ends. They are built while the start-up
        // waits on the module's first answer (or at once when asked for
        // earlier), not before the window shows.
        DiagnosticOptions diagnosticOptions;
        diagnosticOptions.dialogs = options.dialogs;
        SvtEditorOptions editorOptions;
        editorOptions.dialogs = options.dialogs;
        std::unique_ptr<TfmDiagnostic> diagnostic;
        std::unique_ptr<TfrmSVT> editor;
        auto buildEditor = [&] {
            if (editor) return;
            diagnostic = std::make_unique<TfmDiagnostic>(diagnosticOptions, &form);
            editor = std::make_unique<TfrmSVT>(diagnostic.get(), editorOptions, &form);
        };
        form.SetSettingsHandler([&form] { form.ShowSettingsWindow(); });
        form.SetEditHandler([&](const CarSelection& car) {
            buildEditor();
            // A model file saved on the way out is told in the main window.
            const std::string note = editor->EditFromMainWindow(car, form.dialogs());
            if (!note.empty()) form.SetPanel(2, note);
        });
        if (demo) {
            QObject::connect(
                &form, &TForm1::ready, &form, [&] { RunDemo(form, demoCar, demoShot, demoWindow); }, Qt::QueuedConnection);
        }
        if (exitWhenReady && !demo) {
            QObject::connect(
                &form, &TForm1::ready, &form,
                [&form] {
                    // What the start-up told the dealer (a write an earlier
                    // run left open, settled now).
                    if (!form.outcomeText().isEmpty())
                        std::printf("outcome: %s\n", form.outcomeText().toUtf8().constData());
                    std::printf("ready\n");
                    std::fflush(stdout);
                    form.close();
                },
                Qt::QueuedConnection);
        }
        form.show();
        // Posted after the start-up (which the window posts as it shows): it
        // runs while the start-up waits on the module.
        QTimer::singleShot(0, &form, buildEditor);
        status = app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "mr561ci", QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, "mr561ci", QString());
    }
    return status;
}
