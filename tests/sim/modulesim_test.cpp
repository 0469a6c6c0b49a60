/*
 * Tests for the module simulator: the parameter image a fresh module starts with, the guarded
 * write of a new image, saving and reloading its state, how it splits and answers bytes arriving
 * on the line, and the sampled driving profile. Each test talks to a ModuleSim through Send or its
 * accessors, and compares replies byte for byte with frames made by BuildFrame and the request
 * builders.
 */
#include "DrivingProfile.h"
#include "ModuleSim.h"

#include "module/ModuleFrame.h"
#include "module/Uxtea.h"
#include "platform/Bytes.h"
#include "svt/Usvt.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

// Hands a whole byte vector to Receive with the given time, 0 by default; LineHandling moves this
// time forward to show how quiet gaps and split writes are handled.
Bytes Send(ModuleSim& m, const Bytes& b, uint64_t now = 0) { return m.Receive(b.data(), b.size(), now); }

// The plain block is challenge (4 bytes, big-endian), module id (4 bytes, big-endian), then the
// kSvtSize image, so kSvtPlainSize must leave room for 8 + kSvtSize bytes.
Bytes WriteSvtRequest(uint32_t challenge, uint32_t id, const uint8_t* image) {
    uint8_t plain[kSvtPlainSize];
    PutU32BE(plain, challenge);
    PutU32BE(plain + 4, id);
    std::memcpy(plain + 8, image, kSvtSize);
    // EncodeBuffer is given the same buffer as source and target, so the block is encoded in place
    // before BuildWriteSvtRequest wraps it.
    EncodeBuffer(plain, kSvtPlainSize, plain);
    return BuildWriteSvtRequest(plain);
}

// A fresh module holds the factory parameter set, so programming a car with
// no stored set writes sound values.
TEST(ModuleSimEngine, FreshModuleHoldsTheFactorySet) {
    ModuleSim m;
    T_SVT_REC r;
    std::memcpy(r.image, m.svt(), kSvtSize);
    // The check value is the CRC16 over bytes 0 to 85 of the image.
    EXPECT_EQ(SvtCrc16(r.image, 86), r.checkValue());
    EXPECT_EQ(r.pedalType(), 0u);
    EXPECT_EQ(r.P00(), 10);
    EXPECT_EQ(r.P01(), 55);
    EXPECT_EQ(r.P10(), 10);
    EXPECT_EQ(r.P11(), 55);
    EXPECT_EQ(r.gain(), 7u);
    EXPECT_EQ(r.init(), 4u);
    EXPECT_EQ(SvtRawToSpeed(r.cruiseMem1(), false), 90);
    EXPECT_EQ(SvtRawToSpeed(r.cruiseMem2(), false), 70);
    EXPECT_EQ(SvtRawToSpeed(r.cruiseMem3(), false), 50);
}

TEST(ModuleSimEngine, WriteSvtNeedsTheChallengeAndASoundImage) {
    ModuleSim m;
    // The identify request sets the challenge 0x11223344 that a write must carry; the "old
    // challenge" case sends one more than that.
    Send(m, BuildIdentifyRequest(0x11223344));
    uint8_t image[kSvtSize] = {};
    image[0] = 5;
    // A sound image stores the CRC16 of its first 86 bytes big-endian at bytes 86 and 87.
    PutU16BE(image + 86, SvtCrc16(image, 86));

    struct Case {
        const char* name;
        uint32_t challenge, id;
        bool breakImage;
        Bytes reply;
    } cases[] = {
        {"old challenge", 0x11223345, m.options().moduleId, false, BuildFrame(0x7F, Bytes{0x18, kNrcBadKey}.data(), 2)},
        {"other module", 0x11223344, 0x01020304, false, BuildFrame(0x7F, Bytes{0x18, kNrcBadKey}.data(), 2)},
        {"bad check value", 0x11223344, m.options().moduleId, true, BuildFrame(0x7F, Bytes{0x18, kNrcBadImage}.data(), 2)},
        {"taken", 0x11223344, m.options().moduleId, false, BuildFrame(0x58, nullptr, 0)},
    };
    // All cases run in order on one module. The first three are refused with a 0x7F frame naming
    // service 0x18, and only the last is taken with an empty 0x58 frame, so the checks after the
    // loop see only its write.
    for (const Case& c : cases) {
        uint8_t img[kSvtSize];
        std::memcpy(img, image, kSvtSize);
        // Flipping a bit of byte 3 leaves the stored CRC stale, so this case passes the challenge
        // and id checks and fails with kNrcBadImage instead of kNrcBadKey.
        if (c.breakImage) img[3] ^= 1;
        EXPECT_EQ(Send(m, WriteSvtRequest(c.challenge, c.id, img)), c.reply) << c.name;
    }
    EXPECT_EQ(m.svt()[0], 5);
    // TakeStateChanged reports the accepted write once and clears the flag, so the second call is
    // false.
    EXPECT_TRUE(m.TakeStateChanged());
    EXPECT_FALSE(m.TakeStateChanged());
}

