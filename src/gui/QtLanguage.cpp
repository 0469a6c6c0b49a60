/*
 * Keeps every window's texts switchable while the program runs. Each control stores its English
 * source text and a translation context in dynamic properties through TrText, TrTip, TrTitle,
 * TrItems, TrTabs and TrHeader, and the translation is applied at once. After UiLanguage::Select
 * swaps the installed QTranslators, RetranslateTree applies them again from those sources. Message
 * texts go through TrMessageText: the whole text first, then each line, a line whole, then the
 * fixed patterns with one or two changing parts, then fragments replaced in place.
 */
#include "gui/QtLanguage.h"

#include "gui/Frmsvtedit.h"

#include "service/WriteJournal.h"

#include "app/Programming.h"
#include "gui/QtControls.h"
#include "platform/ProgramFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Keeping the source, not the shown text, means each retranslation starts again from the English
// and never translates a translation.
constexpr const char* kContextProperty = "mr561TrContext";
constexpr const char* kTextProperty = "mr561TrText";
constexpr const char* kTipProperty = "mr561TrTip";
constexpr const char* kTitleProperty = "mr561TrTitle";
constexpr const char* kItemsProperty = "mr561TrItems";
constexpr const char* kOneLineProperty = "mr561OneLine";
constexpr const char* kMessageContext = "Messages";

// Owned here while the application holds it only as a raw pointer, which is why Select removes
// each translator before replacing it.
std::unique_ptr<QTranslator> installed;
std::unique_ptr<QTranslator> installedQt; // Qt's own texts: Yes, No, Cancel, ...
// "en" whenever no translation file is installed, also after a code whose file could not be found
// or loaded.
std::string current = "en";
// Searched before every other folder when set through SetFolder.
QString firstFolder;

QString TrMessageText(const QString& text);

QString Tr(const QByteArray& context, const QString& source) {
    // No context: a text that is shown as it is (KeepTitle).
    if (source.isEmpty() || context.isEmpty()) return source;
    // Texts of the workflows may be put together from pieces.
    if (context == kMessageContext) return TrMessageText(source);
    // With no translation for source, Qt returns source itself, so an untranslated text shows in
    // English.
    return QCoreApplication::translate(context.constData(), source.toUtf8().constData());
}

QByteArray Context(const QWidget* w) { return w->property(kContextProperty).toByteArray(); }

void ApplyText(QWidget* w) {
    const QVariant v = w->property(kTextProperty);
    if (!v.isValid()) return;
    const QString t = Tr(Context(w), v.toString());
    // TElidedLabel is tested before QLabel because it is one too, and only its own setText keeps
    // the whole text and the elision; QLabel::setText is not virtual.
    if (auto* e = qobject_cast<TElidedLabel*>(w)) e->setText(e->property(kOneLineProperty).toBool() ? OneLine(t) : t);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(l->property(kOneLineProperty).toBool() ? OneLine(t) : t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
}

// Text first, then tooltip, title and item lists, all from the same context; a property never set
// is skipped.
void ApplyAll(QWidget* w) {
    ApplyText(w);
    const QByteArray ctx = Context(w);
    QVariant v = w->property(kTipProperty);
    if (v.isValid()) w->setToolTip(Tr(ctx, v.toString()));
    v = w->property(kTitleProperty);
    if (v.isValid()) w->setWindowTitle(Tr(ctx, v.toString()));
    v = w->property(kItemsProperty);
    if (!v.isValid()) return;
    const QStringList items = v.toStringList();
    // Sources beyond the current number of entries are ignored, and so are entries beyond the
    // sources.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Entries replaced by other code since are left alone.
        for (int i = 0; i < items.size() && i < c->count(); ++i) c->setItemText(i, Tr(ctx, items[i]));
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < items.size() && i < t->count(); ++i) t->setTabText(i, Tr(ctx, items[i]));
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        QStringList shown;
        for (const QString& s : items) shown << Tr(ctx, s);
        t->setHorizontalHeaderLabels(shown);
    }
}

