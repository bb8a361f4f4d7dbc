// The editable cell list: cell kinds and row records, the in-place editors,
// the check box, the locked column, the signals to the page and the cell
// text rule.
#include <panelframe/cell_text.h>
#include <panelframe/control_id.h>
#include <panelframe/ctrl_list_customized.h>
#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/msg.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <memory>
#include <vector>

using panelframe::CellEditRecord;

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);

// Holds a list together with records of its two report signals, so that a test can check how often
// a signal came as well as what it carried.
class CellList : public testing::Test {
protected:
    // Widgets need a running application object, and the list is a member built with each fixture,
    // so the application has to exist before the first test.
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }

    // One column per kind, rows with ids 100, 101, …; every cell "7".
    void Build(const std::vector<int>& kinds, int rows) {
        list.SetColors(kBack, RGB(0, 0, 0), RGB(255, 220, 165), RGB(0, 0, 0));
        for (size_t c = 0; c < kinds.size(); ++c) {
            list.InsertColumn(static_cast<int>(c), QString("H%1").arg(c), LVCFMT_LEFT, 40);
            list.SetColumnKind(static_cast<int>(c), kinds[c]);
        }
        for (int r = 0; r < rows; ++r) {
            // The text given here fills column 0, which is why the loop for the other cells starts
            // at 1.
            list.InsertRow(r, "7", 100 + r);
            for (size_t c = 1; c < kinds.size(); ++c) list.SetItemText(r, static_cast<int>(c), "7");
        }
        // The signals are connected after the rows are filled, so anything sent while building
        // stays out of the records.
        QObject::connect(&list, &CCtrlListCustomized::EditEnd, [this](CellEditRecord r) { edits.push_back(r); });
        QObject::connect(&list, &CCtrlListCustomized::CheckBoxClicked, [this](CellEditRecord r) { checks.push_back(r); });
        // Wide enough for the columns of 40 pixels each, but at 120 high far too low for the 40
        // rows of the paging test, which needs something to scroll.
        list.resize(40 * static_cast<int>(kinds.size()) + 10, 120);
        list.show();
        // Delivers the pending show and layout events, so that cell rectangles and pictures are
        // valid when the test goes on.
        QApplication::processEvents();
    }

    bool CellHasInk(int row, int column) {
        const QImage picture = list.viewport()->grab().toImage();
        // The inset keeps grid lines and neighbouring cells out of the comparison.
        const QRect cell = list.CellRect(row, column).adjusted(2, 1, -2, -1);
        // The reference colour comes from the cell's own top right corner, which the left-aligned
        // \"7\" does not reach. The test for ink thus works with whatever fill the cell has.
        const QColor back = picture.pixelColor(cell.right(), cell.top());
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (picture.pixelColor(x, y) != back) return true;
        return false;
    }

    CCtrlListCustomized list;
    std::vector<CellEditRecord> edits;
    std::vector<CellEditRecord> checks;
};

}  // namespace

TEST_F(CellList, SelectingACheckCellTogglesItAndReportsOnce) {
    Build({panelframe::kCellText, panelframe::kCellCheck}, 3);
    // Moving the selection onto the cell is enough to toggle it; no click or key is sent.
    list.SetCurrentCell(1, 1);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].row, 1);
    EXPECT_EQ(checks[0].column, 1);
    // Row ids start at 100, so row 1 reports 101, which keeps the id distinct from the row index
    // in the check.
    EXPECT_EQ(checks[0].rowId, 101);
    // The value carries the new state, 1 for checked and 0 for unchecked, and the text stays
    // empty.
    EXPECT_EQ(checks[0].value, 1.0f);
    EXPECT_TRUE(checks[0].text.empty());
    EXPECT_TRUE(list.Cell(1, 1)->checked);

    // The page's toggle key flips it back.
    list.HandleKey(panelframe::kToggleCheckKey);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1].value, 0.0f);
    EXPECT_FALSE(list.Cell(1, 1)->checked);
    // Toggling goes through the check signal alone and must not also count as a finished edit.
    EXPECT_TRUE(edits.empty());
}

