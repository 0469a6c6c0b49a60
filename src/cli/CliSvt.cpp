// mr561ci-cli svt: show, write and build parameter sets from the command line.
#include "cli/Cli.h"

#include "platform/TerminalText.h"
#include "svt/Usvt.h"

#include <cstdio>
#include <string>

// Prints the current parameter set's image as two uppercase hex digits per byte, all on one line.
// This is the same text that "svt save hex:IMAGE" reads back.
void CliPrintImageLine() {
    uint8_t image[kSvtSize];
    SvtGetImage(image);
    std::printf("image: ");
    for (uint8_t b : image) std::printf("%02X", b);
    std::printf("\n");
}

bool CliLoadParameterFile(const std::string& path) {
    // The load starts from a default record, so nothing of an earlier parameter set is left in
    // svtRecord when the file is read.
    svtRecord = T_SVT_REC{};
    std::string cause;
    if (SvtLoadFile(path, false, cause)) return true;
    // The name is the dealer's to choose, control characters and all.
    std::fprintf(stderr, "%s\n", TerminalText("Incorrect file (" + path + ": " + cause + ")").c_str());
    return false;
}

// On failure, the path and cause go through TerminalText before reaching stderr, so control
// characters in a name reach the terminal only as TerminalText renders them.
bool CliSaveParameterFile(const std::string& path) {
    std::string cause;
    if (SvtSaveFile(path, &cause)) return true;
    std::fprintf(stderr, "%s\n", TerminalText("cannot write " + path + ": " + cause).c_str());
    return false;
}

