// The Ostrel system window: initialisation, power, the function keys that
// switch pages and the soft keys that go to the page shown.
#include "system_window_fixture.h"

#include "panel/ostrel_control.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"

#include <panelframe/sysplugin.h>

#include <QFontInfo>

namespace {

// The order matters as well as the calls: the control is switched to this system first, then told
// the window, and only then is the system set.
TEST_F(SystemWindowTest, InitialisationSwitchesTheControlAndRegistersTheWindow)
{
    const auto lines = Log();
    // Gives the index of the first line with the prefix, or the number of lines if there is none.
    // A missing conSetSystemHwnd therefore fails the second comparison below, as the line count is
    // never less than an index.
    const auto at = [&](const std::string& prefix) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }) -
               lines.begin();
    };
    EXPECT_TRUE(Logged(R"(conSwitchSystem("ostrel", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))"))
        << fakeconLogText();
    EXPECT_TRUE(Logged("conSetSystem(0)"));
    EXPECT_LT(at("conSwitchSystem("), at("conSetSystemHwnd("));
    EXPECT_LT(at("conSetSystemHwnd("), at("conSetSystem(0)"));
    EXPECT_EQ(conGetSysHwnd(), window->Handle());
    // Nothing of the screen shows before power-on.
    EXPECT_FALSE(window->StatusStrip().isVisible());
    EXPECT_FALSE(window->TitleStrip().isVisible());
    for (int page = 0; page < kScreenPageCount; ++page) EXPECT_FALSE(window->Page(page)->isVisible()) << page;
}

// The F variants, 1 and 3, differ from the others in two ways checked here: their program page
// uses template 137 instead of 132, and their key-in line is a CInputCtrlF.
TEST_F(SystemWindowTest, VariantsKeyTheirModelCodeTitleColourAndPages)
{
    struct Case {
        int variant;
        const char* code;
        bool fSeries;
        int programTemplate;
    } const cases[] = {{0, "TD", false, 132}, {1, "TF", true, 137}, {2, "MD", false, 132}, {3, "MF", true, 137}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto made = MakeWindow(c.variant);
        EXPECT_EQ(made->ModelCode(), QString::fromLatin1(c.code));
        EXPECT_EQ(made->ProgramPage()->TemplateId(), c.programTemplate);
        // The cast gives null for a key-in line of another class, so this checks the class in both
        // directions.
        EXPECT_EQ(dynamic_cast<CInputCtrlF*>(made->GetKeyInLine()) != nullptr, c.fSeries);
    }
}

TEST_F(SystemWindowTest, PowerOnShowsTheScreenOnTheAbsolutePosition)
{
    PowerOn();
    EXPECT_TRUE(window->StatusStrip().isVisible());
    EXPECT_TRUE(window->TitleStrip().isVisible());
    EXPECT_TRUE(window->MessageLine().isVisible());
    EXPECT_TRUE(window->GetKeyInLine()->isVisible());
    EXPECT_TRUE(window->PositionPage().isVisible());
    EXPECT_EQ(Title(), "ACTUAL POSITION(ABSOLUTE)");
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 1), "O0000");
    EXPECT_EQ(window->TitleStrip().GetCellText(0, 2), "N00000");
    EXPECT_TRUE(Logged("conOnPowerOnControllor(1)"));
    // Power-on also has the control create program O0000, the number the title strip shows above.
    EXPECT_TRUE(Logged(R"(conSysCreatCode("O0000", 1))")) << fakeconLogText();
    EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kEmergencyCell].text, "* * *");
}

// The stop is set before power-on and nothing reports it afterwards, so power-on itself has to
// pick up the state.
TEST_F(SystemWindowTest, PowerOnUnderEmergencyStopShowsItAtOnce)
{
    conEmergencyStop();
    PowerOn();
    EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kEmergencyCell].text, "- - EMG - -");
}

TEST_F(SystemWindowTest, PowerOffHidesTheScreenAndStopsTheControl)
{
    PowerOn();
    // Cleared so that the calls found below can only come from the power-off.
    fakeconClearLog();
    window->OnPowerOff();
    EXPECT_FALSE(window->StatusStrip().isVisible());
    EXPECT_FALSE(window->PositionPage().isVisible());
    EXPECT_TRUE(Logged("conOnCycStop()"));
    EXPECT_TRUE(Logged("conOnPowerOnControllor(0)"));
}

