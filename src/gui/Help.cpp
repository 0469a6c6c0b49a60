#include "gui/Help.h"

#include "gui/QtLanguage.h"
#include "platform/Version.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <openssl/crypto.h>
#include <sodium.h>
#include <sqlite3.h>

namespace Help {
namespace {

QString& GuideFolderOverride() {
    static QString folder;
    return folder;
}

std::function<bool(const QUrl&)>& Opener() {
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
    return "/usr/share/doc/<package>/copyright";
}

} // namespace

QStringList GuideFolders() {
    QStringList out;
    if (!GuideFolderOverride().isEmpty()) out << GuideFolderOverride();
    const QString exe = QCoreApplication::applicationDirPath();
    out << exe + "/guide" << QDir::cleanPath(exe + "/../share/doc/mr561ci/guide");
    return out;
}

void SetGuideFolder(const QString& folder) { GuideFolderOverride() = folder; }

GuideLookup FindGuide(const std::string& language) {
    GuideLookup out;
    QStringList codes;
    if (!language.empty() && language != "en") codes << QString::fromStdString(language);
    codes << "en";
    for (const QString& folder : GuideFolders()) {
        for (const QString& code : codes) {
            const QString file = folder + "/" + code + "/index.html";
            out.lookedFor << QDir::toNativeSeparators(file);
            if (QFileInfo(file).isFile()) {
                out.file = file;
                return out;
            }
        }
    }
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
    const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        QMessageBox::warning(parent, title,
                             Tr(QT_TRANSLATE_NOOP("Help", "The system's browser did not open the user guide:")) +
                                 "\n" + QDir::toNativeSeparators(guide.file));
}

QString AboutText() {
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

void ShowAbout(QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName("about_box");
    box.setWindowTitle(Tr(QT_TRANSLATE_NOOP("Help", "About")));
    box.setIcon(QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(AboutText());
    box.exec();
}

void AddHelpKey(QWidget* window) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setObjectName("help_key");
    QObject::connect(key, &QShortcut::activated, window, [window] { OpenGuide(window); });
}

void AddHelpButtons(QWidget* window, QWidget* panel, int x, int y) {
    auto* help = new QPushButton(panel);
    help->setObjectName("btn_help");
    TrText(help, "Help", QT_TRANSLATE_NOOP("Help", "Help"));
    TrTip(help, "Help", QT_TRANSLATE_NOOP("Help", "The user guide (F1)"));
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
