#pragma once
// The language the windows speak. Every text a window shows is written in
// English in the code and translated as it is shown; a control keeps its
// English text, so that choosing another language re-sets it in every open
// window at once (each window retranslates on QEvent::LanguageChange).
// Texts for the module, the web service, files and the trace never pass here.
#include <QString>
#include <QStringList>

#include <string>

class QComboBox;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace UiLanguage {

// Loads the translation of a language code of the language list ("de", ...)
// from the translations folder and installs it; "en", an unknown code or a
// missing file leave English. Every window then receives LanguageChange.
// Returns the code now spoken ("en" when the code had no translation).
std::string Select(const std::string& code);
// The code now spoken.
std::string Current();
// Where translation files are looked for first (tests, other installations);
// otherwise the program's own folder and then the program folder.
void SetFolder(const QString& folder);
// Name of the translation file of a code: "mr561ci_de.qm".
QString FileName(const std::string& code);

} // namespace UiLanguage

// The entries of the language list, in the order of its codes, each named in
// its own language ("Deutsch", "Français"): never translated.
QStringList LanguageNames();

// Gives a control (label, button, check box, group box) its English text,
// shown translated in context, and keeps it for a later switch.
void TrText(QWidget* w, const char* context, const char* source);
// The same with a text that is not a literal (e.g. a workflow's caption).
void TrText(QWidget* w, const char* context, const QString& source);
// The hint; the long form of a shortened caption may go here.
void TrTip(QWidget* w, const char* context, const char* source);
// The window title.
void TrTitle(QWidget* w, const char* context, const char* source);
void TrTitle(QWidget* w, const char* context, const QString& source);
// A window title that is data (a file, the module's record) and is never
// translated, also not by a later switch.
void KeepTitle(QWidget* w, const QString& title);
// List entries of a drop-down list; the selected index stays.
void TrItems(QComboBox* c, const char* context, const QStringList& sources);
// Page captions of a page control and column captions of a table.
void TrTabs(QTabWidget* t, const char* context, const QStringList& sources);
void TrHeader(QTableWidget* t, const char* context, const QStringList& sources);
// A label that shows its text on one line: the lines of a text put together
// from pieces are joined with " - " (the status bar's panels).
void KeepOneLine(QWidget* label);
// The text as such a label shows it.
QString OneLine(const QString& text);
// Sets every remembered text under root (root included) in the current language.
void RetranslateTree(QWidget* root);

// The English text a control was given through TrText (empty when none):
// what handlers compare with, whatever language is on the screen.
QString TrSource(const QWidget* w);
// The English entries given through TrItems.
QStringList TrSourceItems(const QComboBox* c);

// Translation of a text built by the workflows and the windows' actions for
// a message box or a status panel (context "Messages"). Tried in turn: the
// whole text, then line by line, each line whole or by one of the known
// patterns with a changing part (a file name, a code, an error text). What
// matches nothing stays as it is: names from the catalogue, errors that
// carry what the module or the service said.
QString TrMessage(const std::string& text);
QString TrMessage(const QString& text);
