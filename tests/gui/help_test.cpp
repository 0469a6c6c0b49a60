// Help and About: F1 and the "Help" button open the guide in the language
// the windows speak (English where that language has none), every window's
// F1 the same; a missing guide or a browser that does not start is told with
// the files concerned; the About box names the version and the libraries
// with their versions and licences.
#include "GuiTest.h"

#include "gui/Frmdiagnostic.h"
#include "gui/Frmsvtedit.h"
#include "gui/Help.h"
#include "gui/QtLanguage.h"
#include "platform/Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

#include <openssl/crypto.h>
#include <sodium.h>
#include <sqlite3.h>

namespace {

// Runs trigger, which shows one message box; returns its text and closes it.
QString NextBoxText(const std::function<void()>& trigger) {
    QString text;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->windowTitle() + "\n" + box->text();
        box->done(QMessageBox::Ok);
    });
    poll.start();
    trigger();
    return text;
}

// A guide folder with the English and the German guide only.
struct GuideFolder {
    TempDir dir;
    GuideFolder() {
        for (const char* code : {"en", "de"}) {
            QDir().mkpath(QString::fromStdString(dir.file(code)));
            WriteFile(dir.file(std::string(code) + "/index.html"),
                      std::string("<html><body><h1>Guide ") + code + "</h1></body></html>");
        }
        Help::SetGuideFolder(QString::fromStdString(dir.path()));
    }
    ~GuideFolder() { Help::SetGuideFolder({}); }
    QUrl Index(const char* code) const { return QUrl::fromLocalFile(QString::fromStdString(dir.file(std::string(code) + "/index.html"))); }
};

