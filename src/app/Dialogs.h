#pragma once
// Message boxes, the input box and the file-open dialog, as windows and
// workflows ask for them. The program shows Qt dialogs owned by the asking
// window (QtDialogs.h); tests and the command-line companion answer from a
// script (ScriptedDialogs below). No Qt here.
#include <deque>
#include <functional>
#include <string>
#include <vector>

// YesNoSettings: a question that also offers the settings (answer Settings).
// RetrySettings: Retry, Settings... and Close (answer No); YesRetrySettings
// adds Yes before them.
enum class DlgButtons { Ok, YesNo, YesNoSettings, RetrySettings, YesRetrySettings };
enum class DlgAnswer { Ok, Yes, No, Cancel, Settings, Retry };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain message box. Questions use Yes and No; any answer but Yes is No.
    virtual DlgAnswer Message(const std::string& text, const std::string& title, DlgButtons buttons) = 0;
    // The input box; false when cancelled, value unchanged then.
    virtual bool Input(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // The file-open dialog. filter in the form "SVT|*.svt|MSG|*.msg";
    // false when cancelled.
    virtual bool OpenFile(const std::string& filter, const std::string& folder, std::string& path) = 0;
    // The file-save dialog, opening in folder with the name suggested; it
    // asks itself before it replaces a file. False when cancelled.
    virtual bool SaveFile(const std::string& filter, const std::string& folder, const std::string& name,
                          std::string& path) = 0;

    bool Ask(const std::string& text, const std::string& title) {
        return Message(text, title, DlgButtons::YesNo) == DlgAnswer::Yes;
    }
    void Tell(const std::string& text, const std::string& title) { Message(text, title, DlgButtons::Ok); }
};

// Answers from a script and records every dialog shown. Questions take the
// next entry of answers (defaultAnswer when none is left), or ask answerFor
// first when it is set; OK boxes answer Ok without using the script.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string text;
        std::string title;
        DlgButtons buttons;
        DlgAnswer answer;
    };

    std::deque<DlgAnswer> answers;
    DlgAnswer defaultAnswer = DlgAnswer::No;
    // Optional rule by text and title; returning Cancel defers to the script.
    std::function<DlgAnswer(const std::string& text, const std::string& title)> answerFor;
    std::deque<std::string> inputs; // each Input takes one; none left: cancelled
    std::deque<std::string> files;  // each OpenFile takes one; none left: cancelled
    std::vector<Shown> shown;
    // Called after each box (the cli prints them).
    std::function<void(const Shown&)> onShown;

    DlgAnswer Message(const std::string& text, const std::string& title, DlgButtons buttons) override;
    bool Input(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFile(const std::string& filter, const std::string& folder, std::string& path) override;
    // Takes a path from files too (the folder and name given are kept in saveOffers).
    bool SaveFile(const std::string& filter, const std::string& folder, const std::string& name,
                  std::string& path) override;
    std::vector<std::string> saveOffers;

    // Boxes shown with this title.
    int Count(const std::string& title) const;
};
