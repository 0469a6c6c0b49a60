#include "platform/FolderTrust.h"

// A user's folders under the profile are the user's own by Windows' rights.
std::string ProgramFolderTrustProblem(const std::string&) { return {}; }

std::string SteeringFileTrustProblem(const std::string&) { return {}; }
