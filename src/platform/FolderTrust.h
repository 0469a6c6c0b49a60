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
// On Windows, where folder rights are the profile's, always empty.
std::string ProgramFolderTrustProblem(const std::string& folder);

// The same for a file named by the settings outside the program folder (the
// CA file): the file and its folder.
std::string SteeringFileTrustProblem(const std::string& path);
