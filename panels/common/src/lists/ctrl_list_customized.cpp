// The cell list's columns, rows, records and painting.
#include <panelframe/ctrl_list_customized.h>

#include <panelframe/cell_text.h>
#include <panelframe/gdi.h>

#include <platform/qt/draw_text.h>

#include <QPainter>
#include <QPen>

namespace {

const QColor kGridColor(153, 173, 185);
const QColor kCheckFrameColor(51, 102, 153);
const QColor kCheckColor(51, 153, 51);
const QColor kFocusColor(255, 255, 0);

}  // namespace

using panelframe::CellRecord;
using panelframe::RowRecord;

CCtrlListCustomized::CCtrlListCustomized(QWidget* parent)
    : ReportList(parent), m_header(new CCtrlListHeader(this)) {
    setHorizontalHeader(m_header);
}

CCtrlListCustomized::~CCtrlListCustomized() = default;

int CCtrlListCustomized::InsertColumn(int index, const QString& heading, int format, int width, int) {
    const int at = ReportList::InsertColumn(index, heading, format, width);
    // The position the base list returned is used, not the one asked for, so kinds and columns
    // stay in step.
    m_kinds.insert(m_kinds.begin() + at, panelframe::kCellText);
    // Rows keep their records aligned with the columns; a row shorter than
    // the new index answers the missing cells with default flags.
    for (auto& record : m_records)
        if (record && static_cast<int>(record->cells.size()) >= at) record->cells.insert(record->cells.begin() + at, CellRecord{});
    return at;
}

void CCtrlListCustomized::SetColumnKind(int column, int kind) {
    if (column >= 0 && column < static_cast<int>(m_kinds.size())) m_kinds[static_cast<size_t>(column)] = kind;
}

// Out of range gives -1, so callers can pass a column without checking it first.
int CCtrlListCustomized::ColumnKind(int column) const {
    return column >= 0 && column < static_cast<int>(m_kinds.size()) ? m_kinds[static_cast<size_t>(column)] : -1;
}

// A null placeholder keeps records and rows at equal indices. An index past the end is cut to the
// end: 9 with three records appends.
void CCtrlListCustomized::RowInserted(int index) {
    m_records.insert(m_records.begin() + std::min(index, static_cast<int>(m_records.size())), nullptr);
}

int CCtrlListCustomized::InsertRow(int index, const QString& text, int rowId) {
    const int at = InsertItem(index, text);
    auto record = std::make_unique<RowRecord>();
    record->id = rowId;
    // One cell for each column that exists now; columns added later are put in by InsertColumn.
    record->cells.resize(static_cast<size_t>(GetColumnCount()));
    // This relies on InsertItem having made the slot through RowInserted. It then replaces the
    // null placeholder with the filled record.
    m_records[static_cast<size_t>(at)] = std::move(record);
    return at;
}

void CCtrlListCustomized::DeleteAllRows() {
    m_records.clear();
    // Open editors belong to a cell that is about to vanish, so they go before the items do.
    DeleteEditors();
    DeleteAllItems();
}

// Null means either an index out of range or a row that was inserted without a record. The list
// keeps ownership of what is returned.
RowRecord* CCtrlListCustomized::Row(int row) {
    return row >= 0 && row < static_cast<int>(m_records.size()) ? m_records[static_cast<size_t>(row)].get() : nullptr;
}

// The pointer leads into the row's vector, so it must not be held across InsertColumn, which may
// move the cells.
CellRecord* CCtrlListCustomized::Cell(int row, int column) {
    RowRecord* record = Row(row);
    if (!record || column < 0 || column >= static_cast<int>(record->cells.size())) return nullptr;
    return &record->cells[static_cast<size_t>(column)];
}

// Returns a copy, with default flags for a missing cell. The const_cast only reaches the non-const
// lookup; nothing is changed through it.
CellRecord CCtrlListCustomized::CellFlags(int row, int column) const {
    const CellRecord* cell = const_cast<CCtrlListCustomized*>(this)->Cell(row, column);
    return cell ? *cell : CellRecord{};
}

// The flag in column 0 speaks for the whole row; the same flag in other cells is not consulted.
bool CCtrlListCustomized::RowEnabled(int row) const { return CellFlags(row, 0).rowEnabled; }

// Besides the item text, this maintains m_choices, the one list of choices that all rows share. A
// text set in a choice column replaces the entry selected in the open box, or entry 0 when no box
// is open. An enabled row's fixed column also writes entry 0.
void CCtrlListCustomized::SetCellText(int row, int column, const QString& text) {
    const auto setChoice = [this, &text](size_t entry) {
        // The list grows as needed: storing entry 2 in a list of one makes three entries, with
        // entry 1 empty.
        if (m_choices.size() <= entry) m_choices.resize(entry + 1);
        m_choices[entry] = text;
    };
    const int kind = ColumnKind(column);
    if (kind == panelframe::kCellChoice) {
        const int selection = m_choiceBox ? m_choiceBox->currentIndex() : 0;
        // A box without a selection has index -1, which would become a huge number as size_t, so
        // it is raised to 0.
        setChoice(static_cast<size_t>(std::max(0, selection)));
    } else if (kind == panelframe::kCellFixed && RowEnabled(row)) {
        setChoice(0);
    }
    SetItemText(row, column, text);
}

void CCtrlListCustomized::SetColors(COLORREF background, COLORREF text, COLORREF highlight, COLORREF currentText) {
    m_backColor = background;
    m_textColor = text;
    m_highlightColor = highlight;
    m_currentTextColor = currentText;
}

void CCtrlListCustomized::SetHeaderColors(COLORREF background, COLORREF text) { m_header->SetColors(background, text); }

