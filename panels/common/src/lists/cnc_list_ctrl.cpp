/*
 * Paints list tables and their headers in settable colours and moves a current cell through them.
 * The key methods change the current row or column and then redraw; PaintCell derives the
 * highlight from those fields and from the base list's focus and selection. Information also flows
 * back, since painting column 0 of a selected row stores that row as the current one. The table
 * classes further down add jumps between two value columns and paging, and one of them restricts
 * these moves for its own layout.
 */
#include <panelframe/cnc_list_ctrl.h>

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>
#include <QScrollBar>

// ---- header

CCNCHeaderCtrl::CCNCHeaderCtrl(QWidget* parent) : ReportHeader(parent) {}

void CCNCHeaderCtrl::SetColors(COLORREF text, COLORREF background) {
    m_textColor = text;
    m_backColor = background;
}

void CCNCHeaderCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    painter.fillRect(client, panelframe::ToQColor(m_backColor));
    painter.setFont(font());
    painter.setPen(panelframe::ToQColor(m_textColor));
    // Without a model there are no captions to ask for, so only the background appears.
    if (!model()) return;
    // In this mode column 0's caption stands for the whole header, and the section widths are
    // ignored.
    if (m_singleCaption) {
        QRect caption = client.translated(2, 0);
        platform::qt::drawText(painter, model()->headerData(0, Qt::Horizontal).toString(), caption,
                               DT_VCENTER | DT_SINGLELINE);
        painter.setPen(Qt::black);
        // QRect's right() is the last pixel inside, so the 1 is added to reach the edge: a client
        // 100 wide from 0 puts the line at 97.
        const int x = client.right() + 1 - 3;
        painter.drawLine(x, client.top(), x, client.bottom());
        return;
    }
    for (int column = 0; column < count(); ++column) {
        QRect item(sectionViewportPosition(column), client.top() + 2, sectionSize(column), client.height() - 2);
        platform::qt::drawText(painter, model()->headerData(column, Qt::Horizontal).toString(), item, DT_LEFT);
    }
}

// ---- list

CCNCListCtrl::CCNCListCtrl(QWidget* parent) : ReportList(parent), m_header(new CCNCHeaderCtrl(this)) {
    setHorizontalHeader(m_header);
}

CCNCListCtrl::~CCNCListCtrl() = default;

void CCNCListCtrl::SetColors(COLORREF text, COLORREF background, COLORREF highlightText,
                             COLORREF highlightBackground, COLORREF headerBackground, COLORREF headerText) {
    m_textColor = text;
    m_backColor = background;
    m_highlightText = highlightText;
    m_highlightBack = highlightBackground;
    m_header->SetColors(headerText, headerBackground);
}

// A null font changes nothing. Until a font has been given, m_hasListFont stays out of PaintCell's
// way and the painter keeps its own font.
void CCNCListCtrl::SetListFont(const QFont* font) {
    if (!font) return;
    m_listFont = *font;
    m_hasListFont = true;
    m_header->setFont(*font);
    m_header->viewport()->update();
}

void CCNCListCtrl::SetRowHeight(int pixels) { SetRowHeightPixels(pixels); }

void CCNCListCtrl::EnableFlatScrollBars() { ShowScrollBars(false, 3); }

// Null leaves the matching setting alone. The values are only stored here; resizeEvent applies
// them.
void CCNCListCtrl::SetScrollBarShow(const int* show, const int* bars) {
    if (show) m_showScrollBars = *show != 0;
    if (bars) m_scrollBars = *bars;
}

void CCNCListCtrl::resizeEvent(QResizeEvent* event) {
    ReportList::resizeEvent(event);
    ShowScrollBars(m_showScrollBars, m_scrollBars);
}

// A row out of range is ignored, so MoveUp and MoveDown can pass -1 or the row count without a
// check of their own.
void CCNCListCtrl::MoveTo(int row) {
    if (row < 0 || row >= GetItemCount()) return;
    SelectAndFocus(row);
    EnsureVisible(row);
    // The drawn selection is the current row.
    m_currentRow = row;
    RedrawNow();
}

// The focused row takes precedence; m_currentRow serves only when no row has the focus. From row 0
// the target is -1, which MoveTo refuses, so the cursor stays.
int CCNCListCtrl::MoveUp() {
    MoveTo((FocusedRow() >= 0 ? FocusedRow() : m_currentRow) - 1);
    return 1;
}

int CCNCListCtrl::MoveDown() {
    MoveTo((FocusedRow() >= 0 ? FocusedRow() : m_currentRow) + 1);
    return 1;
}

