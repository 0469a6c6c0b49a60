/*
 * Finds the user guide in the language asked for and opens it, shows the About box, writes a
 * support file and binds F1 to the guide. FindGuide searches GuideFolders, where a folder set by
 * SetGuideFolder comes first. OpenGuide passes the page to the opener set by SetGuideOpener, or to
 * the desktop when none is set, and falls back to a viewer window of its own when that fails.
 * ShowAbout is built on AboutText, and it leads to SaveSupportFile, whose outcome text comes from
 * the source set by SetOutcomeSource. F1 is caught either by a shortcut on one window (AddHelpKey,
 * AddHelpButtons) or by one application-wide filter (CatchGuideKeyEverywhere).
 */
#include "gui/Help.h"

#include "gui/QtLanguage.h"
#include "platform/Version.h"
#include "service/SupportFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include <openssl/crypto.h>
#include <sodium.h>
#include <sqlite3.h>

namespace Help {
namespace {

QString& GuideFolderOverride() {
    // Function-local static, set up on first use; empty means no override.
    static QString folder;
    return folder;
}

std::function<bool(const QUrl&)>& Opener() {
    // While empty, OpenGuide uses QDesktopServices.
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

QString Tr(const char* text) { return QCoreApplication::translate("Help", text); }

// Where the licence texts of the libraries lie: the Windows installer puts
// them in licences\ beside the program; on Debian each library's package
// carries its own in /usr/share/doc/<package>/copyright.
QString LicenceFolder() {
    const QString beside = QCoreApplication::applicationDirPath() + "/licences";
    if (QFileInfo(beside).isDir()) return QDir::toNativeSeparators(beside);
    // With no licences folder beside the program, the text shows this pattern with its literal
    // <package> placeholder.
    return "/usr/share/doc/<package>/copyright";
}

} // namespace

QStringList GuideFolders() {
    QStringList out;
    if (!GuideFolderOverride().isEmpty()) out << GuideFolderOverride();
    const QString exe = QCoreApplication::applicationDirPath();
    // The search order: the override first, then guide beside the program, then
    // ../share/doc/mr561ci/guide with the path cleaned.
    out << exe + "/guide" << QDir::cleanPath(exe + "/../share/doc/mr561ci/guide");
    return out;
}

void SetGuideFolder(const QString& folder) { GuideFolderOverride() = folder; }

// The folder loop is outside the language loop, so an English guide in an earlier folder wins over
// the asked-for language in a later one. For example, "de" tries override/de, override/en, then
// the exe guide's de and en. An empty code or "en" tries English only.
GuideLookup FindGuide(const std::string& language) {
    GuideLookup out;
    QStringList codes;
    if (!language.empty() && language != "en") codes << QString::fromStdString(language);
    codes << "en";
    for (const QString& folder : GuideFolders()) {
        for (const QString& code : codes) {
            const QString file = folder + "/" + code + "/index.html";
            // Every path tried is recorded so the warning can list them.
            out.lookedFor << QDir::toNativeSeparators(file);
            if (QFileInfo(file).isFile()) {
                out.file = file;
                return out;
            }
        }
    }
    // Leaves file empty when no index.html was found.
    return out;
}

void SetGuideOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }

void OpenGuide(QWidget* parent) {
    const GuideLookup guide = FindGuide(UiLanguage::Current());
    const QString title = Tr(QT_TRANSLATE_NOOP("Help", "Help"));
    if (guide.file.isEmpty()) {
        QMessageBox::warning(parent, title,
                             Tr(QT_TRANSLATE_NOOP("Help", "The user guide is not installed.")) + "\n" +
                                 Tr(QT_TRANSLATE_NOOP("Help", "Looked for:")) + "\n" + guide.lookedFor.join("\n"));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(guide.file).absoluteFilePath());
    // An opener set by SetGuideOpener is used instead of the desktop.
    const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
    if (opened) return;
    // No system browser (a bare desktop, Help under Wine): the guide in a
    // window of the program's own, which says why it is there.
    auto* view = new QDialog(parent ? parent->window() : nullptr);
    view->setObjectName("guide_view");
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(title);
    auto* layout = new QVBoxLayout(view);
    auto* why = new QLabel(Tr(QT_TRANSLATE_NOOP("Help", "The system's browser did not open the user guide:")) + " " +
                           QDir::toNativeSeparators(guide.file));
    why->setObjectName("guide_why");
    // Plain text, so a path is shown literally rather than read as markup.
    why->setTextFormat(Qt::PlainText);
    why->setWordWrap(true);
    auto* page = new QTextBrowser;
    page->setObjectName("guide_page");
    // Links in the guide stay in this viewer instead of going to the system browser.
    page->setOpenExternalLinks(false);
    page->setSource(url);
    layout->addWidget(why);
    layout->addWidget(page, 1);
    view->resize(900, 640);
    view->show();
}

QString AboutText() {
    // Empty QStrings become blank lines when the lines are joined with newlines.
    const QString lines[] = {
        Tr(QT_TRANSLATE_NOOP("Help", "MR561Ci downloader")),
        Tr(QT_TRANSLATE_NOOP("Help", "Version %1")).arg(kBuildVersion),
        QString(),
        Tr(QT_TRANSLATE_NOOP("Help", "Libraries shipped with the program and their licences:")),
        QString("Qt %1 - LGPL-3.0").arg(qVersion()),
        QString("OpenSSL %1 - Apache-2.0").arg(OpenSSL_version(OPENSSL_VERSION_STRING)),
        QString("SQLite %1 - %2").arg(sqlite3_libversion(), Tr(QT_TRANSLATE_NOOP("Help", "public domain"))),
        QString("libsodium %1 - ISC").arg(sodium_version_string()),
        QString(),
        Tr(QT_TRANSLATE_NOOP("Help", "The licence texts: %1")).arg(LicenceFolder()),
    };
    QStringList out;
    for (const QString& l : lines) out << l;
    return out.join("\n");
}

namespace {

std::function<std::string()>& OutcomeSource() {
    static std::function<std::string()> source;
    return source;
}

} // namespace

void SetOutcomeSource(std::function<std::string()> source) { OutcomeSource() = std::move(source); }

// The versions block holds the four library versions and the OS name. On failure, told gets the
// path and WriteSupportFile's reason; on success, a note that depends on withBackups.
bool SaveSupportFile(const std::string& path, bool withBackups, QString& told) {
    SupportRequest request;
    request.versions = QString("Qt %1\nOpenSSL %2\nSQLite %3\nlibsodium %4\n%5")
                           .arg(qVersion(), OpenSSL_version(OPENSSL_VERSION_STRING), sqlite3_libversion(),
                                sodium_version_string(), QSysInfo::prettyProductName())
                           .toStdString();
    // An empty outcome when no source was set.
    request.outcome = OutcomeSource() ? OutcomeSource()() : std::string();
    request.withBackups = withBackups;
    std::string why;
    const QString shown = QDir::toNativeSeparators(QString::fromStdString(path));
    if (!WriteSupportFile(path, request, why)) {
        told = Tr(QT_TRANSLATE_NOOP("Help", "The support file could not be written:")) + " " + shown + ": " +
               QString::fromStdString(why);
        return false;
    }
    told = Tr(QT_TRANSLATE_NOOP("Help", "The support file is written:")) + " " + shown + "\n\n" +
           (withBackups ? Tr(QT_TRANSLATE_NOOP("Help", "Passwords and keys are masked; it holds the last backup of "
                                                       "each module's parameter set. Mail it to the service desk."))
                        : Tr(QT_TRANSLATE_NOOP("Help", "Passwords and keys are masked; it holds no parameter set. "
                                                       "Mail it to the service desk.")));
    return true;
}

void ShowAbout(QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName("about_box");
    box.setWindowTitle(Tr(QT_TRANSLATE_NOOP("Help", "About")));
    box.setIcon(QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(AboutText());
    QPushButton* support =
        box.addButton(Tr(QT_TRANSLATE_NOOP("Help", "Save a support file...")), QMessageBox::ActionRole);
    support->setObjectName("btn_support");
    // OK, Esc and the window's close button all close it.
    box.setEscapeButton(box.addButton(QMessageBox::Ok));
    auto* backups = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Help", "include the last backups (parameter sets)")));
    box.setCheckBox(backups);
    box.exec();
    // Only the support button leads on. The checkbox, owned by the box, is still alive here
    // because the box is local.
    if (box.clickedButton() != support) return;
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QString("mr561ci-support-%1.zip").arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmm")));
    const QString chosen = QFileDialog::getSaveFileName(
        parent, Tr(QT_TRANSLATE_NOOP("Help", "Save a support file...")), suggested, "ZIP (*.zip)");
    // An empty name means the save dialog was cancelled.
    if (chosen.isEmpty()) return;
    QString told;
    const bool ok = SaveSupportFile(chosen.toStdString(), backups->isChecked(), told);
    QMessageBox done(ok ? QMessageBox::Information : QMessageBox::Warning,
                     Tr(QT_TRANSLATE_NOOP("Help", "Save a support file...")), told, QMessageBox::Ok, parent);
    done.setObjectName("support_done_box");
    done.setTextFormat(Qt::PlainText);
    done.exec();
}

void AddHelpKey(QWidget* window) {
    // Parented to the window, so F1 opens the guide only while that window has focus and the
    // shortcut dies with it.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setObjectName("help_key");
    QObject::connect(key, &QShortcut::activated, window, [window] { OpenGuide(window); });
}

namespace {

class GuideKey final : public QObject {
protected:
    // Only plain F1 on a widget is caught. Returning true consumes the key; every other event
    // passes on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window's own F1 (a shortcut) takes the key before it arrives here.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        // The guide opens over the top-level window of the widget that got the key.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        OpenGuide(window);
        return true;
    }
};

} // namespace

void CatchGuideKeyEverywhere() {
    static GuideKey* filter = nullptr;
    // The static pointer stops a second install. Parenting to qApp frees the filter with the
    // application.
    if (filter) return;
    filter = new GuideKey;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

void AddHelpButtons(QWidget* window, QWidget* panel, int x, int y) {
    auto* help = new QPushButton(panel);
    help->setObjectName("btn_help");
    TrText(help, "Help", QT_TRANSLATE_NOOP("Help", "Help"));
    TrTip(help, "Help", QT_TRANSLATE_NOOP("Help", "The user guide (F1)"));
    // Two 73 by 33 buttons, About placed 80 pixels right of Help. AddHelpKey also gives the window
    // its F1.
    help->setGeometry(x, y, 73, 33);
    auto* about = new QPushButton(panel);
    about->setObjectName("btn_about");
    TrText(about, "Help", QT_TRANSLATE_NOOP("Help", "About"));
    TrTip(about, "Help", QT_TRANSLATE_NOOP("Help", "Version and licences"));
    about->setGeometry(x + 80, y, 73, 33);
    QObject::connect(help, &QPushButton::clicked, window, [window] { OpenGuide(window); });
    QObject::connect(about, &QPushButton::clicked, window, [window] { ShowAbout(window); });
    AddHelpKey(window);
}

} // namespace Help
