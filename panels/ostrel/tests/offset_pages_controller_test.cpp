// The offset page writing the real controller's tables: keys typed into the
// system window's key-in line, the page's soft keys, and the tables read
// back through the controller.
#include "running_controller.h"

#include "offset_page_typing.h"

#include "pages/offset_page.h"
#include "pages/offset_work_table.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"

#include <memory>

using ostrel::offset::kOffsetSub;
using ostrel::offset::kWorkSub;

namespace {

// Types into the offset page while a real controller stands behind it, then compares the
// controller's tables with the cells on show. A test calls Start to build and power on a milling
// or lathe window, puts the cursor on a cell, types a text and presses INPUT or a soft key. List
// rows count from 0 and offsets from 1, so row 11 is offset 12, and list column 1 is controller
// column 0. In the work table row 1 is G54 and row 2 is G55, with axes 0, 1 and 2 for X, Y and Z.
double Offset(int row, int column) { return conSysGetOffsetValue(&row, &column); }
void SetOffset(int row, int column, double value) { conSysSetOffsetValue(&row, &column, &value); }
double Work(int row, unsigned char axis) { return conSysGetWorkcoord(&row, &axis); }

class OffsetPageOnController : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        // The layout is shared by the whole process, so every test starts from the defaults
        // whatever ran before it.
        PluginLayout() = ScreenLayout::Defaults();
    }
    void TearDown() override
    {
        // The window goes first, while the controller it works with is still running. The machine
        // type is shared state and returns to milling for later tests.
        window.reset();
        Plugin().machineType = 1;
        RunningController::TearDown();
    }

    // variantId 2 (MD) on a milling machine, 0 (TD) on a lathe.
    void Start(bool turning)
    {
        // The machine type is set before the window is built, so that the window never exists with
        // the wrong one.
        Plugin().machineType = turning ? 0 : 1;
        window = std::make_unique<OstrelSystem>(turning ? L"ostrel\\td" : L"ostrel\\0imd", turning ? 0 : 2, 0);
        window->Create(OstrelSystem::kTemplateId, nullptr);
        window->resize(720, 426);
        window->show();
        window->OnPowerOn();
        window->OnCommand(OstrelSystem::kOffsetKey);
    }
    CPageOffset& Page() { return *window->OffsetPage(); }
    void SoftKey(int key) { window->OnCommand(OstrelSystem::kSoftKeyPrevious + key); }
    void Type(const char* text) { TypeForOffsetPage(*window, text); }
    QString KeyIn() { return KeyInText(*window); }
    // Moving the list directly bypasses the page's cursor keys, so the label naming the coordinate
    // system has to be updated by hand.
    void OnWorkCell(int row, int column)
    {
        CCustomListCtrl& list = *Page().WorkList();
        list.SetCurrentRow(row);
        list.SetCurrentColumn(column);
        Page().UpdateWorkLabel();
    }
    void MeasureWork(const char* text)
    {
        Type(text);
        SoftKey(2);
    }

    std::unique_ptr<OstrelSystem> window;
};

TEST_F(OffsetPageOnController, InputStoresTheKeyInNumberWithoutItsAddressLetter)
{
    Start(false);
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    } const cases[] = {
        {"H12.5", 12.5, "   12.500"}, {"12.5", 12.5, "   12.500"}, {"-3", -3.0, "   -3.000"},
        {".5", 0.5, "    0.500"},    {"+2", 2.0, "    2.000"},    {"ABC", 0.0, "    0.000"},
    };
    int column = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Page().OffsetList().SetCurrentCell(11, column);  // offset 12
        Type(c.typed);
        Page().OnInputKey();
        // A text without any number, such as ABC, is not refused: it stores 0.
        EXPECT_DOUBLE_EQ(Offset(12, column - 1), c.stored);
        EXPECT_EQ(Page().OffsetList().GetItemText(11, column), c.shown);
        EXPECT_EQ(KeyIn(), "");
        // The column runs 1, 2, 3, 4, 1, 2 over the six cases, so all four value columns get
        // written.
        column = column % 4 + 1;
    }
    EXPECT_EQ(Page().State().subPage, kOffsetSub);
    EXPECT_TRUE(Page().State().operation);
}

