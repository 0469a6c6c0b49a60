// mr561ci-cli module: talk to the module on the serial line. Every command
// connects first (with the retries of an interactive connect) using the
// settings of the program folder.
#include "cli/Cli.h"

#include "module/LiveData.h"
#include "app/LiveRecord.h"
#include "app/Udiagnostic.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Interrupt.h"
#include "platform/System.h"
#include "platform/TerminalText.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleBackup.h"
#include "service/ModuleRetry.h"
#include "service/ModuleWriteCheck.h"
#include "service/WriteJournal.h"
#include "svt/Usvt.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Attempts for reading or writing the parameter set, each kRetryWaitMs apart.
constexpr int kSvtAttempts = 5;
constexpr int kRetryWaitMs = 300;
// The period of one live-data poll. The wait in Live is measured from before the poll, so the time
// spent polling and printing is part of it.
constexpr int kPollMs = 200;

// The settings are loaded first because the connect uses the port and trace they set in VHApi.
bool ConnectModule() {
    CliLoadSettings();
    return CliConnectModule();
}

// Prints what the connect filled in. A bus type of 1 is shown as LOW, and any other value as HIGH.
int Connect() {
    std::printf("port: %s\n", VHApi.portName.c_str());
    std::printf("module ID: %08X\n", VHApi.moduleId);
    std::printf("firmware: %04X\n", static_cast<unsigned>(VHApi.firmwareVersion));
    std::printf("bus type: %s\n", VHApi.moduleBusType == 1 ? "LOW" : "HIGH");
    return 0;
}

// The image line is printed before the optional save. A save that fails still shows the image but
// answers 1.
int ReadSvt(const std::string& out) {
    if (!RepeatModuleOperation(kSvtAttempts, kRetryWaitMs, [] { VHApi.ReadSVT(); })) return CliFail();
    CliPrintImageLine();
    if (!out.empty() && !CliSaveParameterFile(out)) return 1;
    return 0;
}

// The history names the file written (none for a set given as it is).
int WriteSvt(const char* action, const std::string& file) {
    // status lives outside the block so that the shield has ended before CliStatusAfterWrite looks
    // whether an interrupt came during the write.
    int status = 0;
    {
        // Ctrl-C during the write waits for its check and its history row.
        WriteShield shield;
        WriteReport report;
        WriteIntent journal;
        journal.action = action;
        journal.source = file;
        // The journal names the action and the source file. The report comes back with the backup
        // path, any held text and the result word, whether the write succeeded or not.
        const bool ok = VerifiedWriteSvt(kSvtAttempts, kRetryWaitMs, report, journal);
        // A backup taken before the write is named even when the write then fails.
        if (!report.backup.empty()) std::printf("backup: %s\n", report.backup.c_str());
        if (!ok) {
            if (!report.held.empty()) std::fprintf(stderr, "%s\n", report.held.c_str());
            // "unverified" gets advice of its own, because the module's contents are not known
            // until the next connect checks them.
            if (report.result == "unverified")
                std::fprintf(stderr,
                             "the write is not confirmed: check the cable and the power, then connect again; the "
                             "program checks the module then and tells what it holds\n");
            status = CliFail();
        } else {
            CliPrintImageLine();
        }
        // A problem with the history row is told whether or not the write itself went through.
        if (const std::string told = HistoryProblemToTell(); !told.empty()) std::fprintf(stderr, "%s\n", told.c_str());
    }
    return CliStatusAfterWrite(status);
}

// Answers 0 even when there are no backups. The message names the folder that was looked in.
int Backups() {
    const std::vector<std::string> files = ListConnectedModuleBackups();
    if (files.empty()) std::printf("no backups of module %08X in %s\n", VHApi.moduleId, BackupFolder(VHApi.moduleId).c_str());
    for (const std::string& f : files) std::printf("%s\n", f.c_str());
    return 0;
}

