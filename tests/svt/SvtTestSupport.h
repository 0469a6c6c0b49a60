#pragma once
// Helpers for the parameter-set tests: a fresh svtRecord and images with a
// valid check value.
#include "svt/Usvt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class SvtTest : public ::testing::Test {
protected:
    void SetUp() override {
        svtRecord = T_SVT_REC{};
        SvtOrigin = 0;
    }
};

// A record with a distinct value in every byte and a fresh check value; no
// field triggers a correction when it is taken.
inline T_SVT_REC DistinctRecord() {
    T_SVT_REC r;
    for (int i = 0; i < kSvtSize; ++i) r.image[i] = static_cast<uint8_t>(0x30 + i);
    r.setGain(0x11);     // high bits 1: valid
    r.setABD(7);
    r.setCmType(false);
    r.setCanOwnNumbering(true);
    r.refreshCheckValue();
    return r;
}

inline void ExpectSameImage(const uint8_t* a, const uint8_t* b, int n = kSvtSize) {
    for (int i = 0; i < n; ++i) EXPECT_EQ(a[i], b[i]) << "byte " << std::hex << i;
}