namespace {

// One "name: value" line per field. Every getter's value is widened to long, so all fields share
// one format.
void Field(const char* name, long value) { std::printf("%s: %ld\n", name, value); }

// Speed-form signals (speed and rpm) show their resolution through res(). Switch-form signals
// (brake and neutral) show offset() and switchRes(), printing "brakeSignal.Offset" and
// "brakeSignal.RES".
void SignalFields(const char* name, SvtConstSignal s, bool speedForm) {
    const std::string n = name;
    Field((n + ".ID").c_str(), s.id());
    Field((n + ".MSB").c_str(), s.msb());
    Field((n + ".LSB").c_str(), s.lsb());
    if (speedForm) {
        Field((n + ".RES").c_str(), s.res());
    } else {
        Field((n + ".Offset").c_str(), s.offset());
        Field((n + ".RES").c_str(), s.switchRes());
    }
}

void PrintFields(const T_SVT_REC& r) {
    Field("pedalType", r.pedalType());
    Field("P00", r.P00());
    Field("P01", r.P01());
    Field("P10", r.P10());
    Field("P11", r.P11());
    Field("rpmlTolSpeedRange", r.rpmlTolSpeedRange());
    Field("rpmlPedalOutputRate", r.rpmlPedalOutputRate());
    Field("limiterMem3", r.limiterMem3());
    Field("NF", r.NF());
    Field("NS", r.NS());
    Field("RNS", r.RNS());
    Field("gain", r.gain());
    Field("init", r.init());
    Field("AR", r.AR());
    Field("tapStep", r.tapStep());
    Field("savior", r.savior());
    Field("ABD", r.ABD());
    Field("rpmLimitRest", r.rpmLimitRest());
    Field("cmType", r.cmType());
    Field("cmToggleType", r.cmToggleType());
    Field("oemCode", r.oemCode());
    Field("buzzerCruise", r.buzzerCruise());
    Field("buzzerLimiter", r.buzzerLimiter());
    Field("nssf", r.nssf());
    Field("softwareLock", r.softwareLock());
    Field("cruiseMem1", r.cruiseMem1());
    Field("cruiseMem2", r.cruiseMem2());
    Field("cruiseMem3", r.cruiseMem3());
    static const char* const kSwitches[] = {"SET", "RES", "CANCEL", "ON/OFF"};
    // Index s names the switch in kSwitches and is also cast to SvtOemSwitch, so the names follow
    // the enum's order 0 to 3.
    for (int s = 0; s < 4; ++s) {
        const std::string n = std::string("oemWindows.") + kSwitches[s];
        Field((n + ".upper").c_str(), r.oemWindowUpper(static_cast<SvtOemSwitch>(s)));
        Field((n + ".lower").c_str(), r.oemWindowLower(static_cast<SvtOemSwitch>(s)));
    }
    Field("rpmSafetyOff", r.rpmSafetyOff());
    Field("manualGearbox", r.manualGearbox());
    Field("setAccButton", r.setAccButton());
    Field("alertSpeed", r.alertSpeed());
    Field("limiterMem1", r.limiterMem1());
    Field("limiterMem2", r.limiterMem2());
    Field("rpmLimitHundreds", r.rpmLimitHundreds());
    Field("rpmLimitOption", r.rpmLimitOption());
    Field("fixSpeedAlert", r.fixSpeedAlert());
    Field("canFlags", r.canFlags());
    SignalFields("speedSignal", r.speedSignal(), true);
    SignalFields("rpmSignal", r.rpmSignal(), true);
    SignalFields("brakeSignal", r.brakeSignal(), false);
    SignalFields("neutralSignal", r.neutralSignal(), false);
    Field("canFlags2", r.canFlags2());
    Field("baudCode", r.baudCode());
    Field("mtoTolSpeedRange", r.mtoTolSpeedRange());
    Field("P20", r.P20());
    Field("P21", r.P21());
    Field("speedOffsetHalf", r.speedOffsetHalf());
    Field("rpmOffsetHalf", r.rpmOffsetHalf());
    Field("checkValue", r.checkValue());
}

// Returns -1 for anything but a hex digit, so ParseHexImage can reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// 176 hexadecimal digits into 88 bytes; false on any other text.
bool ParseHexImage(const std::string& hex, uint8_t* image) {
    // The length is checked before any indexing, so every hex[2 * i + 1] is inside the string.
    // Each digit pair is combined as hi * 16 + lo: "A7" gives 10 * 16 + 7 = 167.
    if (hex.size() != 2 * kSvtSize) return false;
    for (int i = 0; i < kSvtSize; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        image[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

// Returns 1 when the file cannot be loaded. Otherwise it prints the raw image first and then every
// decoded field.
int Show(const std::string& path) {
    if (!CliLoadParameterFile(path)) return 1;
    CliPrintImageLine();
    PrintFields(svtRecord);
    return 0;
}

int Save(const std::string& source, const std::string& out) {
    // Malformed hex text exits 2, like other usage errors. A well-formed image whose check value
    // SvtSetImage rejects exits 1. The source counts as hex only when "hex:" starts it at position
    // 0.
    svtRecord = T_SVT_REC{};
    const std::string hexPrefix = "hex:";
    if (source.compare(0, hexPrefix.size(), hexPrefix) == 0) {
        uint8_t image[kSvtSize];
        if (!ParseHexImage(source.substr(hexPrefix.size()), image)) {
            std::fprintf(stderr, "hex: needs exactly %d hexadecimal digits\n", 2 * kSvtSize);
            return 2;
        }
        if (SvtSetImage(image) != 0) {
            std::fprintf(stderr, "the image's check value is wrong\n");
            return 1;
        }
    } else if (!CliLoadParameterFile(source)) {
        return 1;
    }
    if (!CliSaveParameterFile(out)) return 1;
    return 0;
}

// Whatever SvtParseCanText returns is printed and also becomes the exit status. The image is
// printed either way.
int Can(const std::string& text) {
    svtRecord = T_SVT_REC{};
    const int result = SvtParseCanText(text);
    std::printf("result: %d\n", result);
    CliPrintImageLine();
    return result;
}

// Each subcommand needs an exact word count. An unknown first word gets a suggestion, while a
// known one with the wrong count gets only the usage: "svt shwo x" is two edits from "show",
// within max(2, 4 / 3) = 2, so it prints "did you mean show?".
int RunSvt(const CliArgs& args) {
    if (args.size() == 2 && args[0] == "show") return Show(args[1]);
    if (args.size() == 3 && args[0] == "save") return Save(args[1], args[2]);
    if (args.size() == 2 && args[0] == "can") return Can(args[1]);
    if (!args.empty() && args[0] != "show" && args[0] != "save" && args[0] != "can")
        CliPrintUnknown("svt command", args[0], {"show", "save", "can"});
    std::fprintf(stderr,
                 "usage: mr561ci-cli [--home DIR] svt show FILE\n"
                 "       mr561ci-cli [--home DIR] svt save FILE|hex:IMAGE OUT.svt\n"
                 "       mr561ci-cli [--home DIR] svt can \"CAN TEXT\"\n");
    return 2;
}

} // namespace

// Registers "svt" by name and help text so that main can list it and dispatch to RunSvt.
MR561_CLI_COMMAND("svt",
                  "svt show|save|can ...      parameter sets: show a file, write a .svt, take a CAN text",
                  RunSvt);
