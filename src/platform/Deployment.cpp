/*
 * Builds the deployment values. The built-in defaults come first, and an ini file's [Deployment]
 * keys are laid over them. The process-wide copy is kept in a mutex-guarded optional. Deployment()
 * fills it on first use, ReloadDeployment rereads the file, and SetDeployment replaces it, so a
 * reference taken earlier sees the new values. EnterProgramFolder takes --home first, then
 * reloads, so the values come from the chosen folder.
 */
#include "platform/Deployment.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

DeploymentValues DefaultDeployment() {
    DeploymentValues d;
    d.keyText = "Rv4Kt9Wm2Qx7Lp3Zs8";
    d.ivText = "Jd6Fh1Tn8Yb3Gc5M";
    d.identityText = "MR561CI-DL-CLIENT1";
    d.doneKeyText = "Qw8Er5Ty2Ui9Op4As7D";
    d.messageKeyText = "Hx7rQm2Lw9Tz4Kp1Vn8Yc5Bd";
    d.canKeyText = "Pf3Wj8Ns1Gq6Zr0Mv5Xb2Ht9";
    d.codewordKey = "Mk3Nb7Vc1Xz5Lh9G";
    d.xteaDelta = 0x7B2D5A93u;
    d.serviceUser = "zivurarer";
    d.servicePassword = "plomin";
    // The download page is the built-in service host followed by a fixed path.
    d.downloadPage = std::string(kDefaultServiceHost) + "/RA5VUVUZ/";
    return d;
}

DeploymentValues LoadDeployment(const std::string& path) {
    DeploymentValues d = DefaultDeployment();
    IniFile ini(path);
    const char* S = "Deployment";
    // Each read falls back to the value already in d, so a missing key keeps the built-in value.
    d.keyText = ini.ReadString(S, "KeyText", d.keyText);
    d.ivText = ini.ReadString(S, "IvText", d.ivText);
    d.identityText = ini.ReadString(S, "IdentityText", d.identityText);
    d.doneKeyText = ini.ReadString(S, "DoneKeyText", d.doneKeyText);
    d.messageKeyText = ini.ReadString(S, "MessageKeyText", d.messageKeyText);
    d.canKeyText = ini.ReadString(S, "CanKeyText", d.canKeyText);
    d.codewordKey = ini.ReadString(S, "CodewordKey", d.codewordKey);
    std::string delta;
    // XteaDelta is read as hexadecimal and kept only when the text is non-empty and wholly
    // consumed. "1A2B3C4D" is taken, while "1A2B z" keeps the built-in delta.
    if (ini.Lookup(S, "XteaDelta", delta)) {
        char* end = nullptr;
        unsigned long v = std::strtoul(delta.c_str(), &end, 16);
        if (end && *end == 0 && !delta.empty()) d.xteaDelta = static_cast<uint32_t>(v);
    }
    d.serviceUser = ini.ReadString(S, "ServiceUser", d.serviceUser);
    d.servicePassword = ini.ReadString(S, "ServicePassword", d.servicePassword);
    d.downloadPage = ini.ReadString(S, "DownloadPage", d.downloadPage);
    return d;
}

namespace {
std::mutex g_mutex;
std::optional<DeploymentValues> g_values;
} // namespace

const DeploymentValues& Deployment() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // ProgramFolder() is read at the first call. That is why EnterProgramFolder reloads once
    // --home has been taken.
    if (!g_values) g_values = LoadDeployment(ProgramFolder() + "deployment.ini");
    return *g_values;
}

void ReloadDeployment() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_values = LoadDeployment(ProgramFolder() + "deployment.ini");
}

void SetDeployment(const DeploymentValues& values) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_values = values;
}

bool EnterProgramFolder(int& argc, char** argv, const char* program, std::string* message) {
    std::string error;
    // On failure the error goes to standard error and to message, and the deployment values are
    // not reread.
    if (!TakeHomeArgument(argc, argv, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        if (message) *message = error;
        return false;
    }
    ReloadDeployment();
    return true;
}
