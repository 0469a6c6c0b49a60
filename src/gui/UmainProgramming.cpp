// TForm1: "Programming" (and its "Next"), and "Instruction"/"Logout".
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "gui/QtLanguage.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

void TForm1::btn_ProgrammingClick() {
    HandlerScope scope(*this);
    if (!scope.entered()) return;
    if (TrSource(btn_Programming) != "Programming" && !AskProgramSameCarAgain(dialogs())) {
        ResetProgramming();
        return;
    }
    const ProgramOutcome outcome = ProgramCar(*this, Selection(), rb_manual->isChecked());
    // "Next" only after a success: after a failure the button tries the
    // chosen car again, as the outcome line says.
    if (outcome == ProgramOutcome::Success)
        TrText(btn_Programming, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Next"));
    else
        TrText(btn_Programming, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Programming"));
    if (outcome == ProgramOutcome::DeviceError || outcome == ProgramOutcome::CanError) {
        // The panels keep their short texts; the whole sentence (what the
        // module holds now, where its backup is) is read here.
        // The next step, as the outcome line says it, in a paragraph of its own.
        dialogs().Tell(S(TrSource(panels[2])) + (outcome_.empty() ? "" : "\n\n" + outcome_),
                       QT_TRANSLATE_NOOP("Messages", "Error Report"));
    }
}

void TForm1::ResetProgramming() {
    SetIndicator(Indicator::White);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    InstructionClick(*this, Selection());
    TrText(btn_Programming, "TForm1", QT_TRANSLATE_NOOP("TForm1", "Programming"));
}

void TForm1::btn_GetInstructionClick() {
    HandlerScope scope(*this);
    if (!scope.entered()) return;
    InstructionClick(*this, Selection());
}

void TForm1::SetInstructionButton(const std::string& caption, bool enabled) {
    TrText(btn_GetInstruction, "Messages", Q(caption));
    btn_GetInstruction->setEnabled(enabled);
}
