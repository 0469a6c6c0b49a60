/*
 * Judges on Windows whether the program folder, the files it reads and a steering file could be
 * changed by anyone other than the current user. It returns a message saying who and what to do,
 * or an empty string. ProgramFolderTrustProblem and SteeringFileTrustProblem take the current
 * user's SID once and note whether the path lies in the user profile. They then pass each existing
 * path through FileProblem, which reads its owner and access list for AccessListProblem, and the
 * first message found is returned. HoldProgramFolder keeps one directory handle open in a
 * file-wide variable and closes any earlier one first.
 */
#include "platform/FolderTrust.h"

#include "platform/System.h"
#include "platform/Utf16.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>


namespace {

// The rights that let a holder change a file or what a folder holds: write
// or append (add a file or a folder), delete it or its entries, change its
// access list or owner.
constexpr ACCESS_MASK kChangeRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                      WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// The groups every local user is in.
struct Group {
    WELL_KNOWN_SID_TYPE type;
    const char* name;
};
// AccessListProblem names the holder with the name given here when an allow entry with change
// rights is for one of these SIDs.
constexpr Group kEveryone[] = {
    {WinWorldSid, "Everyone"},
    {WinBuiltinUsersSid, "Users"},
    {WinAuthenticatedUserSid, "Authenticated Users"},
};

// Owners that are not another user: the system, the administrators, the
// installer service.
constexpr WELL_KNOWN_SID_TYPE kSystemOwners[] = {WinLocalSystemSid, WinBuiltinAdministratorsSid};

// A null SID matches nothing.
bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) { return sid && IsWellKnownSid(sid, type); }

// Gives DOMAIN\name from a lookup on the local machine, or the bare name when the domain is empty.
// When the lookup fails, it falls back to the SID's string form and then to a fixed phrase.
std::string SidName(PSID sid) {
    wchar_t name[256], domain[256];
    DWORD n = 256, d = 256;
    SID_NAME_USE use;
    if (LookupAccountSidW(nullptr, sid, name, &n, domain, &d, &use))
        return d > 0 && domain[0] ? Utf8(domain) + "\\" + Utf8(name) : Utf8(name);
    // The string from ConvertSidToStringSidW is allocated by the system, so it is copied first and
    // then released with LocalFree.
    wchar_t* text = nullptr;
    if (ConvertSidToStringSidW(sid, &text)) {
        std::string s = Utf8(text);
        LocalFree(text);
        return s;
    }
    return "an unknown account";
}

// Matched by account name rather than by well-known type. A lookup that fails yields a different
// string, and the owner then counts as foreign.
bool IsTrustedInstaller(PSID sid) {
    const std::string name = SidName(sid);
    return name == "NT SERVICE\\TrustedInstaller";
}

// A path as Windows compares names: backslashes, no trailing one, and
// lower case by the system's own table (a profile named "Jürgen" included).
std::wstring Folded(const std::string& path) {
    std::wstring s = WindowsPath(path);
    while (!s.empty() && s.back() == L'\\') s.pop_back();
    if (!s.empty()) CharLowerBuffW(s.data(), static_cast<DWORD>(s.size()));
    return s;
}

std::string Shown(const std::string& path) { return Utf8(WindowsPath(path)); }

// Returns a pointer into buffer, so the SID stays valid only while the caller's buffer lives
// unchanged. It is null when the token cannot be opened or read. The first GetTokenInformation
// call only asks for the needed size.
PSID CurrentUser(std::string& buffer) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.assign(size, '\0');
    const bool ok = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    return ok ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid : nullptr;
}

// Empty for a path that does not exist, or whose file system gives no security information.
// Otherwise the owner and access list are read, judged, and the descriptor is freed.
std::string FileProblem(const std::string& path, const char* what, PSID user, bool inProfile) {
    PSECURITY_DESCRIPTOR sd = nullptr;
    const std::wstring name = SystemPath(path);
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
    const DWORD rc = GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT,
                                           OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                           nullptr, nullptr, &sd);
    // A file system that keeps no access lists (FAT on a stick) has none to judge.
    if (rc != ERROR_SUCCESS) return {};
    const std::string p = AccessListProblem(path, what, sd, user, inProfile);
    LocalFree(sd);
    return p;
}

} // namespace

