/*
 * Describes each setting a dealer may edit, reads the value the program would use, checks new
 * values, and saves them. Values go to the settings file or to deployment.ini, depending on the
 * entry's deployment flag. SaveSettings checks every change with CheckSettingValue before it
 * writes anything; ApplySavedSettings then rereads the settings file into the running service
 * object. TestServiceAddress borrows the global service object for one version request and
 * restores its fields afterwards. AddressesToMoveAlong compares address origins to suggest moving
 * the remaining addresses to a new host.
 */
#include "app/SettingsEdit.h"

#include "app/NearestNames.h"
#include "app/Settings.h"
#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/TextFold.h"
#include "service/Ctl_harlin.h"
#include "webprogram/HttpAddress.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Trim(const std::string& s) {
    // Only spaces and tabs are stripped; a value of nothing but blanks becomes empty.
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Keys not named here (CAFILE, PORTS, DATALINKDRIVER, PAGESCRIPTS) default to empty, which
// SettingValue reads as "0" for a switch. Integer and Positive keys need a numeric default here,
// because SettingValue passes it to std::stoi.
std::string DefaultOf(const EditableSetting& s) {
    const std::string key = s.key;
    if (key == "VANTOR") return DefaultApiAddress();
    if (key == "CHOMEPAGE") return DefaultHomePageAddress();
    if (key == "DownloadPage") return DefaultDeployment().downloadPage;
    if (key == "JVT") return "0";
    if (key == "LANG") return DefaultLanguage();
    if (key == "WEBDEADLINE") return "60000";
    if (key == "VERIFYWRITE" || key == "BACKUP") return "1";
    return "";
}

// A CA file named relative to the program folder, as the settings reader takes it.
std::string CaFilePath(const std::string& value) {
    // Empty and absolute names are returned unchanged; a relative one is joined onto the program
    // folder.
    if (value.empty() || IsAbsolutePath(value)) return value;
    return ProgramFolder() + value;
}

} // namespace

const std::vector<EditableSetting>& EditableSettings() {
    // Built once on first call; the order here is the listing order, and each name is what
    // FindEditableSetting matches.
    static const std::vector<EditableSetting> list = {
        {"VANTOR", false, "Server", "VANTOR", SettingKind::Address, "address of the web service's API"},
        {"CHOMEPAGE", false, "Server", "CHOMEPAGE", SettingKind::Address, "address of the customer start pages"},
        {"DownloadPage", true, "Deployment", "DownloadPage", SettingKind::Address,
         "the program's download page (deployment.ini)"},
        {"CAFILE", false, "Server", "CAFILE", SettingKind::CaFile,
         "an extra CA certificate file for an https:// service"},
        {"DATALINKDRIVER", false, "Form", "DATALINKDRIVER", SettingKind::Boolean,
         "1: the cable's driver is known to be there (the start asks no driver question)"},
        {"PAGESCRIPTS", false, "Server", "PAGESCRIPTS", SettingKind::Boolean,
         "1: pages over plain http run their scripts too (https pages always do)"},
        {"PORTS", false, "Server", "PORTS", SettingKind::Ports, "serial ports to try first, ;-separated"},
        {"JVT", false, "Form", "JVT", SettingKind::Integer, "nonzero: the trace file ProgressBarImp.txt is written"},
        {"LANG", false, "Form", "LANG", SettingKind::Language, "language: en, de, es, fr, it or nl"},
        {"WEBDEADLINE", false, "Server", "WEBDEADLINE", SettingKind::Positive,
         "longest exchange with the web service, in milliseconds"},
        {"VERIFYWRITE", false, "Server", "VERIFYWRITE", SettingKind::Boolean,
         "1: read a written parameter set back and compare it"},
        {"BACKUP", false, "Server", "BACKUP", SettingKind::Boolean,
         "1: keep the module's parameter set before it is overwritten"},
    };
    return list;
}

const EditableSetting* FindEditableSetting(const std::string& name) {
    // The first entry whose name matches, compared without regard to case.
    for (const EditableSetting& s : EditableSettings())
        if (SameNoCase(name, s.name)) return &s;
    return nullptr;
}

