#pragma once
// CListStatic: the parameter page's grid of ten rows of four cells, the
// numbers in columns 0 and 2 and their values in 1 and 3. The cursor sits on
// a number and walks 001, 011, 002, 012, ... 010, 020; the selected cell
// shows a "_" after its text. Values are right-aligned, everything else
// centred. The font stays the owner's. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class CListStatic : public QWidget {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 4;

    struct Cell {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        QString text;
        bool selected = false;
        bool value = false;
    };

    explicit CListStatic(QWidget* parent = nullptr);

    void SetColors(COLORREF background, COLORREF text);
    void SetDisplayFont(const QFont* font) { m_font = font; }
    void SetRowHeight(int pixels) { m_rowHeight = pixels > 0 ? pixels : 1; }
    void SetGridLines(bool on) { m_gridLines = on; }
    // The ten rows of four cells over the current client size; texts empty.
    void BuildCells();
    // Cells outside the grid are ignored.
    void SetCellText(int row, int column, const QString& text);
    void SetCellValue(int row, int column, bool value);
    void SetCellSelected(int row, int column, bool selected);
    // Puts the cursor on (row, column) without touching the selection.
    void SetCursor(int row, int column);

    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();

    // The cursor cell's text; empty before BuildCells.
    QString GetCurrentText() const;
    int CursorRow() const { return m_cursorRow; }
    int CursorColumn() const { return m_cursorColumn; }
    int VisibleRows() const { return m_visibleRows; }
    int TopRow() const { return m_topRow; }
    const Cell* CellAt(int row, int column) const;
    // What a paint shows.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Cell* MutableCell(int row, int column);
    // Moves the cursor, the selection with it, and pages when it left the view.
    void MoveCursor(int row, int column);

    COLORREF m_backColor = 0x00003200;
    COLORREF m_textColor = 0x00320000;
    const QFont* m_font = nullptr;
    int m_cursorRow = 0;
    int m_cursorColumn = 0;
    int m_pageIndex = 0;
    int m_topRow = 0;
    int m_visibleRows = 0;
    int m_rowHeight = 12;
    int m_scrollOffset = 0;
    bool m_gridLines = false;
    std::vector<std::vector<Cell>> m_rows;
};
