// The CNC list family: which cell is highlighted, the alignment taken from
// column 1, the row height, the deaf mouse and the cursor rules of the
// work-coordinate tables.
#include <panelframe/cnc_list_ctrl.h>
#include <panelframe/gdi.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <memory>

namespace {

constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kBack = RGB(255, 255, 255);
// The highlight and plain backgrounds differ, so the colour of a single background pixel is enough
// to tell a lit cell from a plain one.
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kHighlightBack = RGB(0, 0, 200);

class CncLists : public testing::Test {
protected:
    // Qt needs its application object before a widget is constructed, so it is made once, ahead of
    // the first test.
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }

    // columns x rows of short texts; column 1 with the given format.
    template <typename List>
    std::unique_ptr<List> MakeList(int columns, int rows, int columnOneFormat = LVCFMT_LEFT) {
        auto list = std::make_unique<List>();
        list->SetColors(kText, kBack, kHighlightText, kHighlightBack, RGB(0, 0, 0), RGB(255, 255, 255));
        for (int c = 0; c < columns; ++c)
            list->InsertColumn(c, QString("C%1").arg(c), c == 1 ? columnOneFormat : LVCFMT_LEFT, 40);
        for (int r = 0; r < rows; ++r) {
            // InsertItem supplies the text of column 0, which is why the inner loop starts at 1.
            // The text stays one character long so that it cannot reach the corner that CellCorner
            // samples.
            list->InsertItem(r, "1");
            for (int c = 1; c < columns; ++c) list->SetItemText(r, c, "1");
        }
        // Leaves room for the columns at 40 pixels each plus 10 spare: 5 columns give a width of
        // 210.
        list->resize(40 * columns + 10, 200);
        list->show();
        // Handles the events raised by show() before a test asks for cell rectangles or grabs the
        // viewport.
        QApplication::processEvents();
        return list;
    }

    // Colour of a cell's top-right corner (clear of its left-aligned text).
    static QColor CellCorner(panelframe::ReportList& list, int row, int column) {
        // CellRect is used directly as viewport coordinates. grab() renders the viewport anew, so
        // a changed flag or column is visible without an explicit repaint.
        const QRect cell = list.CellRect(row, column);
        return list.viewport()->grab().toImage().pixelColor(cell.right() - 1, cell.top() + 1);
    }
};

const QColor kLit = panelframe::ToQColor(kHighlightBack);
const QColor kPlain = panelframe::ToQColor(kBack);

}  // namespace

TEST_F(CncLists, TheCurrentColumnPicksTheHighlightedCellOfTheFocusedRow) {
    auto list = MakeList<CCustomListCtrl>(5, 4);
    EXPECT_EQ(list->MoveDown(), 1);
    ASSERT_EQ(list->GetCurrentRow(), 1);

    // Column 0: the row's first cell only.
    EXPECT_EQ(CellCorner(*list, 1, 0), kLit);
    EXPECT_EQ(CellCorner(*list, 1, 3), kPlain);
    EXPECT_EQ(CellCorner(*list, 0, 0), kPlain);

    // Column 3: the focused row's fourth cell only.
    list->SetCurrentColumn(3);
    // Row 1 is still the focused row; changing the column alone moves the highlight from cell 0 to
    // cell 3.
    EXPECT_EQ(CellCorner(*list, 1, 3), kLit);
    EXPECT_EQ(CellCorner(*list, 1, 0), kPlain);
    EXPECT_EQ(CellCorner(*list, 2, 3), kPlain);

    // Full-row highlighting lights every column after the first.
    list->SetFullRowHighlight(true);
    // The current column is still 3, so cells 1 and 4 can owe their colour to the full-row flag
    // alone. Row 2 stays plain because the flag acts on the focused row.
    EXPECT_EQ(CellCorner(*list, 1, 1), kLit);
    EXPECT_EQ(CellCorner(*list, 1, 4), kLit);
    EXPECT_EQ(CellCorner(*list, 2, 1), kPlain);

    // Without the first-column flag column 0 is never lit.
    list->SetCurrentColumn(0);
    // Full-row highlighting is still on and column 0 is current, so this flag has to win over
    // both.
    list->SetFirstColumnHighlight(false);
    EXPECT_EQ(CellCorner(*list, 1, 0), kPlain);
}