// Builds the message from two findings. The holder is a group of kEveryone given change rights by
// an allow entry. The foreign owner is the owner's name when it is neither the current user nor a
// system owner. For example, another account as owner plus an entry giving Users write data yields
// "the file <path> is owned by <that account> and changeable by Users: ...".
std::string AccessListProblem(const std::string& path, const char* what, const void* securityDescriptor,
                              void* currentUser, bool inProfile) {
    auto* sd = const_cast<PSECURITY_DESCRIPTOR>(securityDescriptor);
    PSID owner = nullptr;
    BOOL ownerDefaulted = FALSE;
    GetSecurityDescriptorOwner(sd, &owner, &ownerDefaulted);
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    // A failed read of the access list is treated as no list at all, which names Everyone as
    // holder.
    if (!GetSecurityDescriptorDacl(sd, &present, &dacl, &defaulted)) present = FALSE;

    std::string holder;
    if (!present || !dacl) {
        holder = "Everyone (it has no access list)";
    } else {
        // The loop stops at the first entry that names a holder. Deny entries and other entry
        // types are passed over, so a deny does not cancel an allow here.
        for (DWORD i = 0; i < dacl->AceCount && holder.empty(); ++i) {
            void* entry = nullptr;
            if (!GetAce(dacl, i, &entry)) continue;
            const auto* header = static_cast<ACE_HEADER*>(entry);
            // Entries only inherited by what is made inside do not apply here.
            if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) continue;
            const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
            if ((allowed->Mask & kChangeRights) == 0) continue;
            // The entry's SID is stored inline, starting at SidStart.
            PSID sid = const_cast<DWORD*>(&allowed->SidStart);
            for (const Group& g : kEveryone)
                if (IsWellKnown(sid, g.type)) holder = g.name;
        }
    }
    std::string foreign;
    // An owner equal to the current user raises nothing. Without a current user SID, every owner
    // is compared only against the system owners.
    if (owner && !(currentUser && EqualSid(owner, static_cast<PSID>(currentUser)))) {
        bool system = IsTrustedInstaller(owner);
        for (WELL_KNOWN_SID_TYPE t : kSystemOwners) system = system || IsWellKnown(owner, t);
        if (!system) foreign = SidName(owner);
    }
    // Within the user's own profile the folders are the user's by Windows' own rights.
    if (inProfile || (holder.empty() && foreign.empty())) return {};
    std::string text = std::string(what) + " " + Shown(path) + " is ";
    if (!foreign.empty()) text += "owned by " + foreign;
    if (!foreign.empty() && !holder.empty()) text += " and ";
    if (!holder.empty()) text += "changeable by " + holder;
    return text +
           ": it decides what is written into cars; use a folder of your own (under your user folder, for example "
           "C:\\Users\\<you>\\MR561Ci), or take the others' rights away (Properties, Security)";
}

bool WithinUserProfile(const std::string& path) {
    const std::wstring profile = Folded(UserHomeFolder());
    // A folded profile shorter than three characters, such as an empty one or a bare "c:", is
    // refused so it cannot make a whole drive count as inside.
    if (profile.size() < 3) return false;
    const std::wstring p = Folded(path);
    return p == profile || (p.size() > profile.size() && p.compare(0, profile.size(), profile) == 0 &&
                            p[profile.size()] == L'\\');
}

std::string ProgramFolderTrustProblem(const std::string& folder) {
    std::string name = folder;
    while (name.size() > 3 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    std::string buffer;
    PSID user = CurrentUser(buffer);
    const bool inProfile = WithinUserProfile(name);
    // Checks run in order: the folder, four named files, two subfolders, then each entry of SVT.
    // The first message is returned and later paths are not examined.
    if (std::string p = FileProblem(name, "the program folder", user, inProfile); !p.empty()) return p;
    const std::string base = name + "/";
    for (const char* file : {"mr561ci.INI", "deployment.ini", "dealers.ini", "history.db"})
        if (std::string p = FileProblem(base + file, "the file", user, inProfile); !p.empty()) return p;
    for (const char* sub : {"SVT", "backups"})
        if (std::string p = FileProblem(base + sub, "the folder", user, inProfile); !p.empty()) return p;
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((SystemPath(base + "SVT") + L"\\*").c_str(), &found);
    // No SVT folder, or one that cannot be listed, ends the check without a message.
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string problem;
    do {
        const std::string entry = Utf8(found.cFileName);
        if (entry == "." || entry == "..") continue;
        problem = FileProblem(base + "SVT/" + entry, "the file", user, inProfile);
    } while (problem.empty() && FindNextFileW(h, &found));
    FindClose(h);
    return problem;
}

// Checks the file first, then the folder holding it. A path with no separator has no folder
// checked.
std::string SteeringFileTrustProblem(const std::string& path) {
    std::string buffer;
    PSID user = CurrentUser(buffer);
    const bool inProfile = WithinUserProfile(path);
    if (std::string p = FileProblem(path, "the file", user, inProfile); !p.empty()) return p;
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return {};
    return FileProblem(path.substr(0, slash), "the folder", user, inProfile);
}

namespace {
// Holds the handle from HoldProgramFolder, or INVALID_HANDLE_VALUE when none is open.
HANDLE heldFolder = INVALID_HANDLE_VALUE;
} // namespace

// Open without sharing the right to delete: while the program runs the
// folder cannot be renamed, removed or replaced, nor can a folder above it
// be renamed.
std::string HoldProgramFolder(const std::string& folder) {
    // A second call releases the earlier folder before opening the new one. An empty folder name
    // only releases.
    if (heldFolder != INVALID_HANDLE_VALUE) CloseHandle(heldFolder);
    heldFolder = INVALID_HANDLE_VALUE;
    if (folder.empty()) return {};
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a directory. FILE_FLAG_OPEN_REPARSE_POINT
    // opens a link or junction itself rather than its target.
    HANDLE h = CreateFileW(SystemPath(folder).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    heldFolder = h;
    return {};
}

std::string HeldProgramFolderProblem() { return {}; }
