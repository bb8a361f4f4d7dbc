// The offset page in a powered system window over the fake controller: soft
// keys, titles, views, the keypad's keys, MEASUR and INP.C as the controller
// sees them, and the settings file.
#include "system_window_fixture.h"

#include "offset_page_typing.h"

#include "pages/offset_state.h"
#include "plugin/plugin_state.h"

#include <testing/temp_dir.h>

#include <filesystem>
#include <fstream>

using namespace ostrel::offset;
using ostrel::keypad::PageKey;

namespace {

// Steps the offset page through its sub-pages, views and keys and compares the page's state, the
// labels and the calls that the fake controller logged. In that state view -1 is the top level, 0
// is wear and 1 is geometry, and the flag tells whether the operation keys are shown. Typing
// clears the key-in line and reports every character to the page, which may change the state by
// itself. Machine type, language and program path outlive a window, so whatever changes them puts
// them back, and the log is cleared just before the step to be counted.
OffsetState Offset(int view, bool operation = false) { return {kOffsetSub, view, operation}; }

class OffsetPageTest : public SystemWindowTest {
protected:
    void SetUp() override
    {
        SystemWindowTest::SetUp();
        PowerOn();
    }
    void TearDown() override
    {
        SystemWindowTest::TearDown();
        // Plugin and fake controller each hold the machine type, so both return to milling after a
        // lathe test.
        Plugin().machineType = 1;
        fakeconSetMachineType(1);
    }