TEST_F(OffsetPageOnController, PlusInputAddsToTheStoredValueNotToTheShownDecimals)
{
    Start(false);
    SetOffset(7, 2, 1.2345678);
    Page().RefreshOffsets();
    EXPECT_EQ(Page().OffsetList().GetItemText(6, 3), "    1.235");
    Page().OffsetList().SetCurrentCell(6, 3);
    Type("0.0004");
    SoftKey(4);
    // 1.2345678 + 0.0004 is 1.2349678, which still shows as 1.235. Adding to the shown decimals
    // would have stored 1.2354.
    EXPECT_NEAR(Offset(7, 2), 1.2349678, 1e-12);
    EXPECT_EQ(Page().OffsetList().GetItemText(6, 3), "    1.235");
    // Nothing typed adds nothing.
    Type("");
    SoftKey(4);
    EXPECT_NEAR(Offset(7, 2), 1.2349678, 1e-12);
}

TEST_F(OffsetPageOnController, CopyingThePositionOnlyFromTheGeometryHColumnWithAnAxis)
{
    Start(false);
    SetOffset(4, 0, 3.25);
    SetOffset(4, 1, 6.5);
    Page().RefreshOffsets();
    Type("Z");
    Page().OffsetList().SetCurrentCell(3, 2);  // (WEAR)H
    // The cursor is on a wear column, so the key does nothing and the typed text stays in the
    // line.
    SoftKey(3);
    EXPECT_DOUBLE_EQ(Offset(4, 1), 6.5);
    EXPECT_EQ(KeyIn(), "Z");  // nothing happened

    Page().OffsetList().SetCurrentCell(3, 1);
    Type("Q");
    // Q names no axis. The line is emptied all the same, but the stored 3.25 stays.
    SoftKey(3);
    EXPECT_DOUBLE_EQ(Offset(4, 0), 3.25);
    EXPECT_EQ(Page().OffsetList().GetItemText(3, 1), "    3.250");  // the stored value, not 0
    EXPECT_EQ(KeyIn(), "");

    // Without a machine the controller has no position to copy: the cell
    // keeps showing what is stored.
    Type("Z");
    SoftKey(3);
    EXPECT_DOUBLE_EQ(Offset(4, 0), 3.25);
    EXPECT_EQ(Page().OffsetList().GetItemText(3, 1), "    3.250");
}

TEST_F(OffsetPageOnController, AMeasureTheControllerRefusesShowsTheStoredValue)
{
    Start(false);
    SoftKey(3);  // WORK
    ASSERT_EQ(Page().State().subPage, kWorkSub);
    double stored = 0;
    conInputWorkCoord(1, 1, 6.5, &stored, 1);
    // The value was written past the page, so the list must be reloaded before it can show 6.500.
    Page().RefreshWorkCoordinates(false);
    OnWorkCell(5, 2);  // G54 Z
    EXPECT_EQ(Page().WorkLabel().text(), "(G54)");
    // No machine stands behind this controller, so it measures nothing.
    MeasureWork("Y10");
    EXPECT_DOUBLE_EQ(Work(1, 1), 6.5);
    // The text names Y while the cursor was on Z (row 5), so the cursor moves to row 4 even though
    // nothing is measured.
    EXPECT_EQ(Page().WorkList()->GetCurrentRow(), 4);
    EXPECT_EQ(Page().WorkList()->GetItemText(4, 2), "6.500");
    EXPECT_EQ(KeyIn(), "");
}

TEST_F(OffsetPageOnController, MalformedMeasureTextsGiveTheFormatMessageAndWriteNothing)
{
    Start(false);
    SoftKey(3);
    unsigned char y = 1;
    double before = 0;
    conInputWorkCoord(1, y, 4.5, &before, 1);
    // One text has two decimal points, one starts with a letter that is no axis, and one is empty.
    for (const char* text : {"X1.2.3", "Q5", ""}) {
        SCOPED_TRACE(text);
        // The local count hides the fixture's member of the same name, hence this-> around it.
        // Counting first proves that each text brings up exactly one message.
        const size_t boxes = this->boxes->requests().size();
        OnWorkCell(4, 2);
        MeasureWork(text);
        ASSERT_EQ(this->boxes->requests().size(), boxes + 1);
        const std::wstring message = this->boxes->requests().back().text;
        EXPECT_EQ(message, conSysLoadLanString2(L"APP_WARNING_FORMAT"));
        EXPECT_FALSE(message.empty());  // the language files carry it
        EXPECT_DOUBLE_EQ(Work(1, 1), 4.5);
        EXPECT_DOUBLE_EQ(Work(1, 0), 0.0);
        // A refused text stays in the line, whereas a well-formed one is taken out of it.
        EXPECT_EQ(KeyIn(), text);
    }
}

