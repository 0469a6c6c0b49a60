/*
 * Builds a support zip for the help desk from the program folder's state: versions, the settings
 * files, serial ports, recent history, waiting web-service reports, the trace's tail when tracing
 * is on, the shown outcome and, on request, each module's latest backup. KnownSecrets is gathered
 * once before any entry is added. Each text entry except the backups then goes through
 * MaskSecretValues, and settings files go through MaskSettingsText first. The zip replaces the
 * target file atomically with owner-only access.
 */
#include "service/SupportFile.h"

#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/PortInfo.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialDevice.h"
#include "platform/System.h"
#include "platform/TextFold.h"
#include "platform/Version.h"
#include "platform/ZipWriter.h"
#include "service/History.h"
#include "service/ModuleBackup.h"
#include "service/PendingReports.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <sstream>

namespace {

// A file's text; one that cannot be read says so in its place.
std::string FileText(const std::string& path) {
    // An unreadable file still yields an entry: a placeholder naming the path and the errno text,
    // so the zip keeps its shape.
    std::string data;
    if (ReadWholeFile(path, data)) return data;
    return "(" + path + " cannot be read: " + std::strerror(errno) + ")\n";
}

// Caps history.csv at the first 50 rows in the order ListHistory hands them back.
constexpr size_t kHistoryRows = 50;
// The trace's end is what the desk needs; a trace left on for months is not mailed whole.
constexpr size_t kTraceTail = 2 * 1024 * 1024;

// Matched as substrings of the case-folded key name, so "ServicePassword", "MessageKey" or
// "UserName" all count as secret.
const char* const kSecretWords[] = {"key", "iv", "identity", "password", "pass", "pwd",
                                    "secret", "token", "user", "delta", "hash"};

bool NamesASecret(const std::string& key) {
    const std::string k = FoldCase(key);
    for (const char* w : kSecretWords)
        if (k.find(w) != std::string::npos) return true;
    return false;
}

// Strips only spaces, tabs and CR from both ends; "  a b \r" gives "a b", and an all-blank line
// gives "".
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Always eight upper-case digits, zero-padded: 0x1A2B gives "00001A2B".
std::string Hex8(uint32_t v) {
    char t[9];
    std::snprintf(t, sizeof t, "%08X", v);
    return t;
}

// Every secret the program folder holds, to mask wherever it turns up.
std::vector<std::string> KnownSecrets() {
    // Covers the deployment's key material and service login, every kept report's accomplish key
    // (waiting or not), and settings values whose names look secret. When the reports cannot be
    // listed, their keys are simply not added.
    const DeploymentValues d = Deployment();
    std::vector<std::string> s = {d.keyText,   d.ivText,      d.identityText,    d.doneKeyText,
                                  d.messageKeyText, d.canKeyText, d.codewordKey, d.serviceUser,
                                  d.servicePassword};
    std::vector<PendingReport> reports;
    std::string why;
    if (ListReports(HistoryPath(), false, reports, why))
        for (const PendingReport& r : reports) s.push_back(r.programming.accomplishKey);
    // Values of the settings' secret keys.
    std::istringstream in(FileText(SettingsFilePath()));
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && NamesASecret(Trim(line.substr(0, eq)))) s.push_back(Trim(line.substr(eq + 1)));
    }
    // Short values (a "1", a "0") are not worth a hunt through every text.
    s.erase(std::remove_if(s.begin(), s.end(), [](const std::string& v) { return v.size() < 4; }), s.end());
    return s;
}

std::string VersionsText(const SupportRequest& r) {
    std::string text = std::string("mr561ci ") + kBuildVersion + "\n";
    // Adds a line end only when the caller's versions text lacks one.
    if (!r.versions.empty()) text += r.versions + (r.versions.back() == '\n' ? "" : "\n");
    text += "program folder: " + ProgramFolder() + "\n";
    text += "deployment keys: " + DeploymentKeysIdentity() + "\n";
    return text;
}

std::string PortsText() {
    std::string text;
    // One line per port found through the settings file; an empty result says so instead of
    // leaving ports.txt blank.
    for (const std::string& p : ListSerialPorts(SettingsFilePath())) text += PortInfoText(p, DescribePort(p)) + "\n";
    return text.empty() ? "no serial port found\n" : text;
}

std::string HistoryText(std::string& why) {
    std::vector<HistoryEntry> rows;
    if (!ListHistory(HistoryPath(), "", "", rows, why)) return {};
    if (rows.size() > kHistoryRows) rows.resize(kHistoryRows);
    // The parameter sets stay at home.
    for (HistoryEntry& e : rows) e.before.clear(), e.after.clear();
    return HistoryCsv(rows);
}

std::string ReportsText(std::string& why) {
    std::vector<PendingReport> reports;
    if (!ListReports(HistoryPath(), true, reports, why)) return {};
    // With waitingOnly true, an empty list still gives reports.txt a readable sentence.
    std::string text = reports.empty() ? "no reports wait for the web service\n" : "";
    for (const PendingReport& r : reports) {
        const KeptProgramming& p = r.programming;
        text += std::to_string(r.id) + "  " + r.action + "  " + Hex8(p.moduleId) + "  " + p.manufacturer + " " +
                p.carName + " " + p.modelText + "  programmed " + p.time + "  " + r.status +
                (r.answerLost ? " (answer lost)" : "") + "  key " + MaskedKey(p.accomplishKey) +
                "  tries " + std::to_string(r.attempts) + (p.service.empty() ? "" : "  for " + p.service) +
                (r.cause.empty() ? "" : "  last try: " + r.cause) + "\n";
    }
    return text;
}

} // namespace

