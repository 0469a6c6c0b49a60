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
    EXPECT_EQ(ClearDtcDetailed(), DtcClear::OldFirmware);
    EXPECT_EQ(module.requests(), requests);
    // Nothing was cleared, so nothing is shown as cleared.
    EXPECT_EQ(dtc[3], 2);
    EXPECT_NE(DtcNotClearedText(DtcClear::OldFirmware).find("firmware 0203 cannot clear them"), std::string::npos);
}

// A clear or a read the module did not answer keeps the counters last read
// and says so.
TEST_F(ServiceFunctions, FailedClearOrReadKeepsTheLastCounters) {
    ConnectToModule();
    bool fresh = false;
    EXPECT_EQ(ReadDtc(&fresh)[3], 2);
    EXPECT_TRUE(fresh);
    module.options().faultSids = {0x21, 0x22};
    module.options().negativeCode = 0x22;
    EXPECT_EQ(ClearDtcDetailed(), DtcClear::Refused);
    EXPECT_EQ(DtcNotClearedText(DtcClear::Refused),
              "Trouble codes not cleared: the module did not confirm the cleared counters (Write memory Error: Error "
              "Response:22).");
    EXPECT_EQ(ReadDtc(&fresh)[3], 2);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(Counters(module)[3], 2);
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
    // The record is read first (the fourth request is answered), then written.
    EXPECT_EQ(WriteProgramInfo("Seat"), 1);
    EXPECT_EQ(late.requests(), 1 + 3 + 1 + 1);
}

// The record goes out only over the module's own bytes as this connect read
// them; otherwise nothing is sent and the caller learns why.
TEST_F(ServiceFunctions, RecordIsNeverWrittenFromAnUnreadBuffer) {
    enum Fault { None, ReadFails, WriteRefused, OldFirmware, ReadOnEarlierConnect };
    struct Row {
        Fault fault;
        RecordWrite outcome;
        const char* note; // what the caller tells the user
        bool moduleChanged;
        const char* shown; // the buffered record's text afterwards: what the module holds
    } rows[] = {
        {None, RecordWrite::Written, "", true, "VW"},
        {ReadOnEarlierConnect, RecordWrite::Written, "", true, "VW"},
        {ReadFails, RecordWrite::NotRead,
         "programming record not updated: it could not be read first (MR561Ci communication Error(Memory)- lose "
         "connection)",
         false, ""},
        {WriteRefused, RecordWrite::Refused,
         "programming record not updated: the module did not confirm it (Write memory Error: Error Response:31)", false,
         "Opel"},
        {OldFirmware, RecordWrite::OldFirmware, "programming record not updated: firmware 0107 keeps no record", false,
         "VW"},
    };
    for (const Row& r : rows) {
        ModuleSim m;
        if (r.fault == OldFirmware) m.options().firmware = 0x0107;
        uint8_t* rec = Record(m);
        const uint8_t stored[kProgramInfoSize] = {0x12, 0x34, 'O', 'p', 'e', 'l', 0, 'x', 'y', 'z'};
        std::memcpy(rec, stored, sizeof stored);
        auto d = std::make_shared<SimSerialDriver>();
        d->AddPort("tty", &m);
        SerialPort.SetDriver(d);
        ResetServiceBuffers();
        VHApi.Connect();
        ASSERT_EQ(VHApi.errorCode, 0);
        if (r.fault == ReadOnEarlierConnect) {
            std::string text;
            ASSERT_EQ(ReadProgramInfo(text), 1);
            VHApi.Connect();
            rec[1] = 0x56; // what the module holds now is what goes back
        }
        if (r.fault == ReadFails) {
            m.options().faultSids = {0x21};
            m.options().silent = true;
        }
        if (r.fault == WriteRefused) {
            m.options().faultSids = {0x22};
            m.options().negativeCode = 0x31;
        }
        uint8_t before[kProgramInfoSize];
        std::memcpy(before, rec, sizeof before);
        const RecordWrite outcome = WriteProgramRecord("VW");
        EXPECT_EQ(outcome, r.outcome) << r.fault;
        EXPECT_EQ(RecordNotUpdatedText(outcome), r.note) << r.fault;
        EXPECT_EQ(std::memcmp(rec, before, sizeof before) != 0, r.moduleChanged) << r.fault;
        EXPECT_EQ(GetProgramText(), r.shown) << r.fault;
        if (r.moduleChanged) {
            // Reserved bytes and the bytes after the text stay the module's own.
            EXPECT_EQ(rec[0], 0x12);
            EXPECT_EQ(rec[1], before[1]);
            EXPECT_STREQ(reinterpret_cast<char*>(rec + 2), "VW");
            EXPECT_EQ(rec[5], 'l');
            EXPECT_EQ(rec[7], 'x');
        }
    }
}

// At most 29 characters and never more than the 29 bytes the record holds;
// a UTF-8 character is never cut in two.
TEST_F(ServiceFunctions, RecordTextIsCutByCharacters) {
    const std::string a22(22, 'a'), a27(27, 'a'), a28(28, 'a'), a40(40, 'a');
    struct Row {
        std::string text, kept;
    } rows[] = {
        {"Citro\xC3\xABn_C3 Aircross", "Citro\xC3\xABn_C3 Aircross"},
        {"\xC5\xA0koda_Octavia", "\xC5\xA0koda_Octavia"},
        {a40, a40.substr(0, 29)},
        {"\xC5\xA0koda_" + a40, "\xC5\xA0koda_" + a22},   // 28 characters fill the 29 bytes
        {a28 + "\xC3\xAB" + "x", a28},                     // the 29th would need a 30th byte
        {a27 + "\xE2\x82\xAC", a27},                        // a three-byte character that does not fit
        {"Citro\xEBn", "Citro\xEBn"},                        // a Latin-1 byte is one character
    };
    for (const Row& r : rows) EXPECT_EQ(ProgramTextCut(r.text), r.kept) << r.text;

    ConnectToModule();
    ASSERT_EQ(WriteProgramInfo("\xC5\xA0koda_" + a40), 1);
    std::string text;
    ASSERT_EQ(ReadProgramInfo(text), 1);
    EXPECT_EQ(text, "\xC5\xA0koda_" + a22);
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
