// The POS page in the system window over the fake controller: views, the
// operation level with PRESET and ORIGIN, the tables of both machine types
// and the running values.
#include "system_window_fixture.h"

#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"

#include <controllor/messages.h>
#include <panelframe/gdi.h>

#include <cstdint>

namespace {

constexpr COLORREF kBlinkRed = RGB(255, 0, 0);

// The plug-in's machine type for one test.
class MachineTypeScope {
public:
    // Plugin() outlives the test, so the old type is put back by the destructor, which also runs
    // when an ASSERT leaves the test early.
    explicit MachineTypeScope(unsigned char type) : m_old(Plugin().machineType) { Plugin().machineType = type; }
    ~MachineTypeScope() { Plugin().machineType = m_old; }

private:
    unsigned char m_old;
};

// The tests drive the page through soft keys and typed axis letters, then compare three things:
// the page's own state, the cells it shows and the calls logged by the fake controller. Axis
// numbers 0, 1 and 2 are also the row numbers of the single table.
class PositionPageTest : public SystemWindowTest {
protected:
    CPagePos& Page() { return window->PositionPage(); }

    // What the keypad does in the REL view: an address letter replaces the
    // key-in line and goes to the page; digits, '-' and '.' follow only
    // while an axis is selected.
    void Type(const QString& keys)
    {
        // Typing "X12.5" selects axis 0 and leaves ">X12.5_". Typing "U7" on a milling machine
        // with no axis selected leaves ">U_": the letter is entered whether or not it names an
        // axis, and the 7 is then dropped.
        CInputCtrl& line = *window->GetKeyInLine();
        for (QChar key : keys) {
            if (key.isLetter()) {
                line.Clear();
                line.AddChar(key);
                Page().SelectAxis(static_cast<wchar_t>(key.unicode()));
            } else if (Page().IsAxisSelected()) {
                line.AddChar(key);
            }
        }
    }
    void PowerOnInRelative()
    {
        // Soft key 2 is REL, the view in which the page accepts an axis letter. The log is cleared
        // last, so later checks see only the calls made after this setup.
        PowerOn();
        SoftKey(2);
        ASSERT_TRUE(Page().IsView(CPagePos::kRel));
        fakeconClearLog();
    }
    COLORREF ValueColor(int axis) const
    {
        // Column 0 holds the axis name and column 1 its value; the value's colour is what blinks.
        return window->PositionPage().SingleTable().Rows()[static_cast<size_t>(axis)][1].textColor;
    }
};

TEST_F(PositionPageTest, PresetSetsTheTypedRelativeValueAndStopsTheBlinking)
{
    PowerOnInRelative();
    Type("X");
    EXPECT_EQ(Page().SelectedAxis(), 0);
    EXPECT_EQ(ValueColor(0), kBlinkRed);
    EXPECT_EQ(Page().SingleTable().BlinkTimerId(), CWelmarcCoordinateStatic::kBlinkTimer);
    EXPECT_EQ(SoftKeyLabel(1), "PRESET");
    EXPECT_EQ(SoftKeyLabel(2), "ORIGIN");
    EXPECT_FALSE(SoftKeyHighlighted(2));
    // No letter this time, so the digits are added behind the X that is already in the line.
    Type("12.5");
    EXPECT_EQ(KeyInText(), ">X12.5_");

    SoftKey(1);
    // The arguments are the axis, the value and a last one that is 0 for PRESET and 1 for ORIGIN.
    EXPECT_TRUE(Logged("conSetRelPos(0, 12.5, 0)"));
    EXPECT_EQ(KeyInText(), ">_");
    EXPECT_FALSE(Page().IsAxisSelected());
    // A timer id of -1 means that no blink timer runs. The colour is checked as well, since the
    // blinking could otherwise stop on red.
    EXPECT_EQ(Page().SingleTable().BlinkTimerId(), -1);
    EXPECT_EQ(ValueColor(0), RGB(0, 0, 0));
    // The operation level stays for the next axis.
    EXPECT_TRUE(Page().IsOperationLevel());
    EXPECT_EQ(SoftKeyLabel(1), "PRESET");
}

TEST_F(PositionPageTest, TurningLettersOnAMillingMachineClearTheLineButKeepTheAxis)
{
    for (const char* letter : {"U", "V", "W"}) {
        SCOPED_TRACE(letter);
        // Each letter gets a new window and a cleared log, so neither the selected axis nor the
        // call of the round before can satisfy the checks.
        Remake(2);
        PowerOnInRelative();
        Type("Y");
        Type(QString::fromLatin1(letter));
        EXPECT_EQ(KeyInText(), QString(">%1_").arg(letter));
        EXPECT_EQ(Page().SelectedAxis(), 1);
        EXPECT_EQ(ValueColor(1), kBlinkRed);
        // The line now reads, for example, ">U-3_", yet the value goes to axis 1: PRESET uses the
        // axis selected by Y, not the letter in the line.
        Type("-3");
        SoftKey(1);
        EXPECT_TRUE(Logged("conSetRelPos(1, -3, 0)"));
    }
}

TEST_F(PositionPageTest, WithoutAnAxisNothingIsTypedAndPresetDoesNothing)
{
    PowerOnInRelative();
    // These digits are dropped by Type itself, which asks the page whether an axis is selected.
    Type("12");
    EXPECT_EQ(KeyInText(), ">_");
    // A letter that names no axis opens the operation level all the same.
    Type("U7");
    EXPECT_TRUE(Page().IsOperationLevel());
    EXPECT_FALSE(Page().IsAxisSelected());
    EXPECT_EQ(KeyInText(), ">U_");
    // Both keys carry their operation-level meaning here, so it is the missing axis that keeps
    // them from calling the controller.
    SoftKey(1);
    SoftKey(2);
    EXPECT_EQ(CallsOf("conSetRelPos"), 0);
}

TEST_F(PositionPageTest, AddressKeysOutsideTheRelativeViewDoNothing)
{
    PowerOn();
    // Soft key 1 is ABS and 3 is ALL. The axis letter goes straight to the page, so this tests the
    // page's own check of the view.
    for (int view : {1, 3}) {
        SoftKey(view);
        Page().SelectAxis(L'X');
        EXPECT_FALSE(Page().IsAxisSelected());
        EXPECT_FALSE(Page().IsOperationLevel());
        EXPECT_EQ(SoftKeyLabel(1), "  ABS  ");
        EXPECT_TRUE(SoftKeyHighlighted(view));
    }
}

TEST_F(PositionPageTest, OriginZeroesTheAxisWhateverTheLineHolds)
{
    PowerOnInRelative();
    // A value is typed on purpose: 7.25 must not reach the controller, which gets 0 for axis 2.
    Type("Z7.25");
    SoftKey(2);
    EXPECT_TRUE(Logged("conSetRelPos(2, 0, 1)"));
    EXPECT_EQ(KeyInText(), ">_");
    EXPECT_FALSE(Page().IsAxisSelected());
}

TEST_F(PositionPageTest, AllViewKeyWaitsForTheReturnKeyInTheOperationLevel)
{
    PowerOnInRelative();
    Type("X4");
    // At page level this key selects ALL. In the operation level it must change neither the view
    // nor the controller's display mode.
    SoftKey(3);
    EXPECT_TRUE(Page().IsView(CPagePos::kRel));
    EXPECT_FALSE(Logged("conSetPosDisplayMode(5)"));
    // The POS key does not cycle either.
    Click(OstrelSystem::kPosKey);
    EXPECT_TRUE(Page().IsView(CPagePos::kRel));

    // The return key leaves the operation level, drops the axis and clears the line in one step.
    // After that soft key 3 means ALL again.
    SoftKey(0);
    EXPECT_FALSE(Page().IsOperationLevel());
    EXPECT_FALSE(Page().IsAxisSelected());
    EXPECT_EQ(KeyInText(), ">_");
    EXPECT_EQ(SoftKeyLabel(1), "  ABS  ");
    EXPECT_TRUE(SoftKeyHighlighted(2));
    SoftKey(3);
    EXPECT_TRUE(Page().IsView(CPagePos::kAll));
    EXPECT_TRUE(Logged("conSetPosDisplayMode(5)"));
}

TEST_F(PositionPageTest, HidingThePageDropsTheAxisButKeepsTheOperationLevel)
{
    PowerOnInRelative();
    Type("Z");
    Click(OstrelSystem::kSystemKey);
    EXPECT_FALSE(Page().IsAxisSelected());
    // The value must be black again once the axis is dropped, or it would come back red with
    // nothing selected.
    EXPECT_EQ(ValueColor(2), RGB(0, 0, 0));
    EXPECT_TRUE(Page().IsOperationLevel());
}

TEST_F(PositionPageTest, SubLevelsOfTheOperationLevelOutsideTheRelativeView)
{
    PowerOnInRelative();
    Type("X");
    // A power cycle goes back to ABS and leaves the operation level on.
    window->OnPowerOff();
    PowerOn();
    ASSERT_TRUE(Page().IsView(CPagePos::kAbs));
    ASSERT_TRUE(Page().IsOperationLevel());
    SoftKey(5);
    // Soft key 5 opens sub level 1 and soft key 4 sub level 0; -1 stands for none. The return key
    // goes back one level at a time, first out of the sub level and then out of the operation
    // level.
    EXPECT_EQ(Page().SubLevel(), 1);
    Click(OstrelSystem::kPosKey);
    EXPECT_TRUE(Page().IsView(CPagePos::kAbs));
    SoftKey(4);
    EXPECT_EQ(Page().SubLevel(), 0);
    SoftKey(0);
    EXPECT_EQ(Page().SubLevel(), -1);
    EXPECT_TRUE(Page().IsOperationLevel());
    SoftKey(0);
    EXPECT_FALSE(Page().IsOperationLevel());
    // The same key left the view alone above; with the operation level closed it moves on from ABS
    // to REL.
    Click(OstrelSystem::kPosKey);
    EXPECT_TRUE(Page().IsView(CPagePos::kRel));
}

TEST_F(PositionPageTest, SoftKeysTitlesAndCaptionsFollowTheLanguage)
{
    // Titles are in the order ABS, REL, ALL. Captions are in the order of cells (0,0), (0,1),
    // (4,0) and (4,1) of the ALL table.
    struct Case {
        unsigned char language;
        const char* labels[5];
        const char* titles[3];
        const char* operation[5];
        const char* captions[4];
    };
    const Case cases[] = {
        {1,
         {"  ABS  ", "  REL  ", "  ALL  ", "       ", "  OPRT  "},
         {"ACTUAL POSITION(ABSOLUTE)", "ACTUAL POSITION(RELATIVE)", "ACTUAL POSITION"},
         {"PRESET", "ORIGIN", "  ", "COM:0", "RUN:0"},
         {"(RELATIVE)", "(ABSOLUTE)", "(MACHINE)", "(DISTANCE TO GO)"}},
        {0,
         {"绝对", "相对", "综合", "       ", "  OPRT  "},
         {"现在位置(绝对坐标)", "现在位置(相对坐标)", "现在位置"},
         {"预订", "起源", "  ", "原件:0", "运转:0"},
         {"(相对坐标)", "(绝对坐标)", "(机械坐标)", "(余量移动)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Remake(2, c.language);
        PowerOn();
        for (int view = 0; view < 3; ++view) {
            SoftKey(view + 1);
            EXPECT_EQ(Title(), QString::fromUtf8(c.titles[view]));
            for (int key = 1; key <= 5; ++key) {
                EXPECT_EQ(SoftKeyLabel(key), QString::fromUtf8(c.labels[key - 1]));
                // Exactly one key is lit, the one of the view: view 1 lights key 2.
                EXPECT_EQ(SoftKeyHighlighted(key), key == view + 1);
            }
        }
        const CPosStatic& all = Page().AllTable();
        EXPECT_EQ(all.GetCellText(0, 0), QString::fromUtf8(c.captions[0]));
        EXPECT_EQ(all.GetCellText(0, 1), QString::fromUtf8(c.captions[1]));
        EXPECT_EQ(all.GetCellText(4, 0), QString::fromUtf8(c.captions[2]));
        EXPECT_EQ(all.GetCellText(4, 1), QString::fromUtf8(c.captions[3]));
        // The loop ended in ALL, where an axis letter does nothing, so REL has to be selected
        // before the X can open the operation level.
        SoftKey(2);
        Type("X");
        for (int key = 1; key <= 5; ++key)
            EXPECT_EQ(SoftKeyLabel(key), QString::fromUtf8(c.operation[key - 1]));
        EXPECT_EQ(Title(), QString::fromUtf8(c.titles[1]));
    }
}

TEST_F(PositionPageTest, InfoBlockLabelsInBothLanguages)
{
    const char* const english[] = {"JOG F", "PART COUNT", "RUN TIME", "CYCLE TIME", "ACT.F", "SACT"};
    const char* const chinese[] = {"JOG F", "加工产品数", "运行时间", "循环时间", "实速度", "SACT"};
    for (unsigned char language : {1, 0}) {
        Remake(2, language);
        const char* const* labels = language == 0 ? chinese : english;
        // Labels stand in columns 0 and 2, values in 1 and 3. Row 1, column 2 takes entry 1 * 2 +
        // 2 / 2 = 3, the cycle time.
        for (int row = 0; row < 3; ++row)
            for (int col : {0, 2})
                EXPECT_EQ(Page().InfoBlock().GetCellText(row, col), QString::fromUtf8(labels[row * 2 + col / 2]));
    }
}

TEST_F(PositionPageTest, TurningMachineNamesItsRelativeAxesUAndWAndHasNoYRows)
{
    // The type is set before the window is remade and holds until the test ends, so the window
    // never runs under the other type here.
    MachineTypeScope turning(0);
    Remake(0);
    PowerOn();
    const CPosStatic& all = Page().AllTable();
    // Each half of the table is a caption row and three axis rows. The captions use only columns 0
    // and 1, and rows 2 and 6, the place of Y, stay empty instead of closing up.
    const char* const expected[8][4] = {
        {"(RELATIVE)", "(ABSOLUTE)", "", ""}, {"U", "0.000", "X", "0.000"}, {"", "", "", ""},
        {"W", "0.000", "Z", "0.000"},         {"(MACHINE)", "(DISTANCE TO GO)", "", ""},
        {"X", "0.000", "X", "0.000"},         {"", "", "", ""},
        {"Z", "0.000", "Z", "0.000"},
    };
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(all.GetCellText(row, col), expected[row][col]) << row << "," << col;

    SoftKey(2);
    CWelmarcCoordinateStatic& single = Page().SingleTable();
    EXPECT_EQ(single.GetCellText(0, 0), "U");
    EXPECT_EQ(single.GetCellText(1, 0), "");
    EXPECT_EQ(single.GetCellText(2, 0), "W");
    // In REL the first axis answers to U, so X selects nothing. W gives axis 2, the number Z has
    // on a milling machine: the missing Y does not shift the numbers.
    Type("X");
    EXPECT_FALSE(Page().IsAxisSelected());
    Type("W");
    EXPECT_EQ(Page().SelectedAxis(), 2);
    // Without leaving the operation level first, soft key 1 would be PRESET and not ABS.
    SoftKey(0);
    SoftKey(1);
    EXPECT_EQ(single.GetCellText(0, 0), "X");
    EXPECT_EQ(single.GetCellText(2, 0), "Z");
}

TEST_F(PositionPageTest, AllViewCellsSitInFourBlocks)
{
    const CPosStatic& all = Page().AllTable();
    const int width = PluginLayout().screenWidth;
    // The product is cut to a whole number before the division, which cuts again: a page height of
    // 300 gives 210 and then rows of 26. The expected values must round in the same order as the
    // layout.
    const int rowHeight = static_cast<int>(PluginLayout().pageHeight * 0.7) / 8;
    const int a = static_cast<int>(width * 0.1);
    const int b = static_cast<int>(width * 0.4);
    const int g = static_cast<int>(width * 0.05);
    // The right edge is twice the halved width, so an odd width of 721 ends at 720.
    EXPECT_EQ(all.CellOf(4, 1).rect, panelframe::MakeRect(width / 2, 4 * rowHeight, 2 * (width / 2), 5 * rowHeight));
    // At a width of 1000 the left value runs from 100 to 450 and the right one from 600 to 1000;
    // only the left one gives up the gap g.
    EXPECT_EQ(all.CellOf(6, 1).rect, panelframe::MakeRect(a, 6 * rowHeight, a + b - g, 7 * rowHeight));
    EXPECT_EQ(all.CellOf(6, 3).rect, panelframe::MakeRect(2 * a + b, 6 * rowHeight, 2 * a + 2 * b, 7 * rowHeight));
    EXPECT_EQ(all.CellOf(6, 3).format, static_cast<UINT>(DT_RIGHT));
    // A caption row has no cell in column 2, so its rectangle stays empty.
    EXPECT_EQ(all.CellOf(0, 2).rect, RECT{});
}

TEST_F(PositionPageTest, RunningValuesAsTheControllerSendsThem)
{
    PowerOn();
    CWelmarcCoordinateStatic& info = Page().InfoBlock();
    // 40000 does not fit a signed 16-bit number, and the next value would show as -1 if it were
    // read as signed 32-bit.
    Send(WM_CON_PART_COUNT, 40000);
    EXPECT_EQ(info.GetCellText(0, 3), "40000");
    Send(WM_CON_PART_COUNT, 0xFFFFFFFFu);
    EXPECT_EQ(info.GetCellText(0, 3), "4294967295");

    Send(WM_CON_ACTUAL_FEED, 120000);
    Send(WM_CON_SPINDLE_TOOL, 800, 2);
    // The feed arrives in thousandths, so 120000 shows as 120.00. One message fills both feed
    // cells, and only the lower one carries the unit.
    EXPECT_EQ(info.GetCellText(2, 1), "120.00MM/MIN");
    EXPECT_EQ(info.GetCellText(0, 1), "120.00");
    EXPECT_EQ(info.GetCellText(2, 3), "800");
}

TEST_F(PositionPageTest, RunTimesFillTheSecondRow)
{
    std::wstring run = L"1H 2M";
    std::wstring cycle = L"0H 0M 9S";
    Page().ShowRunTime(run.c_str(), cycle.c_str());
    EXPECT_EQ(Page().InfoBlock().GetCellText(1, 1), "1H 2M");
    EXPECT_EQ(Page().InfoBlock().GetCellText(1, 3), "0H 0M 9S");
}

}  // namespace