std::string SecretMask(const std::string& secret) {
    return "<masked: " + std::to_string(secret.size()) + " characters>";
}

// Keeps comments, section heads and blank lines as they are. Line ends are kept per line: a CRLF
// line stays CRLF, and a last line without a break gets "\n". A dealer line "Bob|Cust|ab=" becomes
// "Bob|Cust|<masked: 3 characters>". A secret key line "Password = xyz" becomes "Password
// =<masked: 3 characters>", because the value is trimmed before its length is counted.
std::string MaskSettingsText(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        const std::string t = Trim(line);
        const size_t eq = line.find('=');
        const size_t bar = line.find('|');
        const size_t secondBar = bar == std::string::npos ? bar : line.find('|', bar + 1);
        // A "=" placed before the second bar means the line is a key line, not a dealer line.
        if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[') {
            // kept as it is
        } else if (secondBar != std::string::npos && (eq == std::string::npos || eq > secondBar)) {
            // A dealer line: NAME|CUSTOMER|HASH (the hash has "=" of its own).
            line = line.substr(0, secondBar + 1) + SecretMask(Trim(line.substr(secondBar + 1)));
        } else if (eq != std::string::npos && NamesASecret(Trim(line.substr(0, eq)))) {
            line = line.substr(0, eq + 1) + SecretMask(Trim(line.substr(eq + 1)));
        }
        out += line + (cr ? "\r\n" : "\n");
    }
    return out;
}

std::string MaskSecretValues(const std::string& text, const std::vector<std::string>& secrets) {
    std::string out = text;
    for (const std::string& s : secrets) {
        if (s.empty()) continue;
        // The search resumes after the inserted mask, so a secret that also occurs inside the mask
        // text is not matched again without end.
        for (size_t at = out.find(s); at != std::string::npos; at = out.find(s, at)) {
            const std::string mask = SecretMask(s);
            out.replace(at, s.size(), mask);
            at += mask.size();
        }
    }
    return out;
}

bool WriteSupportFile(const std::string& path, const SupportRequest& request, std::string& why,
                      std::vector<std::string>* entries) {
    // Collected before any entry, so the same list masks every text below.
    const std::vector<std::string> secrets = KnownSecrets();
    const auto masked = [&](const std::string& text) { return MaskSecretValues(text, secrets); };
    ZipWriter zip;
    zip.Add("versions.txt", masked(VersionsText(request)));
    const std::string folder = ProgramFolder();
    for (const char* name : {"mr561ci.INI", "deployment.ini", "dealers.ini"}) {
        if (!FileExists(folder + name)) continue;
        zip.Add(std::string("settings/") + name, masked(MaskSettingsText(FileText(folder + name))));
    }
    zip.Add("ports.txt", masked(PortsText()));
    std::string problem;
    std::string history = HistoryText(problem);
    zip.Add("history.csv", masked(problem.empty() ? history : "the history cannot be read: " + problem + "\n"));
    problem.clear();
    const std::string reports = ReportsText(problem);
    zip.Add("reports.txt", masked(problem.empty() ? reports : "the reports cannot be read: " + problem + "\n"));
    // The trace goes in only when the settings' [Form] JVT value is nonzero and the dump file
    // exists.
    if (IniFile(SettingsFilePath()).ReadInteger("Form", "JVT", 0) != 0 && FileExists(DumpPath())) {
        std::string trace = FileText(DumpPath());
        // A 5 MiB trace keeps a header line plus its last 2097152 bytes; MaskTraceSecrets then
        // runs before the general masking.
        if (trace.size() > kTraceTail) trace = "[the trace's last " + std::to_string(kTraceTail) + " bytes]\n" +
                                               trace.substr(trace.size() - kTraceTail);
        zip.Add("trace.txt", masked(MaskTraceSecrets(trace)));
    }
    zip.Add("outcome.txt", masked(request.outcome.empty() ? std::string("(no outcome shown)\n") : request.outcome + "\n"));
    if (request.withBackups) {
        // The latest backup of each module, in the backups' own order.
        std::vector<FolderEntry> modules;
        ListFolder(folder + "backups", modules);
        for (const FolderEntry& m : modules) {
            char* end = nullptr;
            // Only folders named by exactly eight hex digits count, such as "0012AB34". strtoul
            // stops at the first non-hex character, and a non-null *end rejects the name.
            const unsigned long id = std::strtoul(m.name.c_str(), &end, 16);
            if (m.kind != PathKind::Folder || m.name.size() != 8 || *end != '\0') continue;
            const std::vector<std::string> kept = ListBackups(static_cast<uint32_t>(id));
            if (kept.empty()) continue;
            // The last entry of ListBackups is taken as the latest. When it holds no '/',
            // find_last_of gives npos, and npos + 1 wraps to 0, so the whole string becomes the
            // name.
            const std::string& latest = kept.back();
            zip.Add("backups/" + m.name + "/" + latest.substr(latest.find_last_of('/') + 1), FileText(latest));
        }
    }
    // On failure, why holds the reason and entries is left untouched; it is filled only after the
    // file is in place.
    if (!ReplaceFileAtomically(path, zip.Bytes(), &why, NewFileAccess::OwnerOnly)) return false;
    if (entries) *entries = zip.Names();
    return true;
}