// Coming from another page, POS shows the absolute view. Pressed again while its page is up, it
// steps on to the relative view and then to all readouts. The control is told each step by number:
// 1, then 0, then 5.
TEST_F(SystemWindowTest, PosTwiceFromAnotherPageAsksForRelativeReadouts)
{
    PowerOn();
    Click(OstrelSystem::kProgKey);
    EXPECT_EQ(Title(), "PROGRAM");
    fakeconClearLog();
    Click(OstrelSystem::kPosKey);
    EXPECT_EQ(Title(), "ACTUAL POSITION(ABSOLUTE)");
    EXPECT_TRUE(Logged("conSetPosDisplayMode(1)"));
    fakeconClearLog();
    Click(OstrelSystem::kPosKey);
    EXPECT_EQ(Title(), "ACTUAL POSITION(RELATIVE)");
    EXPECT_TRUE(Logged("conSetPosDisplayMode(0)"));
    Click(OstrelSystem::kPosKey);
    EXPECT_EQ(Title(), "ACTUAL POSITION");
    EXPECT_TRUE(Logged("conSetPosDisplayMode(5)"));
}

// POS has to stay last in the table. Its press then comes from the CUSTOM page and gives the
// absolute view in both language rounds; pressed while its own page is up, it would step to
// another view and title.
TEST_F(SystemWindowTest, EachFunctionKeyShowsItsPageAndTitle)
{
    struct Case {
        int key;
        ScreenPage page;
        const char* english;
        const char* chinese;
    } const cases[] = {
        {OstrelSystem::kProgKey, kPageProgram, "PROGRAM", "程式"},
        {OstrelSystem::kSystemKey, kPageSystem, "PARAM(SETTING)", "参数(SETTING)"},
        {OstrelSystem::kMessageKey, kPageMessage, "ALARM MESSAGE", "警报信息"},
        {OstrelSystem::kCustomKey, kPageGraph, "PARAM(SETTING)", "参数(SETTING)"},
        {OstrelSystem::kPosKey, kPagePos, "ACTUAL POSITION(ABSOLUTE)", "现在位置(绝对坐标)"},
    };
    PowerOn();
    for (unsigned char language : {1, 0}) {
        // The language changes under a living window, so each key press has to fetch its title in
        // the current language.
        fakeconSetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.english);
            Click(c.key);
            EXPECT_EQ(window->CurrentPage(), c.page);
            EXPECT_EQ(Title(), QString::fromUtf8(language ? c.english : c.chinese));
            // Checks every page, so a page left visible under the new one is found too.
            for (int page = 0; page < kScreenPageCount; ++page)
                EXPECT_EQ(window->Page(page)->isVisible(), page == c.page) << page;
        }
    }
}

// The offset page uses readout 2: the display mode is set to it and the position is then asked for
// with the same number.
TEST_F(SystemWindowTest, OffsetKeyAsksForTheMachineReadout)
{
    PowerOn();
    fakeconClearLog();
    Click(OstrelSystem::kOffsetKey);
    EXPECT_EQ(window->CurrentPage(), kPageOffset);
    EXPECT_TRUE(window->OffsetPage()->isVisible());
    EXPECT_TRUE(Logged("conSetPosDisplayMode(2)"));
    EXPECT_TRUE(Logged("conUpdatePos(2)"));
}

TEST_F(SystemWindowTest, TheLcdFacesAreTheBundledSegmentFace)
{
    // Asked for by the face the screens name, found through the font table.
    for (const QFont* font : {window->LcdFont(), window->LargeLcdFont()}) {
        ASSERT_NE(font, nullptr);
        // QFontInfo reports the face really in use, while QFont would only repeat the one asked
        // for. A missing font file would thus show up here as a substitute face.
        EXPECT_EQ(QFontInfo(*font).family().toStdString(), "DSEG14 Classic");
    }
}

TEST_F(SystemWindowTest, CustomKeyLeavesNoSoftKeyChosen)
{
    PowerOn();
    // SYSTEM chooses its first soft key; CUSTOM offers two keys and chooses
    // none.
    Click(OstrelSystem::kSystemKey);
    // Makes sure a key is highlighted beforehand; otherwise the loop below would pass without
    // CUSTOM having cleared anything.
    ASSERT_TRUE(SoftKeyHighlighted(1));
    Click(OstrelSystem::kCustomKey);
    EXPECT_EQ(SoftKeyLabel(1), " PARAM ");
    EXPECT_EQ(SoftKeyLabel(2), " GRAPH ");
    for (int key = 1; key <= 5; ++key) EXPECT_FALSE(SoftKeyHighlighted(key)) << key;
}

