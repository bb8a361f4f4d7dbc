// The cell list's current cell: selection, keys, in-place editors and
// scrolling, and the signals that report them.
#include <panelframe/control_id.h>
#include <panelframe/ctrl_list_customized.h>

#include <platform/log.h>
#include <platform/msg.h>
#include <platform/text_number.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdio>

using panelframe::CellEditRecord;

namespace {

void TraceCell(const char* what, int row, int column) {
    // Returns early so that no line is formatted while logging is off.
    if (!platform::debugLogEnabled()) return;
    char line[96];
    std::snprintf(line, sizeof line, "%s m_nItem=%d ,m_nSubItem=%d", what, row, column);
    platform::debugLog(std::string_view(line));
}

}  // namespace

namespace {

// Gone for the list at once, deleted once control is back in the event
// loop: the editor may be the one whose signal got us here.
void Discard(QWidget* editor) {
    if (!editor) return;
    // Signals are cut before hiding, so nothing that the hiding sets off can reach the list.
    QObject::disconnect(editor, nullptr, nullptr, nullptr);
    editor->hide();
    editor->deleteLater();
}

}  // namespace

// The pointers must be cleared as well, because OpenEditor and OpenChoiceBox take a non-null one
// as a sign that an editor is already open.
void CCtrlListCustomized::DeleteEditors() {
    Discard(m_choiceBox);
    m_choiceBox = nullptr;
    Discard(m_editor);
    m_editor = nullptr;
}

void CCtrlListCustomized::OpenEditor() {
    // A second editor is never stacked on an open one. A cell without a record answers with the
    // default flags, so those decide for it.
    if (m_editor || !RowEnabled(m_currentRow) || !CellFlags(m_currentRow, m_currentColumn).editable) return;
    // As a child of the viewport the editor shares the coordinates of CellRect. Its geometry is
    // set once, which is why scrolling has to close it.
    auto* editor = new QLineEdit(GetItemText(m_currentRow, m_currentColumn), viewport());
    editor->setFrame(false);
    editor->setGeometry(CellRect(m_currentRow, m_currentColumn).adjusted(1, 1, -1, -1));
    // Return inside the editor goes through HandleKey, so it stores the text and advances one
    // column just as the key does in the list.
    connect(editor, &QLineEdit::returnPressed, this, [this] { HandleKey(VK_RETURN); });
    editor->show();
    editor->setFocus();
    m_editor = editor;
}

void CCtrlListCustomized::OpenChoiceBox() {
    if (m_choiceBox || !RowEnabled(m_currentRow)) return;
    auto* box = new QComboBox(viewport());
    panelframe::SetControlId(box, 10020);
    const QRect cell = CellRect(m_currentRow, m_currentColumn);
    box->setGeometry(cell.left(), cell.top(), cell.width(), RowHeight());
    const QString text = GetItemText(m_currentRow, m_currentColumn);
    // Entry 0 is preselected when the cell's text is not among the choices. If the text occurs
    // twice, the later entry wins, as the loop runs to the end.
    int selection = 0;
    for (size_t i = 0; i < m_choices.size(); ++i) {
        box->addItem(m_choices[i]);
        if (m_choices[i] == text) selection = static_cast<int>(i);
    }
    // The index is set before the signal is connected below, so merely opening the box does not
    // write to the cell.
    box->setCurrentIndex(m_choices.empty() ? -1 : selection);
    m_choiceBox = box;
    // The cell is captured by value, so a choice still lands in the cell the box was opened for if
    // the current cell has moved.
    const int row = m_currentRow;
    const int column = m_currentColumn;
    // A new choice becomes the cell's text; nothing is reported.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, row, column](int index) {
        if (index < 0) return;
        SetCellText(row, column, box->itemText(index));
        InvalidateCell(row, column);
    });
    box->show();
    box->setFocus();
}

