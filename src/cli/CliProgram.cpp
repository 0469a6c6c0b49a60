// mr561ci-cli program: the main window's start-up and programming without
// windows. The same workflow code runs; status panels, indicator, browser
// addresses and message boxes are printed. Confirmations are answered Yes,
// the start-up's retry questions No (so a missing module or service ends the
// run instead of asking forever).
#include "cli/Cli.h"

#include "app/CarLists.h"
#include "app/Programming.h"
#include "app/Startup.h"
#include "service/Ctl_harlin.h"
#include "service/ModuleWriteCheck.h"
#include "svt/Usvt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

class CliView final : public WorkflowView {
public:
    CliView() {
        dialogs_.answerFor = [](const std::string&, const std::string& title) {
            return title == kConfirmTitle || title == "Pedal Warning" ? DlgAnswer::Yes : DlgAnswer::No;
        };
        dialogs_.onShown = [](const ScriptedDialogs::Shown& s) {
            std::string text = s.text;
            std::replace(text.begin(), text.end(), '\n', ' ');
            const char* a = s.answer == DlgAnswer::Yes ? "Yes" : s.answer == DlgAnswer::No ? "No" : "OK";
            std::printf("box [%s] %s -> %s\n", s.title.c_str(), text.c_str(), a);
        };
    }
    void SetPanel(int index, const std::string& text) override {
        if (index < 0 || index > 6 || panels[index] == text) return;
        panels[index] = text;
        std::printf("panel %d: %s\n", index, text.c_str());
    }
    void SetIndicator(Indicator colour) override {
        static const char* names[] = {"white", "red", "green"};
        if (colour == indicator) return;
        indicator = colour;
        std::printf("indicator: %s\n", names[static_cast<int>(colour)]);
    }
    void Navigate(const std::string& address) override { std::printf("browser: %s\n", address.c_str()); }
    Dialogs& dialogs() override { return dialogs_; }
    void SetCaption(const std::string& caption) override { std::printf("caption: %s\n", caption.c_str()); }
    void ShowDownloadButton() override { std::printf("download: a newer version is published\n"); }
    void EnterSvtOnlyMode() override {
        svtOnly = true;
        std::printf("mode: SVT only\n");
    }

    std::array<std::string, 7> panels;
    // The start-up left only the parameter set editable ("Programming" disabled).
    bool svtOnly = false;
    Indicator indicator = Indicator::White;

private:
    ScriptedDialogs dialogs_;
};

// The lists' selection a user would make for the catalogue texts.
CarSelection SelectCar(const std::string& mfg, const std::string& car, const std::string& model) {
    CarSelection sel;
    sel.manufacturerText = mfg;
    sel.modelText = car + ":" + model;
    const std::vector<std::string> groups = ManufacturerEntries(VHApi);
    auto g = std::find(groups.begin(), groups.end(), mfg);
    if (g == groups.end()) return sel;
    sel.manufacturerIndex = static_cast<int>(g - groups.begin()) + 1;
    std::vector<std::string> models;
    const int group = FindGroup(VHApi, mfg);
    if (group < 0 || !ModelEntries(VHApi, sel.manufacturerIndex, mfg, models)) return sel;
    for (const T_CarModels& m : VHApi.carGroups[group].models) {
        if (m.name != car || m.model != model) continue;
        const std::string label = ModelLabel(m, VHApi.firmwareVersion);
        auto it = std::find(models.begin(), models.end(), label);
        if (it == models.end()) continue;
        sel.modelIndex = static_cast<int>(it - models.begin()) + 1;
        sel.modelText = label;
        break;
    }
    return sel;
}

int Program(const CliArgs& argsIn) {
    CliArgs args = argsIn;
    bool automatic = false;
    auto a = std::find(args.begin(), args.end(), "--automatic");
    if (a != args.end()) {
        automatic = true;
        args.erase(a);
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: program MFG CAR MODEL [--automatic]\n");
        return 2;
    }
    CliLoadSettings();
    if (VHApi.customerId == 0) {
        std::fprintf(stderr, "program: no customer number in the settings (CUSTOMERID); log in once with mr561ci\n");
        return 1;
    }
    SvtLoadFile(VHApi.svtFolder + "default.svt", true);

    CliView view;
    if (StartupSequence(view).FormShow() != kStartupGoOn) {
        std::printf("result: start-up failed\n");
        return 1;
    }
    // As in the window: without the web service there is nothing to program from.
    if (view.svtOnly) {
        std::printf("result: start-up failed: the web service did not answer, only the parameter set can be edited\n");
        return 1;
    }
    const CarSelection sel = SelectCar(args[0], args[1], args[2]);
    std::string note;
    const ProgramOutcome outcome = ProgramCar(view, sel, !automatic, &note);
    static const char* names[] = {"no car selected", "cancelled", "device error", "programming failed",
                                  "programmed"};
    // A write the module took but that could not be read back is neither
    // programmed nor known to have failed.
    const bool unverified = outcome == ProgramOutcome::CanError && VHApi.errorCode == kWriteUnverified;
    std::printf("result: %s%s\n", unverified ? "programming unverified" : names[static_cast<int>(outcome)],
                note.empty() ? "" : ("; " + note).c_str());
    return CliStatusAfterWrite(outcome == ProgramOutcome::Success ? 0 : 1);
}

} // namespace

MR561_CLI_COMMAND("program", "program MFG CAR MODEL [--automatic]  program the module for a car", Program);
