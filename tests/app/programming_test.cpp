// The programming workflow, the car's parameter set and the module
// information, without a window, against an in-process simulated module.
#include "ScriptedView.h"

#include "app/Programming.h"
#include "service/ModuleFixture.h"

#include "app/CarLists.h"
#include "platform/Deployment.h"
#include "platform/Interrupt.h"
#include "platform/ProgramFolder.h"
#include "service/History.h"
#include "service/Mdiagnostic.h"
#include "service/ModuleWriteCheck.h"
#include "service/PendingReports.h"
#include "svt/Usvt.h"
#include "webservice/LocalWebService.h"

#include <algorithm>
#include <csignal>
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

// A whole programming against the local web service's engine.
class ProgrammingWithService : public Programming {
protected:
    void SetUp() override {
        Programming::SetUp();
        std::string error;
        ASSERT_TRUE(service.Start(WebServiceOptions{}, 0, error)) << error;
        VHApi.apiAddress = service.ApiAddress();
        VHApi.homePageAddress = service.BaseAddress() + "/RA5VUVUZ/customer/page/";
        VHApi.instructionShown = false;
        VHApi.identityText = Deployment().identityText;
        VHApi.Connect();
        ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        VHApi.Search("");
        ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        const std::vector<std::string> groups = ManufacturerEntries(VHApi);
        for (size_t g = 0; g < groups.size() && car.modelIndex == 0; ++g) {
            std::vector<std::string> models;
            ModelEntries(VHApi, static_cast<int>(g) + 1, groups[g], models);
            if (!models.empty()) car = CarSelection{static_cast<int>(g) + 1, groups[g], 1, models[0]};
        }
        ASSERT_GT(car.modelIndex, 0);
        InstallInterruptHandlers();
    }
    std::vector<HistoryEntry> History() {
        std::vector<HistoryEntry> list;
        std::string why;
        EXPECT_TRUE(ListHistory(HistoryPath(), "", "", list, why)) << why;
        return list;
    }
    LocalWebService service;
    CarSelection car;
};

// Another car's instruction sheet taken down after a programming whose own
// sheet could not be fetched: the program knows none is shown, and the next
// Instruction click asks for the chosen car's sheet instead of blanking the page.
TEST_F(ProgrammingWithService, AnotherCarsInstructionTakenDownIsKnownToBeGone) {
    CarSelection other;
    const std::vector<std::string> groups = ManufacturerEntries(VHApi);
    for (size_t g = 0; g < groups.size() && other.modelIndex == 0; ++g) {
        std::vector<std::string> models;
        ModelEntries(VHApi, static_cast<int>(g) + 1, groups[g], models);
        for (size_t m = 0; m < models.size() && other.modelIndex == 0; ++m)
            if (groups[g] != car.manufacturerText || models[m] != car.modelText)
                other = CarSelection{static_cast<int>(g) + 1, groups[g], static_cast<int>(m) + 1, models[m]};
    }
    ASSERT_GT(other.modelIndex, 0);
    VHApi.engineeringCode = 1; // the Instruction button fetches a chosen car's sheet
    InstructionClick(view, other);
    ASSERT_TRUE(VHApi.instructionShown) << VHApi.errorText;
    FaultOptions away;
    away.failActions["getinstruction"] = "No sheet";
    service.Engine().SetFaults(away);
    ASSERT_EQ(ProgramCar(view, car, true), ProgramOutcome::Success);
    EXPECT_FALSE(VHApi.instructionShown);
    ASSERT_FALSE(view.navigations.empty());
    EXPECT_EQ(view.navigations.back(), "") << "the other car's sheet stays beside this car";
    service.Engine().SetFaults(FaultOptions{});
    view.navigations.clear();
    view.box.shown.clear();
    InstructionClick(view, car);
    EXPECT_EQ(view.box.Count(kConfirmTitle), 1) << "not asked for the car's sheet";
    ASSERT_EQ(view.navigations.size(), 1u);
    EXPECT_NE(view.navigations[0], "");
    VHApi.engineeringCode = 0;
}