std::string SettingFilePath(const EditableSetting& s) {
    return s.deployment ? ProgramFolder() + "deployment.ini" : SettingsFilePath();
}

// The value in force: a number or switch the program cannot read is its
// default to the program, and so it is shown.
std::string SettingValue(const EditableSetting& s) {
    const IniFile ini(SettingFilePath(s));
    const std::string def = DefaultOf(s);
    switch (s.kind) {
    case SettingKind::Boolean:
        return ini.ReadBool(s.section, s.key, def == "1") ? "1" : "0";
    case SettingKind::Integer:
        return std::to_string(ini.ReadInteger(s.section, s.key, std::stoi(def)));
    case SettingKind::Positive: {
        const int n = ini.ReadInteger(s.section, s.key, std::stoi(def));
        // Stored values of 0 or below show the default, matching how ReadProgramSettings treats
        // WEBDEADLINE.
        return n > 0 ? std::to_string(n) : def;
    }
    default:
        return ini.ReadString(s.section, s.key, def);
    }
}

std::string CheckServiceAddress(const std::string& address) { return HttpAddressProblem(address); }

std::string CheckSettingValue(const EditableSetting& s, const std::string& valueIn) {
    const std::string value = Trim(valueIn);
    // One line per key: a line break would end the value and start a key of
    // its own; the C1 controls and Unicode's line and paragraph separators
    // break lines too, for a terminal or an editor.
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        const unsigned char next = i + 1 < value.size() ? static_cast<unsigned char>(value[i + 1]) : 0;
        const unsigned char third = i + 2 < value.size() ? static_cast<unsigned char>(value[i + 2]) : 0;
        const bool c0 = c < 0x20 || c == 0x7F;
        const bool c1 = c == 0xC2 && next >= 0x80 && next <= 0x9F;
        const bool separator = c == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9);
        if (c0 || c1 || separator) return "the value holds a line break or control character";
    }
    int n = 0;
    switch (s.kind) {
    case SettingKind::Address:
        return CheckServiceAddress(value);
    case SettingKind::CaFile: {
        // An empty value is accepted and clears the extra CA file.
        if (value.empty()) return "";
        const std::string path = CaFilePath(value);
        // Checked in turn: a folder, then missing or not a regular file, then unreadable; each
        // message starts with the resolved path.
        if (DirectoryExists(path)) return path + ": is a folder, not a file";
        if (!FileExists(path)) return path + (PathExists(path) ? ": is not a regular file" : ": no such file");
        std::string problem = FileReadProblem(path);
        return problem;
    }
    case SettingKind::Ports:
        // Port lists are stored as entered once the control-character check has passed.
        return "";
    case SettingKind::Integer:
        return ParseIniInteger(value, n) ? "" : "\"" + value + "\" is not a whole number";
    case SettingKind::Positive:
        // "0" and "-5" are refused here, while the Integer kind accepts them.
        return ParseIniInteger(value, n) && n > 0 ? "" : "\"" + value + "\" is not a whole number above 0";
    case SettingKind::Boolean:
        // Only exactly "0" or "1" is accepted, so "true" or "yes" is refused.
        return value == "0" || value == "1" ? "" : "\"" + value + "\" is neither 0 nor 1";
    case SettingKind::Language:
        return LanguageIndex(value) >= 0 ? "" : "\"" + value + "\" is none of en, de, es, fr, it, nl";
    }
    return "";
}

bool SaveSettings(const std::vector<SettingChange>& changes, std::string& error) {
    // Every change is looked up and checked before any file is touched; the first unknown name or
    // refused value returns at once.
    std::vector<IniValue> settings, deployment;
    for (const SettingChange& c : changes) {
        const EditableSetting* s = FindEditableSetting(c.name);
        if (!s) {
            error = c.name + ": no such setting";
            return false;
        }
        const std::string why = CheckSettingValue(*s, c.value);
        if (!why.empty()) {
            error = std::string(s->name) + ": " + why;
            return false;
        }
        (s->deployment ? deployment : settings).push_back({s->section, s->key, Trim(c.value)});
    }
    // Each file gets all its values in one write, the settings file first. When the settings file
    // fails, deployment.ini is not tried; when deployment.ini fails, the settings file has already
    // been written.
    for (const auto& [values, path] : {std::pair{&settings, SettingsFilePath()},
                                       std::pair{&deployment, ProgramFolder() + "deployment.ini"}}) {
        if (values->empty()) continue;
        std::string why;
        if (!IniFile(path).WriteStrings(*values, &why)) {
            // The path is put in front only when the writer's message does not already name it.
            error = "Settings not saved: " + (why.find(path) == std::string::npos ? path + ": " + why : why);
            return false;
        }
    }
    return true;
}

