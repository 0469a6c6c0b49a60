#pragma once
// The debug trace: a switchable, append-only text file that the module and web
// layers write progress lines into. Each line opens and closes the file; a
// file that cannot be opened loses that line and the next one tries again.
#include <string>

void SetDumpEnabled(bool enabled);
// Security keys and passwords in a trace line (attributes named *key or
// password, the securitykey element's var, plain or percent-encoded) keep
// their length and first characters; the rest becomes '*'. The trace file
// itself is created for its owner alone.
std::string MaskTraceSecrets(const std::string& text);
bool DumpEnabled();
void Dump(const std::string& text);

// The trace file: ProgressBarImp.txt in the program folder unless moved.
std::string DumpPath();
void SetDumpPath(const std::string& path); // empty: back to the default
