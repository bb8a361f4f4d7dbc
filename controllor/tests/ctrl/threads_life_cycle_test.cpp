// The controller's life cycle through its exports: a wrong interface tag
// creates nothing; created, bound and running, it shuts down in the main
// program's order and returns (the test's time-out catches a hang).
#include "initialized_controller.h"

#include <testing/recording_window.h>

namespace {

class UninitializedTest : public InitializedController {
protected:
    void SetUp() override
    {
        initialize = false;
        InitializedController::SetUp();
    }
};

TEST_F(UninitializedTest, AWrongInterfaceTagShowsTheMismatchAndCreatesNothing)
{
    int zero = 0;
    int almost = static_cast<int>(0xF0F0F0F1u);
    for (int* tag : {&zero, &almost, static_cast<int*>(nullptr)}) {
        const std::size_t before = boxes->requests().size();
        EXPECT_EQ(conInitializeController(tag), 0);
        EXPECT_EQ(conGetController(), nullptr);
        ASSERT_EQ(boxes->requests().size(), before + 1);
        EXPECT_EQ(boxes->requests().back().text, L"The version not matched!");
    }
}

using LifeCycleTest = InitializedController;

TEST_F(LifeCycleTest, CreationReadsTheConfigurationAndSizesTheAlarms)
{
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->State().AlarmCount(), static_cast<std::size_t>(kAlarmTexts));
    EXPECT_STREQ(controller->AlarmTextAt(6), L"");  // texts of the axes come with the binding
    Bind();
    EXPECT_STREQ(controller->AlarmTextAt(0), L"Alarm 7");
    EXPECT_STREQ(controller->AlarmTextAt(6), L"Collision");
    EXPECT_EQ(conGetMachineParams()->xTravel, 500.0f);  // the shipped file, not the default
    // A second creation keeps the running controller.
    int tag = kInterfaceTag;
    EXPECT_EQ(conInitializeController(&tag), 1);
    EXPECT_EQ(conGetController(), controller);
}

TEST_F(LifeCycleTest, ShutDownWithAWorkerThreadRunningReturnsAndForgetsTheWindows)
{
    Bind();
    recording_window::RecordingWindow window;
    conSetSystemHwnd(window.handle());
    controller->State().SetPowered(true);
    // A minus travel of X runs over the whole travel: many seconds.
    controller->StartTravel(0, 1);
    ASSERT_TRUE(controller->IsWorkerThreadRunning(kThreadManualMotion));

    conQuitControllerThreads();
    for (int i = 0; i < kWorkerThreadCount; ++i)
        EXPECT_FALSE(controller->IsWorkerThreadRunning(i)) << i;
    EXPECT_EQ(conGetSysHwnd(), nullptr);

    conUninitializeController();
    EXPECT_EQ(conGetController(), nullptr);
    // Called again, both do nothing.
    conQuitControllerThreads();
    conUninitializeController();
}

TEST_F(LifeCycleTest, ShutDownBeforeAnyBindingReturnsAtOnce)
{
    conQuitControllerThreads();
    conUninitializeController();
    EXPECT_EQ(conGetController(), nullptr);
}

}  // namespace
