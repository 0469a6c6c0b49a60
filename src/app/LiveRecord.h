#pragma once
// Recording live data: every accepted sample as one CSV row, in the unit the
// diagnostics window shows. The window's "Record" and `mr561ci-cli module
// live --csv` write the same columns.
#include "module/LiveData.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

struct T_SVT_REC;

// The unit speeds are shown in: a record whose tap step is below 3 counts
// in km/h, any other in mph.
struct LiveUnit {
    float speedFactor;
    const char* name; // "km/h" or "mph"
};
LiveUnit LiveUnitOfRecord(const T_SVT_REC& record);

// The first line of a recording.
std::string LiveCsvHeader();
// One sample: time as given, speeds in the unit, throttle in percent with a
// decimal point, every input as 0 or 1.
std::string LiveCsvRow(const std::string& time, const LiveDataValues& v, const LiveUnit& unit);
// Milliseconds since 1970 (UTC) now.
int64_t LiveWallClockMs();
// "2026-12-16T15:49:01.250Z" for milliseconds since 1970 (UTC).
std::string LiveUtcTime(int64_t msSince1970);
// File name of a recording: "live_<module ID, 8 hex digits>_<UTC time>.csv".
std::string LiveRecordFileName(uint32_t moduleId, int64_t msSince1970);

class LiveRecorder {
public:
    LiveRecorder() = default;
    LiveRecorder(const LiveRecorder&) = delete;
    LiveRecorder& operator=(const LiveRecorder&) = delete;
    ~LiveRecorder() { Close(); }

    // Creates the file and writes the header. False with the cause in error.
    // exclusive: an existing file is left alone and the open fails.
    bool Open(const std::string& path, const LiveUnit& unit, bool exclusive, std::string& error);
    // Appends one row and flushes it, so a crash keeps what was recorded.
    bool Add(const LiveDataValues& v, int64_t msSince1970, std::string& error);
    void Close();

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    int rows() const { return rows_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    LiveUnit unit_{227.5f, "km/h"};
    int rows_ = 0;
};