// Writes a backup (or any parameter file) back into the module, verified.
int Restore(const std::string& which, bool assumeYes) {
    std::string path = which;
    // "latest" takes the last entry of the connected module's backup list.
    if (which == "latest") {
        const std::vector<std::string> files = ListConnectedModuleBackups();
        if (files.empty()) {
            std::fprintf(stderr, "no backups of module %08X in %s\n", VHApi.moduleId,
                         BackupFolder(VHApi.moduleId).c_str());
            return 1;
        }
        path = files.back();
    }
    uint8_t image[kSvtSize];
    std::string why;
    // Two separate failures are caught here: a file that cannot be read as an image, and an image
    // whose check value SvtSetImage rejects. Both answer 1 before anything reaches the module.
    if (!LoadImageFile(path, image, why)) {
        std::fprintf(stderr, "Incorrect file: %s\n", why.c_str());
        return 1;
    }
    if (SvtSetImage(image) != 0) {
        std::fprintf(stderr, "Incorrect file: %s: check value wrong\n", path.c_str());
        return 1;
    }
    // Another module's backup is another car's set: it goes in only when
    // asked for by name (--yes) or confirmed at the terminal.
    const std::optional<uint32_t> owner = BackupOwner(path);
    // A backup counts as foreign only when its owner is known and matches neither the connected
    // module ID nor the identified one. A file with no known owner is never foreign.
    const bool foreign = owner && *owner != VHApi.moduleId && *owner != VHApi.identifiedModuleId;
    // Without a terminal there is no one to ask, so a foreign backup needs --yes. At a terminal it
    // goes on to the question below.
    if (foreign && !assumeYes && !StandardInputIsTerminal()) {
        std::fprintf(stderr,
                     "restore refused: %s is a backup of module %08X, not of the connected module %08X; give --yes "
                     "to write it all the same\n",
                     path.c_str(), *owner, VHApi.moduleId);
        return 1;
    }
    // A person at a terminal confirms before the module's set is replaced;
    // scripts (no terminal) and --yes go straight on.
    if (!assumeYes && StandardInputIsTerminal()) {
        if (foreign)
            std::fprintf(stderr, "%s is a backup of module %08X, not of this one.\n", path.c_str(), *owner);
        std::fprintf(stderr, "Write %s into module %08X, replacing its parameter set? [y/N] ", path.c_str(),
                     VHApi.moduleId);
        std::fflush(stderr);
        char answer[16] = {};
        // Only an answer that starts with y or Y goes on. End of input, an empty line or anything
        // else cancels with status 1, and the module is left untouched.
        if (!std::fgets(answer, sizeof answer, stdin) || (answer[0] != 'y' && answer[0] != 'Y')) {
            std::fprintf(stderr, "restore cancelled: the module keeps its parameter set\n");
            return 1;
        }
    }
    std::printf("restoring: %s\n", path.c_str());
    return WriteSvt("restore", path);
}

// A missing feature answers 1 without the errorCode and errorText lines of CliFail.
int TooOld(const char* what) {
    std::fprintf(stderr, "firmware %04X has no %s\n", static_cast<unsigned>(VHApi.firmwareVersion), what);
    return 1;
}

int ReadInfo() {
    std::string text;
    // A failed read is put down to old firmware only when the firmware is below kServiceFirmware.
    // Any other failure prints VHApi's error.
    if (!ReadProgramInfo(text)) return VHApi.firmwareVersion < kServiceFirmware ? TooOld("programming record") : CliFail();
    std::printf("info: %s\n", TerminalText(text).c_str());
    return 0;
}

int WriteInfo(const std::string& text) {
    // As the programming does: the module's record is read first, so its
    // reserved bytes and the bytes after the text stay as they are.
    const RecordWrite outcome = WriteProgramRecord(text);
    // On success the text is printed as GetProgramText now holds it, not as it was given.
    if (outcome == RecordWrite::Written) {
        std::printf("info: %s\n", TerminalText(GetProgramText()).c_str());
        return 0;
    }
    if (outcome == RecordWrite::OldFirmware) return TooOld("programming record");
    std::fprintf(stderr, "%s\n", RecordNotUpdatedText(outcome).c_str());
    return CliFail();
}

int ReadTroubleCodes() {
    // The firmware is checked before anything is sent. errorCode is reset so that a leftover value
    // cannot make ReadDtc look as if it failed.
    if (VHApi.firmwareVersion < kServiceFirmware) return TooOld("trouble-code counters");
    VHApi.errorCode = 0;
    const int8_t* counters = ReadDtc();
    if (VHApi.errorCode != 0) return CliFail();
    int stored = 0;
    // Only positive counters are stored codes. For example, counters[3] == 2 prints "3: <its text>
    // = 2", and zero or negative entries are skipped.
    for (int i = 0; i < kDtcCount; ++i) {
        if (counters[i] <= 0) continue;
        std::printf("%d: %s = %d\n", i, DtcText(i), counters[i]);
        ++stored;
    }
    if (!stored) std::printf("no trouble codes\n");
    return 0;
}

