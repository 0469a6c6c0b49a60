// mr561ci-cli program: the main window's start-up and programming without
// windows. The same workflow code runs; the result comes first, then the
// message boxes (and with --verbose the panels, indicator and browser).
// Confirmations are answered Yes, the start-up's retry questions No (so a
// missing module or service ends the run instead of asking forever).
#include "cli/Cli.h"

#include "app/CarLists.h"
#include "app/Programming.h"
#include "app/Startup.h"
#include "platform/TerminalText.h"
#include "service/Ctl_harlin.h"
#include "service/ModuleWriteCheck.h"
#include "svt/Usvt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the window would show, kept in order: message boxes are the dealer's
// (they carry the reasons); panels, indicator, caption, browser and mode are
// the window's inner workings, printed only with --verbose.
class CliView final : public WorkflowView {
public:
    CliView() {
        dialogs_.answerFor = [](const std::string&, const std::string& title) {
            return title == kConfirmTitle || title == "Pedal Warning" ? DlgAnswer::Yes : DlgAnswer::No;
        };
        dialogs_.onShown = [this](const ScriptedDialogs::Shown& s) {
            std::string text = s.text;
            std::replace(text.begin(), text.end(), '\n', ' ');
            const char* a = s.answer == DlgAnswer::Yes ? "Yes" : s.answer == DlgAnswer::No ? "No" : "OK";
            Note(false, "box [" + s.title + "] " + text + " -> " + a);
        };
    }
    void SetPanel(int index, const std::string& text) override {
        if (index < 0 || index > 6 || panels[index] == text) return;
        panels[index] = text;
        Note(true, "panel " + std::to_string(index) + ": " + text);
    }
    void SetIndicator(Indicator colour) override {
        static const char* names[] = {"white", "red", "green"};
        if (colour == indicator) return;
        indicator = colour;
        Note(true, std::string("indicator: ") + names[static_cast<int>(colour)]);
    }
    void Navigate(const std::string& address) override { Note(true, "browser: " + address); }
    void ShowOutcome(const std::string& line, Indicator) override {
        if (!line.empty()) Note(false, "outcome: " + line);
    }
    Dialogs& dialogs() override { return dialogs_; }
    void SetCaption(const std::string& caption) override { Note(true, "caption: " + caption); }
    void ShowDownloadButton() override { Note(false, "download: a newer version is published"); }
    void EnterSvtOnlyMode() override {
        svtOnly = true;
        Note(true, "mode: SVT only");
    }

    // The result line first, then what explains it: for a failure the
    // window's error panel, then the messages.
    void Print(const std::string& result, bool verbose, bool failed = true) const {
        // Panels and boxes carry the service's and the module's words.
        std::printf("result: %s\n", TerminalText(result).c_str());
        if (failed && !verbose && !panels[2].empty()) std::printf("why: %s\n", TerminalText(panels[2]).c_str());
        for (const auto& [internal, line] : lines_)
            if (verbose || !internal) std::printf("%s\n", TerminalText(line).c_str());
    }

    std::array<std::string, 7> panels;
    // The start-up left only the parameter set editable ("Programming" disabled).
    bool svtOnly = false;
    Indicator indicator = Indicator::White;

private:
    void Note(bool internal, const std::string& line) { lines_.emplace_back(internal, line); }

    ScriptedDialogs dialogs_;
    std::vector<std::pair<bool, std::string>> lines_;
};

// The lists' selection a user would make for the catalogue entry.
CarSelection SelectCar(const CarMatch& match) {
    CarSelection sel;
    const T_CarGroups& group = VHApi.carGroups[match.group];
    const T_CarModels& model = group.models[match.model];
    sel.manufacturerText = group.name;
    sel.modelText = ModelLabel(model, VHApi.firmwareVersion);
    const std::vector<std::string> groups = ManufacturerEntries(VHApi);
    sel.manufacturerIndex = static_cast<int>(std::find(groups.begin(), groups.end(), group.name) - groups.begin()) + 1;
    std::vector<std::string> models;
    ModelEntries(VHApi, sel.manufacturerIndex, group.name, models);
    sel.modelIndex = static_cast<int>(std::find(models.begin(), models.end(), sel.modelText) - models.begin()) + 1;
    return sel;
}

bool TakeFlag(CliArgs& args, const char* flag) {
    auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

int Program(const CliArgs& argsIn) {
    CliArgs args = argsIn;
    const bool automatic = TakeFlag(args, "--automatic");
    const bool verbose = TakeFlag(args, "--verbose");
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: program MFG CAR MODEL [--automatic] [--verbose]\n");
        // "program Audi A4 2.0 TFSI 2011-2015": a model of several words
        // came apart at its blanks.
        if (args.size() > 3) {
            std::string model;
            for (size_t i = 2; i < args.size(); ++i) model += (i > 2 ? " " : "") + args[i];
            std::fprintf(stderr,
                         "program: %zu words where MFG, CAR and MODEL are three; quote a name that has blanks: "
                         "program '%s' '%s' '%s'\n",
                         args.size(), TerminalText(args[0]).c_str(), TerminalText(args[1]).c_str(),
                         TerminalText(model).c_str());
        }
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
        view.Print("start-up failed", verbose);
        return 1;
    }
    // As in the window: without the web service there is nothing to program from.
    if (view.svtOnly) {
        view.Print("start-up failed: the web service did not answer, only the parameter set can be edited", verbose);
        return 1;
    }
    const CarMatch match = MatchCar(VHApi, args[0], args[1], args[2]);
    if (match.group < 0) {
        view.Print("no car selected: " + match.problem, verbose, false);
        return 1;
    }
    std::string note;
    const ProgramOutcome outcome = ProgramCar(view, SelectCar(match), !automatic, &note);
    static const char* names[] = {"no car selected", "cancelled", "device error", "programming failed",
                                  "programmed"};
    // A write the module took but that could not be read back is neither
    // programmed nor known to have failed.
    const bool unverified = outcome == ProgramOutcome::CanError && VHApi.errorCode == kWriteUnverified;
    const std::string result =
        std::string(unverified ? "programming unverified" : names[static_cast<int>(outcome)]) +
        (note.empty() ? "" : "; " + note);
    view.Print(result, verbose, outcome != ProgramOutcome::Success);
    return CliStatusAfterWrite(outcome == ProgramOutcome::Success ? 0 : 1);
}

} // namespace

MR561_CLI_COMMAND("program", "program MFG CAR MODEL [--automatic] [--verbose]  program the module for a car", Program);
