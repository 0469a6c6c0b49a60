#pragma once
// Texts from outside (the web service, the module, the history) printed on a
// terminal: their control characters could move the cursor, retitle or clear
// the window, so each is shown as "?" (a line break as a blank).
#include <string>

// C0 controls, DEL and the C1 controls (U+0080 to U+009F in UTF-8, or such a
// byte on its own) replaced; TAB is kept when keepTab (tab-separated lines).
std::string TerminalText(const std::string& text, bool keepTab = false);