TEST_F(SystemWindowTest, TheFirstOperatorPanelTellsThePageItsStartingJogMode)
{
    // The panel selects JOG when it is made; after power-on the program page
    // shows JOG's soft keys, not what the position page left on the strip.
    OstrelControl panel;
    // The owner is set before Create, so the window can hear of the JOG selection made while the
    // panel is built.
    panel.SetOwner(window.get());
    panel.Create(OstrelControl::kTemplateId, nullptr);
    PowerOn();
    Click(OstrelSystem::kPosKey);
    Click(OstrelSystem::kProgKey);
    // The second key has no label in JOG, and its cell must be empty rather than keep the position
    // page's text.
    const char* const labels[] = {" PRGRM ", "", "CURRNT", "NEXT", "(OPRT)"};
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(SoftKeyLabel(key), QString::fromUtf8(labels[key - 1])) << key;
    EXPECT_TRUE(SoftKeyHighlighted(1));
}

// The position page counts as the current page even while unpowered, although no page is visible.
TEST_F(SystemWindowTest, FunctionKeysDoNothingUnpowered)
{
    Click(OstrelSystem::kProgKey);
    Click(OstrelSystem::kOffsetKey);
    EXPECT_EQ(window->CurrentPage(), kPagePos);
    EXPECT_FALSE(Logged("conUpdatePos(2)"));
    for (int page = 0; page < kScreenPageCount; ++page) EXPECT_FALSE(window->Page(page)->isVisible());
}

// Soft keys 2 and 3 choose a view directly, whichever was shown before: 3 gives all readouts with
// mode 5, and 2 the relative view with mode 0.
TEST_F(SystemWindowTest, PositionSoftKeysSelectTheView)
{
    PowerOn();
    Click(OstrelSystem::kPosKey);
    fakeconClearLog();
    Click(OstrelSystem::kSoftKeyPrevious + 3);
    EXPECT_TRUE(window->PositionPage().IsView(CPagePos::kAll));
    EXPECT_TRUE(Logged("conSetPosDisplayMode(5)"));
    EXPECT_EQ(Title(), "ACTUAL POSITION");
    Click(OstrelSystem::kSoftKeyPrevious + 2);
    EXPECT_TRUE(window->PositionPage().IsView(CPagePos::kRel));
    EXPECT_TRUE(Logged("conSetPosDisplayMode(0)"));
}

// Both conditions are needed, and each is taken away in turn: first the page with the mode still
// EDIT (0), then the mode with the program page still shown.
TEST_F(SystemWindowTest, ProgramIsOpenForEditOnlyWhileItsPageShowsInEdit)
{
    PowerOn();
    fakeconSetMode(0);
    Click(OstrelSystem::kProgKey);
    EXPECT_TRUE(window->IsProgramOpenForEdit());
    Click(OstrelSystem::kPosKey);
    EXPECT_FALSE(window->IsProgramOpenForEdit());
    Click(OstrelSystem::kProgKey);
    fakeconSetMode(1);
    EXPECT_FALSE(window->IsProgramOpenForEdit());
}

TEST_F(SystemWindowTest, ModeChangesNameTheModeInTheStatusStrip)
{
    PowerOn();
    // The index is the controller's mode number, so the order of the names is fixed.
    const char* const names[] = {"EDIT", "MDI", "MEM", "DNC", "INC", "REF", "JOG", "WHEEL"};
    for (int mode = 0; mode < 8; ++mode) {
        window->OnModeChanged(&mode);
        EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kModeCell].text, names[mode]);
    }
    // Mode 9 has no name; the cell keeps the text of the last known mode, WHEEL from mode 7.
    int unknown = 9;
    window->OnModeChanged(&unknown);
    EXPECT_EQ(window->StatusStrip().Row(0)[panelframe::kModeCell].text, "WHEEL");
}