// The service gone after the write: the outcome line says the instruction
// could not be fetched; once the service answers again (the refresh, the
// reports going) the instruction is shown and the line says no more of it.
TEST_F(ProgrammingWithService, AnInstructionTheServiceCouldNotGiveComesOnceItAnswers) {
    FaultOptions away;
    away.failActions["getinstruction"] = "No sheet";
    service.Engine().SetFaults(away);
    ASSERT_EQ(ProgramCar(view, car, true), ProgramOutcome::Success);
    EXPECT_FALSE(VHApi.instructionShown);
    const size_t newline = view.outcome.find('\n');
    ASSERT_NE(newline, std::string::npos) << view.outcome;
    EXPECT_NE(view.outcome.find("The instruction could not be fetched (", newline), std::string::npos) << view.outcome;
    EXPECT_NE(view.outcome.find("No sheet", newline), std::string::npos) << view.outcome;
    const std::string programmed = view.outcome.substr(0, newline);

    ShowMissingInstruction(view); // still away: nothing changes
    EXPECT_FALSE(VHApi.instructionShown);
    service.Engine().SetFaults(FaultOptions{});
    view.navigations.clear();
    ShowMissingInstruction(view);
    EXPECT_TRUE(VHApi.instructionShown);
    ASSERT_EQ(view.navigations.size(), 1u);
    EXPECT_NE(view.navigations[0], "");
    EXPECT_EQ(view.outcome, programmed);
    EXPECT_EQ(view.instructionCaption, "Logout");
    view.navigations.clear();
    ShowMissingInstruction(view); // shown once
    EXPECT_TRUE(view.navigations.empty());
}