// The context is stored before the value, and the translation is applied at once so that the
// control shows the current language straight away.
void Remember(QWidget* w, const char* context, const char* property, const QVariant& value) {
    w->setProperty(kContextProperty, QByteArray(context));
    w->setProperty(property, value);
    ApplyAll(w);
}

// firstFolder, when set, comes before the folders next to the executable, and the program folder's
// copy comes last.
QStringList Folders() {
    QStringList out;
    if (!firstFolder.isEmpty()) out << firstFolder;
    const QString exe = QCoreApplication::applicationDirPath();
    // The installed program's own first: a program folder's copy (older
    // versions made one) never hides an upgrade's.
    out << exe + "/translations" << exe + "/../share/mr561ci/translations"
        << QString::fromStdString(ProgramFolder()) + "translations";
    return out;
}

// Texts built around one or two changing parts (%1, %2; no more: see TrLine).
const char* const kPatterns[] = {
    QT_TRANSLATE_NOOP("Messages", "Device Error:%1 Try again?"),
    QT_TRANSLATE_NOOP("Messages", "Error: %1"),
    QT_TRANSLATE_NOOP("Messages", "Could not save %1"),
    QT_TRANSLATE_NOOP("Messages", "Successfully (%1)write Prgramming Information:%2"),
    QT_TRANSLATE_NOOP("Messages", "%1(Fail:%2): Write Prgramming Information"),
    QT_TRANSLATE_NOOP("Messages", "%1 (Fail:%2)"),
    QT_TRANSLATE_NOOP("Messages", "%1(Fail:%2)"),
    QT_TRANSLATE_NOOP("Messages", "'%1' is not a valid integer value"),
    QT_TRANSLATE_NOOP("Messages", "Edit :%1"),
    QT_TRANSLATE_NOOP("Messages", " MR561Ci DOWNLOAD PROGRAM  VER:%1"),
    QT_TRANSLATE_NOOP("Messages", "(%1)"),
    QT_TRANSLATE_NOOP("Messages", "Parameter set written and read back; backup: %1"),
    QT_TRANSLATE_NOOP("Messages", "Parameter set written; backup: %1"),
    QT_TRANSLATE_NOOP("Messages", "Parameter set saved as %1"),
    // Errors of the module and the service: the fixed start is translated,
    // whatever cause follows it stays as it came.
    QT_TRANSLATE_NOOP("Messages", "MR561Ci not found%1"),
    QT_TRANSLATE_NOOP("Messages", "Please install the device!%1"),
    QT_TRANSLATE_NOOP("Messages", "CAN't load CAN data%1"),
    QT_TRANSLATE_NOOP("Messages", "Not exists in server.%1"),
    QT_TRANSLATE_NOOP("Messages", "Local Web is not accessible!%1"),
    // The outcome lines of a programming (app/Programming.h), the car or the
    // service's words in them.
    QT_TRANSLATE_NOOP("Messages", "%1 programmed. Learn the pedal before use."),
    QT_TRANSLATE_NOOP("Messages",
                      "%1 programmed. The web service was not told yet: it will be told when it is back."),
    QT_TRANSLATE_NOOP("Messages", "%1 programmed."),
    QT_TRANSLATE_NOOP("Messages",
                      "Not programmed: the web service refused the car (%1). Choose the car again or ask the service."),
    QT_TRANSLATE_NOOP("Messages", "Ports tried: %1"),
    // Reports kept for another web service (app/Programming.h).
    kOtherServiceReports,
    kOtherServiceNow,
    kOtherServiceAsk,
    // A write refused because its backup or its history row could not be
    // kept (service/WriteJournal.h), and what the next connect found of a
    // write left open.
    kNotWrittenFull,
    kNotWrittenReadOnly,
    kNotWrittenBusy,
    kNotWrittenOther,
    kFoundNew,
    kFoundEarlier,
    kFoundNeither,
    // The outcome line's later news, and the car's own file it wrote.
    kOutcomeReportsWent,
    kPanelReportsWent,
    kOutcomeNoInstruction,
    kFromCarFile,
    kOutcomeCanCheck,
    // The editor's source line, its questions and confirmations (gui/Frmsvtedit.h).
    kShownFromFile,
    kShownFromModule,
    kShownFromWeb,
    kShownFromCarFile,
    kShownProgrammed,
    kAsModelQuestion,
    kAsModelReplaces,
    kAsModelSaved,
    kWriteQuestion,
};

