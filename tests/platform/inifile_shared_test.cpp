// The settings file as Windows tools save it, and several writers at once:
// run on Linux and, under Wine, on Windows.
#include "platform/IniFile.h"
#include "platform/Files.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// UTF-8 text as UTF-16 with its byte-order mark (the test's own small coder,
// for BMP characters).
std::string Utf16(const std::string& utf8, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        unsigned c = b;
        if (b >= 0xE0) c = (b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F), i += 3;
        else if (b >= 0xC0) c = (b & 0x1F) << 6 | (utf8[i + 1] & 0x3F), i += 2;
        else i += 1;
        const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    }
    return out;
}

// Notepad's "Unicode" (UTF-16 LE), its "Unicode big endian" and UTF-8 with a
// mark: read, and written back in the same form with every other line kept.
TEST(IniFileEncoding, Utf16AndUtf8FilesAreReadAndWrittenBackAsTheyCame) {
    const std::string before = "[Server]\r\nPORTS=COM12;COM3\r\nNAME=H\xC3\xA4ndler \xD0\x96 \xE4\xB8\xAD\r\n";
    const std::string after = "[Server]\r\nPORTS=COM12;COM3\r\nNAME=H\xC3\xA4ndler \xD0\x96 \xE4\xB8\xAD\r\n"
                              "\r\n[Form]\r\nLANG=de\r\n";
    const struct {
        const char* name;
        std::string stored, expected;
    } cases[] = {
        {"UTF-16 LE", Utf16(before, true), Utf16(after, true)},
        {"UTF-16 BE", Utf16(before, false), Utf16(after, false)},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("mr561ci.INI");
        WriteFile(path, c.stored);
        IniFile ini(path);
        EXPECT_EQ(ini.ReadProblem(), "") << c.name;
        EXPECT_EQ(ini.ReadString("Server", "PORTS", ""), "COM12;COM3") << c.name;
        EXPECT_EQ(ini.ReadString("Server", "NAME", ""), "H\xC3\xA4ndler \xD0\x96 \xE4\xB8\xAD") << c.name;
        std::string error;
        ASSERT_TRUE(ini.WriteStrings({{"Form", "LANG", "de"}}, &error)) << c.name << ": " << error;
        EXPECT_EQ(ReadFile(path), c.expected) << c.name;
        EXPECT_EQ(ini.ReadString("Form", "LANG", ""), "de") << c.name;
    }
}

// Bytes that are no text this reader knows: the file is named with the
// cause, reads as defaults and is never written to.
TEST(IniFileEncoding, AFileThatCannotBeReadIsNamedAndNeverWritten) {
    const struct {
        const char* name;
        std::string stored, cause;
    } cases[] = {
        {"UTF-16 cut in a character", std::string("\xFF\xFE[\0S\0", 6) + "]", "ends in the middle of a character"},
        {"a lone surrogate", std::string("\xFF\xFE[\0\x00\xD8]\0", 8), "broken character"},
        {"UTF-16 without its mark", std::string("[\0S\0]\0\r\0\n\0", 10), "without a byte-order mark"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("mr561ci.INI");
        WriteFile(path, c.stored);
        IniFile ini(path);
        const std::string problem = ini.ReadProblem();
        EXPECT_NE(problem.find(path), std::string::npos) << c.name << ": " << problem;
        EXPECT_NE(problem.find(c.cause), std::string::npos) << c.name << ": " << problem;
        EXPECT_EQ(ini.ReadString("Server", "PORTS", "none"), "none") << c.name;
        std::string error;
        EXPECT_FALSE(ini.WriteStrings({{"Form", "LANG", "de"}}, &error)) << c.name;
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(ReadFile(path), c.stored) << c.name;
    }
}

// Writers in several threads, each with its own IniFile as separate programs
// have, change different keys at the same moments: every change arrives.
TEST(IniFileWriters, ConcurrentWritersLoseNoChange) {
    TempDir dir;
    const std::string path = dir.file("mr561ci.INI");
    WriteFile(path, "[Form]\r\nLANG=en\r\n");
    constexpr int kWriters = 6, kRounds = 15;
    std::vector<std::thread> writers;
    std::vector<std::string> errors(kWriters);
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int r = 0; r < kRounds; ++r) {
                std::string error;
                if (!IniFile(path).WriteStrings({{"Server", "KEY" + std::to_string(w) + "_" + std::to_string(r), "1"}},
                                                &error))
                    errors[w] = error;
            }
        });
    for (std::thread& t : writers) t.join();
    IniFile ini(path);
    int missing = 0;
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(errors[w], "");
        for (int r = 0; r < kRounds; ++r)
            if (ini.ReadString("Server", "KEY" + std::to_string(w) + "_" + std::to_string(r), "") != "1") ++missing;
    }
    EXPECT_EQ(missing, 0) << ReadFile(path);
    EXPECT_EQ(ini.ReadString("Form", "LANG", ""), "en");
}

} // namespace

namespace {

// A settings file whose lock another program holds too long: the save fails
// within a few seconds, naming the file and what to do, and never hangs.
TEST(IniFileWriters, ALockHeldTooLongFailsTheSaveWithWhatToDo) {
    TempDir dir;
    const std::string path = dir.file("mr561ci.INI");
    WriteFile(path, "[Form]\r\nLANG=en\r\n");
    FileLock holder(path + ".lock");
    ASSERT_TRUE(holder.Held()) << holder.Error();
    FileLock second(path + ".lock", 0);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());
    EXPECT_EQ(second.Error(), path + ".lock is locked by another program");
    std::string error;
    EXPECT_FALSE(IniFile(path).WriteStrings({{"Form", "LANG", "de"}}, &error));
    EXPECT_EQ(error.rfind(path + " is locked by another program (" + path + ".lock): close the other window or "
                                 "mr561ci-cli that changes the settings, then try again",
                          0),
              0u)
        << error;
    EXPECT_EQ(ReadFile(path), "[Form]\r\nLANG=en\r\n");
}

} // namespace
