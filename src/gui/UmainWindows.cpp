// TForm1: the windows the main window opens: the editor ("Edit"), the
// programming history and the settings.
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "app/Programming.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "gui/Frmhistory.h"
#include "gui/Frmsettings.h"
#include "service/Ctl_harlin.h"

#include <QComboBox>

void TForm1::btn_editSVTClick() {
    HandlerScope scope(*this);
    if (!scope.entered() || !editHandler_) return;
    editHandler_(Selection());
}

void TForm1::btn_historyClick() {
    TfmHistory history(this);
    // Any row's car: its instruction in the page area (not while the window is
    // busy, nor in the SVT-only mode, where the service did not answer).
    if (!svtOnly_)
        history.openInstruction = [this, &history](const std::string& code) {
            const bool shown = ShowInstructionOf(*this, code);
            if (!shown) dialogs().Tell(VHApi.errorText, QT_TRANSLATE_NOOP("Messages", "Error Report"));
            return shown;
        };
    if (runHistory_) runHistory_(history);
    else history.exec();
}

void TForm1::OpenSettings() {
    if (settingsHandler_) settingsHandler_();
    else ShowSettingsWindow();
}

void TForm1::ShowSettingsWindow() {
    TfmSettings settings(this);
    if (runSettings_) runSettings_(settings);
    else settings.exec();
    if (settings.result() != QDialog::Accepted) return;
    // New addresses apply at once: the start page is built anew on the
    // customer pages' address (an instruction shown stays).
    if (startupDone_ && !VHApi.instructionShown && !svtOnly_) StartupSequence(*this).ShowStartPage();
    const int lang = LanguageIndex(settings.language());
    if (lang >= 0 && settings.language() != VHApi.language) {
        cb_language->setCurrentIndex(lang);
        cb_languageChange(lang);
    }
}