// Lines of texts that the workflows put together from several pieces.
[[maybe_unused]] const char* const kLines[] = {
    QT_TRANSLATE_NOOP("Messages", "Programming "),
    QT_TRANSLATE_NOOP("Messages", "Get instruction "),
    QT_TRANSLATE_NOOP("Messages", "Web server error, try again?"),
    QT_TRANSLATE_NOOP("Messages", "Make sure the internet accessible."),
    QT_TRANSLATE_NOOP("Messages", " Yes: Retry"),
    QT_TRANSLATE_NOOP("Messages", " No: Maintain SVT only."),
    QT_TRANSLATE_NOOP("Messages", " No: Exit this program."),
    QT_TRANSLATE_NOOP("Messages", " No: Keep the lists as they are."),
    QT_TRANSLATE_NOOP("Messages", " *Make sure MR561Ci module linking to this computer.* "),
    QT_TRANSLATE_NOOP("Messages", "Local Web is not accessible!"),
    QT_TRANSLATE_NOOP("Messages",
                      "Not programmed: the module did not answer. Check the cable, the ignition and the power, then "
                      "press Programming again."),
    QT_TRANSLATE_NOOP("Messages",
                      "Not programmed: the web service could not be reached. Check the internet connection and the "
                      "settings, then press Programming again."),
    QT_TRANSLATE_NOOP("Messages",
                      "Not confirmed: the module fell silent after the new set was sent, so it may hold the new set or "
                      "its earlier one. Check the cable and the power, then connect again: the program then checks the "
                      "module and says what it holds."),
    QT_TRANSLATE_NOOP("Messages", "Stopped during the write: see the History for what the module holds."),
    QT_TRANSLATE_NOOP("Messages", "No serial port was found."),
    QT_TRANSLATE_NOOP("Messages", " Settings...: name the port of the cable."),
};

// Sentences the module side puts into its failure texts around what the
// module or the system said (a cause, a file name, a firmware version):
// each is translated wherever it stands in a line, the rest stays as it came.
const char* const kFragments[] = {
    QT_TRANSLATE_NOOP("Messages", "Write SVT Error: the module did not keep the parameter set"),
    QT_TRANSLATE_NOOP("Messages",
                      "Write SVT Error: the write was acknowledged but not verified: the module did not answer the "
                      "read-back"),
    QT_TRANSLATE_NOOP("Messages", "Write SVT Error: the module's parameter set could not be kept first:"),
    QT_TRANSLATE_NOOP("Messages", "nothing was written to the module: it keeps its parameter set"),
    QT_TRANSLATE_NOOP("Messages", "the module cannot be asked which parameter set it holds"),
    QT_TRANSLATE_NOOP("Messages", "the module holds the new parameter set"),
    QT_TRANSLATE_NOOP("Messages", "the module still holds its previous parameter set"),
    QT_TRANSLATE_NOOP("Messages", "the module holds neither the new nor its previous parameter set"),
    QT_TRANSLATE_NOOP("Messages", "the module does not hold the new parameter set"),
    QT_TRANSLATE_NOOP("Messages", "backup of its earlier set:"),
    QT_TRANSLATE_NOOP("Messages", "programming record not updated:"),
    QT_TRANSLATE_NOOP("Messages", "it could not be read first"),
    QT_TRANSLATE_NOOP("Messages", "the module did not confirm it"),
    QT_TRANSLATE_NOOP("Messages", "keeps no record"),
    QT_TRANSLATE_NOOP("Messages", "Trouble codes not cleared:"),
    QT_TRANSLATE_NOOP("Messages", "cannot clear them; nothing was sent."),
    QT_TRANSLATE_NOOP("Messages", "the module did not confirm the cleared counters"),
    QT_TRANSLATE_NOOP("Messages", "Trouble codes not read:"),
    QT_TRANSLATE_NOOP("Messages", "The list shows the counters as they were last read."),
    QT_TRANSLATE_NOOP("Messages", "The scan stopped:"),
    QT_TRANSLATE_NOOP("Messages", "Catalogue incomplete:"),
    QT_TRANSLATE_NOOP("Messages", "Lists refreshed - catalogue incomplete:"),
    kReportWaitingNote, // followed by what the service said
    kReportNotKept,     // followed by why
};

