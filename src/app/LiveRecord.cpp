/*
 * Turns live-data samples into CSV rows and appends them to a file. Open writes the header, and
 * each Add formats one row stamped with LiveUtcTime and flushes it. Close ends the recording, and
 * the destructor calls it. The unit given to Open scales every speed column until the next Open.
 */
#include "app/LiveRecord.h"

#include "app/Udiagnostic.h"
#include "platform/Calendar.h"
#include "platform/Files.h"
#include "svt/Usvt.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

const char* Bit(bool on) { return on ? "1" : "0"; }

// Reads errno, so it must run straight after the failing call, before fclose or anything else can
// change it.
std::string Failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + ErrorWords(errno);
}

} // namespace

LiveUnit LiveUnitOfRecord(const T_SVT_REC& record) {
    return record.tapStep() < 3 ? LiveUnit{227.5f, "km/h"} : LiveUnit{366.3f, "mph"};
}

std::string LiveCsvHeader() {
    return "time,speed,unit,rpm,throttle,ign,brake,neutral,engage,cm_onoff,cm_set,cm_res,cm_coast,cm_m1,cm_m2,"
           "cm_m3,s1,cruise_set,limiter_set,last_error";
}

std::string LiveCsvRow(const std::string& time, const LiveDataValues& v, const LiveUnit& unit) {
    std::string row = time;
    auto add = [&row](const std::string& field) { row += "," + field; };
    add(std::to_string(LiveSpeed(v.speedRaw, unit.speedFactor)));
    add(unit.name);
    add(std::to_string(v.rpm));
    add(ThrottleText(v.throttleTenths, '.'));
    // Twelve flags in the header's order, from ign to s1; each becomes "0" or "1".
    for (bool on : {(v.inputBits & kInIgnition) != 0, (v.inputBits & kInBrake) != 0, (v.inputBits & kInNeutral) != 0,
                    v.engaged, (v.cmBits & kCmOnOff) != 0, (v.cmBits & kCmSet) != 0, (v.cmBits & kCmResume) != 0,
                    (v.cmBits & kCmCoast) != 0, (v.cmBits & kCmMem1) != 0, (v.cmBits & kCmMem2) != 0,
                    (v.cmBits & kCmMem3) != 0, (v.cmBits & kCmS1) != 0})
        add(Bit(on));
    add(std::to_string(LiveSpeed(v.cruiseSetRaw, unit.speedFactor)));
    add(std::to_string(LiveSpeed(v.limiterSetRaw, unit.speedFactor)));
    add(std::to_string(v.lastError));
    return row;
}

int64_t LiveWallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string LiveUtcTime(int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    const std::tm utc = UtcFields(seconds);
    char text[40];
    // Example: ms 1500 gives "1970-01-01T00:00:01.500Z"; the fraction is zero-padded to three
    // digits.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

std::string LiveRecordFileName(uint32_t moduleId, int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    const std::tm utc = UtcFields(seconds);
    char text[64];
    // The name has only seconds, so two recordings of one module begun in the same second get the
    // same name. With exclusive set, the second Open then fails. Module 0x1A gives
    // "live_0000001A_...".
    std::snprintf(text, sizeof text, "live_%08X_%04d%02d%02d-%02d%02d%02d.csv", moduleId, utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

bool LiveRecorder::Open(const std::string& path, const LiveUnit& unit, bool exclusive, std::string& error) {
    // Any recording still open is ended first, so a failed Open leaves none open.
    Close();
    std::FILE* f = CreateFileForWriting(path, exclusive, NewFileAccess::OwnerOnly);
    if (!f) {
        error = Failure("cannot create", path);
        return false;
    }
    // Flushed at once, so even a recording with no rows is a readable CSV.
    if (std::fprintf(f, "%s\n", LiveCsvHeader().c_str()) < 0 || std::fflush(f) != 0) {
        error = Failure("cannot write", path);
        std::fclose(f);
        return false;
    }
    file_ = f;
    path_ = path;
    unit_ = unit;
    rows_ = 0;
    return true;
}

bool LiveRecorder::Add(const LiveDataValues& v, int64_t ms, std::string& error) {
    if (!file_) {
        error = "no recording is open";
        return false;
    }
    const std::string row = LiveCsvRow(LiveUtcTime(ms), v, unit_);
    // A failed write leaves the file open and rows_ unchanged; whether to Close is up to the
    // caller.
    if (std::fprintf(file_, "%s\n", row.c_str()) < 0 || std::fflush(file_) != 0) {
        error = Failure("cannot write", path_);
        return false;
    }
    ++rows_;
    return true;
}

void LiveRecorder::Close() {
    if (file_) std::fclose(file_);
    // Nulled so that a second Close and the destructor do nothing.
    file_ = nullptr;
}
