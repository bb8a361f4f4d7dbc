// The offset page's rules alone (key cycle, axis inputs, "mode.txt", the
// work list's cells), then the page in a system window over the fake
// controller: soft keys, titles, views and the settings file.
#include "system_window_fixture.h"

#include "offset_page_typing.h"

#include "pages/offset_key_in.h"
#include "pages/offset_settings.h"
#include "pages/offset_state.h"
#include "pages/offset_work_table.h"
#include "plugin/plugin_state.h"

#include <testing/temp_dir.h>

#include <fstream>
#include <sstream>

using namespace ostrel::offset;
using ostrel::keypad::PageKey;

namespace {

OffsetState Offset(int view, bool operation = false) { return {kOffsetSub, view, operation}; }
OffsetState Setting(bool operation = false) { return {kSettingSub, -1, operation}; }
OffsetState Work(bool operation = false) { return {kWorkSub, 0, operation}; }

std::string Describe(const OffsetState& s)
{
    std::ostringstream out;
    out << "sub " << s.subPage << " view " << s.view << " op " << s.operation;
    return out.str();
}

TEST(OffsetRules, TheOfsKeyCyclesThroughTheViewsAndSubPages)
{
    // The first OFS key only shows the page (view -1); the next ones step.
    OffsetState s;
    const std::vector<std::pair<int, int>> expected = {{kOffsetSub, 0}, {kOffsetSub, 1}, {kSettingSub, -1},
                                                       {kWorkSub, -1},  {kOffsetSub, 0}, {kOffsetSub, 1},
                                                       {kSettingSub, -1}};
    ASSERT_EQ(s, Offset(-1));
    for (const auto& [sub, view] : expected) {
        s = NextSubPage(s);
        EXPECT_EQ(s.subPage, sub) << Describe(s);
        EXPECT_EQ(s.view, view) << Describe(s);
    }
    // With the operation keys shown the OFS key changes nothing.
    EXPECT_EQ(NextSubPage(Work(true)), Work(true));
}

TEST(OffsetRules, SoftKeysWithoutTheOperationKeys)
{
    struct Case {
        OffsetState from;
        int key;
        OffsetState to;
        bool clearKeyIn;
        bool reload;
    } const cases[] = {
        {Offset(-1), 2, {kSettingSub, -1, false}, true, false},  // SETTING at once from the top level
        {Offset(0), 2, Offset(1), true, true},
        {Offset(1), 2, Offset(1), false, false},  // GEOM again: nothing
        {Offset(1), 1, Offset(0), true, true},
        {Setting(), 1, Offset(0), true, false},
        {Work(), 2, {kSettingSub, 0, false}, true, false},
        {Offset(0), 3, {kWorkSub, 0, false}, true, false},
        {Offset(-1), 5, Offset(-1), false, false},  // (OPRT) on the top level does nothing
        {Offset(0), 5, Offset(0, true), false, false},
        {Setting(), 5, Setting(true), false, false},
        {Offset(0), 4, Offset(0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.from) + " key " + std::to_string(c.key));
        const KeyOutcome outcome = OnSoftKey(c.from, c.key, false);
        EXPECT_EQ(outcome.state, c.to) << Describe(outcome.state);
        EXPECT_EQ(outcome.clearKeyIn, c.clearKeyIn);
        EXPECT_EQ(outcome.reloadOffsets, c.reload);
        EXPECT_EQ(outcome.operation, Operation::None);
    }
}

TEST(OffsetRules, OperationSoftKeysPickTheOperationOfTheSubPage)
{
    struct Case {
        OffsetState from;
        int key;
        bool turning;
        Operation operation;
        OffsetState to;
    } const cases[] = {
        {Offset(0, true), 5, false, Operation::Input, Offset(0, true)},
        {Offset(0, true), 4, false, Operation::AddInput, Offset(0, true)},
        {Offset(0, true), 3, false, Operation::CopyPosition, Offset(0, true)},
        {Offset(0, true), 3, true, Operation::None, Offset(0, true)},  // a lathe has no INP.C
        {Offset(0, true), 2, false, Operation::CheckAxis, Offset(0, true)},
        {Offset(0, true), 2, true, Operation::Measure, Offset(0, true)},
        {Work(true), 2, false, Operation::Measure, Work(true)},
        {Work(true), 5, false, Operation::Input, Work(true)},
        {Work(true), 3, false, Operation::None, Work(true)},
        {Setting(true), 5, false, Operation::None, Setting(true)},
        {Setting(true), 1, false, Operation::None, Offset(-1)},
        {Setting(true), 3, false, Operation::None, {kWorkSub, -1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.from) + " key " + std::to_string(c.key) + (c.turning ? " turning" : ""));
        const KeyOutcome outcome = OnSoftKey(c.from, c.key, c.turning);
        EXPECT_EQ(outcome.operation, c.operation);
        EXPECT_EQ(outcome.state, c.to) << Describe(outcome.state);
    }
}

TEST(OffsetRules, ReturnKeyAndTypedCharacters)
{
    EXPECT_EQ(OnReturnKey(Offset(0, true), false).state, Offset(0));
    EXPECT_EQ(OnReturnKey(Offset(0), false).state, Offset(0));
    // The lathe steps back: operation keys first, then the top level.
    EXPECT_EQ(OnReturnKey(Offset(1, true), true).state, Offset(1));
    EXPECT_EQ(OnReturnKey(Offset(1), true).state, Offset(-1));
    EXPECT_EQ(OnReturnKey(Work(true), true).state, Work());
    EXPECT_EQ(OnReturnKey(Setting(true), true).state, Setting(true));

    EXPECT_EQ(OnKeyInChar(Offset(-1)).state, Offset(0, true));
    EXPECT_EQ(OnKeyInChar(Setting()).state, Setting(true));
    EXPECT_FALSE(OnKeyInChar(Work(true)).refresh);
}

TEST(OffsetRules, SoftKeyLabelsAndTheSettingTitle)
{
    const SoftKeySet top = SoftKeysOf(Offset(-1), false, false);
    EXPECT_EQ(top.labels[4], "(OPRT)");
    EXPECT_EQ(top.highlighted, 1);
    EXPECT_TRUE(top.title.isEmpty());
    EXPECT_EQ(SoftKeysOf(Offset(0, true), false, false).labels[2], "INP.C");
    EXPECT_EQ(SoftKeysOf(Work(true), false, false).labels[1], "MEASUR");
    EXPECT_EQ(SoftKeysOf(Work(), false, true).highlighted, 3);
    const SoftKeySet setting = SoftKeysOf(Setting(), false, false);
    EXPECT_EQ(setting.title, "SETTING");
    EXPECT_EQ(setting.highlighted, 2);
    EXPECT_EQ(SoftKeysOf(Setting(), false, true).title, QString::fromUtf8("设置"));

    const SoftKeySet lathe = SoftKeysOf(Offset(-1), true, false);
    EXPECT_EQ(lathe.labels[0], " OFFSET ");
    EXPECT_EQ(lathe.highlighted, 0);
    EXPECT_EQ(lathe.title, "SETTING");
    EXPECT_EQ(SoftKeysOf(Offset(1), true, false).highlighted, 2);
    EXPECT_EQ(SoftKeysOf(Offset(0, true), true, true).labels[1], QString::fromUtf8("测量"));
}

TEST(OffsetRules, AxisInputs)
{
    struct Case {
        const char* text;
        bool accepted;
        Axis axis;
    } const cases[] = {
        {"X", true, kAxisX},       {"Y10", true, kAxisY},     {"Z-1.5", true, kAxisZ},  {"X.5", true, kAxisX},
        {"X-.5", true, kAxisX},    {"X-", true, kAxisX},      {"X1.2.3", false, kAxisX}, {"X--1", false, kAxisX},
        {"X1-", false, kAxisX},    {"X+1", false, kAxisX},    {"X1A", false, kAxisX},    {"Q5", false, kNoAxis},
        {"", false, kNoAxis},      {"x5", false, kNoAxis},    {"5", false, kNoAxis},     {"X-.5.", false, kAxisX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAxisInput(QString::fromLatin1(c.text)), c.accepted);
        EXPECT_EQ(NamedAxis(QString::fromLatin1(c.text)), c.axis);
    }
}

TEST(OffsetRules, SettingsFileReadsNoMoreThanItHolds)
{
    struct Case {
        const char* text;
        std::vector<double> values;
    } const cases[] = {
        {"3 1 2 3", {1, 2, 3}},
        {"12\r\n0\r\n0\r\n1\r\n0\r\n4\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"99999999 1", {1}},  // a count past the limit: the numbers present
        {"-4", {}},
        {"-4 7 8", {7, 8}},
        {"5 1 2", {1, 2}},  // short: only what is there
        {"2 1 2 3", {1, 2}},
        {"3 1 x 3", {1}},
        {"", {}},
        {"abc", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        EXPECT_EQ(ParseSettingValues(in), c.values);
    }
    std::ostringstream many;
    many << "-1";
    for (int i = 0; i < 100; ++i) many << ' ' << i;
    std::istringstream in(many.str());
    EXPECT_EQ(ParseSettingValues(in).size(), static_cast<size_t>(kMaxSettingValues));

    EXPECT_EQ(SettingValueText({1.9, -2.7}, 0), "1");
    EXPECT_EQ(SettingValueText({1.9, -2.7}, 1), "-2");
    EXPECT_EQ(SettingValueText({1.9, -2.7}, 2), "");
    EXPECT_EQ(SettingValueText({1e300}, 0), "2147483647");
}

TEST(OffsetRules, MillingWorkListCells)
{
    const WorkListShape shape = MillingWorkList();
    ASSERT_EQ(shape.rows, 84);
    struct Case {
        int row, column;
        int tableRow, axis;  // -1: a text cell
        const char* label;
    } const cases[] = {
        {0, 2, 0, 0, nullptr},  {2, 2, 0, 2, nullptr},  {0, 6, 2, 0, nullptr},   {4, 2, 1, 1, nullptr},
        {5, 6, 3, 2, nullptr},  {7, 2, 4, 1, nullptr},  {8, 6, 6, 2, nullptr},   {11, 2, 5, 2, nullptr},
        {9, 6, -1, 0, "     "}, {10, 5, -1, 0, "  "},   {9, 4, -1, 0, "   "},    {1, 0, -1, 0, "(EXT)"},
        {3, 0, -1, 0, "01"},    {4, 4, -1, 0, "(G56)"}, {2, 0, -1, 0, "   "},    {1, 1, -1, 0, "Y"},
        {12, 0, -1, 0, "P01"},  {12, 4, -1, 0, "P03"},  {15, 0, -1, 0, "P02"},   {15, 4, -1, 0, "P04"},
        {18, 0, -1, 0, "P05"},  {81, 4, -1, 0, "P48"},  {13, 0, -1, 0, "G54"},   {12, 2, -1, 0, "0.000"},
        {83, 6, -1, 0, "0.000"}, {0, 3, -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const auto cell = WorkTableCellOf(shape, c.row, c.column);
        if (c.tableRow < 0) {
            EXPECT_FALSE(cell.has_value());
            EXPECT_EQ(WorkCellLabel(shape, c.row, c.column), QString::fromLatin1(c.label));
        } else {
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(cell->row, c.tableRow);
            EXPECT_EQ(cell->axis, c.axis);
        }
    }
    EXPECT_EQ(WorkSystemLabel(shape, 10, 2), "(G58)");
    EXPECT_FALSE(WorkSystemLabel(shape, 10, 6).has_value());
    EXPECT_FALSE(WorkSystemLabel(shape, 12, 2).has_value());
    // Named axes within the group of the row.
    EXPECT_EQ(RowOfNamedAxis(shape, 5, kAxisY), 4);
    EXPECT_EQ(RowOfNamedAxis(shape, 5, kAxisX), 3);
    EXPECT_EQ(RowOfNamedAxis(shape, 9, kAxisZ), 11);
}

TEST(OffsetRules, TurningWorkListCells)
{
    const WorkListShape shape = TurningWorkList();
    ASSERT_EQ(shape.rows, 8);
    const auto z = WorkTableCellOf(shape, 3, 6);  // G56 Z
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->row, 3);
    EXPECT_EQ(z->axis, 2);
    EXPECT_FALSE(WorkTableCellOf(shape, 7, 6).has_value());
    EXPECT_EQ(WorkCellLabel(shape, 1, 1), "Z");
    EXPECT_EQ(WorkCellLabel(shape, 7, 0), "(G58)");
    EXPECT_EQ(WorkCellLabel(shape, 6, 5), "  ");
    // The G58 label also on its Z row.
    EXPECT_EQ(WorkSystemLabel(shape, 7, 2), "(G58)");
    EXPECT_EQ(WorkSystemLabel(shape, 2, 6), "(G56)");
    EXPECT_EQ(RowOfNamedAxis(shape, 5, kAxisX), 4);
    EXPECT_EQ(RowOfNamedAxis(shape, 4, kAxisZ), 5);
    EXPECT_EQ(RowOfNamedAxis(shape, 4, kAxisY), 4);  // no Y on a lathe
}

// ---- the page in a powered system window over the fake controller ----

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
        Plugin().machineType = 1;
        fakeconSetMachineType(1);
    }

    CPageOffset& Page() { return *window->OffsetPage(); }
    void Type(const char* text) { TypeForOffsetPage(*window, text); }
    QString KeyIn() { return KeyInText(*window); }
    void SoftKey(int key) { Click(OstrelSystem::kSoftKeyPrevious + key); }
    void Key(PageKey key) { Page().OnKeypadKey(key); }
    // key 0 - 4
    QString SoftKeyLabel(int key)
    {
        return window->StatusStrip().Row(1)[static_cast<size_t>(panelframe::kSoftKeyCells[static_cast<size_t>(key)])].text;
    }
    int Highlighted()
    {
        for (int key = 0; key < 5; ++key)
            if (window->StatusStrip().Row(1)[static_cast<size_t>(panelframe::kSoftKeyCells[static_cast<size_t>(key)])].highlight)
                return key + 1;
        return 0;
    }
    void UseLathe()
    {
        window.reset();
        Plugin().machineType = 0;
        fakeconSetMachineType(0);
        window = MakeWindow(0);
        PowerOn();
    }
};

TEST_F(OffsetPageTest, OfsKeyFromTheStartCyclesAndTitlesTheSettingPage)
{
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
    EXPECT_EQ(Title(), "SETTING");
    fakeconSetLanguage(0);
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
    SoftKey(2);
    EXPECT_EQ(Page().State(), Offset(1));
    EXPECT_EQ(CallsOf("conSysGetOffsetValue"), 1600);  // the offsets reloaded
    fakeconClearLog();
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
    Key(PageKey::CursorDown);
    Key(PageKey::CursorDown);
    Key(PageKey::CursorDown);
    EXPECT_EQ(Page().WorkLabel().text(), "(G54)");
    Key(PageKey::CursorRight);
    EXPECT_EQ(Page().WorkLabel().text(), "(G56)");
    EXPECT_EQ(Page().WorkList()->GetCurrentColumn(), 6);
    Key(PageKey::PageDown);  // six rows on, kept on the right's last value row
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
    EXPECT_EQ(work.GetCurrentRow(), 4);
    EXPECT_EQ(work.GetItemText(4, 2), "-10.000");
    EXPECT_EQ(KeyIn(), "");

    work.SetCurrentRow(8);  // G59 Z
    work.SetCurrentColumn(6);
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
    EXPECT_EQ(Page().PositionStrip().GetCellText(1, 0), "U");
    EXPECT_EQ(Page().PositionStrip().GetCellText(1, 4), "W");
    Click(OstrelSystem::kSoftKeyPrevious);
    EXPECT_EQ(Page().State(), Offset(-1));
    const char* const top[] = {" OFFSET ", " SETING ", " WORK ", "       ", " (OPRT) "};
    for (int key = 0; key < 5; ++key) EXPECT_EQ(SoftKeyLabel(key), top[key]);
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(Title(), "SETTING");
    SoftKey(5);
    EXPECT_EQ(Page().State(), Offset(-1));
}

TEST_F(OffsetPageTest, LatheViewsShowTheirOwnRowsWhicheverKeyChangesThem)
{
    UseLathe();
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
    EXPECT_EQ(work.GetItemCount(), 8);
    Page().OnPageDown();
    EXPECT_EQ(work.GetCurrentRow(), 0);
    for (int i = 0; i < 7; ++i) Page().OnCursorDown();
    EXPECT_EQ(work.GetCurrentRow(), 7);
    EXPECT_EQ(Page().WorkLabel().text(), "(G58)");
    fakeconClearLog();
    Type("Y5");
    SoftKey(2);
    EXPECT_EQ(CallsOf("conSetWorkCoord"), 0);
    Page().OnCursorUp();  // G58 X
    Type("Z5");
    SoftKey(2);
    EXPECT_TRUE(Logged("conSetWorkCoord(5, 2, 5)"));
    EXPECT_EQ(work.GetCurrentRow(), 7);
    EXPECT_EQ(work.GetItemText(7, 2), "-5.000");
}

class OffsetSettingsFileTest : public OffsetPageTest {
protected:
    void TearDown() override
    {
        fakeconSetProgPath(nullptr);
        OffsetPageTest::TearDown();
    }
};

TEST_F(OffsetSettingsFileTest, RowsPastTheFileShowEmpty)
{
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
        testing_support::TempDir folder{"ostrel-mode"};
        std::filesystem::create_directories(folder.path() / "ctl");
        if (c.text != nullptr)
            std::ofstream(folder.path() / "ctl" / "mode.txt") << c.text;
        fakeconSetProgPath(folder.path().wstring().c_str());
        window = std::make_unique<OstrelSystem>(L"ctl", 2, 0);
        window->Create(OstrelSystem::kTemplateId, nullptr);
        CCtrlListCustomized& settings = window->OffsetPage()->SettingList();
        ASSERT_EQ(settings.GetItemCount(), 12);
        for (int row = 0; row < 12; ++row) {
            const size_t at = std::min(static_cast<size_t>(row), c.shown.size() - 1);
            EXPECT_EQ(settings.GetItemText(row, 2), c.shown[at]) << row;
        }
        EXPECT_EQ(settings.GetItemText(0, 0), "PARAMETER");
        EXPECT_EQ(settings.GetItemText(11, 3), "(0:OFF 1:ON)");
    }
}

TEST_F(OffsetSettingsFileTest, ShippedFilesHoldTwelveSettings)
{
    for (const wchar_t* system : {L"ostrel\\0imd", L"ostrel\\mf", L"ostrel\\td", L"ostrel\\tf"}) {
        fakeconSetProgPath(std::filesystem::path(NCSIM_BIN_DIR).wstring().c_str());
        window = std::make_unique<OstrelSystem>(system, 2, 0);
        window->Create(OstrelSystem::kTemplateId, nullptr);
        EXPECT_EQ(window->OffsetPage()->SettingValues().size(), 12u);
        EXPECT_EQ(window->OffsetPage()->SettingList().GetItemText(4, 2), "4");
    }
}

}  // namespace