// The fragments found in line, translated in place, longest first.
QString TrFragments(const QString& line) {
    // Built once. Sorted longest first, so that where one fragment holds another, the longer is
    // translated whole before the shorter could split it.
    static const std::vector<QString> sorted = [] {
        std::vector<QString> v;
        for (const char* f : kFragments) v.push_back(QString::fromUtf8(f));
        std::sort(v.begin(), v.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return v;
    }();
    QString out = line;
    for (const QString& f : sorted)
        if (out.contains(f)) out.replace(f, QCoreApplication::translate(kMessageContext, f.toUtf8().constData()));
    return out;
}

struct Pattern {
    QRegularExpression re;
    const char* source;
};

// Each source is split at %1 or %2, the literal pieces are escaped and joined with (.*), and the
// result is anchored, so "Error: %1" matches "Error: timeout" with "timeout" as the first capture.
// Built once.
const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> all = [] {
        std::vector<Pattern> v;
        for (const char* p : kPatterns) {
            QStringList pieces;
            for (const QString& piece : QString::fromUtf8(p).split(QRegularExpression("%\\d")))
                pieces << QRegularExpression::escape(piece);
            const QString re = pieces.join("(.*)");
            // The source pointer is kept as the key for the later translate() call, since the
            // regex alone no longer holds the source text.
            v.push_back({QRegularExpression("^" + re + "$", QRegularExpression::DotMatchesEverythingOption), p});
        }
        return v;
    }();
    return all;
}

QString TrLine(const QString& line) {
    // A blank or spaces-only line stays as it is, which keeps the message's spacing.
    if (line.trimmed().isEmpty()) return line;
    const QString whole = QCoreApplication::translate(kMessageContext, line.toUtf8().constData());
    // A line that has a translation of its own wins over any pattern that would also match it.
    if (whole != line) return whole;
    // The first pattern in kPatterns order that matches is used, so a more specific source must
    // come before a general one that would also match.
    for (const Pattern& p : Patterns()) {
        const QRegularExpressionMatch m = p.re.match(line);
        if (!m.hasMatch()) continue;
        const QString t = QCoreApplication::translate(kMessageContext, p.source);
        // The changing parts may carry translatable texts of their own; one
        // pass, so that a part that reads "%2" stays as it is.
        if (m.lastCapturedIndex() >= 2) return t.arg(TrLine(m.captured(1)), TrLine(m.captured(2)));
        return t.arg(TrLine(m.captured(1)));
    }
    // No pattern fits, so only the known fragments inside the line are translated.
    return TrFragments(line);
}

} // namespace

namespace UiLanguage {

// "de" gives "mr561ci_de.qm".
QString FileName(const std::string& code) { return QString("mr561ci_%1.qm").arg(QString::fromStdString(code)); }

void SetFolder(const QString& folder) { firstFolder = folder; }

std::string Current() { return current; }

// Only a two-letter code other than "en" is looked up. The first folder whose file exists and
// loads wins; a file that fails to load moves the search to the next folder.
std::string Select(const std::string& code) {
    std::unique_ptr<QTranslator> next;
    if (code != "en" && code.size() == 2) {
        for (const QString& folder : Folders()) {
            const QString path = QDir(folder).filePath(FileName(code));
            if (!QFileInfo::exists(path)) continue;
            auto t = std::make_unique<QTranslator>();
            if (t->load(path)) {
                next = std::move(t);
                break;
            }
        }
    }
    // Nothing found and nothing installed, so there is nothing to undo and the translators are
    // left as they are. If a file was installed before, it is removed below and the result is
    // "en".
    if (!next && !installed) {
        current = "en";
        return current;
    }
    // Qt's own translator is always dropped, so that switching back to English also returns the
    // standard buttons to English.
    if (installedQt) QCoreApplication::removeTranslator(installedQt.get());
    installedQt.reset();
    if (next) {
        // Where Debian's Qt keeps it; without it the standard buttons stay English.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load("qtbase_" + QString::fromStdString(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            installedQt = std::move(qt);
    }
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed = std::move(next);
    // Installed after Qt's file, so the application searches the program's translator first.
    if (installedQt) QCoreApplication::installTranslator(installedQt.get());
    if (installed) QCoreApplication::installTranslator(installed.get());
    // The code that was asked for is reported only when its file is really installed.
    current = installed ? code : "en";
    return current;
}

} // namespace UiLanguage