// Only the address, CA file, deadline and JVT fields are copied. The trace is switched on exactly
// when JVT is nonzero.
void ApplySavedSettings(TVHApi& api) {
    const ProgramSettings s = ReadProgramSettings(SettingsFilePath());
    api.apiAddress = s.vantor;
    api.homePageAddress = s.chomepage;
    api.caFile = s.caFile;
    api.webDeadlineMs = s.webDeadlineMs;
    api.engineeringCode = s.jvt;
    SetDumpEnabled(api.engineeringCode != 0);
    ReloadDeployment();
}

bool TestServiceAddress(const std::string& apiAddress, const std::string& caFile, std::string& version,
                        std::string& error) {
    TVHApi& api = VHApi;
    // The test borrows the service object; what the program holds comes back.
    const std::string keptAddress = api.apiAddress, keptCa = api.caFile, keptKey = api.keyText,
                      keptIv = api.ivText, keptResult = api.resultText, keptError = api.errorText;
    const int keptCode = api.errorCode;
    api.apiAddress = Trim(apiAddress);
    api.caFile = CaFilePath(Trim(caFile));
    // Without a module the key texts a connect loads are not there yet.
    api.keyText = Deployment().keyText;
    api.ivText = Deployment().ivText;
    api.GetVersionRecord();
    const bool ok = api.errorCode == 0;
    // On success the service's version text is in resultText; otherwise errorText says why.
    if (ok) version = api.resultText;
    else error = api.errorText;
    api.apiAddress = keptAddress;
    api.caFile = keptCa;
    api.keyText = keptKey;
    api.ivText = keptIv;
    api.resultText = keptResult;
    api.errorText = keptError;
    api.errorCode = keptCode;
    return ok;
}

namespace {

// "HTTPS://Host:8443/path" -> the length of "HTTPS://Host:8443"; 0 when no web address.
size_t OriginLength(const std::string& address) {
    const size_t sep = address.find("://");
    return sep == std::string::npos ? 0 : std::min(address.find_first_of("/?#", sep + 3), address.size());
}

// The origin compared without regard to case: "https://host:8443".
std::string Origin(const std::string& address) { return FoldCase(address.substr(0, OriginLength(address))); }

} // namespace

std::vector<SettingChange> AddressesToMoveAlong(const std::vector<SettingChange>& before,
                                                const std::vector<SettingChange>& after) {
    // All "before" addresses must share one non-empty origin, otherwise nothing is offered.
    if (before.size() != after.size() || before.empty()) return {};
    const std::string shared = Origin(before[0].value);
    if (shared.empty()) return {};
    for (const SettingChange& b : before)
        if (Origin(b.value) != shared) return {};
    // The one new origin the dealer moved addresses to, as written there.
    std::string moved;
    for (const SettingChange& a : after) {
        const std::string o = Origin(a.value);
        if (o == shared) continue;
        // Every changed address must move to the same single web origin; an address without "://"
        // or a second new origin cancels the offer.
        if (o.empty() || (!moved.empty() && o != FoldCase(moved))) return {};
        // The new origin is kept as the dealer typed it, case included, while comparisons use the
        // folded form.
        if (moved.empty()) moved = a.value.substr(0, OriginLength(a.value));
    }
    if (moved.empty()) return {};
    std::vector<SettingChange> along;
    for (const SettingChange& a : after)
        if (Origin(a.value) == shared) along.push_back({a.name, moved + a.value.substr(OriginLength(a.value))});
    return along;
}
