#pragma once
// CCtrlListCustomized: the cell-grid table of the imitated screens (program
// directories, offset tables). One cell of the current row is the current
// cell, moved by the keys the owning page passes in (HandleKey) or by the
// list's own key presses. Each column has a kind (CellKind) and each row a
// record of per-cell flags; text cells open an in-place QLineEdit, choice
// cells an in-place QComboBox, check cells toggle. Edits, check changes,
// scrolling and key moves are reported by signals; records travel by value,
// so nobody frees anything. Clicks into the list do nothing. Its header is
// CCtrlListHeader. GUI thread only.
#include <panelframe/report_list.h>

#include <platform/wintypes.h>

#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace panelframe {

enum CellKind : int {
    kCellText = 0,       // plain text (every column starts so)
    kCellEdit = 1,       // in-place editor when the cell becomes current
    kCellChoice = 2,     // in-place drop-down of the choice list
    kCellCheck = 3,      // check box
    kCellFixed = 4,      // highlighted; always entry 0 of the choice list
    kCellOwnerDrawn = 5, // highlighted, owner-draw hook
    kCellLocked = 6,     // the Left key does not enter it
};

// Flags of one cell of a row. Only the first cell's rowEnabled counts: a
// disabled row shows its first column only and cannot be edited or toggled.
struct CellRecord {
    bool checked = false;
    bool rowEnabled = true;
    bool editable = true;
    bool ownerDrawn = false;
};

// One per row: its id and a cell record per column the list had when the
// row was inserted (columns inserted later get default records).
struct RowRecord {
    int id = 0;
    std::vector<CellRecord> cells;
};

// An ended edit or a toggled check box (value 1 or 0, empty text).
struct CellEditRecord {
    int row = 0;
    int column = 0;
    int rowId = 0;
    float value = 0.0f;
    std::wstring text;
};

// The key code that toggles the current check cell through HandleKey.
constexpr WPARAM kToggleCheckKey = 1001;

}  // namespace panelframe

class CCtrlListHeader : public panelframe::ReportHeader {
public:
    explicit CCtrlListHeader(QWidget* parent = nullptr);

    void SetColors(COLORREF background, COLORREF text);
    // Not owned; null keeps the header's own font.
    void SetFont(const QFont* font);
    // Repaints the marked column's caption at once.
    void RefreshMark(unsigned char mark);

    bool m_grid = false;
    int m_markedColumn = -1;  // its caption carries m_mark
    QImage m_mark;
    float m_heightFactor = 1.0f;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_backColor = RGB(197, 210, 218);
    COLORREF m_textColor = RGB(0, 0, 0);
    const QFont* m_font = nullptr;
};

class CCtrlListCustomized : public panelframe::ReportList {
    Q_OBJECT
public:
    explicit CCtrlListCustomized(QWidget* parent = nullptr);
    ~CCtrlListCustomized() override;

    // The kind goes in at the column's index (kind 0).
    int InsertColumn(int index, const QString& heading, int format = LVCFMT_LEFT, int width = 60, int subItem = -1);
    void SetColumnKind(int column, int kind);
    // -1 outside the columns.
    int ColumnKind(int column) const;
    int InsertRow(int index, const QString& text, int rowId);
    void DeleteAllRows();
    void SetCellText(int row, int column, const QString& text);

    void SetColors(COLORREF background, COLORREF text, COLORREF highlight, COLORREF currentText);
    void SetHeaderColors(COLORREF background, COLORREF text);
    // Not owned.
    void SetFont(const QFont* font);
    void SetExtendedStyle(DWORD style);
    void SetRowHeight(int pixels);

    void SetCurrentCell(int row, int column);
    int GetCurrentRow() const { return m_currentRow; }
    int GetCurrentColumn() const { return m_currentColumn; }
    void HandleKey(WPARAM key);
    void CursorUp();
    void CursorDown();
    void CursorLeft();
    void CursorRight();
    void ScrollPageUp();
    void ScrollPageDown();
    void RefreshHeaderMark(unsigned char mark);
    static bool IsSameText(const QString& a, const QString& b) { return a == b; }

    // Null for a row without a record, or a cell past it.
    panelframe::RowRecord* Row(int row);
    panelframe::CellRecord* Cell(int row, int column);
    // The in-place editors, while open.
    QLineEdit* Editor() const { return m_editor; }
    QComboBox* ChoiceBox() const { return m_choiceBox; }
    CCtrlListHeader& Header() { return *m_header; }

    std::vector<QString> m_choices;  // drop-down entries; entry 0 is also the fixed text
    int m_textMargin = 1;
    bool m_ellipsis = false;
    bool m_focusFrame = false;
    bool m_grid = false;

signals:
    void EditEnd(panelframe::CellEditRecord record);
    void CheckBoxClicked(panelframe::CellEditRecord record);
    // controlId, change of the top row since the last report (negative upward).
    void ScrollDown(int controlId, int change);
    // controlId, the topmost visible row; after every key but Left and Right.
    void SetVisibleItem(int controlId, int topRow);
    // A row became current (row, column).
    void CellActivated(int row, int column);

protected:
    // Draws nothing; for owner-drawn cells.
    virtual void DrawCellHook(QPainter& painter, const QRect& cell, int row, int column);
    void PaintCell(QPainter& painter, const QRect& cell, int row, int column) override;
    void PaintRowOverlay(QPainter& painter, const QRect& row, int index) override;
    COLORREF EmptyAreaColor() const override { return m_backColor; }
    void RowInserted(int index) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnKeyDown(WPARAM key);
    panelframe::CellRecord CellFlags(int row, int column) const;
    bool RowEnabled(int row) const;
    int LastColumn() const { return GetColumnCount() - 1; }
    void InvalidateCell(int row, int column);
    void OpenEditor();
    void OpenChoiceBox();
    void DeleteEditors();
    void EndEditByReturn(int row, int column);
    void ToggleCheck(int row, int column);
    void MoveToRow(int row);
    void VScroll(int pages);
    void ReportScroll();
    void DrawText(QPainter& painter, const QRect& cell, int row, int column);

    CCtrlListHeader* m_header;  // owned by the view
    int m_currentRow = 0;
    int m_currentColumn = 0;
    COLORREF m_backColor = RGB(255, 255, 0);
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_highlightColor = RGB(255, 220, 165);
    COLORREF m_currentTextColor = RGB(0, 0, 0);
    std::vector<int> m_kinds;
    std::vector<std::unique_ptr<panelframe::RowRecord>> m_records;
    QPointer<QLineEdit> m_editor;
    QPointer<QComboBox> m_choiceBox;
    int m_lastScroll = 0;
    bool m_fullRow = false;
};
