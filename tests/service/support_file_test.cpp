// The support file: every secret the program folder holds stays out of it,
// wherever it stood (settings, deployment values, dealer logins, kept
// reports, the trace, an error text), and the rest is there for the desk.
#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "platform/ZipWriter.h"
#include "service/History.h"
#include "service/PendingReports.h"
#include "service/SupportFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each row pairs a settings line with how MaskSettingsText must show it: a key that names a secret
// keeps its name and what stands up to "=", and its value becomes a count of characters, so
// "Rv4Kt9Wm2Qx7Lp3Zs8" shows as 18. In the "DoneKeyText = " row the space after "=" is dropped and
// not counted (19). In the pipe-separated dealer row, everything after the second "|" is counted
// (44).
TEST(SupportFile, SettingsKeysThatNameSecretsAreMasked) {
    const struct {
        const char* line;
        const char* shown;
    } rows[] = {
        {"KeyText=Rv4Kt9Wm2Qx7Lp3Zs8", "KeyText=<masked: 18 characters>"},
        {"IvText=Jd6Fh1Tn8Yb3Gc5M", "IvText=<masked: 16 characters>"},
        {"IdentityText=MR561CI-DL-CLIENT1", "IdentityText=<masked: 18 characters>"},
        {"DoneKeyText = Qw8Er5Ty2Ui9Op4As7D", "DoneKeyText =<masked: 19 characters>"},
        {"CodewordKey=Mk3Nb7Vc1Xz5Lh9G", "CodewordKey=<masked: 16 characters>"},
        {"XteaDelta=7B2D5A93", "XteaDelta=<masked: 8 characters>"},
        {"ServiceUser=zivurarer", "ServiceUser=<masked: 9 characters>"},
        {"servicepassword=plomin", "servicepassword=<masked: 6 characters>"},
        {"PROXY_PWD=x1y2z3", "PROXY_PWD=<masked: 6 characters>"},
        {"ApiToken=abcdef", "ApiToken=<masked: 6 characters>"},
        {"DEMO|2|$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA", "DEMO|2|<masked: 44 characters>"},
        // Not secrets: kept for the desk to read.
        {"VANTOR=http://127.0.0.1:8561/RA5VUVUZ/api/", "VANTOR=http://127.0.0.1:8561/RA5VUVUZ/api/"},
        {"PORTS=/dev/ttyUSB0", "PORTS=/dev/ttyUSB0"},
        {"CUSTOMERID=2", "CUSTOMERID=2"},
        {"; KeyText=in a comment", "; KeyText=in a comment"},
        {"[Deployment]", "[Deployment]"},
    };
    // Each line is passed with its own "\n", so the newline must come back after the mark and must
    // not be counted into the value.
    for (const auto& r : rows)
        EXPECT_EQ(MaskSettingsText(std::string(r.line) + "\n"), std::string(r.shown) + "\n") << r.line;
    // With a CRLF ending, the "\r" is not counted either: "abcd" gives 4, and "\r\n" stays behind
    // the mark.
    EXPECT_EQ(MaskSettingsText("KeyText=abcd\r\n"), "KeyText=<masked: 4 characters>\r\n");
}

