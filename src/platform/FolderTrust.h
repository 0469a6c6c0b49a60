#pragma once
// Whose the program folder is. Its settings decide the service's address and
// so the data written into cars: a folder (or a settings file in it) that
// another user owns or can change is refused, as ssh refuses such a ~/.ssh.
#include <string>

// Why the program folder, or one of the files in it that steer the program
// (mr561ci.INI, deployment.ini, history.db), must not be trusted; empty when
// they are the user's own (or root's) and nobody else can write them.
// On Windows, where folder rights are the profile's, always empty.
std::string ProgramFolderTrustProblem(const std::string& folder);
