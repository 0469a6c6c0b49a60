#pragma once
// The rules of the diagnostics window that need no window: the speed offset
// kept in the parameter set, the TUNE change of the record, how live values
// read, the count of missed polls and the short history the live chart draws.
#include <cstdint>
#include <deque>
#include <string>

struct T_SVT_REC;

// Consecutive polls without an accepted reply; kept for the whole run.
extern int missedPolls;
// From this many missed polls on the window shows the module as silent.
inline constexpr int kMissedPollLimit = 3;

inline constexpr int kSpeedOffsetMin = -10;
inline constexpr int kSpeedOffsetMax = 10;

// The offset a record holds: twice the stored half when marked valid, 0 when
// not marked or out of range.
int SpeedOffsetOfRecord(const T_SVT_REC& record);

// TUNE: marks the offset valid in svtRecord and stores offset / 2 (truncated);
// the speed RES becomes 0 unless the engineering code keeps it.
void SvtTuneSpeedOffset(int speedOffset, int engineeringCode);

// A raw speed in the displayed unit (divided by the factor, truncated).
int LiveSpeed(uint16_t raw, float speedFactor);
// Throttle tenths as the shortest decimal: 120 -> "12", 123 -> "12.3".
std::string ThrottleText(uint16_t tenths, char decimalPoint);

// The last minute of live values, oldest first.
class LiveTrend {
public:
    struct Sample {
        double t;        // seconds
        double speed;    // displayed unit
        double rpm;
        double throttle; // percent
    };
    explicit LiveTrend(double spanSeconds = 60.0) : span_(spanSeconds) {}

    void Add(const Sample& s);
    // Drops samples older than the span before now.
    void Prune(double now);
    void Clear() { samples_.clear(); }
    const std::deque<Sample>& samples() const { return samples_; }
    double span() const { return span_; }

private:
    double span_;
    std::deque<Sample> samples_;
};