void CCtrlListCustomized::EndEditByReturn(int row, int column) {
    TraceCell("Return", row, column);
    if (!m_editor) return;
    // The text has to be read before the editor is discarded and its pointer cleared. Without an
    // open editor nothing is stored and EditEnd is not emitted.
    const QString text = m_editor->text();
    Discard(m_editor);
    m_editor = nullptr;
    if (platform::debugLogEnabled()) platform::debugLog(L"m_pEdit:" + text.toStdWString());
    SetCellText(row, column, text);
    InvalidateCell(row, column);
    const panelframe::RowRecord* record = Row(row);
    // A row without a record reports id 0.
    emit EditEnd(CellEditRecord{row, column, record ? record->id : 0,
                                static_cast<float>(platform::textToDouble(text.toStdWString())),
                                text.toStdWString()});
}

void CCtrlListCustomized::ToggleCheck(int row, int column) {
    panelframe::CellRecord* cell = Cell(row, column);
    if (!cell || !RowEnabled(row)) return;
    cell->checked = !cell->checked;
    InvalidateCell(row, column);
    // Cell was non-null, so the row has a record and Row(row) can be dereferenced. The value
    // reported is the new state, 1 for checked.
    emit CheckBoxClicked(CellEditRecord{row, column, Row(row)->id, cell->checked ? 1.0f : 0.0f, std::wstring()});
}

// Makes a cell current and starts what its column kind calls for: an editor, a choice box or an
// immediate toggle of the check box. The new position is stored before CellActivated goes out, so
// a handler that reads the current cell sees the new one. The cell left behind is therefore
// handled through oldRow and oldColumn.
void CCtrlListCustomized::SetCurrentCell(int row, int column) {
    const int oldRow = m_currentRow;
    const int oldColumn = m_currentColumn;
    InvalidateCell(oldRow, oldColumn);
    SetRowSelected(oldRow, false);
    m_currentRow = row;
    m_currentColumn = column;
    emit CellActivated(row, column);
    SelectAndFocus(row);
    EnsureVisible(row);
    // The edit of the cell left behind is kept.
    if (ColumnKind(oldColumn) == panelframe::kCellEdit) EndEditByReturn(oldRow, oldColumn);
    DeleteEditors();
    // A row without a record can be current, but nothing is opened or toggled in it.
    if (!Row(row)) return;
    switch (ColumnKind(column)) {
    case panelframe::kCellEdit: OpenEditor(); break;
    case panelframe::kCellCheck: ToggleCheck(row, column); break;
    case panelframe::kCellChoice:
        OpenChoiceBox();
        InvalidateCell(oldRow, oldColumn);
        break;
    case panelframe::kCellFixed: break;
    default: InvalidateCell(row, column); break;
    }
}

// Used for up and down. It drops an open editor without storing its text, and it neither toggles a
// check box nor opens a choice box, so passing over such cells changes nothing.
void CCtrlListCustomized::MoveToRow(int row) {
    // Taken before the current row changes, so the final repaint can cover the old cell together
    // with the new row.
    const QRect oldCell = CellRect(m_currentRow, m_currentColumn);
    DeleteEditors();
    SetRowSelected(m_currentRow, false);
    m_currentRow = row;
    emit CellActivated(m_currentRow, m_currentColumn);
    SelectAndFocus(m_currentRow);
    EnsureVisible(m_currentRow);
    if (ColumnKind(m_currentColumn) == panelframe::kCellEdit) OpenEditor();
    viewport()->repaint(oldCell.united(RowRect(m_currentRow)));
}

void CCtrlListCustomized::CursorDown() {
    // For an empty list the limit is -1, so even a current row of -1 stays put. With five rows the
    // cursor stops at row 4.
    if (m_currentRow >= GetItemCount() - 1) return;
    MoveToRow(m_currentRow + 1);
}

void CCtrlListCustomized::CursorUp() {
    if (m_currentRow <= 0) return;
    MoveToRow(m_currentRow - 1);
}

void CCtrlListCustomized::CursorLeft() {
    if (m_currentColumn <= 0) return;
    DeleteEditors();
    // The target is kept in a local until its kind is known, so a locked column leaves
    // m_currentColumn unchanged.
    const int column = m_currentColumn - 1;
    const int kind = ColumnKind(column);
    if (kind == panelframe::kCellLocked) return;
    m_currentColumn = column;
    if (kind == panelframe::kCellEdit) OpenEditor();
    scrollTo(Model().index(m_currentRow, column));
    viewport()->repaint(RowRect(m_currentRow));
}

