/*
 * Tests the dealer table: UTF-8 aware upper-casing, parsing the table text into entries, and
 * looking up a customer number by name and password. Lines come from MakeDealerLine, which keeps
 * an argon2id hash rather than the password. ParseDealerTable skips comments, blank lines, the
 * section header and malformed lines. FindDealer matches exact upper-cased texts and returns 0 on
 * a miss. The shipped config file and the companion CLI's dealer-hash command are checked against
 * the same lookup.
 */
#include "app/Dealers.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

TEST(Dealers, UpperCaseIsUnicodeAware) {
    EXPECT_EQ(UpperText("demo 7x"), "DEMO 7X");
    EXPECT_EQ(UpperText("m\xC3\xBCller"), "M\xC3\x9CLLER");  // ü -> Ü
    EXPECT_EQ(UpperText("\xCE\xB1\xCE\xB2"), "\xCE\x91\xCE\x92"); // αβ -> ΑΒ
    // A byte that starts no UTF-8 sequence is copied unchanged while the letters around it are
    // still upper-cased.
    EXPECT_EQ(UpperText(std::string("a\xFF" "b")), std::string("A\xFF" "B")); // stray byte kept
    // Byte sequences that are no UTF-8 stay byte for byte: an encoded
    // surrogate, overlong forms (of "a" and "/"), a code point past U+10FFFF.
    for (const std::string raw : {"\xED\xB2\xB2", "\xC1\xA1", "\xE0\x80\xAF", "\xF4\x90\x80\x80"})
        EXPECT_EQ(UpperText("x" + raw + "y"), "X" + raw + "Y") << raw;
}

TEST(Dealers, TableLinesAndLookup) {
    // Mixes CRLF and LF endings, a line without separators and a line whose customer field is no
    // number. Only the three MakeDealerLine entries survive parsing.
    const std::string text = "; comment\n\n[Dealers]\n" + MakeDealerLine("alpha", "one", 7) + "\r\n" +
                             MakeDealerLine("BRAVO", "two", 7) + "\n" + "broken line\n" + "X|notanumber|$argon2id$x\n" +
                             MakeDealerLine("alpha", "other", 9) + "\n";
    const std::vector<DealerEntry> t = ParseDealerTable(text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].name, "ALPHA");
    // The hash starts with "$argon2id$" and does not contain the password ("ONE") in the clear.
    EXPECT_EQ(t[0].passwordHash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(t[0].passwordHash.find("ONE"), std::string::npos);

    struct Case { const char* name; const char* pw; int customer; };
    const Case cases[] = {
        {"ALPHA", "ONE", 7}, {"BRAVO", "TWO", 7}, {"ALPHA", "OTHER", 9}, // same name, second entry
        {"ALPHA", "TWO", 0}, {"", "", 0}, {"ALPHA", "one", 0}, // the caller upper-cases
    };
    for (const Case& c : cases) EXPECT_EQ(FindDealer(t, c.name, c.pw), c.customer) << c.name << "/" << c.pw;
}

TEST(Dealers, NamesThatCannotStandInTheTable) {
    // Names holding the field separator, a line break or a leading comment sign are refused with
    // an empty line. So is customer number 0, the value FindDealer uses for "not found".
    EXPECT_EQ(MakeDealerLine("A|B", "x", 3), "");
    EXPECT_EQ(MakeDealerLine("A\nB", "x", 3), "");
    EXPECT_EQ(MakeDealerLine(";A", "x", 3), "");
    EXPECT_EQ(MakeDealerLine("A", "x", 0), "");
    // An empty password is allowed.
    EXPECT_NE(MakeDealerLine("A", "", 3), "");
}

// The shipped table: 15 entries, numbers 2 to 15, one number twice, and the
// demo login of the README works.
TEST(Dealers, ShippedTable) {
    const std::vector<DealerEntry> t = LoadDealerTable(std::string(MR561_SOURCE_DIR) + "/config/dealers.ini");
    ASSERT_EQ(t.size(), 15u);
    std::map<int, int> numbers;
    for (const DealerEntry& e : t) {
        ++numbers[e.customerId];
        EXPECT_EQ(e.name, UpperText(e.name));
    }
    // Fifteen entries but fourteen distinct numbers means exactly one number appears twice.
    EXPECT_EQ(numbers.size(), 14u);
    EXPECT_EQ(numbers.begin()->first, 2);
    EXPECT_EQ(numbers.rbegin()->first, 15);
    EXPECT_EQ(FindDealer(t, UpperText("demo"), UpperText("mr561demo")), 2);
}

TEST(Dealers, CliPrintsAnEntryThatLogsIn) {
#ifdef _WIN32
    GTEST_SKIP() << "runs the companion through a POSIX shell; the Windows leg's script runs it under Wine";
#endif
    TempDir dir;
    const std::string out = dir.file("line");
    // The password goes in on standard input, with "-" in the password position. The line printed
    // for customer 11 must then log in with the upper-cased name and password.
    const std::string cmd = "printf 'Pass Word\\n' | " + std::string(MR561_BINARY_DIR) +
                            "/mr561ci-cli dealer-hash newshop - 11 > '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::vector<DealerEntry> t = ParseDealerTable(ReadFile(out));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(FindDealer(t, "NEWSHOP", "PASS WORD"), 11);
}

} // namespace
