// What the offset page writes and shows: the tool offset and work coordinate
// tables through the controller, and the key-in text they are written from.
#include "pages/offset_key_in.h"
#include "pages/offset_page.h"
#include "system/ostrel_system.h"

#include <panelframe/input_ctrl.h>

#include <controllor/con.h>
#include <platform/notifier.h>

using namespace ostrel::offset;

namespace {

// Three decimals, padded on the left to nine characters: 12.5 becomes "12.500" with three spaces
// in front.
QString OffsetText(double value) { return QString::asprintf("%9.3lf", value); }

double StoredOffset(int row, int column) { return conSysGetOffsetValue(&row, &column); }

double StoredWorkCoordinate(const WorkTableCell& cell)
{
    int row = cell.row;
    unsigned char axis = cell.axis;
    return conSysGetWorkcoord(&row, &axis);
}

}  // namespace

// Without an owner or a key-in line the text stays empty, which NamedAxis answers with kNoAxis.
QString CPageOffset::KeyInText() const
{
    QString text;
    if (Owner() != nullptr && Owner()->GetKeyInLine() != nullptr)
        Owner()->GetKeyInLine()->GetInput(text);
    return text;
}

void CPageOffset::ClearKeyIn()
{
    if (Owner() != nullptr)
        Owner()->ClearKeyInLine();
}

// Consumes the text: it is read before the line is cleared, so a caller that also needs the axis
// letter must look at it before calling this.
double CPageOffset::ReadKeyInValue()
{
    const double value = panelframe::KeyInValue(KeyInText());
    ClearKeyIn();
    return value;
}

// The flags are inverted, 0 meaning named: "Y3" gives x = 1, y = 0, z = 1. They are set before the
// format check, so they are filled even when the result is false. The key-in text is left in place
// for ReadKeyInValue.
bool CPageOffset::CheckAxisInput(int* x, int* y, int* z)
{
    const QString text = KeyInText();
    const Axis axis = NamedAxis(text);
    *x = axis == kAxisX ? 0 : 1;
    *y = axis == kAxisY ? 0 : 1;
    *z = axis == kAxisZ ? 0 : 1;
    if (IsAxisInput(text))
        return true;
    // The text lookup may give null, which must not reach the message box as a string.
    const wchar_t* message = conSysLoadLanString2(L"APP_WARNING_FORMAT");
    platform::messageBox(message != nullptr ? message : L"");
    return false;
}

// The two boolean arguments have opposite senses: true means absolute for InputWorkCoordinate but
// add for InputOffset. Hence INPUT passes true to one and false to the other, and AddInput the
// reverse.
void CPageOffset::RunOperation(Operation operation)
{
    const bool onWork = m_state.subPage == kWorkSub;
    switch (operation) {
    case Operation::Input:
        if (onWork)
            InputWorkCoordinate(true);
        else
            InputOffset(false);
        break;
    case Operation::AddInput:
        if (onWork)
            InputWorkCoordinate(false);
        else
            InputOffset(true);
        break;
    case Operation::CopyPosition: CopyPositionIntoOffset(); break;
    case Operation::Measure:
        if (onWork)
            MeasureWorkCoordinate();
        else
            MeasureOffset();
        break;
    // Run for the warning message alone; the flags are dropped and the key-in text stays.
    case Operation::CheckAxis: {
        int x = 1, y = 1, z = 1;
        CheckAxisInput(&x, &y, &z);
        break;
    }
    case Operation::None: break;
    }
}

// List columns 1 - 4 show table columns 0 - 3; column 0 holds the row number and is not rewritten.
// The table row depends on the view, so this has to run again when the view changes.
void CPageOffset::RefreshOffsets()
{
    const bool turning = IsTurning();
    for (int listRow = 0; listRow < m_offsetRowCount; ++listRow) {
        const int row = OffsetTableRow(listRow, m_state.view, turning);
        for (int column = 1; column <= 4; ++column)
            m_offsetList.SetCellText(listRow, column, OffsetText(StoredOffset(row, column - 1)));
    }
    m_offsetList.RedrawNow();
}

void CPageOffset::ShowOffsetValue(int row, int column, double value)
{
    m_offsetList.SetCellText(row, column, OffsetText(value));
    m_offsetList.RedrawNow();
}

// The key-in line is consumed before the cursor is checked, so a cursor outside the value cells
// discards the typed number and writes nothing. List column 3, for example, is table column 2.
void CPageOffset::InputOffset(bool add)
{
    const int listRow = m_offsetList.GetCurrentRow();
    const int listColumn = m_offsetList.GetCurrentColumn();
    double value = ReadKeyInValue();
    if (listRow < 0 || listRow >= m_offsetRowCount || listColumn < 1 || listColumn > 4)
        return;
    int row = OffsetTableRow(listRow, m_state.view, IsTurning());
    int column = listColumn - 1;
    // Adding goes to the stored value, not to the three decimals shown.
    if (add)
        value = conSysAddOffsetValue(&row, &column, &value);
    else
        conSysSetOffsetValue(&row, &column, &value);
    ShowOffsetValue(listRow, listColumn, value);
}

// Takes effect in the first value column alone. There the letter of the key-in text picks the axis
// and a number behind it is ignored. A cursor elsewhere returns before the text is cleared.
void CPageOffset::CopyPositionIntoOffset()
{
    const int listRow = m_offsetList.GetCurrentRow();
    if (m_offsetList.GetCurrentColumn() != 1 || listRow < 0 || listRow >= m_offsetRowCount)
        return;
    const Axis axis = NamedAxis(KeyInText());
    ClearKeyIn();
    int row = listRow + 1;
    int column = 0;
    // Whatever the controller does, the cell ends up showing what is stored.
    double result = StoredOffset(row, column);
    if (axis != kNoAxis) {
        int axisIndex = axis;
        conCInputOffsetValue(&axisIndex, &row, &column, &result);
    }
    ShowOffsetValue(listRow, 1, result);
}

