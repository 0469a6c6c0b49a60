// Runs the built mr561ci-cli: svt save, show and can.
#include "svt/Usvt.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Runs the companion in home; errFile receives what it printed on standard error.
CliResult Cli(const TempDir& home, const std::string& args, const std::string& errFile) {
    // RunCli collects standard error in r.err. Copying it to errFile lets a failing ASSERT print
    // it with ReadFile(err), and lets BadInputIsRefused compare the whole text of the file.
    CliResult r = RunCli(home.path(), args);
    WriteFile(errFile, r.err);
    return r;
}

// Writes two upper-case hex digits per byte, so n bytes give 2n characters: {0x05, 0x26} gives
// "0526". This is the text the save command takes after "hex:".
std::string Hex(const uint8_t* p, int n) {
    std::string s;
    char b[3];
    for (int i = 0; i < n; ++i) {
        // sizeof b is 3, which holds the two digits and the terminating null that snprintf writes.
        std::snprintf(b, sizeof b, "%02X", p[i]);
        s += b;
    }
    return s;
}

// The value of the "name: value" line of a command's output ("" without one).
std::string Line(const std::string& out, const std::string& name) {
    // The leading newline lets "\nname: " match on the first line too. It also keeps a name from
    // matching inside another line, such as "ID" inside "speedSignal.ID".
    const std::string text = "\n" + out;
    const size_t at = text.find("\n" + name + ": ");
    if (at == std::string::npos) return "";
    // The +3 skips the newline, the colon and the blank. For "gain" found at offset at, the value
    // starts at at+7.
    const size_t start = at + name.size() + 3;
    // On a last line without a newline, find returns npos. The unsigned subtraction then gives a
    // huge count, which substr clamps to the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

TEST(SvtCli, ShowPrintsTheImageThatSaveWasGiven) {
    TempDir home;
    T_SVT_REC r;
    // The byte pattern changes from byte to byte, so a shifted or swapped byte shows up in the hex
    // comparison.
    for (int i = 0; i < kSvtSize; ++i) r.image[i] = static_cast<uint8_t>(0x21 * i + 5);
    r.setGain(0x13);
    r.setABD(9);
    r.setCmType(false);
    r.setCanOwnNumbering(true);
    r.setImageMarker(false); // the save sets it
    r.setP00(1234);
    r.speedSignal().setId(781);
    // The check value is recomputed after all the setters, because they change the bytes it
    // covers.
    r.refreshCheckValue();
    const std::string out = home.file("model.svt");
    const std::string err = home.file("err");

    // The paths are single-quoted because the command line goes through a shell; other tests
    // redirect input with <.
    CliResult save = Cli(home, "svt save hex:" + Hex(r.image, kSvtSize) + " '" + out + "'", err);
    ASSERT_EQ(save.status, 0) << ReadFile(err);

    CliResult show = Cli(home, "svt show '" + out + "'", err);
    ASSERT_EQ(show.status, 0) << ReadFile(err);
    // show prints the record as saved, with the marker set. The expected image is therefore the
    // original with the marker on and its check value recomputed again.
    r.setImageMarker(true);
    r.refreshCheckValue();
    EXPECT_EQ(Line(show.out, "image"), Hex(r.image, kSvtSize));
    EXPECT_EQ(Line(show.out, "P00"), "1234");
    EXPECT_EQ(Line(show.out, "speedSignal.ID"), "781");
    // gain was set as 0x13, and show prints it in decimal, 19.
    EXPECT_EQ(Line(show.out, "gain"), "19");
    EXPECT_EQ(Line(show.out, "checkValue"), std::to_string(r.checkValue()));

    // A parameter file as the source: the same record again.
    const std::string copy = home.file("copy.svt");
    // save also accepts a parameter file as its source instead of hex text. The copy must show the
    // same image byte for byte.
    ASSERT_EQ(Cli(home, "svt save '" + out + "' '" + copy + "'", err).status, 0) << ReadFile(err);
    EXPECT_EQ(Line(Cli(home, "svt show '" + copy + "'", err).out, "image"), Hex(r.image, kSvtSize));
}

TEST(SvtCli, BadInputIsRefused) {
    TempDir home;
    const std::string err = home.file("err");
    WriteFile(home.file("bad.svt"), "not a parameter file");

    CliResult show = Cli(home, "svt show '" + home.file("bad.svt") + "'", err);
    EXPECT_EQ(show.status, 1);
    // Standard error holds exactly one line, the path and the cause in parentheses after
    // "Incorrect file", and standard output stays empty.
    EXPECT_EQ(ReadFile(err), "Incorrect file (" + home.file("bad.svt") + ": not a parameter file)\n");
    EXPECT_EQ(show.out, "");

    uint8_t zero[kSvtSize] = {};
    EXPECT_NE(Cli(home, "svt save hex:" + Hex(zero, kSvtSize) + " '" + home.file("o.svt") + "'", err).status, 0);
    EXPECT_NE(ReadFile(err), "");
    // hex:12 is a single byte. The next call has the 176-character length of a full image's hex
    // text, but no hex digits.
    EXPECT_NE(Cli(home, "svt save hex:12 '" + home.file("o.svt") + "'", err).status, 0);
    EXPECT_NE(Cli(home, "svt save hex:" + std::string(176, 'G') + " '" + home.file("o.svt") + "'", err).status, 0);
    EXPECT_NE(Cli(home, "svt save '" + home.file("bad.svt") + "' '" + home.file("o.svt") + "'", err).status, 0);
    // None of the refused saves may leave o.svt behind.
    EXPECT_FALSE(std::ifstream(home.file("o.svt")).good());
    EXPECT_NE(Cli(home, "svt bogus", err).status, 0);
}

// Every command that reads a parameter file names the file and why it was
// refused after the specified "Incorrect file".
TEST(SvtCli, IncorrectFileNamesTheFileAndTheCause) {
    TempDir home;
    const std::string err = home.file("err");
    // The global svtRecord is reset before SvtSaveFile writes good.svt, from which every damaged
    // copy below is made.
    svtRecord = T_SVT_REC{};
    ASSERT_TRUE(SvtSaveFile(home.file("good.svt")));
    const std::string good = ReadFile(home.file("good.svt"));
    std::string flipped = good;
    // Flipping one bit keeps the length and the .svt name, so the expected cause is the check
    // value.
    flipped[20] = static_cast<char>(flipped[20] ^ 0x01);
    WriteFile(home.file("flipped.svt"), flipped);
    WriteFile(home.file("cut.svt"), good.substr(0, 500));
    WriteFile(home.file("tiny.svt"), "ab");
    // good.txt holds valid content, so only its extension gets it refused.
    WriteFile(home.file("good.txt"), good);
    std::filesystem::create_directories(home.file("folder.svt"));

    struct Case {
        const char* file;
        const char* cause;
    } cases[] = {
        {"missing.svt", "no such file"},
        {"folder.svt", "is a directory"},
        {"tiny.svt", "too short"},
        {"cut.svt", "too short"},
        {"flipped.svt", "check value wrong"},
        {"good.txt", "not a parameter file (the name must end in .svt, .ccs or .msg)"},
    };
    for (const Case& c : cases) {
        const std::string path = home.file(c.file);
        // Each of the three commands that read a parameter file must give status 1 and the same
        // error text for every damaged file.
        for (const std::string command : {"svt show '" + path + "'", "web set-svt M C T '" + path + "'",
                                          "module write-svt '" + path + "'"}) {
            SCOPED_TRACE(command);
            const CliResult r = Cli(home, command, err);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "Incorrect file (" + path + ": " + c.cause + ")\n");
        }
    }
    // The good file passes, so each case above fails only for its own damage.
    EXPECT_EQ(Cli(home, "svt show '" + home.file("good.svt") + "'", err).status, 0);
}

TEST(SvtCli, CanPrintsResultAndImage) {
    TempDir home;
    const std::string err = home.file("err");
    CliResult ok = Cli(home,
                 "svt can '500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0'",
                 err);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(Line(ok.out, "result"), "0");
    const std::string image = Line(ok.out, "image");
    ASSERT_EQ(image.size(), 176u);
    // Characters from 2*0x2C onward hold the image bytes from offset 0x2C; 18 characters make 9
    // bytes.
    EXPECT_EQ(image.substr(2 * 0x2C, 18), "1F0000030D000F00A0"); // canFlags, speed signal

    // A short, wrong CAN text still exits 1 and prints result 1 and a full-length image line.
    CliResult bad = Cli(home, "svt can '800 1'", err);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(Line(bad.out, "result"), "1");
    EXPECT_EQ(Line(bad.out, "image").size(), 176u);
}

} // namespace
