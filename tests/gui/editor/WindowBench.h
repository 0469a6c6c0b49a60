#pragma once
// What the editor and diagnostics window tests share: a service object,
// serial port, parameter set and virtual clock of their own for each test, a
// simulated module behind an in-process port, scripted dialogs and a program
// folder with an SVT folder. Blocking calls run inline, so the virtual clock
// makes every wait instant.
#include "ModuleSim.h"
#include "SimSerialDriver.h"

#include "app/Dialogs.h"
#include "app/Udiagnostic.h"
#include "module/Udump.h"
#include "platform/Clock.h"
#include "service/Ctl_harlin.h"
#include "service/Mdiagnostic.h"
#include "support/TestSupport.h"
#include "svt/Usvt.h"
#include "svt/Usvtedit.h"
#include "webprogram/SerialPort.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class WindowBench {
public:
    WindowBench() {
        previousClock_ = SetCurrentClock(&clock);
        SerialPort.SetDriver(driver);
        SerialPort.SetEcho(0);
        VHApi = TVHApi{};
        VHApi.svtFolder = home.path() + "/SVT/";
        std::filesystem::create_directories(FsPath(VHApi.svtFolder));
        svtRecord = T_SVT_REC{};
        SvtOrigin = 0;
        firstWritePending = true;
        missedPolls = 0;
        ResetServiceBuffers();
        SetDumpEnabled(false);
        port = &driver->AddPort("ttyM", &module);
    }
    ~WindowBench() {
        SerialPort.Close();
        SerialPort.SetDriver(nullptr);
        SetCurrentClock(previousClock_);
    }

    // Connects to the simulated module; false when it did not answer.
    bool Connect() {
        VHApi.Connect();
        return VHApi.errorCode == 0 && VHApi.connected;
    }

    // Runs a blocking call inline, counting the calls.
    std::function<void(const std::function<void()>&)> Inline() {
        return [this](const std::function<void()>& call) {
            ++blockingCalls;
            call();
        };
    }

    TempProgramFolder home;
    VirtualClock clock;
    std::shared_ptr<SimSerialDriver> driver = std::make_shared<SimSerialDriver>();
    ModuleSim module;
    SimSerialDriver::Port* port = nullptr;
    ScriptedDialogs dialogs;
    int blockingCalls = 0;

private:
    Clock* previousClock_ = nullptr;
};

// A parameter set whose fields all lie inside what the editor shows, so that
// showing and taking it back changes nothing. Speeds in km/h.
inline T_SVT_REC PlainRecord() {
    T_SVT_REC r;
    r.setPedalType(1);
    r.setP00(100);
    r.setP01(900);
    r.setP10(50);
    r.setP11(450);
    r.setP20(200);
    r.setP21(700);
    r.setRpmlTolSpeedRange(3);
    r.setRpmlPedalOutputRate(8);
    r.setLimiterMem3(SvtSpeedToRaw(70, false));
    r.setInit(5);
    r.setGain(20);
    r.setTapStep(1);
    r.setABD(7);
    r.setRpmLimitRest(50);
    r.setCmType(true);
    r.setCmToggleType(true);
    r.setOemCode(2);
    r.setBuzzerLimiter(true);
    r.setCruiseMem1(SvtSpeedToRaw(100, false));
    r.setCruiseMem2(SvtSpeedToRaw(110, false));
    r.setCruiseMem3(SvtSpeedToRaw(120, false));
    r.setOemWindowUpper(kOemSet, 209);
    r.setOemWindowLower(kOemSet, 197);
    r.setManualGearbox(true);
    r.setSetAccButton(true);
    r.setAlertSpeed(SvtSpeedToRaw(130, false));
    r.setLimiterMem1(SvtSpeedToRaw(50, false));
    r.setLimiterMem2(SvtSpeedToRaw(60, false));
    r.setRpmLimitHundreds(35);
    r.setRpmLimitOption(true);
    r.setFixSpeedAlert(true);
    r.setCanOwnNumbering(true);
    r.setSpeedInUse(true);
    r.setRpmInUse(true);
    r.setBrakeInUse(true);
    r.setSpeedLimiterFunction(true);
    r.setLimiterOverride(true);
    r.speedSignal().setId(0x3E9);
    r.speedSignal().setMsb(8);
    r.speedSignal().setLsb(23);
    r.speedSignal().setRes(0x1234);
    r.rpmSignal().setId(0x316);
    r.brakeSignal().setId(0x329);
    r.setBaudCode(SvtBaudToCode(250));
    r.setMtoTolSpeedRange(2);
    r.refreshCheckValue();
    return r;
}

// Takes a record the way every path does and returns what svtRecord holds.
inline T_SVT_REC Taken(T_SVT_REC r) {
    r.refreshCheckValue();
    SvtSetImage(r.image);
    T_SVT_REC out;
    SvtGetImage(out.image);
    return out;
}
