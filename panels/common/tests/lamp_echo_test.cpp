// The mode and step lamp groups echoed to the external key panel.
#include "panel_fake_log.h"

#include <panelframe/cnc_control.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using panel_test::SeenLamps;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

class LampEcho : public testing::Test {
protected:
    // The lamp callback and the SeenLamps list are shared by the whole process, so recording is
    // started afresh for a test and the callback is taken out again afterwards.
    void SetUp() override { panel_test::StartRecording(); }
    void TearDown() override { panel_test::StopRecording(); }

    static std::vector<std::string> Lamps()
    {
        std::vector<std::string> texts;
        for (const auto& lamp : SeenLamps()) texts.push_back(lamp.text);
        return texts;
    }

    CCNCControl keys;
};

TEST_F(LampEcho, ModeGroupLightsOnlyTheSelectedLampInTableOrder)
{
    struct Case {
        unsigned char code;
        std::vector<std::string> lamps;
    };
    // A call sends the full group of six, dark lamps included, with 68 ahead of 67. The last field
    // carries on or off, and the comparison is sensitive to order.
    const Case cases[] = {
        {68, {"lamp(64, 0, 0, 0)", "lamp(66, 0, 0, 0)", "lamp(68, 0, 0, 1)", "lamp(67, 0, 0, 0)",
              "lamp(69, 0, 0, 0)", "lamp(70, 0, 0, 0)"}},
        {64, {"lamp(64, 0, 0, 1)", "lamp(66, 0, 0, 0)", "lamp(68, 0, 0, 0)", "lamp(67, 0, 0, 0)",
              "lamp(69, 0, 0, 0)", "lamp(70, 0, 0, 0)"}},
        // EDIT has no lamp of its own: the whole group goes dark.
        {65, {"lamp(64, 0, 0, 0)", "lamp(66, 0, 0, 0)", "lamp(68, 0, 0, 0)", "lamp(67, 0, 0, 0)",
              "lamp(69, 0, 0, 0)", "lamp(70, 0, 0, 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        // The list keeps growing until it is cleared; without this the second case would see
        // twelve lamps instead of six.
        SeenLamps().clear();
        keys.EchoModeLamps(&c.code);
        EXPECT_THAT(Lamps(), ElementsAreArray(c.lamps));
    }
}

TEST_F(LampEcho, StepGroupLightsOnlyTheSelectedStep)
{
    const unsigned char x1000 = 98;
    keys.EchoStepLamps(&x1000);
    EXPECT_THAT(Lamps(), ElementsAreArray({"lamp(95, 0, 0, 0)", "lamp(96, 0, 0, 0)", "lamp(97, 0, 0, 0)",
                                           "lamp(98, 0, 0, 1)"}));
    SeenLamps().clear();
    // 70 belongs to the mode group, so it matches none of 95 to 98, yet the step group is still
    // sent in full.
    const unsigned char modeCode = 70;  // not a step: all four dark
    keys.EchoStepLamps(&modeCode);
    EXPECT_THAT(Lamps(), ElementsAreArray({"lamp(95, 0, 0, 0)", "lamp(96, 0, 0, 0)", "lamp(97, 0, 0, 0)",
                                           "lamp(98, 0, 0, 0)"}));
}

TEST_F(LampEcho, NothingIsSentWithoutACallbackOrCode)
{
    panel_test::StopRecording();
    const unsigned char code = 68;
    keys.EchoModeLamps(&code);
    keys.EchoStepLamps(&code);
    // The callback is back before the null codes are passed, so it is the missing code alone that
    // holds the lamps back here.
    panel_test::StartRecording();
    keys.EchoModeLamps(nullptr);
    keys.EchoStepLamps(nullptr);
    EXPECT_THAT(SeenLamps(), IsEmpty());
}

}  // namespace
