// The programming workflow, the car's parameter set and the module
// information, without a window, against an in-process simulated module.
#include "ScriptedView.h"

#include "app/Programming.h"
#include "service/ModuleFixture.h"

#include <filesystem>

namespace {

class Programming : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        VHApi.svtFolder = home.path() + "/SVT/";
        std::filesystem::create_directories(VHApi.svtFolder);
        VHApi.apiAddress = "http://127.0.0.1:9/RA5VUVUZ/api/"; // nothing listens
        VHApi.customerId = 26;
        VHApi.carGroups = {T_CarGroups{"7", "Audi", {T_CarModels{"3", "A4", "2008", "0"}}}};
        VHApi.groupCount = 1;
        driver->AddPort("ttyM", &module);
        view.box.defaultAnswer = DlgAnswer::Yes;
    }
    CarSelection Audi() const { return CarSelection{1, "Audi", 1, "A4:2008"}; }

    ScriptedView view;
};

TEST_F(Programming, NoSelectionOrUnknownSelectionShowsTheHint) {
    const CarSelection cases[] = {{0, "Select manufacturer", 1, "A4:2008"}, {1, "Audi", 0, "Select car model"},
                                  {1, "Audi", 1, "A4:2009"}, {1, "Audl", 1, "A4:2008"}};
    for (const CarSelection& c : cases) {
        view.box.shown.clear();
        EXPECT_EQ(ProgramCar(view, c, true), ProgramOutcome::NoSelection);
        ASSERT_EQ(view.box.shown.size(), 1u);
        EXPECT_EQ(view.box.shown[0].text, kSelectionHintBox);
        EXPECT_EQ(view.box.shown[0].buttons, DlgButtons::Ok);
        EXPECT_EQ(view.panels[2], kSelectionHintPanel);
    }
    EXPECT_EQ(module.requests(), 0);
}

TEST_F(Programming, NoToTheConfirmationSendsNothing) {
    view.box.answers = {DlgAnswer::No};
    EXPECT_EQ(ProgramCar(view, Audi(), true), ProgramOutcome::Cancelled);
    EXPECT_EQ(view.box.shown[0].text, "Programming \n\nAudi\n\nA4:2008");
    EXPECT_EQ(view.box.shown[0].title, "Confirm selection");
    EXPECT_EQ(view.panels[1], "Confirm Model");
    EXPECT_EQ(view.panels[2], "CANCEL");
    EXPECT_EQ(view.indicator, Indicator::White);
    EXPECT_EQ(module.requests(), 0);
}

TEST_F(Programming, FiveConnectAttemptsThenDeviceError) {
    module.options().silent = true;
    const uint64_t t0 = clock.NowMs();
    EXPECT_EQ(ProgramCar(view, Audi(), true), ProgramOutcome::DeviceError);
    EXPECT_EQ(driver->port("ttyM").opens, 5);
    EXPECT_GE(clock.NowMs() - t0, 4u * 300u);
    EXPECT_EQ(view.panels[1], "Device error");
    EXPECT_EQ(view.panels[2], VHApi.errorText);
    EXPECT_EQ(view.indicator, Indicator::Red);
}

TEST_F(Programming, FifthConnectAttemptIsEnough) {
    module.options().answerFrom = 5;
    ProgramCar(view, Audi(), true);
    EXPECT_EQ(driver->port("ttyM").opens, 5);
    EXPECT_NE(view.panels[1], "Device error");
}