TEST_F(OffsetPageOnController, WorkInputSetsOrAddsAndExtendedRowsNeverWrite)
{
    Start(false);
    SoftKey(3);
    OnWorkCell(0, 6);  // G55 X
    Type("X-12.5");
    Page().OnInputKey();
    EXPECT_DOUBLE_EQ(Work(2, 0), -12.5);
    Type("2");
    // Key 4 adds: -12.5 + 2 gives -10.5. INPUT above replaced the value and ignored the letter X.
    SoftKey(4);
    EXPECT_DOUBLE_EQ(Work(2, 0), -10.5);
    EXPECT_EQ(Page().WorkList()->GetItemText(0, 6), "-10.500");

    // Holds the seven systems (EXT and G54 to G59) with three axes each, to show that input on the
    // extended rows spills into none of them.
    double stored[7][3];
    for (int row = 0; row < 7; ++row)
        for (unsigned char axis = 0; axis < 3; ++axis) stored[row][axis] = Work(row, axis);
    for (int row = 12; row < 84; ++row)
        for (int column : {2, 6}) {
            OnWorkCell(row, column);
            Type("7");
            Page().OnInputKey();
        }
    // The check waits until all the writes are done, so it also catches an input that changed some
    // other extended row.
    for (int row = 12; row < 84; ++row)
        for (int column : {2, 6}) EXPECT_EQ(Page().WorkList()->GetItemText(row, column), "0.000") << row;
    for (int row = 0; row < 7; ++row)
        for (unsigned char axis = 0; axis < 3; ++axis) EXPECT_DOUBLE_EQ(Work(row, axis), stored[row][axis]);
}

TEST_F(OffsetPageOnController, LatheGeometryViewWritesRowsOfItsOwn)
{
    Start(true);
    SetOffset(5, 0, 0.75);
    // WEAR comes first because on the top level key 2 would open the settings instead of GEOM.
    SoftKey(1);  // WEAR
    SoftKey(2);  // GEOM
    ASSERT_EQ(Page().State().view, 1);
    Page().OffsetList().SetCurrentCell(4, 1);  // offset 5, X
    Type("9.5");
    Page().OnInputKey();
    // Geometry values are kept 200 rows above the wear values, so offset 5 is row 205 here and row
    // 5 in the wear view.
    EXPECT_DOUBLE_EQ(Offset(205, 0), 9.5);
    EXPECT_DOUBLE_EQ(Offset(5, 0), 0.75);
    window->OnCommand(OstrelSystem::kSoftKeyPrevious);  // leave the operation keys
    SoftKey(1);                                         // WEAR
    EXPECT_EQ(Page().OffsetList().GetItemText(4, 1), "    0.750");
}

TEST_F(OffsetPageOnController, LatheMeasureLeavesBothViewsAsTheyWere)
{
    Start(true);
    SetOffset(3, 1, 1.25);
    SetOffset(203, 1, 4.5);
    SoftKey(1);  // WEAR
    Page().OffsetList().SetCurrentCell(2, 1);
    Type("Z10");
    SoftKey(2);
    EXPECT_DOUBLE_EQ(Offset(203, 1), 4.5);
    EXPECT_DOUBLE_EQ(Offset(3, 1), 1.25);
    // The refused measure moves the cursor to Z, column 2, and shows the wear value stored for
    // offset 3, not the geometry 4.5 in row 203.
    EXPECT_EQ(Page().OffsetList().GetItemText(2, 2), "    1.250");
    EXPECT_EQ(Page().OffsetList().GetCurrentColumn(), 2);
    EXPECT_EQ(KeyIn(), "");
}

TEST_F(OffsetPageOnController, LatheToolTipColumnShowsWhatIsStored)
{
    Start(true);
    SoftKey(1);
    Page().OffsetList().SetCurrentCell(0, 4);  // T of offset 1
    Type("7");
    Page().OnInputKey();
    EXPECT_DOUBLE_EQ(Offset(1, 3), 7.0);
    // Reloading makes the cell show the controller's value and not merely what was typed.
    Page().RefreshOffsets();
    EXPECT_EQ(Page().OffsetList().GetItemText(0, 4), "    7.000");
}

TEST_F(OffsetPageOnController, LatheWorkListWritesXAndZ)
{
    Start(true);
    SoftKey(3);
    OnWorkCell(3, 6);  // G56 Z
    EXPECT_EQ(Page().WorkLabel().text(), "(G56)");
    Type("3.5");
    Page().OnInputKey();
    // A lathe has two rows for each system, X and Z, so row 3 is the second row of its block. Z is
    // still axis 2 in the controller, and axis 1 must stay untouched.
    EXPECT_DOUBLE_EQ(Work(3, 2), 3.5);
    EXPECT_DOUBLE_EQ(Work(3, 1), 0.0);
    EXPECT_EQ(Page().WorkList()->GetItemText(3, 6), "3.500");
}

}  // namespace
