#pragma once
// Whose the program folder is. Its settings decide the service's address and
// so the data written into cars: a folder (or a settings file in it) that
// another user owns or can change is refused, as ssh refuses such a ~/.ssh.
#include <string>

// Why the program folder, or one of the files in it that decide what goes
// into a car (mr561ci.INI, deployment.ini, dealers.ini, history.db, the SVT
// folder and each file in it, the backups folder), must not be trusted; empty
// when they are the user's own (or root's) and nobody else can write them.
// Every folder above it counts too: owned by the user or root, and not
// writable by others unless sticky (or another user could swap it).
// On Windows the owner and the access list count: a folder or file that
// another user owns, or that Everyone, Users or Authenticated Users may
// change, is refused, except within the user's own profile; the folders
// above are Windows' own (C:\, C:\Users) and not judged.
std::string ProgramFolderTrustProblem(const std::string& folder);

// The same for a file named by the settings outside the program folder (the
// CA file): the file and its folder.
std::string SteeringFileTrustProblem(const std::string& path);

// Opens the program folder (a full path, links resolved) once and keeps it
// open for the program's life: component by component from "/", following
// no link on the way, each folder above judged as it is opened (on Windows
// the folder is held so that it cannot be renamed or removed). Empty when
// held; else why not. An empty name lets the held folder go.
std::string HoldProgramFolder(const std::string& folder);
// Empty while the program folder's name still leads to the folder held at
// the start (or none is held); else why not, for a write that must not go
// on with files from another folder.
std::string HeldProgramFolderProblem();

#ifdef _WIN32
// Why a file or folder with this security descriptor (owner and access list)
// must not be trusted; empty when it is fine. currentUser: the user's SID.
std::string AccessListProblem(const std::string& path, const char* what, const void* securityDescriptor,
                              void* currentUser, bool inProfile);
// Whether path lies within the user's profile folder (USERPROFILE).
bool WithinUserProfile(const std::string& path);
#endif
