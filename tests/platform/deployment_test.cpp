/*
 * Checks deployment values read from an ini file against the built-in ones from DefaultDeployment,
 * and that a file replaces only the keys it names. LoadDeployment reads the shipped config under
 * the source directory and falls back to the defaults for keys that are absent or don't parse.
 */
#include "platform/Deployment.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Deployment, ShippedFileMatchesTheBuiltInValues) {
    DeploymentValues shipped = LoadDeployment(std::string(MR561_SOURCE_DIR) + "/config/deployment.ini");
    DeploymentValues d = DefaultDeployment();
    EXPECT_EQ(shipped.keyText, d.keyText);
    EXPECT_EQ(shipped.ivText, d.ivText);
    EXPECT_EQ(shipped.identityText, d.identityText);
    EXPECT_EQ(shipped.doneKeyText, d.doneKeyText);
    EXPECT_EQ(shipped.messageKeyText, d.messageKeyText);
    EXPECT_EQ(shipped.canKeyText, d.canKeyText);
    EXPECT_EQ(shipped.codewordKey, d.codewordKey);
    EXPECT_EQ(shipped.xteaDelta, d.xteaDelta);
    EXPECT_EQ(shipped.serviceUser, d.serviceUser);
    EXPECT_EQ(shipped.servicePassword, d.servicePassword);
    EXPECT_EQ(shipped.downloadPage, d.downloadPage);
    // Lengths pin the built-in texts, so editing both the file and the defaults to a wrong length
    // still fails.
    EXPECT_EQ(d.keyText.size(), 18u);
    EXPECT_EQ(d.ivText.size(), 16u);
    EXPECT_EQ(d.identityText.size(), 18u);
    EXPECT_EQ(d.doneKeyText.size(), 19u);
    EXPECT_EQ(d.messageKeyText, "Hx7rQm2Lw9Tz4Kp1Vn8Yc5Bd");
    EXPECT_EQ(d.canKeyText, "Pf3Wj8Ns1Gq6Zr0Mv5Xb2Ht9");
    EXPECT_EQ(d.codewordKey.size(), 16u);
    EXPECT_NE(d.xteaDelta, 0x9E3779B9u);
    EXPECT_EQ(d.serviceUser, "zivurarer");
    EXPECT_EQ(d.servicePassword, "plomin");
}

TEST(Deployment, FileOverridesSomeKeys) {
    TempDir dir;
    // The XteaDelta text 12345678 is read as hex, 0x12345678; XteaDelta2 must not be taken for
    // XteaDelta.
    WriteFile(dir.file("d.ini"), "[Deployment]\nXteaDelta=12345678\nKeyText=abc\nXteaDelta2=zz\n");
    DeploymentValues d = LoadDeployment(dir.file("d.ini"));
    EXPECT_EQ(d.xteaDelta, 0x12345678u);
    EXPECT_EQ(d.keyText, "abc");
    EXPECT_EQ(d.ivText, DefaultDeployment().ivText);

    // Text that is not hex keeps the built-in delta instead of zero.
    WriteFile(dir.file("bad.ini"), "[Deployment]\nXteaDelta=nothex\n");
    EXPECT_EQ(LoadDeployment(dir.file("bad.ini")).xteaDelta, DefaultDeployment().xteaDelta);
}

} // namespace
