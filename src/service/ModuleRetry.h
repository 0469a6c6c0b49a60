#pragma once
// The callers' retry policy for module operations: repeat an operation of
// VHApi until errorCode is 0, waiting between attempts. The protocol itself
// never repeats a request.
#include "platform/Clock.h"
#include "service/Ctl_harlin.h"

// True when an attempt ended with errorCode 0.
template <class Operation>
bool RepeatModuleOperation(int attempts, int waitMs, Operation operation) {
    for (int i = 0; i < attempts; ++i) {
        if (i > 0 && waitMs > 0) CurrentClock().SleepMs(waitMs);
        operation();
        if (VHApi.errorCode == 0) return true;
    }
    return false;
}