// Null leaves the list's own font alone but is still passed on to the header, which treats it
// separately.
void CCtrlListCustomized::SetFont(const QFont* font) {
    if (font) setFont(*font);
    m_header->SetFont(font);
    viewport()->update();
}

// Of the style bits only full-row selection is read; the others have no effect here.
void CCtrlListCustomized::SetExtendedStyle(DWORD style) { m_fullRow = (style & LVS_EX_FULLROWSELECT) != 0; }

void CCtrlListCustomized::SetRowHeight(int pixels) { SetRowHeightPixels(pixels); }

void CCtrlListCustomized::RefreshHeaderMark(unsigned char mark) { m_header->RefreshMark(mark); }

void CCtrlListCustomized::InvalidateCell(int row, int column) {
    const QRect cell = CellRect(row, column);
    // A cell without a valid rectangle is skipped, so callers need not check their indices.
    if (cell.isValid()) viewport()->update(cell);
}

// Empty by default; a derived list overrides it to draw owner-drawn columns and cells.
void CCtrlListCustomized::DrawCellHook(QPainter&, const QRect&, int, int) {}

void CCtrlListCustomized::DrawText(QPainter& painter, const QRect& cell, int row, int column) {
    const UINT alignment = panelframe::AlignmentOfFormat(std::max(0, GetColumnFormat(column)));
    // A cell may come back as several parts, one for each text line, or as none when it is empty.
    for (auto& part : panelframe::LayoutCellText(GetItemText(row, column), cell, alignment, m_textMargin, m_ellipsis))
        platform::qt::drawText(painter, part.text, part.rect, part.format);
}

// Paints in layers, each covering the one before: background, selection, contents by column kind,
// grid line, and finally the current cell's text. Changing the order would let a fill wipe out
// text already drawn.
void CCtrlListCustomized::PaintCell(QPainter& painter, const QRect& cell, int row, int column) {
    const bool selected = IsRowSelected(row) || FocusedRow() == row;
    const QColor highlight = panelframe::ToQColor(m_highlightColor);
    painter.fillRect(cell, panelframe::ToQColor(m_backColor));
    // Without full-row mode only the current column of a selected row is highlighted.
    if (selected && (m_fullRow || column == m_currentColumn)) painter.fillRect(cell, highlight);
    painter.setPen(panelframe::ToQColor(m_textColor));

    const CellRecord flags = CellFlags(row, column);
    const bool enabled = RowEnabled(row);
    if (enabled) {
        switch (ColumnKind(column)) {
        case panelframe::kCellEdit:
            if (flags.editable) {
                painter.fillRect(cell, highlight);
                DrawText(painter, cell, row, column);
            }
            break;
        case panelframe::kCellFixed:
            // Fixed cells of an enabled row carry the highlight colour whether or not the row is
            // selected.
            painter.fillRect(cell, highlight);
            DrawText(painter, cell, row, column);
            break;
        case panelframe::kCellCheck: {
            // The two pixels left on each side keep the colour painted earlier, so a selected
            // check cell shows a highlighted rim.
            const QRect area = cell.adjusted(2, 2, -2, -2);
            painter.fillRect(area, panelframe::ToQColor(m_backColor));
            const auto shape = panelframe::LayoutCheckBox(area);
            painter.fillRect(shape.box, panelframe::ToQColor(m_backColor));
            painter.setPen(kCheckFrameColor);
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
            // height, so the 12 by 12 box is shortened by one to fit.
            painter.drawRect(shape.box.adjusted(0, 0, -1, -1));
            if (flags.checked) {
                painter.setPen(QPen(kCheckColor, 2));
                painter.drawPolyline(shape.tick.data(), static_cast<int>(shape.tick.size()));
            }
            painter.setPen(panelframe::ToQColor(m_textColor));
            break;
        }
        case panelframe::kCellOwnerDrawn:
            painter.fillRect(cell, highlight);
            DrawCellHook(painter, cell, row, column);
            break;
        default:
            // In columns without a special kind each cell can choose for itself between the hook
            // and plain text.
            if (flags.ownerDrawn)
                DrawCellHook(painter, cell, row, column);
            else
                DrawText(painter, cell, row, column);
            break;
        }
    } else if (column == 0) {
        if (flags.ownerDrawn)
            DrawCellHook(painter, cell, row, column);
        else
            DrawText(painter, cell, row, column);
    }
    // A disabled row gets its column lines even when the grid is off.
    if (m_grid || !enabled) {
        painter.setPen(kGridColor);
        painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
    // The current cell's text again in its own colour (a disabled row shows
    // its first column only).
    if (row == m_currentRow && column == m_currentColumn && (enabled || column == 0)) {
        painter.setPen(panelframe::ToQColor(m_currentTextColor));
        DrawText(painter, cell, row, column);
    }
}

// Draws what spans several cells, so in full-row mode the frame can surround the whole row and not
// a single cell.
void CCtrlListCustomized::PaintRowOverlay(QPainter& painter, const QRect& bounds, int row) {
    if (m_focusFrame && row == m_currentRow && (IsRowSelected(row) || FocusedRow() == row)) {
        const QRect current = m_fullRow ? bounds : CellRect(row, m_currentColumn);
        painter.setPen(QPen(kFocusColor, 2));
        // The inset keeps the two-pixel frame inside the cell or row.
        painter.drawRect(current.adjusted(1, 1, -2, -2));
    }
    if (m_grid) {
        painter.setPen(kGridColor);
        painter.drawLine(bounds.left(), bounds.bottom(), bounds.right(), bounds.bottom());
    }
}