TEST_F(CncLists, ColumnOneAlignsEveryColumn) {
    struct Case {
        int format;
        bool right;
    };
    for (const Case c : {Case{LVCFMT_LEFT, false}, Case{LVCFMT_RIGHT, true}}) {
        // MakeList gives the format to column 1 and inserts the others as LVCFMT_LEFT.
        // Right-aligned text in columns 0 and 2 can therefore come from column 1's format alone.
        auto list = MakeList<CCNCListCtrl>(3, 2, c.format);
        // Where row 0's texts are drawn in columns 0 and 2.
        const QImage picture = list->viewport()->grab().toImage();
        for (int column : {0, 2}) {
            const QRect cell = list->CellRect(1, column);
            int leftmostInk = -1;
            // Scans from the left, one pixel column at a time. The break leaves the inner loop,
            // and the leftmostInk < 0 condition then ends the outer one. The cell must lie on the
            // plain background, since a highlighted one would count as ink from its first pixel.
            for (int x = cell.left(); x <= cell.right() && leftmostInk < 0; ++x)
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    if (picture.pixelColor(x, y) != kPlain) {
                        leftmostInk = x;
                        break;
                    }
            // Without this check a blank cell would pass the left-aligned case, because -1 is also
            // left of the centre.
            ASSERT_GE(leftmostInk, 0) << column;
            EXPECT_EQ(leftmostInk > cell.center().x(), c.right) << "format " << c.format << " column " << column;
        }
    }
}