    CPageOffset& Page() { return *window->OffsetPage(); }
    void Type(const char* text) { TypeForOffsetPage(*window, text); }
    // What was typed, without the line's prompt and cursor.
    QString KeyIn()
    {
        QString typed;
        window->GetKeyInLine()->GetInput(typed);
        return typed;
    }
    // Key 0 is the return key on the left, and the five labelled keys are 1 to 5.
    void SoftKey(int key) { Click(OstrelSystem::kSoftKeyPrevious + key); }
    void Key(PageKey key) { Page().OnKeypadKey(key); }
    // key 0 - 4
    QString SoftKeyLabel(int key)
    {
        // Labels count from 0 here, so the label of SoftKey(5) is SoftKeyLabel(4).
        return window->StatusStrip().Row(1)[static_cast<size_t>(panelframe::kSoftKeyCells[static_cast<size_t>(key)])].text;
    }
    // Gives the first highlighted key in the numbering of SoftKey, 1 to 5, or 0 if none is lit.
    int Highlighted()
    {
        for (int key = 0; key < 5; ++key)
            if (window->StatusStrip().Row(1)[static_cast<size_t>(panelframe::kSoftKeyCells[static_cast<size_t>(key)])].highlight)
                return key + 1;
        return 0;
    }
    void UseLathe()
    {
        // The milling window goes before the machine type changes, and the new one is built only
        // once plugin and fake agree. The new window starts without power, hence PowerOn again.
        window.reset();
        Plugin().machineType = 0;
        fakeconSetMachineType(0);
        window = MakeWindow(0);
        PowerOn();
    }
};

TEST_F(OffsetPageTest, OfsKeyFromTheStartCyclesAndTitlesTheSettingPage)
{
    // The first press opens the top level, view -1. Later rounds go from WORK straight to view 0,
    // so the top level does not come up again.
    struct Step {
        int subPage, view;
        const char* title;
    } const steps[] = {
        {kOffsetSub, -1, "OFFSET"}, {kOffsetSub, 0, "OFFSET"}, {kOffsetSub, 1, "OFFSET"},
        {kSettingSub, -1, "SETTING(HANDY)"}, {kWorkSub, -1, "WORK COORDINATES"}, {kOffsetSub, 0, "OFFSET"},
        {kOffsetSub, 1, "OFFSET"}, {kSettingSub, -1, "SETTING(HANDY)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        Click(OstrelSystem::kOffsetKey);
        EXPECT_EQ(Page().State().subPage, step.subPage);
        EXPECT_EQ(Page().State().view, step.view);
        EXPECT_EQ(Title(), step.title);
        EXPECT_EQ(Page().SettingList().isVisible(), step.subPage == kSettingSub);
        EXPECT_EQ(Page().OffsetList().isVisible(), step.subPage == kOffsetSub);
        EXPECT_EQ(Page().PositionStrip().isVisible(), step.subPage == kOffsetSub);
        EXPECT_EQ(Page().WorkList()->isVisible(), step.subPage == kWorkSub);
    }
    SoftKey(3);  // WORK
    SoftKey(2);  // SETTING by soft key
    // The soft key gives the plain title, while the OFS key gives SETTING(HANDY) for the same
    // sub-page.
    EXPECT_EQ(Title(), "SETTING");
    fakeconSetLanguage(0);
    // The title is fetched in the current language when the key is pressed, so a second press is
    // needed after the change.
    SoftKey(2);
    EXPECT_EQ(Title(), QString::fromUtf8("设置"));
    fakeconSetLanguage(1);
}

TEST_F(OffsetPageTest, TopLevelIgnoresOprtAndInputUntilSomethingIsTyped)
{
    Click(OstrelSystem::kOffsetKey);
    SoftKey(5);
    Key(PageKey::Input);
    EXPECT_EQ(Page().State(), Offset(-1));
    EXPECT_EQ(SoftKeyLabel(4), "(OPRT)");
    EXPECT_EQ(CallsOf("conSysSetOffsetValue"), 0);
    // A single character opens the operation keys and moves from the top level to view 0, and the
    // character itself stays in the line.
    Type("1");
    EXPECT_EQ(Page().State(), Offset(0, true));
    EXPECT_EQ(SoftKeyLabel(2), "INP.C");
    EXPECT_EQ(SoftKeyLabel(4), "INPUT");
    EXPECT_EQ(KeyIn(), "1");
}

TEST_F(OffsetPageTest, SoftKeyTwoOnTheTopLevelOpensSettingsAndAfterWearStaysOnOffsets)
{
    Click(OstrelSystem::kOffsetKey);
    SoftKey(2);
    EXPECT_EQ(Page().State().subPage, kSettingSub);
    SoftKey(1);
    fakeconClearLog();
    // After WEAR the same key means GEOM. The view changes, so the offsets are read again.
    SoftKey(2);
    EXPECT_EQ(Page().State(), Offset(1));
    EXPECT_EQ(CallsOf("conSysGetOffsetValue"), 1600);  // the offsets reloaded
    fakeconClearLog();
    // The view is already geometry, so the press reads nothing from the controller.
    SoftKey(2);
    EXPECT_EQ(CallsOf("conSysGetOffsetValue"), 0);
    Click(OstrelSystem::kOffsetKey);
    EXPECT_EQ(Page().State().subPage, kSettingSub);
}

TEST_F(OffsetPageTest, CursorKeysMoveTheListOfTheSubPage)
{
    Click(OstrelSystem::kOffsetKey);
    CCtrlListCustomized& offsets = Page().OffsetList();
    ASSERT_EQ(offsets.GetCurrentColumn(), 1);
    // Column 0 holds the offset numbers, so the cursor stops at column 1.
    Key(PageKey::CursorLeft);  // the number column stays out of reach
    EXPECT_EQ(offsets.GetCurrentColumn(), 1);
    Key(PageKey::CursorDown);
    Key(PageKey::CursorRight);
    EXPECT_EQ(offsets.GetCurrentRow(), 1);
    EXPECT_EQ(offsets.GetCurrentColumn(), 2);

    Click(OstrelSystem::kOffsetKey);
    Click(OstrelSystem::kOffsetKey);
    Click(OstrelSystem::kOffsetKey);  // SETTING
    Key(PageKey::CursorDown);
    Key(PageKey::CursorRight);
    EXPECT_EQ(Page().SettingList().GetCurrentRow(), 1);
    EXPECT_EQ(Page().SettingList().GetCurrentColumn(), 2);

    Click(OstrelSystem::kOffsetKey);  // WORK
    EXPECT_EQ(Page().WorkLabel().text(), "(EXT)");
    // A milling system takes three rows, so three steps lead from EXT in row 0 to G54 in row 3.
    Key(PageKey::CursorDown);
    Key(PageKey::CursorDown);
    Key(PageKey::CursorDown);
    EXPECT_EQ(Page().WorkLabel().text(), "(G54)");
    // The right half starts at its value column 6, where row 3 belongs to G56.
    Key(PageKey::CursorRight);
    EXPECT_EQ(Page().WorkLabel().text(), "(G56)");
    EXPECT_EQ(Page().WorkList()->GetCurrentColumn(), 6);
    Key(PageKey::PageDown);  // six rows on, kept on the right's last value row
    // 3 + 6 would be row 9, but the right half ends with G59 in row 8.
    EXPECT_EQ(Page().WorkList()->GetCurrentRow(), 8);
    EXPECT_EQ(Page().WorkLabel().text(), "(G59)");
    Key(PageKey::CursorLeft);
    EXPECT_EQ(Page().WorkLabel().text(), "(G57)");
    Key(PageKey::Delete);  // the program page's keys do nothing here
    EXPECT_EQ(Page().WorkList()->GetCurrentRow(), 8);
}

TEST_F(OffsetPageTest, MachinePositionFillsTheStrip)
{
    Click(OstrelSystem::kOffsetKey);
    Page().SetPositionText(QStringLiteral("  12.000"), 1, 1);
    EXPECT_EQ(Page().PositionStrip().GetCellText(1, 3), "  12.000");
    EXPECT_EQ(Page().PositionText(1), "  12.000");
    EXPECT_EQ(Page().PositionStrip().GetCellText(1, 0), "X");
    // The last argument picks the axis. Only 0 to 2 exist, so the text is dropped.
    Page().SetPositionText(QStringLiteral("9"), 1, 3);  // no such axis
    EXPECT_EQ(Page().PositionStrip().GetCellText(1, 6), "");
}

TEST_F(OffsetPageTest, FormatMessageOnAWrongMeasureText)
{
    Click(OstrelSystem::kOffsetKey);
    Type("Q5");
    SoftKey(2);  // milling: only the check runs
    EXPECT_TRUE(Logged("conSysLoadLanString2(\"APP_WARNING_FORMAT\")"));
    EXPECT_EQ(KeyIn(), "Q5");
}

TEST_F(OffsetPageTest, MeasureMovesToTheNamedAxisOfTheCursorsSystem)
{
    // The fake's machine stands at 0: a measured offset is minus the value.
    Click(OstrelSystem::kOffsetKey);
    SoftKey(3);
    CCustomListCtrl& work = *Page().WorkList();
    work.SetCurrentRow(5);  // G54 Z
    work.SetCurrentColumn(2);
    Type("Y10");
    SoftKey(2);
    EXPECT_TRUE(Logged("conSetWorkCoord(1, 1, 10)"));
    // The cursor was on the Z row of G54. The letter Y picks the row above it, and the measured
    // value appears there.
    EXPECT_EQ(work.GetCurrentRow(), 4);
    EXPECT_EQ(work.GetItemText(4, 2), "-10.000");
    EXPECT_EQ(KeyIn(), "");

    work.SetCurrentRow(8);  // G59 Z
    work.SetCurrentColumn(6);
    // An axis letter without a number counts as 0. The cursor goes from the Z row of G59 back to
    // its X row, 6.
    Type("X");
    SoftKey(2);
    EXPECT_TRUE(Logged("conSetWorkCoord(6, 0, 0)"));
    EXPECT_EQ(work.GetCurrentRow(), 6);
}

TEST_F(OffsetPageTest, CopyPositionWritesTheGeometryHOfTheOffset)
{
    Click(OstrelSystem::kOffsetKey);
    Page().OffsetList().SetCurrentCell(3, 1);
    Type("Z");
    fakeconClearLog();
    SoftKey(3);
    // The call names axis 2 for the typed Z, offset 4 for list row 3, and column 0 for the
    // geometry H.
    EXPECT_TRUE(Logged("conCInputOffsetValue(2, 4, 0)"));
    EXPECT_EQ(KeyIn(), "");
}

TEST_F(OffsetPageTest, LatheReturnKeyStepsBackToTheTopLevel)
{
    UseLathe();
    Click(OstrelSystem::kOffsetKey);
    EXPECT_EQ(SoftKeyLabel(0), " OFFSET ");
    SoftKey(1);  // WEAR
    EXPECT_EQ(SoftKeyLabel(0), "WEAR");
    // The lathe's wear view labels the strip with U and W.
    EXPECT_EQ(Page().PositionStrip().GetCellText(1, 0), "U");
    EXPECT_EQ(Page().PositionStrip().GetCellText(1, 4), "W");
    Click(OstrelSystem::kSoftKeyPrevious);
    EXPECT_EQ(Page().State(), Offset(-1));
    const char* const top[] = {" OFFSET ", " SETING ", " WORK ", "       ", " (OPRT) "};
    for (int key = 0; key < 5; ++key) EXPECT_EQ(SoftKeyLabel(key), top[key]);
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(Title(), "SETTING");
    // Back on the top level the (OPRT) key has no effect until something is typed.
    SoftKey(5);
    EXPECT_EQ(Page().State(), Offset(-1));
}

TEST_F(OffsetPageTest, LatheViewsShowTheirOwnRowsWhicheverKeyChangesThem)
{
    UseLathe();
    // Offset 1 has its wear value in row 1 and its geometry value in row 201. The values are
    // variables because the controller function takes addresses.
    int row = 1, geomRow = 201, column = 0;
    double wear = 1.5, geom = 20.25;
    conSysSetOffsetValue(&row, &column, &wear);
    conSysSetOffsetValue(&geomRow, &column, &geom);
    Page().RefreshOffsets();  // as the controller's offset notification does
    Click(OstrelSystem::kOffsetKey);
    Click(OstrelSystem::kOffsetKey);  // WEAR by the OFS key
    EXPECT_EQ(Page().OffsetList().GetItemText(0, 1), "    1.500");
    Click(OstrelSystem::kOffsetKey);  // GEOM by the OFS key
    EXPECT_EQ(Page().OffsetList().GetItemText(0, 1), "   20.250");
    SoftKey(1);
    EXPECT_EQ(Page().OffsetList().GetItemText(0, 1), "    1.500");
}

TEST_F(OffsetPageTest, LatheWorkListHasNoPagesAndMeasuresNoY)
{
    UseLathe();
    Click(OstrelSystem::kOffsetKey);
    SoftKey(3);
    CCustomListCtrl& work = *Page().WorkList();
    // The left half has four systems with two rows each, X and Z.
    EXPECT_EQ(work.GetItemCount(), 8);
    Page().OnPageDown();
    // Everything fits on one page, so the page key leaves the cursor where it is.
    EXPECT_EQ(work.GetCurrentRow(), 0);
    for (int i = 0; i < 7; ++i) Page().OnCursorDown();
    EXPECT_EQ(work.GetCurrentRow(), 7);
    EXPECT_EQ(Page().WorkLabel().text(), "(G58)");
    fakeconClearLog();
    Type("Y5");
    SoftKey(2);
    // Y is no axis of a lathe, so the text is stopped before any call reaches the controller.
    EXPECT_EQ(CallsOf("conSetWorkCoord"), 0);
    Page().OnCursorUp();  // G58 X
    Type("Z5");
    SoftKey(2);
    EXPECT_TRUE(Logged("conSetWorkCoord(5, 2, 5)"));
    // Z5 typed on the X row moves the cursor down to the Z row, 7. With the machine at 0 the
    // measured value is -5.
    EXPECT_EQ(work.GetCurrentRow(), 7);
    EXPECT_EQ(work.GetItemText(7, 2), "-5.000");
}

class OffsetSettingsFileTest : public OffsetPageTest {
protected:
    void TearDown() override
    {
        // The path is reset so that later tests do not look for their files in a folder that is
        // already gone.
        fakeconSetProgPath(nullptr);
        OffsetPageTest::TearDown();
    }
};

TEST_F(OffsetSettingsFileTest, RowsPastTheFileShowEmpty)
{
    // The file starts with the number of values, followed by the values. The cases cover a fitting
    // count, one far larger than the values present, a negative one and no file. The last entry of
    // shown stands for all the remaining rows.
    struct Case {
        const char* text;  // null: no file
        std::vector<const char*> shown;
    } const cases[] = {
        {"3 1 2 3", {"1", "2", "3", ""}},
        {"99999999 1", {"1", ""}},
        {"-4", {""}},
        {nullptr, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "missing");
        // Each case gets a folder of its own, removed at the end of its round, so no file is left
        // over for the case without one.
        testing_support::TempDir folder{"ostrel-mode"};
        std::filesystem::create_directories(folder.path() / "ctl");
        if (c.text != nullptr)
            std::ofstream(folder.path() / "ctl" / "mode.txt") << c.text;
        fakeconSetProgPath(folder.path().wstring().c_str());
        // The window is built after the file and the path are in place, because it loads the
        // settings while it is being set up.
        window = std::make_unique<OstrelSystem>(L"ctl", 2, 0);
        window->Create(OstrelSystem::kTemplateId, nullptr);
        CCtrlListCustomized& settings = window->OffsetPage()->SettingList();
        ASSERT_EQ(settings.GetItemCount(), 12);
        for (int row = 0; row < 12; ++row) {
            // For "99999999 1" row 0 takes entry 0, and rows 1 to 11 all take entry 1, the empty
            // text.
            const size_t at = std::min(static_cast<size_t>(row), c.shown.size() - 1);
            EXPECT_EQ(settings.GetItemText(row, 2), c.shown[at]) << row;
        }
        EXPECT_EQ(settings.GetItemText(0, 0), "PARAMETER");
        EXPECT_EQ(settings.GetItemText(11, 3), "(0:OFF 1:ON)");
    }
}

TEST_F(OffsetSettingsFileTest, ShippedFilesHoldTwelveSettings)
{
    // The folder name decides which settings file is read, so the same variant number serves all
    // four.
    for (const wchar_t* system : {L"ostrel\\0imd", L"ostrel\\mf", L"ostrel\\td", L"ostrel\\tf"}) {
        fakeconSetProgPath(std::filesystem::path(NCSIM_BIN_DIR).wstring().c_str());
        window = std::make_unique<OstrelSystem>(system, 2, 0);
        window->Create(OstrelSystem::kTemplateId, nullptr);
        EXPECT_EQ(window->OffsetPage()->SettingValues().size(), 12u);
        EXPECT_EQ(window->OffsetPage()->SettingList().GetItemText(4, 2), "4");
    }
}

}  // namespace
