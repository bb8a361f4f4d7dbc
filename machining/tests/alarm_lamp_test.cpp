/*
 * Drives the alarm lamp frame by frame with made-up frame times and checks the returned material
 * and light together with the lamp's clock. The first input is the power, the other three are the
 * reasons to stop; with the power on, one of them is enough to turn the lamp to blinking red.
 */
#include "scene/alarm_lamp.h"

#include <gtest/gtest.h>

namespace {

using Material = AlarmLampAction::Material;
using Light = AlarmLampAction::Light;

constexpr AlarmLampInputs kPowerOnly{true, false, false, false};
constexpr AlarmLampInputs kPowerOff{false, true, true, true};

TEST(lamp, EachStopReasonBlinksRedEightTenthsOnThenTwoTenthsDark) {
    const AlarmLampInputs reasons[] = {
        {true, true, false, false}, {true, false, true, false}, {true, false, false, true}};
    for (const AlarmLampInputs& inputs : reasons) {
        AlarmLamp lamp;
        int on = 0, off = 0, resets = 0;
        for (int frame = 0; frame < 30; ++frame) {
            const AlarmLampAction action = lamp.Step(inputs, 0.1f);
            ASSERT_EQ(action.material, Material::Red);
            // A frame that takes the clock past the end of a period returns Leave and sets the
            // clock to 0, so it counts as neither lit nor dark.
            if (action.light == Light::Leave) {
                EXPECT_EQ(lamp.Clock(), 0.0f);
                ++resets;
                continue;
            }
            const float clock = lamp.Clock();
            if (clock < 0.8f) {
                EXPECT_EQ(action.light, Light::On) << "clock " << clock;
                ++on;
            } else {
                EXPECT_LE(clock, 1.0f);
                EXPECT_EQ(action.light, Light::Off) << "clock " << clock;
                ++off;
            }
        }
        // Three periods of about ten frames each: most of them red.
        EXPECT_GE(resets, 2);
        EXPECT_GT(on, 3 * off);
        // Without this, a lamp that never went dark would pass the ratio above.
        EXPECT_GT(off, 0);
    }
}

TEST(lamp, ReleaseGivesSteadyGreenAtOnceAndRestartsTheBlink) {
    AlarmLamp lamp;
    const AlarmLampInputs stopped{true, true, false, false};
    // Nine steps bring the clock to about 0.9, into the dark part. Had the release not cleared it,
    // the next red step could not come back as On.
    for (int frame = 0; frame < 9; ++frame) lamp.Step(stopped, 0.1f);
    ASSERT_GT(lamp.Clock(), 0.8f);

    EXPECT_EQ(lamp.Step(kPowerOnly, 0.1f), (AlarmLampAction{Material::Green, Light::On}));
    EXPECT_EQ(lamp.Clock(), 0.0f);
    EXPECT_EQ(lamp.Step(kPowerOnly, 5.0f), (AlarmLampAction{Material::Green, Light::On}));

    // Pressed again: the red phase starts from the beginning.
    EXPECT_EQ(lamp.Step(stopped, 0.1f), (AlarmLampAction{Material::Red, Light::On}));
}

TEST(lamp, PowerOffSwitchesTheGreenOffWhateverElseHolds) {
    AlarmLamp lamp;
    lamp.Step({true, true, false, false}, 0.5f);
    EXPECT_EQ(lamp.Step(kPowerOff, 0.1f), (AlarmLampAction{Material::Green, Light::Off}));
    // The clock does not run with the power off.
    EXPECT_EQ(lamp.Clock(), 0.5f);
}

TEST(lamp, OneLongFrameResetsTheClockAndLeavesTheLamp) {
    AlarmLamp lamp;
    // 1.5 is longer than a whole period, yet the remainder of 0.5 is not carried over.
    EXPECT_EQ(lamp.Step({true, false, true, false}, 1.5f), (AlarmLampAction{Material::Red, Light::Leave}));
    EXPECT_EQ(lamp.Clock(), 0.0f);
}

}  // namespace
