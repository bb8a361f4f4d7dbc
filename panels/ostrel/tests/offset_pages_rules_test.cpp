// The offset page's rules alone: the key cycle, axis inputs, "mode.txt" and
// the work list's cells.
#include "pages/offset_key_in.h"
#include "pages/offset_settings.h"
#include "pages/offset_state.h"
#include "pages/offset_work_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace ostrel::offset;

namespace {

// Offset, Setting and Work fill subPage, view and operation in that order. Setting starts with
// view -1 and Work with view 0, so a row that expects another view there has to spell out the
// braces, as in {kSettingSub, 0, false}.
OffsetState Offset(int view, bool operation = false) { return {kOffsetSub, view, operation}; }
OffsetState Setting(bool operation = false) { return {kSettingSub, -1, operation}; }
OffsetState Work(bool operation = false) { return {kWorkSub, 0, operation}; }

// Used as the message or trace of a failing check, so a broken row of a table can be found by its
// sub page, view and operation flag.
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
    // The top level is left by the first press and is not part of the cycle: after the work list
    // the key goes to view 0, not -1. Entering SETTING resets the view to -1 and the work list
    // keeps that value. The last three entries run into a second round, to show that the cycle
    // closes.
    const std::vector<std::pair<int, int>> expected = {{kOffsetSub, 0}, {kOffsetSub, 1}, {kSettingSub, -1},
                                                       {kWorkSub, -1},  {kOffsetSub, 0}, {kOffsetSub, 1},
                                                       {kSettingSub, -1}};
    // The list is only right from this start, so a default state that differs stops the test here.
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
    // In these rows a change of sub page or view drops the typed text, while a key that changes
    // nothing, or only opens the operation keys, keeps it. Offsets are reloaded just for a step
    // between views 0 and 1. Going to SETTING or the work list carries the view along, but key 1
    // on SETTING lands on view 0.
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
        // The last argument is the turning flag, so this table is about the milling page.
        const KeyOutcome outcome = OnSoftKey(c.from, c.key, false);
        EXPECT_EQ(outcome.state, c.to) << Describe(outcome.state);
        EXPECT_EQ(outcome.clearKeyIn, c.clearKeyIn);
        EXPECT_EQ(outcome.reloadOffsets, c.reload);
        EXPECT_EQ(outcome.operation, Operation::None);
    }
}

TEST(OffsetRules, OperationSoftKeysPickTheOperationOfTheSubPage)
{
    // With the operation keys shown, the same key numbers mean operations, and the state stays as
    // it is. SETTING has no operations: its keys 1 and 3 still change the sub page, close the
    // operation keys and keep view -1, so key 1 gives Offset(-1) here and Offset(0) without the
    // operation keys.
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
    // On milling the return key just closes the operation keys; pressed again it leaves view 0
    // alone. The second argument is the turning flag.
    EXPECT_EQ(OnReturnKey(Offset(0, true), false).state, Offset(0));
    EXPECT_EQ(OnReturnKey(Offset(0), false).state, Offset(0));
    // The lathe steps back: operation keys first, then the top level.
    EXPECT_EQ(OnReturnKey(Offset(1, true), true).state, Offset(1));
    EXPECT_EQ(OnReturnKey(Offset(1), true).state, Offset(-1));
    EXPECT_EQ(OnReturnKey(Work(true), true).state, Work());
    // SETTING is the exception on the lathe: its operation keys stay open.
    EXPECT_EQ(OnReturnKey(Setting(true), true).state, Setting(true));

    // A typed character opens the operation keys, and from the top level it enters view 0 as well,
    // so that there is an offset to type for. When the keys are open already there is nothing to
    // redraw.
    EXPECT_EQ(OnKeyInChar(Offset(-1)).state, Offset(0, true));
    EXPECT_EQ(OnKeyInChar(Setting()).state, Setting(true));
    EXPECT_FALSE(OnKeyInChar(Work(true)).refresh);
}