// The folder is filled with secrets in every place the support file reads from. The zip's raw
// bytes are then searched for each secret, and for the masked forms the desk still needs.
TEST(SupportFile, NoSecretOfTheFolderIsInTheZip) {
    TempProgramFolder home;
    for (const char* f : {"deployment.ini", "dealers.ini"})
        std::filesystem::copy_file(std::string(MR561_SOURCE_DIR) + "/config/" + f, home.file(f));
    // Reload after the copy, so that Deployment() below returns the values of the copied files;
    // they are the secrets searched for.
    ReloadDeployment();
    const DeploymentValues d = Deployment();
    // 14 characters long, which is why both the INI line and the outcome text must show "<masked:
    // 14 characters>".
    const std::string proxyPassword = "hunter22-proxy";
    WriteFile(home.file("mr561ci.INI"), "[Form]\nCUSTOMERID=2\nJVT=1\n[Server]\nPROXYPASSWORD=" + proxyPassword + "\n");
    // A kept report with its key, a history row whose error carries a key,
    // a trace line that carries another.
    KeptProgramming p;
    // 19 characters; the reports entry must keep only its first four and star the other 15, as in
    // "AK-5***************".
    p.accomplishKey = "AK-5a8d0c2e9f7b4316";
    p.moduleId = 0x02859011;
    p.manufacturer = "Audi";
    p.carName = "A4";
    p.modelText = "2008";
    p.svtText = "SVTTEXT-NOT-FOR-THE-DESK";
    std::vector<int64_t> ids;
    std::string why;
    // "HTTP 503" is the report's kept error; it must appear in the zip, unlike the key and the SVT
    // text.
    ASSERT_TRUE(KeepReports(HistoryPath(), p, true, "HTTP 503", ids, why)) << why;
    HistoryEntry e;
    e.time = "2026-12-18T09:00:00Z";
    e.action = "programming";
    e.moduleId = 0x02859011;
    e.result = "FAILED";
    // The error text carries a deployment key, which must show as "refused with <masked: 19
    // characters>".
    e.errorText = "refused with " + d.doneKeyText;
    // The history row's 176-byte before and after values are also searched for, so neither may
    // reach history.csv.
    e.before = std::string(176, 'B');
    e.after = std::string(176, 'C');
    ASSERT_TRUE(AddHistory(HistoryPath(), e, why)) << why;
    // The trace file is taken from the dump path; it is cleared again after the write so later
    // code does not keep writing into this folder.
    SetDumpPath(home.file("ProgressBarImp.txt"));
    WriteFile(home.file("ProgressBarImp.txt"), "line with " + d.servicePassword + " and " + d.keyText + "\n");

    SupportRequest request;
    // Free text that contains a known secret is masked too, giving "Not programmed: <masked: 14
    // characters>".
    request.outcome = "Not programmed: " + proxyPassword;
    const std::string zip = home.file("support.zip");
    std::vector<std::string> entries;
    // Fills entries with the zip's entry names in the order they were written.
    ASSERT_TRUE(WriteSupportFile(zip, request, why, &entries)) << why;
    SetDumpPath("");
    const std::vector<std::string> expected = {"versions.txt", "settings/mr561ci.INI", "settings/deployment.ini",
                                               "settings/dealers.ini", "ports.txt", "history.csv",
                                               "reports.txt", "trace.txt", "outcome.txt"};
    EXPECT_EQ(entries, expected);
    const std::string bytes = ReadFile(zip); // stored entries: the text stands as it is
    const std::vector<std::string> secrets = {d.keyText,         d.ivText,          d.identityText, d.doneKeyText,
                                              d.messageKeyText,  d.canKeyText,      d.codewordKey,  d.servicePassword,
                                              d.serviceUser,     p.accomplishKey,   proxyPassword,  p.svtText,
                                              std::string(176, 'B'), std::string(176, 'C')};
    for (const std::string& s : secrets) {
        const size_t at = bytes.find(s);
        // On a hit, shows up to 400 bytes around it, starting 200 before it, or at the start of
        // the zip when the hit is nearer the start than that.
        EXPECT_EQ(at, std::string::npos) << s << " in: " << (at == std::string::npos ? "" : bytes.substr(at > 200 ? at - 200 : 0, 400));
    }
    // Nor a dealer's password hash.
    EXPECT_EQ(bytes.find("$argon2id$"), std::string::npos);
    // What the desk needs is there.
    for (const char* seen : {"PROXYPASSWORD=<masked: 14 characters>", "DownloadPage=http://", "02859011", "Audi",
                             "HTTP 503", "Not programmed: <masked: 14 characters>", "refused with <masked: 19 characters>",
                             "AK-5***************"})
        EXPECT_NE(bytes.find(seen), std::string::npos) << seen;
    // A zip every unzip reads: its end record counts the entries.
    const size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
    // In the end-of-central-directory record, offset 10 holds the low byte of the total entry
    // count. Comparing one byte holds while there are fewer than 256 entries.
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(bytes[end + 10]), entries.size());
    // The backups only when asked for, and then each module's latest.
    EXPECT_EQ(bytes.find("backups/"), std::string::npos);
    // Two backups of one module, whose names differ in a leading counter; only the higher one
    // (000010) may be packed.
    std::filesystem::create_directories(home.file("backups/02859011"));
    WriteFile(home.file("backups/02859011/000009-20261217T090000Z.svt"), "SET-KEPT-FIRST");
    WriteFile(home.file("backups/02859011/000010-20261218T090000Z.svt"), "latest");
    request.withBackups = true;
    ASSERT_TRUE(WriteSupportFile(zip, request, why, &entries)) << why;
    // Backups are added after the other entries, so the last entry must be the latest backup; the
    // older one's content must be absent.
    EXPECT_EQ(entries.back(), "backups/02859011/000010-20261218T090000Z.svt");
    EXPECT_EQ(ReadFile(zip).find("SET-KEPT-FIRST"), std::string::npos);
}

// The empty input gives 0, and "123456789" gives 0xCBF43926, the standard check value of the
// CRC-32 used by zip.
TEST(SupportFile, ZipChecksums) {
    EXPECT_EQ(ZipCrc32(""), 0u);
    EXPECT_EQ(ZipCrc32("123456789"), 0xCBF43926u);
}

} // namespace