// X goes to table column 0 and Z to column 1, while the controller numbers these axes 0 and 2.
// "Z5" therefore writes with axis 2 and column 1, and the cursor ends in list column 2. A
// well-formed Y returns without a message and keeps its text.
void CPageOffset::MeasureOffset()
{
    int x = 1, y = 1, z = 1;
    if (!CheckAxisInput(&x, &y, &z) || (x != 0 && z != 0))
        return;
    const int listRow = m_offsetList.GetCurrentRow();
    double value = ReadKeyInValue();
    if (listRow < 0 || listRow >= m_offsetRowCount)
        return;
    int row = OffsetTableRow(listRow, m_state.view, IsTurning());
    int column = x == 0 ? 0 : 1;
    double result = 0.0;
    conSetOffsetValue(static_cast<unsigned char>(x == 0 ? 0 : 2), &row, &column, &value, &result);
    // The controller measures no tool offsets: the cell shows what is stored,
    // and the other view's offset stays as it is.
    const int shownColumn = column + 1;
    ShowOffsetValue(listRow, shownColumn, StoredOffset(row, column));
    m_offsetList.SetCurrentCell(listRow, shownColumn);
}

// WriteWorkCoordinate and UpdateWorkLabel address their cell by these two members, not by the
// list, so the copy must be taken before either uses them.
void CPageOffset::CopyWorkCursor()
{
    m_workRow = m_workList->GetCurrentRow();
    m_workColumn = m_workList->GetCurrentColumn();
}

// The key-in text is used up even when the cursor stands on a cell without data; the list then
// stays unchanged.
void CPageOffset::InputWorkCoordinate(bool absolute)
{
    CopyWorkCursor();
    const double value = ReadKeyInValue();
    double result = 0.0;
    if (WriteWorkCoordinate(value, &result, true, absolute)) {
        m_workList->SetItemText(m_workRow, m_workColumn, WorkValueText(result));
        m_workList->RedrawNow();
    }
}

void CPageOffset::MeasureWorkCoordinate()
{
    int x = 1, y = 1, z = 1;
    if (!CheckAxisInput(&x, &y, &z))
        return;
    // A lathe's list has no Y rows to measure into.
    if (WorkShape().turning && y == 0)
        return;
    // Needs the flags, which come from the key-in text, so the text is checked first and read as a
    // number, and cleared, afterwards.
    MoveToNamedAxis(&x, &y, &z);
    const double value = ReadKeyInValue();
    double result = 0.0;
    const bool written = WriteWorkCoordinate(value, &result, false, false);
    // MoveToNamedAxis changed the member alone. The list cursor follows here, whether or not a
    // value was written.
    m_workList->SetCurrentRow(m_workRow);
    if (written)
        m_workList->SetItemText(m_workRow, m_workColumn, WorkValueText(result));
    m_workList->SelectAndFocus(m_workRow);
    m_workList->RedrawNow();
}

void CPageOffset::MoveToNamedAxis(const int* x, const int* y, const int* z)
{
    CopyWorkCursor();
    // The first flag that is 0 wins, in the order X, Y, Z; with none set the row stays at the
    // cursor.
    const int axis = *x == 0 ? kAxisX : *y == 0 ? kAxisY : *z == 0 ? kAxisZ : kNoAxis;
    if (axis != kNoAxis)
        m_workRow = RowOfNamedAxis(WorkShape(), m_workRow, axis);
}

// On false the caller's result is untouched, so it must not be shown. The absolute flag matters
// for input and is ignored when measuring.
bool CPageOffset::WriteWorkCoordinate(double value, double* result, bool input, bool absolute)
{
    const std::optional<WorkTableCell> cell = WorkTableCellOf(WorkShape(), m_workRow, m_workColumn);
    if (!cell)
        return false;
    // A write the controller refuses leaves the stored value to be shown.
    *result = StoredWorkCoordinate(*cell);
    if (input)
        conInputWorkCoord(cell->row, cell->axis, value, result, absolute ? 1 : 0);
    else
        conSetWorkCoord(cell->row, cell->axis, value, result);
    return true;
}

// A cell that yields no label leaves the previous text standing.
void CPageOffset::UpdateWorkLabel()
{
    CopyWorkCursor();
    if (const std::optional<QString> label = WorkSystemLabel(WorkShape(), m_workRow, m_workColumn))
        m_workLabel.setText(*label);
}

// Rows are inserted at initialisation and merely overwritten later; passing true again would add a
// second set. Cells with a table entry get the stored value, the others their label text.
void CPageOffset::RefreshWorkCoordinates(bool insertRows)
{
    if (!m_workList)
        return;
    const WorkListShape shape = WorkShape();
    if (insertRows)
        for (int row = 0; row < shape.rows; ++row) m_workList->InsertItem(row, WorkCellLabel(shape, row, 0));
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 1; column <= 6; ++column) {
            const std::optional<WorkTableCell> cell = WorkTableCellOf(shape, row, column);
            m_workList->SetItemText(row, column,
                                    cell ? WorkValueText(StoredWorkCoordinate(*cell)) : WorkCellLabel(shape, row, column));
        }
    }
    m_workList->RedrawNow();
}