// The outcome line says whose failure it was: the module, the service out of
// reach, the service's refusal, or the program's own check of the CAN data.
TEST(ProgrammingOutcome, EachFailureIsToldAsWhatItWas) {
    const struct {
        bool device;
        int code;
        const char* text;
        const char* line; // the outcome line starts so
    } rows[] = {
        {true, 5, "MR561Ci not found", "Not programmed: the module did not answer."},
        {false, 2, "RequestServerError:4 (HTTP 503)", "Not programmed: the web service could not be reached."},
        {false, 1021, "GetCan ContentError: Car not sold here", "Not programmed: the web service refused the car (Car not sold here)."},
        {false, 2001, "CAN data Baud rate error.", "Not programmed: the car's CAN data from the web service did not pass "
                                                   "the program's check (CAN data Baud rate error.)."},
        {false, 2004, "Format error. (damaged reply: the CAN data does not decipher)",
         "Not programmed: the car's CAN data from the web service did not pass the program's check (Format error."},
        {false, kWriteUnverified, "x", "Not confirmed: the module fell silent"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FailureOutcomeLine(r.device, r.code, r.text).rfind(r.line, 0), 0u)
            << r.code << ": " << FailureOutcomeLine(r.device, r.code, r.text);
}

// A car's own file in SVT/ is written instead of the service's set: the
// confirmation names it before anything is written, and so does the outcome.
TEST_F(ProgrammingWithService, ACarsOwnFileIsNamedBeforeAndAfter) {
    const int g = FindGroup(VHApi, car.manufacturerText);
    ASSERT_GE(g, 0);
    const T_CarGroups& group = VHApi.carGroups[static_cast<size_t>(g)];
    const int m = FindModel(group, car.modelText, VHApi.firmwareVersion);
    ASSERT_GE(m, 0);
    const T_CarModels& model = group.models[static_cast<size_t>(m)];
    const std::string file = CarSvtPath(VHApi.svtFolder, group.name, model.name, model.model);
    ASSERT_TRUE(SvtSaveFile(file));
    const std::string line = "Parameter set: the car's own file " + file + ", not the web service's.";
    ASSERT_EQ(ProgramCar(view, car, true), ProgramOutcome::Success);
    ASSERT_GE(view.box.shown.size(), 1u);
    EXPECT_EQ(view.box.shown[0].title, kConfirmTitle);
    EXPECT_NE(view.box.shown[0].text.find("\n\n" + line), std::string::npos) << view.box.shown[0].text;
    EXPECT_NE(view.outcome.find("\n" + line), std::string::npos) << view.outcome;
    std::filesystem::remove(file);
    view.box.shown.clear();
    ASSERT_EQ(ProgramCar(view, car, true), ProgramOutcome::Success);
    EXPECT_EQ(view.box.shown[0].text.find("car's own file"), std::string::npos);
    EXPECT_EQ(view.outcome.find("car's own file"), std::string::npos);
}

// Reports made for another web service than the settings name now: the
// dealer's refresh asks, naming both, and only a Yes sends them to this one.
TEST_F(ProgrammingWithService, ReportsForAnotherServiceGoThereOnlyAfterTheQuestion) {
    const std::string other = "http://127.0.0.1:9/RA5VUVUZ/api/";
    for (const DlgAnswer answer : {DlgAnswer::No, DlgAnswer::Yes}) {
        SCOPED_TRACE(answer == DlgAnswer::Yes ? "yes" : "no");
        VHApi.GetCan("Audi", "A4", "2008", service.Engine().WithStore([](WebStore& s) {
            const CatalogueGroup g = s.Catalogue("").front();
            return std::to_string(g.id) + "-" + std::to_string(g.models.front().id);
        }),
                     false);
        ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        KeptProgramming kept;
        kept.accomplishKey = VHApi.accomplishKey;
        kept.moduleId = VHApi.moduleId;
        kept.manufacturer = "Audi";
        kept.carName = "A4";
        kept.modelText = "2008";
        kept.svtText = VHApi.SvtToText();
        kept.service = other;
        std::vector<int64_t> ids;
        std::string why;
        ASSERT_TRUE(KeepReports(HistoryPath(), kept, true, "away", ids, why)) << why;
        const size_t before = service.Engine().WithStore([](WebStore& s) { return s.Accomplishments().size(); });
        view.box.shown.clear();
        view.box.answers = {answer};
        SendKeptReports(view, true);
        ASSERT_EQ(view.box.Count(kOtherServiceTitle), 1);
        const std::string& text = view.box.shown.back().text;
        EXPECT_NE(text.find("wait for " + other + ", the web service they were made for."), std::string::npos) << text;
        EXPECT_NE(text.find("The settings now name " + VHApi.apiAddress + "."), std::string::npos) << text;
        const size_t after = service.Engine().WithStore([](WebStore& s) { return s.Accomplishments().size(); });
        EXPECT_EQ(after - before, answer == DlgAnswer::Yes ? 1u : 0u);
        EXPECT_EQ(WaitingReportCount(HistoryPath()), answer == DlgAnswer::Yes ? 0 : 2);
        // Without the dealer's refresh (the start, a programming) nobody is asked.
        view.box.shown.clear();
        SendKeptReports(view);
        EXPECT_EQ(view.box.Count(kOtherServiceTitle), 0);
        if (answer == DlgAnswer::No) {
            // Keep them out of the Yes round.
            ASSERT_TRUE(SendWaitingReports(VHApi, HistoryPath(), true).problem.empty());
        }
    }
}

#ifndef _WIN32
// SIGTERM once the write went out: the programming finishes its check, its
// record and its history row, and then asks for no instruction and opens no
// page.
TEST_F(ProgrammingWithService, AnInterruptedProgrammingAsksForNoInstruction) {
    view.afterActivity = [](const std::string& activity) {
        if (activity == "Programming the module") std::raise(SIGTERM);
    };
    EXPECT_EQ(ProgramCar(view, car, true), ProgramOutcome::Success);
    EXPECT_EQ(TakeInterrupt(), SIGTERM);
    EXPECT_TRUE(view.navigations.empty());
    EXPECT_EQ(std::count(view.activities.begin(), view.activities.end(), "Asking for the instruction"), 0);
    ASSERT_EQ(History().size(), 1u);
    EXPECT_EQ(History()[0].result, "OK");
}
#endif

// The program ended from inside the write (the window's display lost): the
// exit hook's finisher still writes the programming record and the history
// row, with the cause.
TEST_F(ProgrammingWithService, AnAbruptEndStillRecordsTheWrite) {
    struct Ended {};
    view.afterActivity = [](const std::string& activity) {
        if (activity != "Programming the module") return;
        EXPECT_TRUE(RunAbruptEndFinisher());
        throw Ended{};
    };
    EXPECT_THROW(ProgramCar(view, car, true), Ended);
    const std::vector<HistoryEntry> list = History();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].result, "OK");
    EXPECT_NE(list[0].errorText.find("the window's display was lost"), std::string::npos) << list[0].errorText;
    EXPECT_EQ(list[0].manufacturer, car.manufacturerText);
    std::string record;
    ASSERT_TRUE(ReadProgramInfo(record));
    EXPECT_EQ(record.rfind(car.manufacturerText + "_", 0), 0u) << record;
    EXPECT_FALSE(RunAbruptEndFinisher()) << "nothing left to finish";
}

} // namespace