TEST(OffsetRules, SoftKeyLabelsAndTheSettingTitle)
{
    // Labels count from 0 and keys from 1, so labels[4] belongs to key 5. The second argument is
    // turning, the third picks the Chinese texts.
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

    // The lathe's top level highlights 0, which is no key's number, where milling highlights key
    // 1. It also has a title there, which milling leaves empty.
    const SoftKeySet lathe = SoftKeysOf(Offset(-1), true, false);
    EXPECT_EQ(lathe.labels[0], " OFFSET ");
    EXPECT_EQ(lathe.highlighted, 0);
    EXPECT_EQ(lathe.title, "SETTING");
    EXPECT_EQ(SoftKeysOf(Offset(1), true, false).highlighted, 2);
    EXPECT_EQ(SoftKeysOf(Offset(0, true), true, true).labels[1], QString::fromUtf8("测量"));
}

TEST(OffsetRules, AxisInputs)
{
    // Accepted is an upper-case axis letter, then at most one minus directly behind it, then
    // digits with at most one point. Unfinished text such as "X-" passes. NamedAxis looks at the
    // letter alone, so "X+1" is rejected as input and still names X.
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
    // The first number is the count of values to follow. A negative or oversized count sets no
    // limit of its own, so "-4 7 8" gives 7 and 8, while "2 1 2 3" stops after two. Reading ends
    // at the first text that is not a number: "3 1 x 3" gives 1.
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
    // A count of -1 followed by 100 numbers leaves kMaxSettingValues as the one bound on the
    // result.
    std::ostringstream many;
    many << "-1";
    for (int i = 0; i < 100; ++i) many << ' ' << i;
    std::istringstream in(many.str());
    EXPECT_EQ(ParseSettingValues(in).size(), static_cast<size_t>(kMaxSettingValues));

    // Values are cut toward zero, not rounded. An index past the end gives an empty text, and a
    // value too large for an int is held at the largest one, as the plain conversion would be
    // undefined.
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
        // Three rows, X, Y and Z, make a group, with one group in columns 0 to 2 and another in 4
        // to 6. Table rows run two groups down, then two on the right: left 0, 1, 4, 5 and right
        // 2, 3, 6. So row 7, column 2 is group 2, axis 1, table row 4. From row 12 the P groups
        // follow the same pattern: row 81 is P group 23, the lower right one of block 11, giving
        // 11 x 4 + 4 = P48.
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
        // A grid cell is either a value of the table or plain text; the values in the P rows are
        // fixed text because no table row stands behind them.
        if (c.tableRow < 0) {
            EXPECT_FALSE(cell.has_value());
            EXPECT_EQ(WorkCellLabel(shape, c.row, c.column), QString::fromLatin1(c.label));
        } else {
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(cell->row, c.tableRow);
            EXPECT_EQ(cell->axis, c.axis);
        }
    }
    // The system label can be asked for from a value cell in a middle row. The place right of G58
    // is empty, and the P rows have no label of this kind.
    EXPECT_EQ(WorkSystemLabel(shape, 10, 2), "(G58)");
    EXPECT_FALSE(WorkSystemLabel(shape, 10, 6).has_value());
    EXPECT_FALSE(WorkSystemLabel(shape, 12, 2).has_value());
    // Named axes within the group of the row.
    EXPECT_EQ(RowOfNamedAxis(shape, 5, kAxisY), 4);
    // The group starts at row - row % 3, and the axis is added: row 5 starts at 3, row 9 at 9, so
    // Z is 11.
    EXPECT_EQ(RowOfNamedAxis(shape, 5, kAxisX), 3);
    EXPECT_EQ(RowOfNamedAxis(shape, 9, kAxisZ), 11);
}

TEST(OffsetRules, TurningWorkListCells)
{
    const WorkListShape shape = TurningWorkList();
    ASSERT_EQ(shape.rows, 8);
    // A lathe group has two rows, X and Z. Z is the second row but keeps axis index 2, as the
    // table still counts Y.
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
    // Pairs start at even rows, so X from row 5 goes back to 4 and Z from row 4 goes on to 5.
    EXPECT_EQ(RowOfNamedAxis(shape, 5, kAxisX), 4);
    EXPECT_EQ(RowOfNamedAxis(shape, 4, kAxisZ), 5);
    EXPECT_EQ(RowOfNamedAxis(shape, 4, kAxisY), 4);  // no Y on a lathe
}

}  // namespace