void CCtrlListCustomized::CursorRight() {
    if (m_currentColumn >= LastColumn()) return;
    DeleteEditors();
    ++m_currentColumn;
    if (ColumnKind(m_currentColumn) == panelframe::kCellEdit) OpenEditor();
    scrollTo(Model().index(m_currentRow, m_currentColumn));
    viewport()->repaint(RowRect(m_currentRow));
}

// The change is measured from the previous report, not from the last event: 3 then 9 reports 6,
// and scrolling back reports a negative number through the same signal.
void CCtrlListCustomized::ReportScroll() {
    const int position = verticalScrollBar()->value();
    const int change = position - m_lastScroll;
    m_lastScroll = position;
    emit ScrollDown(panelframe::ControlId(this), change);
}

// Only the sign of pages counts: -3 scrolls one page up, and 0 scrolls one page down.
void CCtrlListCustomized::VScroll(int pages) {
    DeleteEditors();
    verticalScrollBar()->triggerAction(pages < 0 ? QAbstractSlider::SliderPageStepSub
                                                 : QAbstractSlider::SliderPageStepAdd);
    ReportScroll();
}

void CCtrlListCustomized::ScrollPageUp() {
    VScroll(-1);
    // The old row is deselected before m_currentRow is overwritten with the first visible row;
    // afterwards its number would be lost.
    SetRowSelected(m_currentRow, false);
    m_currentRow = GetTopIndex();
    SelectAndFocus(m_currentRow);
    viewport()->update();
}

void CCtrlListCustomized::ScrollPageDown() {
    VScroll(1);
    SetRowSelected(m_currentRow, false);
    m_currentRow = GetTopIndex();
    SelectAndFocus(m_currentRow);
    viewport()->update();
}

void CCtrlListCustomized::wheelEvent(QWheelEvent* event) {
    DeleteEditors();
    QTableView::wheelEvent(event);
    ReportScroll();
}

// HandleKey and OnKeyDown call each other. Up and down are settled in OnKeyDown and the other keys
// here, and this split keeps the two from recursing without end.
void CCtrlListCustomized::HandleKey(WPARAM key) {
    switch (key) {
    case VK_RETURN:
        EndEditByReturn(m_currentRow, m_currentColumn);
        // Return moves one column on but opens no editor there, and in the last column it stays.
        if (m_currentColumn < LastColumn()) {
            ++m_currentColumn;
            InvalidateCell(m_currentRow, m_currentColumn);
        }
        break;
    case VK_PRIOR: ScrollPageUp(); break;
    case VK_NEXT: ScrollPageDown(); break;
    case VK_LEFT: CursorLeft(); break;
    case VK_RIGHT: CursorRight(); break;
    case VK_UP:
    case VK_DOWN: OnKeyDown(key); break;
    case panelframe::kToggleCheckKey:
        if (ColumnKind(m_currentColumn) == panelframe::kCellCheck) ToggleCheck(m_currentRow, m_currentColumn);
        break;
    default: break;
    }
}

void CCtrlListCustomized::OnKeyDown(WPARAM key) {
    switch (key) {
    case VK_UP: CursorUp(); break;
    case VK_DOWN: CursorDown(); break;
    case VK_LEFT:
    // Moving sideways leaves without SetVisibleItem, which reports the top row; the other keys go
    // on to the emit below.
    case VK_RIGHT: HandleKey(key); return;
    default: HandleKey(key); break;
    }
    emit SetVisibleItem(panelframe::ControlId(this), GetTopIndex());
}

void CCtrlListCustomized::keyPressEvent(QKeyEvent* event) {
    WPARAM key = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = VK_RETURN; break;
    case Qt::Key_PageUp: key = VK_PRIOR; break;
    case Qt::Key_PageDown: key = VK_NEXT; break;
    case Qt::Key_Left: key = VK_LEFT; break;
    case Qt::Key_Right: key = VK_RIGHT; break;
    case Qt::Key_Up: key = VK_UP; break;
    case Qt::Key_Down: key = VK_DOWN; break;
    // An ignored key event is offered to the parent widget, so keys the list has no use for still
    // work there.
    default: event->ignore(); return;
    }
    OnKeyDown(key);
    event->accept();
}
