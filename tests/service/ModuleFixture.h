#pragma once
// A service object, serial port, parameter set and clock of their own for
// each test: simulated modules behind in-process ports, a virtual clock so
// that no wait is real, and a program folder for the trace.
#include "ModuleSim.h"
#include "SimSerialDriver.h"

#include "module/Udump.h"
#include "platform/Clock.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "support/TestSupport.h"
#include "svt/Usvt.h"
#include "webprogram/SerialPort.h"

#include <gtest/gtest.h>

#include <memory>

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock_ = SetCurrentClock(&clock);
        SerialPort.SetDriver(driver);
        SerialPort.SetEcho(0);
        VHApi = TVHApi{};
        VHApi.homePageAddress = "http://pages.test/";
        svtRecord = T_SVT_REC{};
        ResetServiceBuffers();
        SetDumpPath("");
        SetDumpEnabled(true);
    }
    void TearDown() override {
        SetDumpEnabled(false);
        SerialPort.SetDriver(nullptr);
        SerialPort.SetEcho(0);
        SetCurrentClock(previousClock_);
    }

    // One port with the module behind it, connected.
    void ConnectToModule() {
        driver->AddPort("ttyM", &module);
        VHApi.Connect();
        ASSERT_EQ(VHApi.errorCode, 0) << VHApi.errorText;
        ASSERT_TRUE(VHApi.connected);
    }

    std::string Trace() { return ReadFile(home.file("ProgressBarImp.txt")); }

    TempProgramFolder home;
    VirtualClock clock;
    std::shared_ptr<SimSerialDriver> driver = std::make_shared<SimSerialDriver>();
    ModuleSim module;

private:
    Clock* previousClock_ = nullptr;
};
