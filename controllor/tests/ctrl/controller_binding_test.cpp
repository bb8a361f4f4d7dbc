/*
 * Checks how a controller is tied to its scene: its defaults before binding, the drive positions
 * computed from the frames of spindle and worktable, which axis supplies the alarm text, and which
 * axes must be referenced. The base fixture supplies a bound controller, and the tests change
 * frames, machine type or drive codes and bind again where the binding has to take the change in.
 */
#include "controller/language_text.h"
#include "motion_fixture.h"

#include <platform/codec.h>

#include <string>

namespace {

class ControllerBindingTest : public MotionFixture {
protected:
    void SetUp() override
    {
        // The expected alarm texts are looked up with LoadLanString, so the language texts are
        // loaded first, before the base builds its controller.
        InitLanguageText(1, platform::utf8ToWide(NCSIM_BIN_DIR));
        MotionFixture::SetUp();
    }
};

TEST_F(ControllerBindingTest, AFreshControllerHasItsDefaults)
{
    CMachineControllor fresh(clock, &model);
    EXPECT_EQ(fresh.State().GetMode(), kModeJog);
    EXPECT_EQ(fresh.SpindleSpeed(), 120.0);
    EXPECT_TRUE(fresh.IsDoorClosed());
    EXPECT_EQ(fresh.JogAxis(), 255);
    EXPECT_EQ(fresh.PartCount(), 0);
    EXPECT_EQ(fresh.LastLine(), -1);
    // Accepts the call with nine null pointers, so a controller without work has to answer before
    // it needs an argument.
    EXPECT_TRUE(fresh.AcceptInstruction(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr));
    EXPECT_GE(fresh.State().AlarmCount(), static_cast<std::size_t>(kControllerAlarmCount));
    EXPECT_FALSE(fresh.AllReferenced());  // no drives before binding
    EXPECT_FALSE(fresh.IsWorkerThreadRunning(kThreadAutoRun));
}

TEST_F(ControllerBindingTest, BindingPlacesTheDrivesFromTheScene)
{
    // Spindle at model (40, 300, 25), worktable at (10, 0, 5) with its top
    // corner at (2, 50, 3): start X = 40 - 10 - 2, start Y = 25 - 5 - 3.
    spindleFrame = Placed(40.0f, 300.0f, 25.0f);
    tableFrame = Placed(10.0f, 0.0f, 5.0f);
    controller->InitCtrlData(nullptr, D3DXVECTOR3(2.0f, 50.0f, 3.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f),
                             D3DXVECTOR3(60.0f, kSpindleTop, 20.0f), D3DXVECTOR3(20.0f, 0.0f, -20.0f));
    EXPECT_EQ(Position(0), 28.0);
    EXPECT_EQ(Position(1), 17.0);
    EXPECT_EQ(Position(2), 0.0);
    // Machine and model coordinates swap y and z: the spindle's model height of 300 is its machine
    // z, and the worktable's model z of 5 is its machine y. That is also why the Y start above
    // comes from 25, 5 and 3.
    EXPECT_EQ(controller->SpindlePosition().z, 300.0);
    EXPECT_EQ(controller->TablePosition().y, 5.0);
    EXPECT_EQ(controller->ReferencePoint().y, 300.0);
    EXPECT_EQ(controller->Drive(2)->GetReferencePosition(), 300.0);  // Z takes the reference point's model y
    EXPECT_EQ(controller->Drive(0)->GetTravel(), conGetMachineParams()->xTravel);
}

TEST_F(ControllerBindingTest, TheAlarmTextIsThatOfTheFirstAxisWithACode)
{
    wchar_t text[64] = L"untouched";
    controller->GetAlarmInfo(text, 64);
    EXPECT_STREQ(text, L"untouched");  // no code: the buffer stays

    controller->Drive(0)->SetMotionCode(8);
    controller->Drive(1)->SetLimitAlarm(3);
    controller->GetAlarmInfo(text, 64);
    // X has a motion code and Y a limit alarm; X is asked first and wins. A buffer of 64 holds 63
    // characters and the terminator.
    EXPECT_EQ(std::wstring(text), LoadLanString(L"DLL_ALARM_COLLISON").substr(0, 63));

    controller->Drive(0)->ResetAlarmCode();
    controller->Drive(2)->SetMotionCode(12);
    controller->GetAlarmInfo(text, 64);
    EXPECT_EQ(std::wstring(text), std::wstring(controller->AlarmTextAt(3)));  // Y's limit comes first

    controller->Drive(1)->ResetAlarmCode();
    wchar_t small[8];
    controller->GetAlarmInfo(small, 8);  // cut to the capacity
    EXPECT_EQ(std::wstring(small), LoadLanString(L"DLL_ALARM_NOTOOL").substr(0, 7));
    EXPECT_TRUE(controller->HasAxisAlarm());
}

TEST_F(ControllerBindingTest, ReferencePointsAreReachedPerMachineType)
{
    for (int axis = 0; axis < 3; ++axis)
        controller->Drive(axis)->SetReferenced(axis != 1);
    EXPECT_FALSE(controller->AllReferenced());  // milling needs Y too
    conGetMachineParams()->machineType = 0;
    // Binds again after the machine type has changed, before the reference flags are set on the
    // drives.
    Bind();
    for (int axis = 0; axis < 3; ++axis)
        controller->Drive(axis)->SetReferenced(axis != 1);
    EXPECT_TRUE(controller->AllReferenced());  // turning: X and Z
}

}  // namespace