TEST_F(CellList, ADisabledRowShowsItsFirstColumnOnlyAndOpensNoEditor) {
    Build({panelframe::kCellText, panelframe::kCellEdit, panelframe::kCellChoice, panelframe::kCellText,
           panelframe::kCellCheck},
          3);
    // The cells hold \"7\", the second entry, so the box opened further down must start at index
    // 1.
    list.m_choices = {"A", "7"};
    // The flag on the cell in column 0 governs the whole row, as the checks on columns 1 to 4
    // show.
    list.Cell(1, 0)->rowEnabled = false;

    list.SetCurrentCell(1, 1);
    EXPECT_EQ(list.Editor(), nullptr);
    list.SetCurrentCell(1, 2);
    EXPECT_EQ(list.ChoiceBox(), nullptr);
    list.SetCurrentCell(1, 4);
    EXPECT_TRUE(checks.empty());
    EXPECT_FALSE(list.Cell(1, 4)->checked);

    // Moves the selection to another row before the picture is taken, so that the disabled row is
    // judged without a highlight.
    list.SetCurrentCell(2, 0);
    EXPECT_TRUE(CellHasInk(1, 0));
    EXPECT_FALSE(CellHasInk(1, 3));
    // The same column in an enabled row does show its text, so the blank cell above comes from the
    // disabled row and not from the column.
    EXPECT_TRUE(CellHasInk(0, 3));

    // An enabled row opens them over the cell, the choice on the cell's entry.
    list.SetCurrentCell(0, 1);
    ASSERT_NE(list.Editor(), nullptr);
    EXPECT_EQ(list.Editor()->text(), "7");
    list.SetCurrentCell(0, 2);
    // Moving on to the choice cell has closed the edit field of the cell before it.
    EXPECT_EQ(list.Editor(), nullptr);
    ASSERT_NE(list.ChoiceBox(), nullptr);
    EXPECT_EQ(list.ChoiceBox()->currentIndex(), 1);
    EXPECT_EQ(panelframe::ControlId(list.ChoiceBox()), 10020);
    // Picking an entry writes it to the cell straight away, without Return.
    list.ChoiceBox()->setCurrentIndex(0);
    EXPECT_EQ(list.GetItemText(0, 2), "A");
}

TEST_F(CellList, ReturnEndsTheEditWithItsValueAndMovesRight) {
    Build({panelframe::kCellText, panelframe::kCellEdit, panelframe::kCellText}, 2);
    struct Case {
        const char* typed;
        float value;
    };
    // The value is read from the leading number, so \"-3mm\" gives -3, and text without a number
    // gives 0. The cell and the record still keep the text as typed.
    for (const Case c : {Case{"12.5", 12.5f}, Case{"-3mm", -3.0f}, Case{"X", 0.0f}}) {
        edits.clear();
        // Return moved the cursor to column 2 in the previous round, so coming back to column 1
        // opens a fresh editor.
        list.SetCurrentCell(1, 1);
        ASSERT_NE(list.Editor(), nullptr);
        list.Editor()->setText(c.typed);
        list.HandleKey(VK_RETURN);
        ASSERT_EQ(edits.size(), 1u) << c.typed;
        EXPECT_EQ(edits[0].row, 1);
        EXPECT_EQ(edits[0].column, 1);
        EXPECT_EQ(edits[0].rowId, 101);
        EXPECT_FLOAT_EQ(edits[0].value, c.value) << c.typed;
        EXPECT_EQ(edits[0].text, QString(c.typed).toStdWString());
        EXPECT_EQ(list.GetItemText(1, 1), c.typed);
        EXPECT_EQ(list.Editor(), nullptr);
        EXPECT_EQ(list.GetCurrentColumn(), 2);
    }
    // Return typed into the editor itself ends the edit the same way.
    edits.clear();
    list.SetCurrentCell(0, 1);
    ASSERT_NE(list.Editor(), nullptr);
    list.Editor()->setText("4");
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the editor and not to HandleKey, as it would when the user types with the
    // editor focused.
    QApplication::sendEvent(list.Editor(), &typed);
    // Lets any work queued by the key finish before the results are checked.
    QApplication::processEvents();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].value, 4.0f);
    EXPECT_EQ(list.Editor(), nullptr);

    // Without an editor Return reports nothing.
    edits.clear();
    list.HandleKey(VK_RETURN);
    EXPECT_TRUE(edits.empty());
}

TEST_F(CellList, LeftStopsBeforeALockedColumn) {
    Build({panelframe::kCellText, panelframe::kCellLocked, panelframe::kCellText, panelframe::kCellText}, 2);
    list.SetCurrentCell(0, 3);
    list.CursorLeft();
    EXPECT_EQ(list.GetCurrentColumn(), 2);
    // Column 1 is locked, so a second step to the left leaves the cursor at column 2.
    list.CursorLeft();
    EXPECT_EQ(list.GetCurrentColumn(), 2);
    // Right goes through it, and stops at the last column.
    list.SetCurrentCell(0, 0);
    list.CursorRight();
    EXPECT_EQ(list.GetCurrentColumn(), 1);
    // From column 1 the three steps give 2, 3 and again 3, the last one showing the stop at the
    // edge.
    list.HandleKey(VK_RIGHT);
    list.HandleKey(VK_RIGHT);
    list.HandleKey(VK_RIGHT);
    EXPECT_EQ(list.GetCurrentColumn(), 3);
}