int ClearTroubleCodes() {
    const DtcClear outcome = ClearDtcDetailed();
    if (outcome == DtcClear::Cleared) {
        std::printf("cleared\n");
        return 0;
    }
    std::fprintf(stderr, "%s\n", DtcNotClearedText(outcome).c_str());
    // Old firmware answers 1 without VHApi's error lines. Every other outcome also prints them
    // through CliFail.
    return outcome == DtcClear::OldFirmware ? 1 : CliFail();
}

// Speeds read as the diagnostics window shows them, in the unit of the
// module's own parameter set; --csv records the window's columns.
int Live(int count, const std::string& csvPath) {
    // The module's own set is read first, because its speed unit scales every speed printed and
    // recorded.
    if (!RepeatModuleOperation(kSvtAttempts, kRetryWaitMs, [] { VHApi.ReadSVT(); })) return CliFail();
    const LiveUnit unit = LiveUnitOfRecord(svtRecord);
    LiveRecorder recorder;
    std::string error;
    // A recording never replaces a file that is there (the history, a
    // dealer's own table): another name is asked for instead.
    if (!csvPath.empty() && PathExists(csvPath)) {
        std::fprintf(stderr, "module live: %s is there already; give the recording a new name\n", csvPath.c_str());
        return 1;
    }
    if (!csvPath.empty() && !recorder.Open(csvPath, unit, true, error)) {
        std::fprintf(stderr, "module live: %s\n", error.c_str());
        return 1;
    }
    // accepted counts answered polls. The command answers 0 when at least one frame arrived, even
    // if it stops early.
    int accepted = 0;
    LiveMisses misses; // in a row
    for (int i = 0; i < count; ++i) {
        // due is taken before the poll. With kPollMs 200 and 50 ms spent polling and printing, the
        // sleep below is 150 ms, and none when the poll overran.
        uint64_t due = CurrentClock().NowMs() + kPollMs;
        uint8_t frame[kLiveDataFrameSize];
        const LivePoll poll = PollLiveDataTick(frame);
        if (poll == LivePoll::Accepted) {
            LiveDataValues v = DecodeLiveData(frame);
            std::printf("speed=%d %s rpm=%u throttle=%s cruiseSet=%d %s limiterSet=%d %s engaged=%d cm=%02X "
                        "inputs=%02X error=%u\n",
                        LiveSpeed(v.speedRaw, unit.speedFactor), unit.name, v.rpm,
                        ThrottleText(v.throttleTenths, '.').c_str(), LiveSpeed(v.cruiseSetRaw, unit.speedFactor),
                        unit.name, LiveSpeed(v.limiterSetRaw, unit.speedFactor), unit.name, v.engaged ? 1 : 0,
                        v.cmBits, v.inputBits, v.lastError);
            if (recorder.IsOpen() && !recorder.Add(v, LiveWallClockMs(), error)) {
                std::fprintf(stderr, "module live: %s\n", error.c_str());
                // Every way out of the loop sends the stop, so the module does not keep sending
                // live data after the command ends.
                SendDiagnosticsStop();
                return 1;
            }
            ++accepted;
            // Resetting on each accepted frame makes kMissedPollLimit a count of misses since the
            // last answer, not of all misses.
            misses = LiveMisses{};
        } else {
            std::printf(poll == LivePoll::NotSent      ? "not sent\n"
                        : poll == LivePoll::WrongCheck  ? "missed: wrong check value\n"
                        : poll == LivePoll::WrongLength ? "missed: wrong length\n"
                                                        : "missed\n");
            misses.Add(poll);
        }
        // A reader that went away (module live | head): stop, tell the
        // module, and say so.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "module live: stopped: the output was closed (%s)\n", ErrorWords(errno).c_str());
            SendDiagnosticsStop();
            return accepted > 0 ? 0 : 1;
        }
        // As the diagnostics window turns white: the module is gone.
        if (misses.Total() >= kMissedPollLimit) {
            std::fprintf(stderr, "module live: %s\n", LiveMissesText(misses, VHApi.portName).c_str());
            SendDiagnosticsStop();
            return 1;
        }
        // There is no wait after the last poll.
        if (i + 1 < count) {
            uint64_t now = CurrentClock().NowMs();
            if (now < due) CurrentClock().SleepMs(static_cast<int>(due - now));
        }
    }
    SendDiagnosticsStop();
    return accepted > 0 ? 0 : 1;
}

