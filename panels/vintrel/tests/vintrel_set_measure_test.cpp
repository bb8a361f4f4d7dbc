// Measuring on the SET page over the fake controller, whose machine stands
// at 0: an axis word moves the target to its axis in the cursor's system and
// the offset becomes the machine position minus the number.
#include "pages/set/vintrel_set.h"
#include "pages/set/work_table.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <fakecon_panel/fake_panel_controller.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The controller takes the system and the axis by address. System 1 is G54 and 2 is G55; axes 0, 1
// and 2 are X, Y and Z.
double Work(int system, unsigned char axis) { return conSysGetWorkcoord(&system, &axis); }

// Fixture that runs the SET page on the fake controller and records message boxes instead of
// showing them.
class VintrelSetMeasure : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        testing_support::ensureWidgetApplication();
        previousNotifier = platform::installNotifier(boxes);
        // The fake controller's state is shared by the whole process, so each test starts by
        // resetting it.
        fakeconReset();
    }
    void TearDown() override
    {
        // The window goes first, while the recording notifier is still installed, so a box raised
        // during its destruction would be recorded too.
        window.reset();
        platform::installNotifier(previousNotifier);
    }
    void Start(bool turning)
    {
        // The constructor takes 0 for turning and 1 for milling.
        window = std::make_unique<CVintrelSYS>(turning ? 0 : 1);
        window->Create(vintrel::kSystemTemplate, nullptr);
    }
    CVintrelSet& Page() { return *window->SetPage(); }
    CCustomListCtrl& List() { return *Page().List(); }
    void OnCell(int row, int column)
    {
        List().SetCurrentRow(row);
        List().SetCurrentColumn(column);
    }
    void In(const char* text)
    {
        // Characters are appended one by one, so the line must be emptied first.
        window->InputLine().Clear();
        for (const char* c = text; *c != '\0'; ++c) window->InputLine().AddChar(QLatin1Char(*c));
        Page().OnInputKey();
    }
    QString KeyIn() const
    {
        QString typed;
        window->InputLine().GetInput(typed);
        return typed;
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    std::unique_ptr<CVintrelSYS> window;
};

TEST_F(VintrelSetMeasure, AnAxisWordMeasuresThatAxisOfTheCursorsSystem)
{
    Start(false);
    OnCell(1, 6);  // G55 Y
    // The cursor is on Y, but the letter decides the axis: the target moves to the X row of the
    // same system, and G55 Y is not written.
    In("X5");
    EXPECT_DOUBLE_EQ(Work(2, 0), -5.0);  // machine X (0) - 5
    EXPECT_EQ(List().GetCurrentRow(), 0);
    EXPECT_EQ(List().GetItemText(0, 6), "-5.000");
    EXPECT_TRUE(List().IsRowSelected(0));
    EXPECT_EQ(KeyIn(), "");
    In("Z-.5");
    // The machine stands at 0, so the offset is 0 - (-0.5) = 0.5.
    EXPECT_DOUBLE_EQ(Work(2, 2), 0.5);
    EXPECT_EQ(List().GetCurrentRow(), 2);
    // The letter alone measures with 0.
    In("X");
    EXPECT_DOUBLE_EQ(Work(2, 0), 0.0);
    EXPECT_EQ(List().GetCurrentRow(), 0);
    EXPECT_EQ(List().GetItemText(0, 6), "0.000");
    In("Y");
    EXPECT_EQ(List().GetCurrentRow(), 1);
    EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(VintrelSetMeasure, TurningYMeasuresTheRowUnderTheCursor)
{
    Start(true);
    OnCell(3, 2);  // G54 Z
    // A turning table has no Y row, so Y keeps the cursor's own row. That row is Z, which gets 0 -
    // 3 = -3.
    In("Y3");
    EXPECT_DOUBLE_EQ(Work(1, 2), -3.0);
    EXPECT_EQ(List().GetCurrentRow(), 3);
    In("X2");
    EXPECT_DOUBLE_EQ(Work(1, 0), -2.0);
    EXPECT_EQ(List().GetCurrentRow(), 2);
    In("Z1");
    EXPECT_EQ(List().GetCurrentRow(), 3);
}

TEST_F(VintrelSetMeasure, AxisWordsAndTheirRows)
{
    struct Case {
        const char* text;
        bool accepted;
        // The flags are inverted: 0 marks the axis that was named and 1 the other two.
        int notX, notY, notZ;
    } const cases[] = {
        {"X", true, 0, 1, 1},      {"Y-.5", true, 1, 0, 1},    {"Z12.5", true, 1, 1, 0}, {"X-12", true, 0, 1, 1},
        {"X.5", true, 0, 1, 1},    {"X--1", false, 0, 1, 1},   {"X1.2.3", false, 0, 1, 1}, {"X5-", false, 0, 1, 1},
        {"A5", false, 1, 1, 1},    {"", false, 1, 1, 1},       {"12.5", false, 1, 1, 1},  {"x5", false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int notX = -1, notY = -1, notZ = -1;
        // A bad number after a good letter still marks the axis: X--1 clears notX although it is
        // refused. The flags therefore mean nothing until the return value has been checked.
        EXPECT_EQ(CVintrelSet::ParseAxisInput(QString::fromLatin1(c.text), &notX, &notY, &notZ), c.accepted);
        EXPECT_EQ(notX, c.notX);
        EXPECT_EQ(notY, c.notY);
        EXPECT_EQ(notZ, c.notZ);
    }
    using vintrel::AxisLetter;
    using vintrel::AxisRowOf;
    // Milling groups of three, turning groups of two (no Y).
    EXPECT_EQ(AxisRowOf(true, 4, AxisLetter::X), 3);
    EXPECT_EQ(AxisRowOf(true, 3, AxisLetter::Y), 4);
    EXPECT_EQ(AxisRowOf(true, 5, AxisLetter::Y), 4);
    EXPECT_EQ(AxisRowOf(true, 3, AxisLetter::Z), 5);
    // Row 83 is the last of its group of three, which begins at 83 - 83 % 3 = 81.
    EXPECT_EQ(AxisRowOf(true, 83, AxisLetter::X), 81);
    // With two rows a group, row 5 belongs to the group that begins at 5 - 5 % 2 = 4.
    EXPECT_EQ(AxisRowOf(false, 5, AxisLetter::X), 4);
    EXPECT_EQ(AxisRowOf(false, 4, AxisLetter::Z), 5);
    EXPECT_EQ(AxisRowOf(false, 5, AxisLetter::Y), 5);
}

TEST_F(VintrelSetMeasure, CursorKeysMoveBetweenTheValueColumns)
{
    Start(false);
    Page().OnCursorRight();
    // Columns 2 and 6 hold the values. A move goes straight from one to the other and stops at the
    // last instead of wrapping.
    EXPECT_EQ(List().GetCurrentColumn(), 6);
    Page().OnCursorRight();
    EXPECT_EQ(List().GetCurrentColumn(), 6);
    Page().OnCursorLeft();
    EXPECT_EQ(List().GetCurrentColumn(), 2);
    Page().OnCursorDown();
    EXPECT_EQ(List().GetCurrentRow(), 1);
    Page().OnCursorUp();
    EXPECT_EQ(List().GetCurrentRow(), 0);
}

}  // namespace