TEST_F(CellList, ACellTextSplitsIntoCentredLinesUnlessItEndsWithALineFeed) {
    const QRect cell(10, 20, 40, 20);
    // The requested right alignment is dropped for split text; both parts come back centred.
    const auto two = panelframe::LayoutCellText("A\nB", cell, DT_RIGHT, 1, false);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].text, "A");
    EXPECT_EQ(two[1].text, "B");
    for (const auto& part : two) {
        EXPECT_EQ(part.format, DT_CENTER);
        // The margin of 1 widens the cell on both sides: left goes from 10 to 9, and right from 49
        // to 50.
        EXPECT_EQ(part.rect.left(), 9);
        EXPECT_EQ(part.rect.right(), 50);
    }
    EXPECT_EQ(two[0].rect.top(), 20);
    // QRect counts its bottom row as inside, so one is added to get the edge. The cell starts at
    // 20 and is 20 high, so the first part ends at 30, where the second begins.
    EXPECT_EQ(two[0].rect.bottom() + 1, 30);
    EXPECT_EQ(two[1].rect.top(), 30);
    EXPECT_EQ(two[1].rect.bottom() + 1, 50);

    // A final line feed empties the result even when complete lines come before it.
    for (const char* nothing : {"A\n", "", "A\nB\n"})
        EXPECT_TRUE(panelframe::LayoutCellText(nothing, cell, DT_LEFT, 1, false).empty()) << nothing;

    const auto one = panelframe::LayoutCellText("A", cell, DT_RIGHT, 1, true);
    ASSERT_EQ(one.size(), 1u);
    // A single line keeps the alignment it was given, unlike the split text above.
    EXPECT_EQ(one[0].format, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(one[0].rect, cell.adjusted(-1, 0, 1, 0));

    const auto box = panelframe::LayoutCheckBox(QRect(0, 0, 21, 17));
    // A box of 12 in an area of 21 by 17 leaves 9 and 5 pixels over; half of each, rounded down,
    // gives the offset 4, 2.
    EXPECT_EQ(box.box, QRect(4, 2, 12, 12));
    EXPECT_EQ(box.tick[1], QPoint(8, 11));
}

TEST_F(CellList, AColumnInsertedInFrontTakesItsKindAndDefaultCellsWithIt) {
    Build({panelframe::kCellCheck}, 2);
    list.Cell(0, 0)->checked = true;
    // The check column moves from index 0 to 1, and its kind and its checked cell must move along.
    // The new column in front starts as plain text with unchecked cells.
    list.InsertColumn(0, "front");
    EXPECT_EQ(list.ColumnKind(0), panelframe::kCellText);
    EXPECT_EQ(list.ColumnKind(1), panelframe::kCellCheck);
    ASSERT_NE(list.Cell(0, 1), nullptr);
    EXPECT_TRUE(list.Cell(0, 1)->checked);
    EXPECT_FALSE(list.Cell(0, 0)->checked);

    // A column added after the rows: their cells there have default flags.
    list.InsertColumn(2, "late");
    list.SetColumnKind(2, panelframe::kCellCheck);
    // Selecting the cell toggles it from its default unchecked state, so the first report carries
    // 1. The row keeps the id it was given before the column existed.
    list.SetCurrentCell(1, 2);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].value, 1.0f);
    EXPECT_EQ(checks[0].rowId, 101);
    // Columns 0 to 2 exist, and an index past them gives -1 instead of a kind.
    EXPECT_EQ(list.ColumnKind(3), -1);
}

TEST_F(CellList, KeysReportTheTopRowAndPagesReportTheScroll) {
    Build({panelframe::kCellText, panelframe::kCellText}, 40);
    // Both signals carry this id first, which lets a receiver tell several lists apart.
    panelframe::SetControlId(&list, 1500);
    std::vector<std::pair<int, int>> visible;
    std::vector<std::pair<int, int>> scrolls;
    QObject::connect(&list, &CCtrlListCustomized::SetVisibleItem,
                     [&visible](int id, int top) { visible.emplace_back(id, top); });
    QObject::connect(&list, &CCtrlListCustomized::ScrollDown,
                     [&scrolls](int id, int change) { scrolls.emplace_back(id, change); });

    list.HandleKey(VK_DOWN);
    EXPECT_EQ(list.GetCurrentRow(), 1);
    ASSERT_EQ(visible.size(), 1u);
    // Row 1 is still in view, so the list has not scrolled and the reported top row is 0.
    EXPECT_EQ(visible[0], std::make_pair(1500, 0));
    list.HandleKey(VK_RIGHT);
    // Moving sideways leaves the row unchanged and sends no further report.
    EXPECT_EQ(visible.size(), 1u);

    list.HandleKey(VK_NEXT);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].first, 1500);
    // The number of rows in a page depends on the row height, so the test checks the direction and
    // then compares with the reported change instead of a fixed count.
    EXPECT_GT(scrolls[0].second, 0);
    // After a page down the cursor sits on the new top row. The list began at row 0, so that row
    // equals the reported change.
    EXPECT_EQ(list.GetCurrentRow(), list.GetTopIndex());
    EXPECT_EQ(list.GetTopIndex(), scrolls[0].second);
    list.HandleKey(VK_PRIOR);
    ASSERT_EQ(scrolls.size(), 2u);
    // Paging back reports the same distance with a negative sign and returns the cursor to row 0.
    EXPECT_EQ(scrolls[1].second, -scrolls[0].second);
    EXPECT_EQ(list.GetCurrentRow(), 0);
}
