// mr561ci-cli config: the settings of the Settings window from the command
// line, with the same checks and the same saving.
#include "cli/Cli.h"

#include "app/SettingsEdit.h"
#include "platform/TerminalText.h"

#include <cstdio>

namespace {

// Prints the three forms of the command and then each editable setting as its name, padded to 13
// columns, and its help. It answers 2, the status this file gives for any wrong command line.
int Usage() {
    std::fprintf(stderr,
                 "usage: mr561ci-cli [--home DIR] config list\n"
                 "       mr561ci-cli [--home DIR] config get KEY\n"
                 "       mr561ci-cli [--home DIR] config set KEY VALUE\n"
                 "keys:\n");
    for (const EditableSetting& s : EditableSettings()) std::fprintf(stderr, "  %-13s %s\n", s.name, s.help);
    return 2;
}

// Answers the setting or null. On null it has already printed the "unknown setting" line, with the
// nearest of all editable names, so a caller only has to return 2.
const EditableSetting* Find(const std::string& name) {
    const EditableSetting* s = FindEditableSetting(name);
    if (!s) {
        std::vector<std::string> names;
        for (const EditableSetting& e : EditableSettings()) names.push_back(e.name);
        CliPrintUnknown("setting", name, names);
    }
    return s;
}

// Dispatches on the first word together with the exact argument count. "list x" or "get" with no
// key falls through to the usage text.
int RunConfig(const CliArgs& args) {
    if (args.empty()) return Usage();
    const std::string& cmd = args[0];
    if (cmd == "list" && args.size() == 1) {
        // Each value passes through TerminalText, so a value read from a settings file prints one
        // line per setting.
        for (const EditableSetting& s : EditableSettings()) std::printf("%s=%s\n", s.name, TerminalText(SettingValue(s)).c_str());
        return 0;
    }
    if (cmd == "get" && args.size() == 2) {
        const EditableSetting* s = Find(args[1]);
        if (!s) return 2;
        std::printf("%s\n", TerminalText(SettingValue(*s)).c_str());
        return 0;
    }
    if (cmd == "set" && args.size() == 3) {
        const EditableSetting* s = Find(args[1]);
        if (!s) return 2;
        std::string error;
        // The single name/value pair goes through the same checks and saving as the Settings
        // window. A refused value answers 1, which keeps it apart from the usage status 2.
        if (!SaveSettings({{s->name, args[2]}}, error)) {
            std::fprintf(stderr, "config set: %s\n", error.c_str());
            return 1;
        }
        // The value is read back after saving, so what is printed is what the settings now hold,
        // followed by the file it went into.
        std::printf("%s=%s (%s)\n", s->name, SettingValue(*s).c_str(), SettingFilePath(*s).c_str());
        return 0;
    }
    // Only a word that is no command gets the "did you mean" line. A known command with the wrong
    // number of arguments gets the usage text alone.
    if (cmd != "list" && cmd != "get" && cmd != "set") CliPrintUnknown("config command", cmd, {"list", "get", "set"});
    return Usage();
}

} // namespace

MR561_CLI_COMMAND("config", "config list|get KEY|set KEY VALUE  the settings, as the Settings window shows them", RunConfig);