// Up to the download: the module type comes from the customer number and
// the gearbox bit from the transmission; the service is not there, so the
// workflow ends at "Get CAN".
TEST_F(Programming, AdjustmentsBeforeTheDownload) {
    module.options().moduleId = 0x00123456;
    for (bool manual : {true, false}) {
        EXPECT_EQ(ProgramCar(view, Audi(), manual), ProgramOutcome::CanError);
        EXPECT_EQ(VHApi.moduleId, 0x1A000000u);
        EXPECT_EQ(svtRecord.manualGearbox(), manual);
        EXPECT_EQ(view.panels[0], "Get CAN");
        EXPECT_EQ(view.panels[1], "Error: " + std::to_string(VHApi.errorCode));
        EXPECT_NE(VHApi.errorCode, 0);
        // The download failed before any write: the user hears the module kept its set.
        EXPECT_EQ(view.panels[2], VHApi.errorText + " - nothing was written to the module: it keeps its parameter set");
        EXPECT_EQ(view.indicator, Indicator::Red);
    }
}

TEST_F(Programming, LocalParameterFileIsPreferredToTheService) {
    svtRecord = T_SVT_REC{};
    svtRecord.setPedalType(1);
    svtRecord.setP00(123);
    ASSERT_TRUE(SvtSaveFile(VHApi.svtFolder + "Audi_A4_2008.svt"));
    svtRecord = T_SVT_REC{};
    EXPECT_TRUE(LoadCarSvt(view, "Audi", "A4", "2008"));
    EXPECT_EQ(svtRecord.P00(), 123);
    EXPECT_TRUE(view.activities.empty()); // the service was not asked
    EXPECT_NE(Trace().find("Audi_A4_2008.svt"), std::string::npos);

    // Neither a file nor the service: the current set with the factory pedal stays.
    svtRecord = T_SVT_REC{};
    svtRecord.setP00(10);
    svtRecord.setP01(55);
    svtRecord.setP10(10);
    svtRecord.setP11(55);
    EXPECT_FALSE(LoadCarSvt(view, "Audi", "A6", "2011"));
    EXPECT_EQ(view.activities.size(), 1u);
}

TEST_F(Programming, CatalogueTextsStayInsideTheSvtFolder) {
    EXPECT_EQ(CarSvtPath("/p/SVT/", "Audi", "A4", "2008"), "/p/SVT/Audi_A4_2008.svt");
    EXPECT_EQ(CarSvtPath("/p/SVT/", "..", "A4", "x"), "/p/SVT/.._A4_x.svt");
    EXPECT_EQ(CarSvtPath("/p/SVT/", "Audi", "../../etc/passwd", "x"), "/p/SVT/Audi_..-..-etc-passwd_x.svt");
    EXPECT_EQ(CarSvtPath("/p/SVT/", "Audi", "A4", "a/b"), "/p/SVT/Audi_A4_a-b.svt");
}

TEST_F(Programming, RecordTextAndModuleInformation) {
    EXPECT_EQ(ProgramRecordText("Audi", "A4", "2008"), "Audi_A42008");
    VHApi.moduleId = 0x1A000000;
    VHApi.firmwareVersion = 0x107;
    VHApi.moduleBusType = 0;
    ShowModuleInfo(view);
    EXPECT_EQ(view.panels[3], "HW ID=1A000000");
    EXPECT_EQ(view.panels[4], "FW VER=0107 (HIGH)");
    VHApi.moduleBusType = 1;
    ShowModuleInfo(view);
    EXPECT_EQ(view.panels[4], "FW VER=0107 (LOW)");
}

TEST_F(Programming, NextDialogue) {
    struct Case { std::deque<DlgAnswer> answers; bool again; size_t boxes; };
    const Case cases[] = {{{DlgAnswer::Yes, DlgAnswer::Yes}, true, 2},
                          {{DlgAnswer::Yes, DlgAnswer::No}, false, 2},
                          {{DlgAnswer::No}, false, 1}};
    for (const Case& c : cases) {
        ScriptedDialogs d;
        d.answers = c.answers;
        EXPECT_EQ(AskProgramSameCarAgain(d), c.again);
        ASSERT_EQ(d.shown.size(), c.boxes);
        EXPECT_EQ(d.shown[0].text, "Do you want to program another unit?");
        if (c.boxes == 2) EXPECT_EQ(d.shown[1].text, "Same car model?");
    }
}

} // namespace
