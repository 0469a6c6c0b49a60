/*
 * Reads the settings file into a ProgramSettings, copies the service's part of it into a TVHApi,
 * and writes back the few keys the program changes. A caller reads first, then passes the result
 * to ApplySettings and ReportSettingsProblem, which uses the readProblem that the read left
 * behind. The default language is worked out from the desktop's language, checked against the
 * six-entry code table.
 */
#include "app/Settings.h"

#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/System.h"
#include "service/Ctl_harlin.h"

#include <cstdio>

std::string DefaultApiAddress() { return std::string(kDefaultServiceHost) + "/RA5VUVUZ/api/"; }

std::string DefaultHomePageAddress() {
    return std::string(kDefaultServiceHost) + "/RA5VUVUZ/customer/page/";
}

ProgramSettings ReadProgramSettings(const std::string& path) {
    IniFile ini(path);
    ProgramSettings s;
    // The order of the reads is the order in which the main window applies them.
    s.top = ini.ReadInteger("Form", "Top", 100);
    s.left = ini.ReadInteger("Form", "Left", 100);
    s.caption = ini.ReadString("Form", "Caption", "Default Caption");
    s.initMax = ini.ReadBool("Form", "InitMax", false);
    s.vantor = ini.ReadString("Server", "VANTOR", DefaultApiAddress());
    s.post = ini.ReadBool("Server", "POST", true);
    s.simulate = ini.ReadBool("Server", "SIMULATE", false);
    s.form = ini.ReadBool("Server", "FORM", true);
    s.chomepage = ini.ReadString("Server", "CHOMEPAGE", DefaultHomePageAddress());
    s.jvt = ini.ReadInteger("Form", "JVT", 0);
    s.lang = ini.ReadString("Form", "LANG", DefaultLanguage());
    s.dataLinkDriver = ini.ReadBool("Form", "DATALINKDRIVER", false);
    s.localLogo = ini.ReadBool("Server", "LOCAL_LOGO", false);
    s.gear = ini.ReadBool("Form", "GEAR", true);
    s.customerId = static_cast<int16_t>(ini.ReadInteger("Form", "CUSTOMERID", 0));
    s.rpmlTol = ini.ReadBool("Form", "RPML_TOL", false);
    s.webDeadlineMs = ini.ReadInteger("Server", "WEBDEADLINE", 60000);
    // A WEBDEADLINE of zero or below counts as unset. For example, "WEBDEADLINE=0" gives 60000 ms,
    // the same as a missing key.
    if (s.webDeadlineMs <= 0) s.webDeadlineMs = 60000;
    s.caFile = ini.ReadString("Server", "CAFILE", "");
    // Relative to the program folder; an absolute name (/etc/ca.pem, C:\certs\ca.pem, \\server\share\ca.pem) stands as it is.
    if (!s.caFile.empty() && !IsAbsolutePath(s.caFile)) {
        // Only '/' is looked for. With path "/opt/p/mr.INI" and CAFILE "ca.pem", the result is
        // "/opt/p/ca.pem". A path without '/' leaves the name as written.
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) s.caFile = path.substr(0, slash + 1) + s.caFile;
    }
    s.readProblem = ini.ReadProblem();
    return s;
}

void ApplySettings(const ProgramSettings& s, TVHApi& api) {
    api.apiAddress = s.vantor;
    api.usePost = s.post;
    api.simulate = s.simulate;
    api.useForm = s.form;
    api.homePageAddress = s.chomepage;
    api.engineeringCode = s.jvt;
    api.language = s.lang;
    api.dataLinkDriver = s.dataLinkDriver;
    api.localLogo = s.localLogo;
    api.customerId = s.customerId;
    api.rpmlTol = s.rpmlTol;
    api.webDeadlineMs = s.webDeadlineMs;
    api.caFile = s.caFile;
}

void ReportSettingsProblem(const ProgramSettings& s) {
    if (s.readProblem.empty()) return;
    const std::string text = "Settings not read, defaults used: " + s.readProblem;
    std::fprintf(stderr, "%s\n", text.c_str());
    Dump(text);
}

bool WriteCloseSettings(const std::string& path, const std::string& lang, bool dataLinkDriver,
                        bool manualGear) {
    IniFile ini(path);
    bool ok = ini.WriteString("Form", "LANG", lang);
    // The call stands before "&& ok" so that every key is still written after an earlier write
    // failed. The result is true only when all three writes succeeded.
    ok = ini.WriteBool("Form", "DATALINKDRIVER", dataLinkDriver) && ok;
    ok = ini.WriteBool("Form", "GEAR", manualGear) && ok;
    return ok;
}

bool WriteCustomerId(const std::string& path, int customerId) {
    return IniFile(path).WriteInteger("Form", "CUSTOMERID", customerId);
}

std::string DefaultLanguage() {
    const std::string desktop = DesktopLanguage();
    // A desktop code in the table, such as "fr", is kept. Any other code, such as "pt", gives
    // "en".
    return LanguageIndex(desktop) >= 0 ? desktop : "en";
}

int LanguageIndex(const std::string& code) {
    // The match is exact and case-sensitive over the six codes, so "EN" gives -1.
    for (int i = 0; i < 6; ++i)
        if (code == kLanguageCodes[i]) return i;
    return -1;
}
