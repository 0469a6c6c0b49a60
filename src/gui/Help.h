#pragma once
// Help and About of the windows: the dealer's guide (HTML, one folder per
// language, with screenshots the build makes) opened in the system's browser
// by F1 and the "Help" button, and the About box with the version and the
// libraries the program ships with and their licences.
// The guide is read-only data beside the program: nothing here writes there.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <string>

class QWidget;

namespace Help {

// Where the guide was found for a language: file is the index.html to open
// (the language's own, else the English one), empty when there is none;
// lookedFor lists every file tried, in order.
struct GuideLookup {
    QString file;
    QStringList lookedFor;
};

// The guide's folders, tried in order: the one set by SetGuideFolder (tests,
// other installations), then <program's folder>/guide (the build folder,
// the Windows install folder), then <program's folder>/../share/doc/mr561ci/guide
// (the Debian package).
QStringList GuideFolders();
void SetGuideFolder(const QString& folder);
GuideLookup FindGuide(const std::string& language);

// Replaces the system's browser (tests): receives the address to open and
// answers whether it opened. An empty function restores the browser.
void SetGuideOpener(std::function<bool(const QUrl&)> opener);

// Opens the guide in the language the windows speak; tells in a box, owned
// by parent, which files were looked for when there is none, or which file
// the browser did not open.
void OpenGuide(QWidget* parent);

// The About box's text: the version and the libraries with their versions
// and licences, in the language the windows speak.
QString AboutText();
// The About box; its "Save a support file..." writes the zip for the service
// desk (service/SupportFile.h), asking where (the documents folder first)
// and whether the last backups go with it.
void ShowAbout(QWidget* parent);

// What the window shows of the last outcome (its line and error panels), for
// the support file; tests and the main window set it.
void SetOutcomeSource(std::function<std::string()> source);
// Writes the support file to path; the text the dealer is told, and whether it was written.
bool SaveSupportFile(const std::string& path, bool withBackups, QString& told);

// F1 on window opens the guide.
void AddHelpKey(QWidget* window);
// F1 in every other window and box of the program (settings, history,
// login, message boxes) opens the guide too; a window's own F1 comes first.
void CatchGuideKeyEverywhere();
// The "Help" and "About" buttons (btn_help, btn_about), side by side on
// panel from (x, y), and F1 on window.
void AddHelpButtons(QWidget* window, QWidget* panel, int x, int y);

} // namespace Help