TEST(ModuleSimEngine, StateSurvivesARestart) {
    ModuleSim a;
    uint8_t image[kSvtSize] = {};
    image[7] = 0x42;
    // Both the image set with SetSvt and a byte written straight into memory() must come back
    // through SaveState and LoadState.
    a.SetSvt(image);
    a.memory()[0x0102] = 'Z';
    std::string saved = a.SaveState();

    ModuleSim b;
    ASSERT_TRUE(b.LoadState(saved));
    EXPECT_EQ(b.svt()[7], 0x42);
    EXPECT_EQ(b.memory()[0x0102], 'Z');
    // Dropping the first character or changing it to 'X' makes LoadState return false.
    EXPECT_FALSE(b.LoadState(saved.substr(1)));
    std::string wrong = saved;
    wrong[0] = 'X';
    EXPECT_FALSE(b.LoadState(wrong));
}

TEST(ModuleSimEngine, LineHandling) {
    ModuleSim m;
    const Bytes live = BuildLiveDataRequest();
    // Noise and the stop message get no answer; a frame behind them does.
    Bytes line = {0x13, 0x05, 0x00, 0x0A, 0x80};
    Bytes r = Send(m, line);
    EXPECT_TRUE(r.empty());
    // The stop message is counted even though it gets no answer.
    EXPECT_EQ(m.stopMessages(), 1);
    // The lone marker is dropped once the line was quiet for a while.
    r = Send(m, live, 500);
    ASSERT_EQ(r.size(), 33u);
    EXPECT_EQ(r[2], 0x60);
    // A request split across two writes is answered once whole.
    EXPECT_TRUE(Send(m, Bytes(live.begin(), live.begin() + 2), 510).empty());
    EXPECT_EQ(Send(m, Bytes(live.begin() + 2, live.end()), 520).size(), 33u);
    // A request with a wrong checksum is ignored; an unknown service refused.
    EXPECT_TRUE(Send(m, {0x80, 0x01, 0x20, 0xA2}, 600).empty());
    // An unknown service 0x33 gets a 0x7F frame carrying the service and kNrcNotSupported.
    EXPECT_EQ(Send(m, BuildFrame(0x33, nullptr, 0), 700), BuildFrame(0x7F, Bytes{0x33, kNrcNotSupported}.data(), 2));
    // Echo: the line returns every byte first.
    m.options().echo = true;
    r = Send(m, live, 800);
    // The live request is 4 bytes long, so with echo on the reply starts with exactly those bytes.
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 4), live);
}

TEST(ModuleSimEngine, DrivingProfileMoves) {
    // Samples are taken 1, 10, 30 and 41 seconds into the cycle, since kDriveCycleMs shows the
    // time is in milliseconds.
    DrivingSample parked = SampleDrive(1000), accelerating = SampleDrive(10000), cruising = SampleDrive(30000),
                  braking = SampleDrive(41000);
    EXPECT_EQ(parked.speedRaw, 0);
    EXPECT_GT(accelerating.speedRaw, 0);
    EXPECT_GT(accelerating.throttleTenths, cruising.throttleTenths);
    EXPECT_TRUE(cruising.engaged);
    EXPECT_FALSE(accelerating.engaged);
    EXPECT_EQ(braking.inputBits & 0x02, 0x02);
    EXPECT_GT(cruising.rpm, parked.rpm);
    // The profile repeats every kDriveCycleMs, so a time one cycle later gives the same speed as
    // the cruising sample.
    EXPECT_EQ(SampleDrive(kDriveCycleMs + 30000).speedRaw, cruising.speedRaw);
}

} // namespace
