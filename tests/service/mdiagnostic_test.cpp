#include "ModuleFixture.h"

#include <cstring>

namespace {

using ServiceFunctions = ModuleFixture;

uint8_t* Record(ModuleSim& m) { return m.memory().data() + kProgramInfoAddress; }
uint8_t* Counters(ModuleSim& m) { return m.memory().data() + kDtcAddress; }

TEST_F(ServiceFunctions, OldFirmwareNeverTalksToTheModule) {
    module.options().firmware = 0x0107;
    ConnectToModule();
    int requests = module.requests();
    std::string text = "unchanged";
    EXPECT_EQ(ReadProgramInfo(text), 0);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(WriteProgramInfo("Audi A4"), 0);
    EXPECT_EQ(GetProgramText(), "Audi A4"); // the buffer took it anyway
    const int8_t* dtc = ReadDtc();
    for (int i = 0; i < kDtcCount; ++i) EXPECT_EQ(dtc[i], 0);
    EXPECT_EQ(ClearDtc(), 0);
    EXPECT_EQ(module.requests(), requests);
}

TEST_F(ServiceFunctions, Firmware0203ReadsButCannotClear) {
    module.options().firmware = 0x0203;
    ConnectToModule();
    const int8_t* dtc = ReadDtc();
    EXPECT_EQ(dtc[3], 2);
    EXPECT_EQ(dtc[7], 1);
    int requests = module.requests();
    EXPECT_EQ(ClearDtc(), 0);
    EXPECT_EQ(module.requests(), requests);
    EXPECT_EQ(dtc[3], 0); // the buffer was zeroed...
    EXPECT_EQ(ReadDtc()[3], 2); // ...but the module kept its counters
}

TEST_F(ServiceFunctions, Firmware0204Clears) {
    module.options().firmware = 0x0204;
    ConnectToModule();
    Counters(module)[12] = 0x85;
    EXPECT_EQ(ClearDtc(), 1);
    for (int i = 0; i < kDtcCount; ++i) EXPECT_EQ(Counters(module)[i], 0) << i;
}

TEST_F(ServiceFunctions, ProgrammingRecordAsRead) {
    ConnectToModule();
    struct Case {
        uint8_t b0, b1;
        const char* stored;
        const char* text;
        bool blank;
    } cases[] = {
        {0xFF, 0xFF, nullptr, "", true},         // erased memory
        {31, 30, "Kia", "", true},
        {31, 29, "Mazda 3 2015", "Mazda 3 2015", false},
        {30, 200, "Ford", "Ford", false},
    };
    for (const Case& c : cases) {
        uint8_t* r = Record(module);
        std::memset(r, 0xFF, kProgramInfoSize);
        r[0] = c.b0;
        r[1] = c.b1;
        if (c.stored) std::memcpy(r + 2, c.stored, std::strlen(c.stored) + 1);
        std::string text = "x";
        EXPECT_EQ(ReadProgramInfo(text), 1);
        EXPECT_EQ(text, c.text);
        // The reserved bytes go back as read (zero after a blank record).
        ASSERT_EQ(WriteProgramInfo(text), 1);
        EXPECT_EQ(Record(module)[0], c.blank ? 0 : c.b0) << int(c.b0);
        EXPECT_EQ(Record(module)[1], c.blank ? 0 : c.b1) << int(c.b0);
    }
    // Without a terminator the text still ends at byte 31.
    std::memset(Record(module), 'A', kProgramInfoSize);
    Record(module)[0] = 1;
    std::string text;
    EXPECT_EQ(ReadProgramInfo(text), 1);
    EXPECT_EQ(text, std::string(29, 'A'));
}

TEST_F(ServiceFunctions, LongTextIsCutTo29Characters) {
    ConnectToModule();
    const std::string forty = "0123456789012345678901234567890123456789";
    EXPECT_EQ(WriteProgramInfo(forty), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Record(module) + 2)), forty.substr(0, 29));
    EXPECT_EQ(Record(module)[31], 0);
    std::string text;
    ASSERT_EQ(ReadProgramInfo(text), 1);
    EXPECT_EQ(text, forty.substr(0, 29));
    // A shorter text keeps the bytes after its terminator.
    EXPECT_EQ(WriteProgramInfo("VW"), 1);
    EXPECT_EQ(Record(module)[5], '3');
}

TEST_F(ServiceFunctions, ThreeAttemptsWithoutWaiting) {
    ConnectToModule();
    module.options().faultSids = {0x21, 0x22};
    module.options().answerFrom = 3;
    std::string text;
    uint64_t slept = clock.sleptMs;
    EXPECT_EQ(ReadProgramInfo(text), 1);
    EXPECT_EQ(VHApi.errorCode, 0);
    // Two timed-out reads (200 + 10 ms each) and one answered, no pauses in between.
    EXPECT_LT(clock.sleptMs - slept, 3u * 320u);

    ModuleSim late;
    late.options().faultSids = {0x21, 0x22};
    late.options().answerFrom = 4;
    driver->AddPort("ttyLate", &late);
    driver->port("ttyM").plugged = false;
    VHApi.Connect();
    ASSERT_EQ(VHApi.portName, "ttyLate");
    text = "kept";
    EXPECT_EQ(ReadProgramInfo(text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(VHApi.errorCode, 1045);
    EXPECT_EQ(WriteProgramInfo("Seat"), 1); // the fourth request is answered
    EXPECT_EQ(late.requests(), 1 + 3 + 1);
}

TEST_F(ServiceFunctions, TroubleCodeTexts) {
    EXPECT_STREQ(DtcText(0), "NA");
    EXPECT_STREQ(DtcText(1), "Command module key is hold over 20 seconds");
    EXPECT_STREQ(DtcText(8), "RPM increase abnormally");
    EXPECT_STREQ(DtcText(9), "NA");
    EXPECT_STREQ(DtcText(12), "Pedal voltage too low");
    EXPECT_STREQ(DtcText(18), "Software clutch reason 6");
    EXPECT_STREQ(DtcText(23), "NA");
    EXPECT_STREQ(DtcText(24), "NA");
}

} // namespace
