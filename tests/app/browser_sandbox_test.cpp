/*
 * Checks RootSandboxRefusal, which gives a non-empty message only for uid 0 when nothing turns the
 * browser sandbox off. Any one of these stops the refusal: the variable being set (even empty),
 * --no-sandbox inside the engine flags, or --no-sandbox as a program argument. The message must
 * name root, a normal user and the variable to set.
 */
#include "app/BrowserSandbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BrowserSandbox, RefusesOnlyRootWithTheSandboxOn) {
    struct Case {
        const char* what;
        BrowserSandboxFacts facts;
        bool refused;
    };
    // Each facts value is {uid, variable value or null, engine flags or null, --no-sandbox
    // argument}. Only the refused column says whether a message is expected.
    const std::vector<Case> cases = {
        {"a normal user", {1000, nullptr, nullptr, false}, false},
        {"root with nothing set", {0, nullptr, nullptr, false}, true},
        {"root with the variable", {0, "1", nullptr, false}, false},
        {"root with the variable empty (set is what counts)", {0, "", nullptr, false}, false},
        {"root with --no-sandbox among the engine flags", {0, nullptr, "--foo --no-sandbox", false}, false},
        {"root with other engine flags", {0, nullptr, "--disable-gpu", false}, true},
        {"root with --no-sandbox as an argument", {0, nullptr, nullptr, true}, false},
    };
    for (const Case& c : cases) {
        // Labels each failure with the case's text, since a single loop runs all cases.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!RootSandboxRefusal(c.facts).empty(), c.refused);
    }
}

TEST(BrowserSandbox, TheMessageSaysWhatToDo) {
    const std::string text = RootSandboxRefusal({0, nullptr, nullptr, false});
    EXPECT_NE(text.find("root"), std::string::npos);
    EXPECT_NE(text.find("normal user"), std::string::npos);
    EXPECT_NE(text.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos);
}

} // namespace
