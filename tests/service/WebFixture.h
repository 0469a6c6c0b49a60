#pragma once
// A service object talking to a capturing loopback server, with a program
// folder of its own, the trace on, a fixed clock and the deployment's keys.
#include "module/Udump.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "service/Ctl_harlin.h"
#include "service/WebEnvelope.h"
#include "support/CaptureServer.h"
#include "support/TestSupport.h"
#include "svt/Usvt.h"
#include "web/Uurlencode.h"
#include "webprogram/Request.h"

#include <gtest/gtest.h>

class WebFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock_ = SetCurrentClock(&clock);
        clock.SetWallTime(1718000000);
        VHApi = TVHApi{};
        VHApi.apiAddress = server.Url("/RA5VUVUZ/api/");
        VHApi.keyText = Deployment().keyText;
        VHApi.ivText = Deployment().ivText;
        VHApi.identityText = Deployment().identityText;
        VHApi.language = "en";
        VHApi.svtFolder = home.path() + "/SVT/";
        svtRecord = T_SVT_REC{};
        SetUrlCoding(true);
        SetDumpPath("");
        SetDumpEnabled(true);
        std::string error;
        Request().GetHostInfo(host, address, error);
        stamp = std::to_string(UnixTime());
    }
    void TearDown() override {
        SetDumpEnabled(false);
        SetCurrentClock(previousClock_);
    }

    std::string Trace() { return ReadFile(home.file("ProgressBarImp.txt")); }

    // The plain text a standard key of this client carries.
    std::string KeyPlain(const std::string& action) const {
        return action + host + address + stamp + Deployment().identityText;
    }
    static std::string Decrypt(const std::string& key, const std::string& keyText) {
        return DecryptText(key, 5, keyText, Deployment().ivText);
    }

    TempProgramFolder home;
    CaptureServer server;
    VirtualClock clock;
    std::string host, address, stamp;

private:
    Clock* previousClock_ = nullptr;
};