TEST_F(CncLists, RowHeightAppliesToEveryRowAndTheMouseDoesNothing) {
    auto list = MakeList<CCNCListCtrl>(3, 6);
    list->SetRowHeight(20);
    for (int row = 0; row < 6; ++row) EXPECT_EQ(list->CellRect(row, 0).height(), 20) << row;

    const QPoint onRow3 = list->CellRect(3, 1).center();
    QMouseEvent press(QEvent::MouseButtonPress, onRow3, list->viewport()->mapToGlobal(onRow3), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the state checked below already includes
    // any reaction to the press.
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent onHeader(QEvent::MouseButtonPress, QPointF(5, 5), list->Header().mapToGlobal(QPointF(5, 5)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->Header().viewport(), &onHeader);
    // The focused row and the current row are separate values: with no row focused the first is -1
    // while the second is 0.
    EXPECT_EQ(list->FocusedRow(), -1);
    EXPECT_FALSE(list->IsRowSelected(3));
    EXPECT_EQ(list->GetCurrentRow(), 0);
}

TEST_F(CncLists, PageDownLandsOnTheSecondBlockOfTheValueColumn) {
    struct Case {
        int row;
        int column;
        int expected;
    };
    // From column 2 the step is six rows: 2 to 8 and 3 to 9. From column 6, rows 2 and 3 both land
    // on 8, and row 7 lands on 13.
    for (const Case c : {Case{2, 6, 8}, Case{3, 6, 8}, Case{2, 2, 8}, Case{3, 2, 9}, Case{7, 6, 13}}) {
        auto list = MakeList<CCustomListCtrl>(7, 30);
        list->SetCurrentRow(c.row);
        list->SetCurrentColumn(c.column);
        // The result is 0 although the row moves, so a caller has to read GetCurrentRow to learn
        // where the page went.
        EXPECT_EQ(list->PageDown(), 0);
        EXPECT_EQ(list->GetCurrentRow(), c.expected) << c.row << "," << c.column;
        EXPECT_TRUE(list->IsRowSelected(c.expected));
        EXPECT_EQ(list->FocusedRow(), c.expected);
    }
}

TEST_F(CncLists, PagingStopsAtThePageLimitAndAtTheFirstRow) {
    auto list = MakeList<CCustomListCtrl>(7, 100);
    int moves = 0;
    for (int i = 0; i < 14; ++i) {
        // PageDown's result does not report a move, so the row is compared before and after each
        // call.
        const int before = list->GetCurrentRow();
        list->PageDown();
        if (list->GetCurrentRow() != before) ++moves;
    }
    // Thirteen pages of six rows end at row 78. The fourteenth call stays there even though row 84
    // exists among the 100 rows, so the limit is the page count and not the end of the list.
    EXPECT_EQ(moves, 13);
    EXPECT_EQ(list->GetCurrentRow(), 78);
    EXPECT_EQ(list->PageCount(), 13);

    // From row 3 a page up stops at row 0, never below.
    list->SetCurrentRow(3);
    list->SetCurrentColumn(2);
    // Six rows up from row 3 would be -3, which is cut to 0. The page count still drops from 13 to
    // 12, and setting the row by hand had not changed it.
    EXPECT_EQ(list->PageUp(), 0);
    EXPECT_EQ(list->GetCurrentRow(), 0);
    EXPECT_EQ(list->FocusedRow(), 0);
    EXPECT_EQ(list->PageCount(), 12);
}

TEST_F(CncLists, ValueColumnsAndTheTurningVariantsCells) {
    auto milling = MakeList<CCustomListCtrl>(7, 12);
    milling->SetCurrentColumn(2);
    EXPECT_EQ(milling->KeyRight(), 1);
    EXPECT_EQ(milling->GetCurrentColumn(), 6);
    EXPECT_EQ(milling->KeyLeft(), 0);
    EXPECT_EQ(milling->GetCurrentColumn(), 2);
    // Column 4 is neither of the value columns 2 and 6, so both keys leave it where it is.
    milling->SetCurrentColumn(4);
    milling->KeyLeft();
    milling->KeyRight();
    EXPECT_EQ(milling->GetCurrentColumn(), 4);

    auto turning = MakeList<CCustomListCtrlT>(7, 12);
    // Row 5 of the second value column is the last: Down stays.
    turning->SetCurrentRow(5);
    turning->SetCurrentColumn(6);
    // The list has 12 rows, so the stop at row 5 comes from the column and not from the end of the
    // list.
    EXPECT_EQ(turning->KeyDown(), 0);
    EXPECT_EQ(turning->GetCurrentRow(), 5);
    // Rows 6 and 7 have no second value.
    turning->SetCurrentRow(6);
    turning->SetCurrentColumn(2);
    EXPECT_EQ(turning->KeyRight(), 0);
    EXPECT_EQ(turning->GetCurrentColumn(), 2);
    // The column is still 2; the row alone decides that KeyRight now reaches column 6.
    turning->SetCurrentRow(4);
    EXPECT_EQ(turning->KeyRight(), 1);
    EXPECT_EQ(turning->GetCurrentColumn(), 6);
    // No paging.
    EXPECT_EQ(turning->PageDown(), 0);
    // Row 10, six further down, would still be inside the list, so the unchanged row shows that
    // paging itself is absent.
    EXPECT_EQ(turning->GetCurrentRow(), 4);
    EXPECT_EQ(turning->PageCount(), 0);
}

TEST_F(CncLists, DeletingARowMovesTheRowsBelowItAndTheirMarksUp) {
    auto list = MakeList<CCNCListCtrl>(2, 4);
    // Numbers each row in column 0 so that the survivors can be recognised: deleting row 1 leaves
    // 0, 2, 3.
    for (int r = 0; r < 4; ++r) list->SetItemText(r, 0, QString::number(r));
    list->SetRowSelected(3, true);
    list->SetFocusedRow(3);
    EXPECT_TRUE(list->DeleteItem(1));
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1, 0), "2");
    EXPECT_TRUE(list->IsRowSelected(2));
    EXPECT_EQ(list->FocusedRow(), 2);
    EXPECT_TRUE(list->DeleteItem(2));  // the focused row itself
    // Focus does not pass to a neighbour when its own row is deleted; it becomes -1.
    EXPECT_EQ(list->FocusedRow(), -1);
    // Two rows are left, so 2 is one past the last valid index. A refused delete returns false and
    // leaves the count alone.
    EXPECT_FALSE(list->DeleteItem(2));
    EXPECT_FALSE(list->DeleteItem(-1));
    EXPECT_EQ(list->GetItemCount(), 2);
}