void TrText(QWidget* w, const char* context, const char* source) {
    Remember(w, context, kTextProperty, QString::fromUtf8(source));
}

void TrText(QWidget* w, const char* context, const QString& source) { Remember(w, context, kTextProperty, source); }

void TrTip(QWidget* w, const char* context, const char* source) {
    Remember(w, context, kTipProperty, QString::fromUtf8(source));
}

void TrTitle(QWidget* w, const char* context, const char* source) {
    Remember(w, context, kTitleProperty, QString::fromUtf8(source));
}

void TrTitle(QWidget* w, const char* context, const QString& source) { Remember(w, context, kTitleProperty, source); }

// The empty context makes Tr return the title unchanged on every retranslation.
void KeepTitle(QWidget* w, const QString& title) { Remember(w, "", kTitleProperty, title); }

// Empty entries are added so every source gets an entry to translate into. The old index is
// restored afterwards, with 0 in its place when nothing was selected and the list now has entries.
void TrItems(QComboBox* c, const char* context, const QStringList& sources) {
    const int index = c->currentIndex();
    while (c->count() < sources.size()) c->addItem(QString());
    Remember(c, context, kItemsProperty, sources);
    c->setCurrentIndex(index < 0 && c->count() > 0 ? 0 : index);
}

void TrTabs(QTabWidget* t, const char* context, const QStringList& sources) {
    Remember(t, context, kItemsProperty, sources);
}

void TrHeader(QTableWidget* t, const char* context, const QStringList& sources) {
    Remember(t, context, kItemsProperty, sources);
}

// Only sets the flag; it takes effect at the next ApplyText, so it must be called before TrText or
// RetranslateTree.
void KeepOneLine(QWidget* label) { label->setProperty(kOneLineProperty, true); }

// Blank lines are dropped and the rest are trimmed and joined, so "Error\n\n  timeout \n" becomes
// "Error - timeout".
QString OneLine(const QString& text) {
    if (!text.contains('\n')) return text;
    QStringList pieces;
    for (const QString& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) pieces << line.trimmed();
    return pieces.join(" - ");
}

void RetranslateTree(QWidget* root) {
    ApplyAll(root);
    // findChildren searches the whole tree below root, not only its direct children.
    for (QWidget* w : root->findChildren<QWidget*>()) ApplyAll(w);
}

// The English source, or an empty string for a control that never had TrText.
QString TrSource(const QWidget* w) { return w->property(kTextProperty).toString(); }

QStringList TrSourceItems(const QComboBox* c) { return c->property(kItemsProperty).toStringList(); }

QString TrMessage(const QString& text) { return TrMessageText(text); }

namespace {

// A multi-line message with a translation of its own is used whole; otherwise each line is
// translated on its own and the line breaks are kept.
QString TrMessageText(const QString& text) {
    if (text.isEmpty()) return text;
    const QString whole = QCoreApplication::translate(kMessageContext, text.toUtf8().constData());
    if (whole != text) return whole;
    QStringList lines = text.split('\n');
    for (QString& l : lines) l = TrLine(l);
    return lines.join('\n');
}

} // namespace

// Each language named in its own language, never translated.
QStringList LanguageNames() {
    return {QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Español"),
            QStringLiteral("Français"), QStringLiteral("Italiano"), QStringLiteral("Nederlands")};
}

QString TrMessage(const std::string& text) { return TrMessage(QString::fromStdString(text)); }