void CCNCListCtrl::DrawItemPrefix(QPainter&, int*, const QRect&) {}

void CCNCListCtrl::PaintCell(QPainter& painter, const QRect& cell, int row, int column) {
    // Column 1's alignment holds for the whole row.
    const UINT alignment = panelframe::AlignmentOfFormat(std::max(0, GetColumnFormat(1)));
    // Focus counts as selection, so a focused row is painted as selected even when the selection
    // does not include it.
    const bool focused = FocusedRow() == row;
    const bool selected = IsRowSelected(row) || focused;
    if (m_hasListFont) painter.setFont(m_listFont);

    bool highlighted = false;
    UINT format = alignment | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    if (column == 0) {
        highlighted = selected && m_currentColumn == 0 && m_firstColumnHighlight;
        // This carries a selection made without MoveTo over into m_currentRow, on which the paging
        // methods build. It happens only when column 0 is painted.
        if (selected) m_currentRow = row;
    } else {
        // With full-row highlighting all later columns of a selected row light up. Otherwise it
        // takes the current column in the focused row; being selected is not enough.
        highlighted = m_fullRow ? selected : (column == m_currentColumn && focused);
        format |= DT_WORDBREAK;
    }
    painter.fillRect(cell, panelframe::ToQColor(highlighted ? m_highlightBack : m_backColor));
    painter.setPen(panelframe::ToQColor(highlighted ? m_highlightText : m_textColor));
    if (column == 0) {
        // The hook gets a pointer to a copy, so an override that changes the number does not
        // affect which row's text is drawn below.
        int drawnRow = row;
        DrawItemPrefix(painter, &drawnRow, cell);
    }
    QRect text = cell;
    platform::qt::drawText(painter, GetItemText(row, column), text, format);
}

// ---- work-coordinate tables

namespace {

constexpr int kPageRows = 6;
constexpr int kPageLimit = 14;

// The second value column pages onto the first row of the second block.
int AdjustForValueColumn(int row, int column) { return (row > 7 && row <= 12 && column == 6) ? 8 : row; }

}  // namespace

int CCustomListCtrl::KeyUp() { return MoveUp(); }

int CCustomListCtrl::KeyDown() { return MoveDown(); }

// The cursor stops in two value columns, 2 and 6, and jumps between them; from another column the
// key does nothing.
int CCustomListCtrl::KeyLeft() {
    if (m_currentColumn == 6) {
        m_currentColumn = 2;
        RedrawNow();
    }
    return 0;
}

int CCustomListCtrl::KeyRight() {
    if (m_currentColumn == 2) {
        m_currentColumn = 6;
        RedrawNow();
    }
    return 1;
}

void CCustomListCtrl::ScrollRows(int rows) {
    // The view scrolls per row: the bar's value is the top row.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

int CCustomListCtrl::PageUp() {
    ScrollRows(-kPageRows);
    // The counter has its own floor at 0, so paging up at the top does not give extra pages down
    // later.
    m_pageCount = std::max(0, m_pageCount - 1);
    // Stops at the first row rather than going negative.
    m_currentRow = AdjustForValueColumn(std::max(0, m_currentRow - kPageRows), m_currentColumn);
    SelectAndFocus(m_currentRow);
    RedrawNow();
    return 0;
}

int CCustomListCtrl::PageDown() {
    // The counter is raised before the test, so it ends at 13: the next press makes it 14, sets it
    // back and leaves without moving the row.
    if (++m_pageCount == kPageLimit) {
        m_pageCount = kPageLimit - 1;
        return 0;
    }
    // From row 3 a page leads to row 9; in column 6 that is pulled back to row 8, while in column
    // 2 it stays 9.
    m_currentRow = AdjustForValueColumn(m_currentRow + kPageRows, m_currentColumn);
    SelectAndFocus(m_currentRow);
    ScrollRows(kPageRows);
    RedrawNow();
    return 0;
}

// Stops a step down from row 5 to row 6 in column 6. KeyRight bars the sideways way into that
// column on rows 6 and 7.
int CCustomListCtrlT::KeyDown() {
    if (m_currentRow == 5 && m_currentColumn == 6) return 0;
    return MoveDown();
}

int CCustomListCtrlT::KeyRight() {
    if (m_currentRow > 5 && m_currentRow <= 7 && m_currentColumn == 2) return 0;
    return CCustomListCtrl::KeyRight();
}

int CCustomListCtrlT::PageUp() { return 0; }

int CCustomListCtrlT::PageDown() { return 0; }
