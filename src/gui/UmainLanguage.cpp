// TForm1: the language list, and every text of the window in the language chosen.
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "app/Settings.h"
#include "gui/QtBrowser.h"
#include "gui/QtLanguage.h"
#include "service/Ctl_harlin.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>

void TForm1::cb_languageChange(int index) {
    if (index < 0 || index >= 6) return;
    VHApi.language = kLanguageCodes[index];
    // Every open window follows at once (LanguageChange).
    // The browser asks for the next pages in it too, and the page shown now
    // (start page, instruction) comes again in the new language.
    const QString code = QString::fromStdString(UiLanguage::Select(VHApi.language));
    CppWebBrowser1->SetLanguage(code);
    const QString shown = CppWebBrowser1->CurrentAddress();
    if (IsWebAddress(shown)) CppWebBrowser1->Navigate(WithLanguage(shown, code));
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

void TForm1::Retranslate() {
    RetranslateTree(this);
    ShowIdleText();
    ShowWaitingReportsText();
    ShowOutcomeText();
    // Labels and radio buttons size themselves to their text, within the room
    // up to the next control on their row.
    const std::pair<QWidget*, int> fitted[] = {
        {Label1, 104}, {Label2, 104}, {Label3, 104}, {rb_manual, 120}, {rb_automatic, 128}};
    for (const auto& [w, room] : fitted) {
        w->adjustSize();
        w->resize(std::min(w->width(), room), w->height());
    }
}
