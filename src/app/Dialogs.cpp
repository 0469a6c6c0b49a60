/*
 * Answers dialogs from queues filled in advance and logs every message box in shown, for tests and
 * the command-line companion.
 */
#include "app/Dialogs.h"

DlgAnswer ScriptedDialogs::Message(const std::string& text, const std::string& title, DlgButtons buttons) {
    DlgAnswer a = DlgAnswer::Ok;
    // Ok boxes neither ask answerFor nor use up a queued answer.
    if (buttons != DlgButtons::Ok) {
        a = answerFor ? answerFor(text, title) : DlgAnswer::Cancel;
        // Cancel, whether from answerFor or because it is unset, falls through to the queue; an
        // empty queue gives defaultAnswer.
        if (a == DlgAnswer::Cancel) {
            if (answers.empty()) {
                a = defaultAnswer;
            } else {
                a = answers.front();
                answers.pop_front();
            }
        }
    }
    // Recorded before onShown runs, so the callback's entry is already shown.back().
    shown.push_back(Shown{text, title, buttons, a});
    if (onShown) onShown(shown.back());
    return a;
}

bool ScriptedDialogs::Input(const std::string&, const std::string&, std::string& value) {
    if (inputs.empty()) return false;
    value = inputs.front();
    inputs.pop_front();
    return true;
}

bool ScriptedDialogs::OpenFile(const std::string&, const std::string&, std::string& path) {
    if (files.empty()) return false;
    path = files.front();
    files.pop_front();
    return true;
}

int ScriptedDialogs::Count(const std::string& title) const {
    int n = 0;
    for (const Shown& s : shown) n += s.title == title ? 1 : 0;
    return n;
}

bool ScriptedDialogs::SaveFile(const std::string&, const std::string& folder, const std::string& name,
                               std::string& path) {
    // Each offer is kept, and the chosen path comes from files as in OpenFile.
    saveOffers.push_back(folder + "|" + name);
    return OpenFile("", folder, path);
}