// Records what would have opened in the system's browser.
struct OpenedUrls {
    QList<QUrl> urls;
    bool answer = true;
    OpenedUrls() {
        Help::SetGuideOpener([this](const QUrl& u) {
            urls << u;
            return answer;
        });
    }
    ~OpenedUrls() { Help::SetGuideOpener({}); }
};

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void init() { UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations"); }
    void cleanup() { UiLanguage::Select("en"); }

    void helpOpensTheGuideOfTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("guide");
        QTest::newRow("English") << "en" << "en";
        QTest::newRow("German") << "de" << "de";
        QTest::newRow("French: no French guide") << "fr" << "en";
        QTest::newRow("Dutch: no Dutch guide") << "nl" << "en";
    }
    void helpOpensTheGuideOfTheWindowsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, guide);
        GuideFolder folder;
        OpenedUrls opened;
        GuiWorld w;
        auto form = w.MakeWindow();
        TfmDiagnostic diagnostic(DiagnosticOptions{}, form.get());
        TfrmSVT editor(&diagnostic, SvtEditorOptions{}, form.get());
        QCOMPARE(QString::fromStdString(UiLanguage::Select(language.toStdString())), language);
        const QUrl expected = folder.Index(guide.toUtf8().constData());

        auto* help = form->findChild<QPushButton*>("btn_help");
        QVERIFY(help && form->findChild<QPushButton*>("btn_about"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        help->click();
        QCOMPARE(opened.urls, QList<QUrl>{expected});

        // F1 in the main window, the editor and the diagnostics window.
        for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&editor),
                                static_cast<QWidget*>(&diagnostic)}) {
            opened.urls.clear();
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // The editor places itself once more after its first showing.
            QTest::qWait(50);
            QVERIFY(window->isActiveWindow());
            QTest::keyClick(window, Qt::Key_F1);
            QVERIFY2(opened.urls == QList<QUrl>{expected}, window->metaObject()->className());
            window->hide();
        }

        // And in every other window and box (settings, history, a message
        // box), once; the windows with their own F1 still open it once.
        Help::CatchGuideKeyEverywhere();
        QMessageBox box(QMessageBox::Information, "MR561Ci", "text", QMessageBox::Ok, form.get());
        form->show();
        for (QWidget* window : {static_cast<QWidget*>(&box), static_cast<QWidget*>(form.get())}) {
            opened.urls.clear();
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_F1);
            QVERIFY2(opened.urls == QList<QUrl>{expected}, window->metaObject()->className());
            window->hide();
        }
    }

    // The build folder is the program's folder when it runs from there.
    void theBuildPutsTheGuideWhereTheProgramLooks() {
        for (const char* code : {"en", "de"}) {
            const QString page = QString(MR561_BINARY_DIR) + "/guide/" + code + "/index.html";
            QVERIFY2(QFileInfo(page).isFile(), qPrintable(page));
            QVERIFY(QString::fromStdString(ReadFile(page.toStdString())).contains("href=\"../guide.css\""));
        }
        QVERIFY(QFileInfo(QString(MR561_BINARY_DIR) + "/guide/guide.css").isFile());
    }

    void aMissingGuideNamesTheFilesLookedFor() {
        TempDir empty;
        Help::SetGuideFolder(QString::fromStdString(empty.path()));
        OpenedUrls opened;
        GuiWorld w;
        auto form = w.MakeWindow();
        UiLanguage::Select("de");
        const QString text = NextBoxText([&] { form->findChild<QPushButton*>("btn_help")->click(); });
        Help::SetGuideFolder({});
        QVERIFY(opened.urls.isEmpty());
        for (const char* code : {"de", "en"})
            QVERIFY2(text.contains(QDir::toNativeSeparators(QString::fromStdString(empty.file(std::string(code) + "/index.html")))),
                     qPrintable(text));
        // Said in the window's language, with every place looked in.
        QVERIFY2(text.contains("Benutzerhandbuch"), qPrintable(text));
        for (const QString& folder : Help::GuideFolders())
            QVERIFY2(text.contains(QDir::toNativeSeparators(folder + "/en/index.html")), qPrintable(text));
    }

    // Without a system browser the guide opens in the program's own view,
    // which says why.
    void withoutABrowserTheGuideOpensInTheProgramsOwnView() {
        GuideFolder folder;
        OpenedUrls opened;
        opened.answer = false;
        GuiWorld w;
        auto form = w.MakeWindow();
        form->findChild<QPushButton*>("btn_help")->click();
        QCOMPARE(opened.urls.size(), 1);
        QDialog* view = form->findChild<QDialog*>("guide_view");
        QVERIFY(view && view->isVisible());
        auto* page = view->findChild<QTextBrowser*>("guide_page");
        QVERIFY(page);
        QCOMPARE(page->source(), folder.Index("en"));
        QVERIFY2(page->toPlainText().contains("Guide en"), qPrintable(page->toPlainText()));
        const QString why = view->findChild<QLabel*>("guide_why")->text();
        QVERIFY2(why.contains("did not open") && why.contains(QDir::toNativeSeparators(folder.Index("en").toLocalFile())),
                 qPrintable(why));
        view->close();
    }

    void aboutNamesTheVersionAndTheLibrariesWithTheirLicences_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("publicDomain");
        QTest::newRow("English") << "en" << "public domain";
        QTest::newRow("German") << "de" << "gemeinfrei";
    }
    void aboutNamesTheVersionAndTheLibrariesWithTheirLicences() {
        QFETCH(QString, language);
        QFETCH(QString, publicDomain);
        GuiWorld w;
        auto form = w.MakeWindow();
        UiLanguage::Select(language.toStdString());
        const QString text = NextBoxText([&] { form->findChild<QPushButton*>("btn_about")->click(); });
        const QStringList lines = text.split('\n');
        auto line = [&](const QString& start) {
            for (const QString& l : lines)
                if (l.startsWith(start)) return l;
            return QString();
        };
        QCOMPARE(line("Version "), QString("Version %1").arg(kBuildVersion));
        QCOMPARE(line("Qt "), QString("Qt %1 - LGPL-3.0").arg(qVersion()));
        QCOMPARE(line("OpenSSL "), QString("OpenSSL %1 - Apache-2.0").arg(OpenSSL_version(OPENSSL_VERSION_STRING)));
        QCOMPARE(line("SQLite "), QString("SQLite %1 - %2").arg(sqlite3_libversion(), publicDomain));
        QCOMPARE(line("libsodium "), QString("libsodium %1 - ISC").arg(sodium_version_string()));
    }

    // The About box (with its support-file button) closes as any box does:
    // the window's close button and Esc.
    void theAboutBoxCloses() {
        GuiWorld w;
        auto form = w.MakeWindow();
        bool closedByClose = false;
        int polls = 0;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (++polls == 1) {
                box->close();
                closedByClose = true;
            } else {
                closedByClose = false; // still open: close() was ignored
                box->done(QMessageBox::Ok);
            }
        });
        poll.start();
        form->findChild<QPushButton*>("btn_about")->click();
        QVERIFY(closedByClose);
        QCOMPARE(polls, 1);
    }

    // The About box's support file carries what the window showed of the
    // last outcome, and the dealer reads where it went.
    void theSupportFileCarriesTheWindowsOutcome() {
        GuiWorld w;
        auto form = w.MakeWindow();
        form->ShowOutcome("Not programmed: the module did not answer.", Indicator::Red);
        form->SetPanel(2, "MR561Ci not found (no answer on ttyM)");
        const std::string path = w.home.file("support.zip");
        QString told;
        QVERIFY(Help::SaveSupportFile(path, false, told));
        QVERIFY2(told.contains(QString::fromStdString(path)) && told.contains("it holds no parameter set"), qPrintable(told));
        const std::string zip = ReadFile(path);
        QVERIFY(zip.find("Not programmed: the module did not answer.\npanel 2: MR561Ci not found (no answer on ttyM)") !=
                std::string::npos);
        QVERIFY(zip.find(std::string("Qt ") + qVersion()) != std::string::npos);
        QVERIFY(!Help::SaveSupportFile(w.home.file("no-such-folder/support.zip"), false, told));
        QVERIFY2(told.startsWith("The support file could not be written: ") && told.contains("no-such-folder"),
                 qPrintable(told));
    }
};

} // namespace

GUI_TEST(HelpTest);
#include "help_test.moc"
