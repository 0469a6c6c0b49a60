/*
 * Shows the program's questions, messages, text input and file choices as modal Qt dialogs
 * parented to owner_. Titles, messages and prompts go through TrMessage before they are shown,
 * while the caller keeps working with the English text. Message turns a DlgButtons value into Qt
 * standard buttons, plus an added Settings button where asked, and turns the clicked button back
 * into a DlgAnswer. Input, OpenFile and SaveFile return false on cancel and then leave the
 * caller's output string as it was.
 */
#include "gui/QtDialogs.h"

#include "gui/QtLanguage.h"
#include "platform/UiText.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

DlgAnswer QtDialogs::Message(const std::string& text, const std::string& title, DlgButtons buttons) {
    // Shown in the language of the windows; the caller keeps the English text.
    const QString t = TrMessage(title);
    const QString m = TrMessage(text);
    // Texts can come from the web service: never read them as markup.
    // A report of a failure looks like one.
    QMessageBox::Icon icon = QMessageBox::Question;
    // The icon is picked from the English title, before translation, and only for the Ok-only
    // case; every other button set keeps the question icon.
    if (buttons == DlgButtons::Ok)
        icon = title == "Error Report" || title == "Error"                    ? QMessageBox::Critical
               : title == "Warning" || title == "Pedal Warning" ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == DlgButtons::Ok) standard = QMessageBox::Ok;
    if (buttons == DlgButtons::RetrySettings) standard = QMessageBox::Retry | QMessageBox::Close;
    if (buttons == DlgButtons::YesRetrySettings) standard = QMessageBox::Yes | QMessageBox::Retry | QMessageBox::Close;
    QMessageBox box(icon, t, m, standard, owner_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* settings = nullptr;
    // Settings is an added button rather than a standard one, so exec() does not return a standard
    // code for it; the click is read back through clickedButton() below.
    if (buttons == DlgButtons::YesNoSettings || buttons == DlgButtons::RetrySettings ||
        buttons == DlgButtons::YesRetrySettings)
        settings = box.addButton(TrMessage(std::string(QT_TRANSLATE_NOOP("Messages", "Settings..."))), QMessageBox::ActionRole);
    const int r = box.exec();
    // With only Ok on offer, any way of closing the box counts as Ok.
    if (buttons == DlgButtons::Ok) return DlgAnswer::Ok;
    // Checked before the return code, since a custom button's code matches no StandardButton.
    if (settings && box.clickedButton() == settings) return DlgAnswer::Settings;
    if (r == QMessageBox::Retry) return DlgAnswer::Retry;
    // Close, or any other result, maps to No.
    return r == QMessageBox::Yes ? DlgAnswer::Yes : DlgAnswer::No;
}

// value is both the starting text and the result; on cancel it is not touched and false is
// returned.
bool QtDialogs::Input(const std::string& caption, const std::string& prompt, std::string& value) {
    bool ok = false;
    QString v = QInputDialog::getText(owner_, TrMessage(caption), TrMessage(prompt),
                                      QLineEdit::Normal, QString::fromStdString(value), &ok);
    if (ok) value = v.toStdString();
    return ok;
}

// "SVT|*.svt|MSG|*.msg" becomes "SVT (*.svt);;MSG (*.msg)".
static QString QtFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // Pieces are taken in pairs, name then patterns, and an odd last piece is dropped; Qt
    // separates patterns with spaces, so "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + parts[i + 1].replace(';', ' ') + ")";
    return out.join(";;");
}

bool QtDialogs::OpenFile(const std::string& filter, const std::string& folder, std::string& path) {
    QString p = QFileDialog::getOpenFileName(owner_, QString(), QString::fromStdString(folder), QtFilter(filter));
    // An empty name means the dialog was cancelled; path keeps its old value.
    if (p.isEmpty()) return false;
    path = p.toStdString();
    return true;
}

bool QtDialogs::SaveFile(const std::string& filter, const std::string& folder, const std::string& name,
                         std::string& path) {
    const QString start = QString::fromStdString(folder) + "/" + QString::fromStdString(name);
    QString p = QFileDialog::getSaveFileName(owner_, QString(), start, QtFilter(filter));
    if (p.isEmpty()) return false;
    path = p.toStdString();
    return true;
}
