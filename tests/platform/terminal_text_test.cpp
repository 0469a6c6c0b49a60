#include "platform/TerminalText.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, ControlCharactersNeverReachTheTerminal) {
    struct Case {
        std::string in;
        bool keepTab;
        std::string out;
    } cases[] = {
        {"Citro\xc3\xabn C4 \xe2\x82\xac", false, "Citro\xc3\xabn C4 \xe2\x82\xac"}, // letters of any script stay
        {"\x1b]0;title\x07", false, "?]0;title?"},
        {"a\tb", false, "a?b"},
        {"a\tb", true, "a\tb"},
        {"line\r\nnext", true, "line  next"},
        {std::string("nul\0del\x7f", 8), false, "nul?del?"},
        {"\xc2\x9b" "2J", false, "?2J"},  // C1 CSI in UTF-8
        {"\x9b" "2J", false, "?2J"},      // the 8-bit CSI byte on its own
        {"\xc2\xa0nbsp", false, "\xc2\xa0nbsp"},
        {"\xe9t\xe9", false, "\xe9t\xe9"}, // Latin-1 bytes are no controls
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalText(c.in, c.keepTab), c.out) << c.in;
}

// Every 8-bit control, 0x80 to 0x9F inclusive, alone or in UTF-8, is a '?';
// the bytes just outside the range are not.
TEST(TerminalText, EachC1ControlIsReplaced) {
    for (int b = 0x80; b <= 0x9F; ++b) {
        EXPECT_EQ(TerminalText(std::string(1, static_cast<char>(b)) + "x"), "?x") << b;
        EXPECT_EQ(TerminalText(std::string("\xc2") + static_cast<char>(b) + "x"), "?x") << b;
    }
    EXPECT_EQ(TerminalText("\xc2\xa0"), "\xc2\xa0");
    EXPECT_EQ(TerminalText("\xa0"), "\xa0");
    EXPECT_EQ(TerminalText("~"), "~");
}

} // namespace
