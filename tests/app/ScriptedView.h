#pragma once
// A WorkflowView that records what the workflows show, for tests of the
// core workflows without a window.
#include "app/WorkflowView.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class ScriptedView : public WorkflowView {
public:
    void SetPanel(int index, const std::string& text) override { panels.at(index) = text; }
    void SetIndicator(Indicator c) override { indicator = c; }
    void Navigate(const std::string& address) override { navigations.push_back(address); }
    Dialogs& dialogs() override { return box; }
    void RunBlocking(const std::string& activity, const std::function<void()>& call) override {
        activities.push_back(activity);
        call();
        if (afterActivity) afterActivity(activity);
    }
    // Runs after each blocking call (a test's interrupt, say).
    std::function<void(const std::string&)> afterActivity;
    void SetInstructionButton(const std::string& caption, bool enabled) override {
        instructionCaption = caption;
        instructionEnabled = enabled;
    }

    void ShowOutcome(const std::string& line, Indicator) override { outcome = line; }

    std::array<std::string, 7> panels;
    std::string outcome;
    Indicator indicator = Indicator::White;
    std::vector<std::string> navigations;
    std::vector<std::string> activities;
    std::string instructionCaption = "Instruction";
    bool instructionEnabled = false;
    ScriptedDialogs box;
};
