/*
 * Rules of the diagnostics window that need no window: the speed offset is read from and written
 * into the parameter-set record as a half, raw live values become display values, and LiveTrend
 * trims its deque on each Add.
 */
#include "app/Udiagnostic.h"

#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"

int missedPolls = 0;

int SpeedOffsetOfRecord(const T_SVT_REC& record) {
    if (!record.speedOffsetValid()) return 0;
    const int offset = record.speedOffsetHalf() * 2;
    return offset < kSpeedOffsetMin || offset > kSpeedOffsetMax ? 0 : offset;
}

void SvtTuneSpeedOffset(int speedOffset, int engineeringCode) {
    T_SVT_REC r;
    SvtGetImage(r.image);
    r.setSpeedOffsetValid(true);
    // Halved with truncation toward zero, so an offset of 7 is stored as 3 and reads back as 6;
    // the check value is refreshed after all field changes.
    r.setSpeedOffsetHalf(static_cast<int8_t>(speedOffset / 2));
    if (engineeringCode != kEngineeringCode) r.speedSignal().setRes(0);
    r.refreshCheckValue();
    SvtSetImage(r.image);
}

int LiveSpeed(uint16_t raw, float speedFactor) { return static_cast<int>(static_cast<float>(raw) / speedFactor); }

std::string ThrottleText(uint16_t tenths, char decimalPoint) {
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0) s += decimalPoint + std::to_string(tenths % 10);
    return s;
}

void LiveTrend::Add(const Sample& s) {
    samples_.push_back(s);
    Prune(s.t);
}

void LiveTrend::Prune(double now) {
    while (!samples_.empty() && samples_.front().t < now - span_) samples_.pop_front();
}
