#pragma once
// What the main window's workflows (programming, instructions, start-up,
// refresh) need from whoever shows them: the main window, or the
// command-line companion without windows. The workflows themselves live in
// core (Programming.h, Startup.h) and keep their order of steps and message
// boxes; only the calls that wait on the module or the web service go
// through RunBlocking, which the window runs off its own thread.
#include "app/Dialogs.h"

#include <functional>
#include <string>
#include <vector>

// The outcome indicator beside the "Programming" button.
enum class Indicator { White, Red, Green };

class WorkflowView {
public:
    virtual ~WorkflowView() = default;

    // Status bar panel 0..6.
    virtual void SetPanel(int index, const std::string& text) = 0;
    virtual void SetIndicator(Indicator colour) = 0;
    // The embedded browser, given an address (possibly empty).
    virtual void Navigate(const std::string& address) = 0;
    virtual Dialogs& dialogs() = 0;

    // Runs a call that waits on the module or the web service. The call
    // touches the service object and the parameter set only, never the view.
    // activity is a short text for the progress display.
    virtual void RunBlocking(const std::string& activity, const std::function<void()>& call) {
        (void)activity;
        call();
    }

    // Main window controls that the workflows change; a view without them
    // ignores these.
    virtual void SetCaption(const std::string& caption) { (void)caption; }
    // Refills the manufacturer list: "Select manufacturer" then the entries,
    // entry 0 selected.
    virtual void ShowManufacturers(const std::vector<std::string>& entries) { (void)entries; }
    // The model list back to its single entry "Select car model", selected.
    virtual void ResetModelList() {}
    virtual void SetInstructionButton(const std::string& caption, bool enabled) {
        (void)caption;
        (void)enabled;
    }
    virtual void ShowDownloadButton() {}
    // "Edit" enabled, "Programming" and "Instruction" disabled.
    virtual void EnterSvtOnlyMode() {}
    // Engineering mode: true shows "SCAN", "SCAN_SVT" and "Instruction";
    // false hides the two scan buttons.
    virtual void SetEngineeringButtons(bool engineering) { (void)engineering; }
    // A settings window the user can be offered when the web service cannot
    // be reached; OpenSettings shows it and returns when it is closed.
    virtual bool CanOpenSettings() const { return false; }
    virtual void OpenSettings() {}
    // The outcome of a programming in one sentence for the dealer (what
    // happened to which car, and the next step), shown until another car is
    // chosen; empty clears it. colour says how it went.
    virtual void ShowOutcome(const std::string& line, Indicator colour) {
        (void)line;
        (void)colour;
    }
    // Of how many programmings completion reports wait for the web service
    // (0: none), and why the last try to send them failed (empty when none
    // failed); of them, elsewhere wait for another service than the settings
    // name now.
    virtual void ShowWaitingReports(int count, const std::string& problem, int elsewhere = 0) {
        (void)count;
        (void)problem;
        (void)elsewhere;
    }
};
