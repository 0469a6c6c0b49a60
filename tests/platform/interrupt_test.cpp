// Ctrl-C and SIGTERM wait while a write to the module is under way, and only then.
#include "platform/Interrupt.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>

namespace {

TEST(Interrupt, WaitsForTheEndOfAShieldedWriteOnly) {
    InstallInterruptHandlers();
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        {
            WriteShield outer;
            {
                WriteShield inner;
                NoteModuleWriteSent();
                std::raise(sig); // would end the test program without the shield
                std::raise(SIGINT); // a second one changes nothing
            }
            EXPECT_TRUE(InterruptPending()) << sig;
            EXPECT_EQ(TakeInterrupt(), 0) << "the work is not done yet";
        }
        EXPECT_EQ(TakeInterrupt(), sig);
        EXPECT_EQ(TakeInterrupt(), 0) << "taken once";
        EXPECT_FALSE(InterruptPending());
        // An inner shield that ended (a write inside a programming) leaves
        // the outer write shielded.
        {
            WriteShield outer;
            NoteModuleWriteSent();
            { WriteShield inner; }
            std::raise(sig);
            EXPECT_TRUE(InterruptPending()) << sig;
        }
        EXPECT_EQ(TakeInterrupt(), sig);
    }
    EXPECT_EQ(InterruptExitStatus(SIGINT), 130);
    EXPECT_EQ(InterruptExitStatus(SIGTERM), 143);
    EXPECT_STREQ(InterruptName(SIGINT), "Ctrl-C");
    EXPECT_STREQ(InterruptName(SIGTERM), "SIGTERM");
    EXPECT_STREQ(InterruptName(SIGHUP), "SIGHUP");
}

// Without a write under way (no shield, or a shield before anything was
// sent) the signal ends the program as it always did.
TEST(Interrupt, EndsTheProgramWhenNothingIsBeingWritten) {
    InstallInterruptHandlers();
    EXPECT_EXIT(
        {
            NoteModuleWriteSent(); // outside every shield: no effect
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(
        {
            WriteShield shield;
            std::raise(SIGINT);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

} // namespace
#endif
