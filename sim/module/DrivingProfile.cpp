/*
 * Maps the time since start to one sample of a drive that repeats every kDriveCycleMs. The time is
 * taken modulo the cycle, a phase picks speed, throttle and the switch flags, and the raw fields
 * are derived from these at the end. It keeps no state, so the same ms always gives the same
 * sample.
 */
#include "DrivingProfile.h"

namespace {

constexpr double kRawPerKmh = 227.5;

// Rounds to the nearest step: 100 km/h gives 22750.5, stored as 22750; 120 km/h gives 27300.
uint16_t Raw(double kmh) { return static_cast<uint16_t>(kmh * kRawPerKmh + 0.5); }

// Linear from a to b while t runs from t0 to t1.
double Ramp(double t, double t0, double t1, double a, double b) {
    return a + (b - a) * (t - t0) / (t1 - t0);
}

} // namespace

DrivingSample SampleDrive(uint64_t ms) {
    double t = static_cast<double>(ms % kDriveCycleMs) / 1000.0;
    DrivingSample s;
    double kmh = 0, throttle = 0;
    bool cmOn = false, brake = false, set = false;

    if (t < 3) {
        kmh = 0;
    } else if (t < 20) {
        kmh = Ramp(t, 3, 20, 0, 100);
        throttle = 35;
        cmOn = t >= 15;
    } else if (t < 40) {
        // cruise: set pressed at 20 s, engaged from 21 s, a slight hunt
        kmh = 100 + ((static_cast<int>(t * 2) % 4) - 1.5) * 0.4;
        throttle = 18 + ((static_cast<int>(t * 10) % 7) * 0.1);
        cmOn = true;
        set = t < 21;
        s.engaged = t >= 21;
        s.cruiseSetRaw = Raw(100);
    } else if (t < 55) {
        kmh = Ramp(t, 40, 55, 100, 30);
        brake = t < 42;
        cmOn = true;
        s.cruiseSetRaw = Raw(100);
    } else {
        kmh = Ramp(t, 55, 60, 30, 0);
        brake = true;
    }

    s.speedRaw = Raw(kmh);
    // Standstill gives 800 rpm and 100 km/h gives 3200.
    s.rpm = static_cast<uint16_t>(800 + kmh * 24);
    s.throttleTenths = static_cast<uint16_t>(throttle * 10 + 0.5);
    s.pedal1 = static_cast<uint16_t>(400 + throttle * 30);
    s.pedal2 = static_cast<uint16_t>(200 + throttle * 15);
    s.limiterSetRaw = Raw(120);
    s.cmBits = static_cast<uint8_t>((cmOn ? 0x80 : 0) | (set ? 0x40 : 0));
    // Bit 0 is always set. Bit 2 comes only at the very end, once the last ramp is below 1 km/h:
    // 30 x (60 - t) / 5 < 1, so t above about 59.83 s.
    s.inputBits = static_cast<uint8_t>(0x01 | (brake ? 0x02 : 0) | (kmh < 1 && t > 55 ? 0x04 : 0));
    return s;
}
