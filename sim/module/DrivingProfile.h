#pragma once
// A minute-long drive that repeats: start, accelerate, engage the cruise
// control, cruise, brake, slow down and stop. The simulated module reports it
// as its live data.
#include <cstdint>

struct DrivingSample {
    bool engaged = false;
    uint16_t speedRaw = 0;      // km/h x 227.5
    uint16_t rpm = 0;
    uint16_t pedal1 = 0;
    uint16_t pedal2 = 0;
    uint8_t cmBits = 0;
    uint8_t inputBits = 0;
    uint16_t limiterSetRaw = 0;
    uint16_t cruiseSetRaw = 0;
    uint16_t throttleTenths = 0;
};

inline constexpr uint64_t kDriveCycleMs = 60000;

DrivingSample SampleDrive(uint64_t msSinceStart);