// Presses made without power are dropped, not kept for later: after power-on each count is 1, not
// 2.
TEST_F(SystemWindowTest, CycleStartAndFeedHoldOnlyWhilePowered)
{
    window->OnCycleStart();
    window->OnFeedHold();
    EXPECT_EQ(CallsOf("conOnCycStart"), 0);
    EXPECT_EQ(CallsOf("conOnFeedHold"), 0);
    PowerOn();
    window->OnCycleStart();
    window->OnFeedHold();
    EXPECT_EQ(CallsOf("conOnCycStart"), 1);
    EXPECT_EQ(CallsOf("conOnFeedHold"), 1);
}

// Goes through the plug-in's own entry points instead of the fixture, because the host's size
// comes in there. The plug-in state owns the window, so the pointer taken below is good only until
// sysDestroyDlg.
TEST(SystemWindowHostSized, HasNoKeypadPictureNorLabelAndItsStripsStartAtTheCorner)
{
    testing_support::ensureWidgetApplication();
    fakeconReset();
    // The non-zero width and height are what make the window host-sized.
    int x = 0, y = 0, width = 400, height = 300;
    unsigned char variant = 0;
    sysCreatDlg(nullptr, &x, &y, &variant, &width, &height);
    auto* window = dynamic_cast<OstrelSystem*>(Plugin().systemWindow.get());
    ASSERT_NE(window, nullptr);
    window->OnPowerOn();
    EXPECT_EQ(window->TitleStrip().pos(), QPoint(0, 0));
    EXPECT_TRUE(window->TitleStrip().isVisible());
    // No picture and no yellow model label: the background stays black.
    const QImage& background = window->Background();
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(background.pixel(160, 15), QColor(Qt::black).rgb());
    // With a screen 400 wide its pixels end at x = 399, so this point lies just right of it, where
    // a keypad picture would show.
    EXPECT_EQ(background.pixel(400, 200), QColor(Qt::black).rgb());
    sysDestroyDlg();
}

TEST_F(SystemWindowTest, UnsizedWindowDrawsTheModelLabelOnItsPicture)
{
    const QImage& background = window->Background();
    // The picture is three pixels wider than the 720 the fixture gives the window.
    ASSERT_EQ(background.size(), QSize(723, 426));
    // The colour is compared exactly, so the point has to lie inside a stroke of the label; moving
    // the label or changing its font can shift it off.
    EXPECT_EQ(background.pixel(155, 13), QColor(255, 247, 13).rgb());
}

TEST_F(SystemWindowTest, SoftKeysGoToThePageShownWithoutPowerCheck)
{
    PowerOn();
    Click(OstrelSystem::kOffsetKey);
    fakeconClearLog();
    Click(OstrelSystem::kSoftKeyPrevious + 1);
    EXPECT_TRUE(Logged("conUpdatePos(0)"));  // the offset page's first soft key refreshes the readout
    // Makes the position page current again while there is still power, since function keys do
    // nothing without it. Power-off hides the page but keeps it current, which is why the soft key
    // below still reaches it.
    Click(OstrelSystem::kPosKey);
    window->OnPowerOff();
    fakeconClearLog();
    Click(OstrelSystem::kSoftKeyPrevious + 2);  // the position page still takes its soft keys
    EXPECT_TRUE(window->PositionPage().IsView(CPagePos::kRel));
    EXPECT_TRUE(Logged("conSetPosDisplayMode(0)"));
}

}  // namespace

namespace {

TEST_F(SystemWindowTest, SoftKeyButtonsStandUnderTheScreenAndClickIntoThePage)
{
    PowerOn();
    // Seven buttons: the return key at index 0, the five under the labels at 1 to 5, and one more
    // at the right end.
    for (int index = 0; index < 7; ++index) {
        ASSERT_NE(window->SoftKey(index), nullptr);
        EXPECT_TRUE(window->SoftKey(index)->isVisible()) << index;
    }
    // Left to right, all in one row below the screen strips.
    EXPECT_LT(window->SoftKey(0)->x(), window->SoftKey(6)->x());
    EXPECT_EQ(window->SoftKey(0)->y(), window->SoftKey(6)->y());
    EXPECT_GT(window->SoftKey(0)->y(), window->StatusStrip().geometry().bottom());
    fakeconClearLog();
    // A click on the real button must end in the same view and the same call as the command
    // kSoftKeyPrevious + 3.
    window->SoftKey(3)->click();  // ALL
    EXPECT_TRUE(window->PositionPage().IsView(CPagePos::kAll));
    EXPECT_TRUE(Logged("conSetPosDisplayMode(5)"));
}

}  // namespace