// Answers 2 for any wrong command line, as the other commands do.
int Usage() {
    std::fprintf(stderr,
                 "usage: mr561ci-cli [--home DIR] module connect\n"
                 "       mr561ci-cli [--home DIR] module read-svt [OUT.svt]\n"
                 "       mr561ci-cli [--home DIR] module write-svt FILE\n"
                 "       mr561ci-cli [--home DIR] module read-info\n"
                 "       mr561ci-cli [--home DIR] module write-info TEXT\n"
                 "       mr561ci-cli [--home DIR] module read-dtc\n"
                 "       mr561ci-cli [--home DIR] module clear-dtc\n"
                 "       mr561ci-cli [--home DIR] module live [--count N] [--csv FILE]\n"
                 "       mr561ci-cli [--home DIR] module backups\n"
                 "       mr561ci-cli [--home DIR] module restore FILE|latest [--yes]\n");
    return 2;
}

int RunModule(const CliArgs& input) {
    CliArgs args = input;
    // The default is 10 polls. --count must be all digits from 1 to 1000000: "12x" leaves end on
    // 'x' and "0" is below range, so both give the usage text.
    std::string countText;
    int liveCount = 10;
    if (CliTakeOption(args, "--count", countText)) {
        char* end = nullptr;
        long n = std::strtol(countText.c_str(), &end, 10);
        if (!end || *end || n < 1 || n > 1000000) return Usage();
        liveCount = static_cast<int>(n);
    }
    // Only the first --yes is taken out. A second one stays in args, no longer fits any argument
    // count, and so leads to the usage text.
    const auto yes = std::find(args.begin(), args.end(), "--yes");
    const bool assumeYes = yes != args.end();
    if (assumeYes) args.erase(yes);
    std::string csvPath;
    if (CliTakeOption(args, "--csv", csvPath) && csvPath.empty()) return Usage();
    if (args.empty()) return Usage();
    const std::string cmd = args[0];
    const size_t n = args.size();
    // Each command is known only with its exact argument count. read-svt is the one that takes
    // either one or two, the second being the output file.
    bool known = (n == 1 && (cmd == "connect" || cmd == "read-info" || cmd == "read-dtc" || cmd == "clear-dtc" ||
                             cmd == "live" || cmd == "read-svt" || cmd == "backups")) ||
                 (n == 2 && (cmd == "read-svt" || cmd == "write-svt" || cmd == "write-info" || cmd == "restore"));
    // --csv is accepted only for live. Anywhere else it gives the usage text, even though the
    // command itself is known.
    if (!known || (!csvPath.empty() && cmd != "live")) {
        const std::vector<std::string> commands = {"connect",   "read-svt", "write-svt", "read-info", "write-info",
                                                   "read-dtc",  "clear-dtc", "live",     "backups",   "restore"};
        if (std::find(commands.begin(), commands.end(), cmd) == commands.end())
            CliPrintUnknown("module command", cmd, commands);
        return Usage();
    }

    // The file is loaded before connecting, so a bad file fails without opening the serial line.
    if (cmd == "write-svt") {
        if (!CliLoadParameterFile(args[1])) return 1;
    }
    // Every command connects first, backups included, since the backup list depends on the
    // connected module's ID.
    if (!ConnectModule()) return CliFail();

    if (cmd == "connect") return Connect();
    if (cmd == "read-svt") return ReadSvt(n == 2 ? args[1] : "");
    if (cmd == "write-svt") return WriteSvt("module write", args[1]);
    if (cmd == "read-info") return ReadInfo();
    if (cmd == "write-info") return WriteInfo(args[1]);
    if (cmd == "read-dtc") return ReadTroubleCodes();
    if (cmd == "clear-dtc") return ClearTroubleCodes();
    if (cmd == "backups") return Backups();
    if (cmd == "restore") return Restore(args[1], assumeYes);
    // live is the only known command left at this point.
    return Live(liveCount, csvPath);
}

} // namespace

// The subcommands are listed with blanks, so that the man page made from the
// help can break the list between them.
MR561_CLI_COMMAND("module",
                  "module COMMAND ...         the module: connect, read-svt, write-svt, read-info, write-info, "
                  "read-dtc, clear-dtc, live, backups, restore",
                  RunModule);
