#pragma once
// CListPanel: the table of the Tarvisk pages (program lists, offset tables,
// parameter lists). A grid of text cells of one row height, taller than its
// rectangle when it has many rows, scrolled by whole pages. A cell can be
// marked (other colours), one column highlighted, grid lines drawn. Not a
// window: its owner draws it. GUI thread only.
#include "grid/list_paging.h"

#include <platform/wintypes.h>

#include <QFont>
#include <QString>

#include <vector>

class QPainter;
class QWidget;

class CListPanel {
public:
    struct Cell {
        RECT rect{};  // relative to the grid's top-left corner
        QString text;
        bool marked = false;
    };
    using Row = std::vector<Cell>;

    // Colours and formats the owner sets before it creates or draws the grid.
    COLORREF backColour = 0x003200;
    COLORREF textColour = 0x320000;
    COLORREF markedBackColour = 0x000032;
    COLORREF markedTextColour = 0x320000;
    COLORREF currentColumnTextColour = 0x323200;
    UINT format = 37;  // centred on one line
    UINT currentColumnFormat = 37;
    int currentColumn = -1;  // the highlighted column, -1 none
    int rowHeight = 0;
    bool gridLines = false;
    // Kept for the owner; ClearAll resets it.
    int secondIndex = 0;

    // rows x columns empty cells over (left, top)-(right, bottom) in the
    // owner; the old rows go. With grid lines cell (0, 1) starts marked.
    void Create(QWidget* owner, const QFont* font, int rows, int columns, int left, int top, int right, int bottom);
    void Draw(QPainter& dc) const;
    void Redraw() const;

    // Outside the grid's rows or columns nothing happens. No redraw.
    void SetCellText(int column, int row, const QString& text);
    // The text of the row's first cell; empty for a row the grid lacks.
    QString GetRowKey(int row) const;
    // A row of four empty cells before index (clamped to the rows there
    // are); the rows behind keep their rectangles.
    void InsertRow(int index);
    void PageUp();
    void PageDown();
    void ScrollToRow(int row);
    // Back to the top; every cell's text emptied.
    void ClearAll();
    void UnmarkFirstCell();

    const std::vector<Row>& Rows() const { return rows_; }
    int TopRow() const { return scroll_.topRow; }
    int ScrollOffset() const { return scroll_.scrollOffset; }
    int VisibleRows() const { return visibleRows_; }
    const RECT& Rect() const { return rect_; }

private:
    void MoveTo(tarvisk::ListScroll to);

    QWidget* owner_ = nullptr;
    const QFont* font_ = nullptr;
    RECT rect_{};
    int visibleRows_ = 0;
    tarvisk::ListScroll scroll_;
    std::vector<Row> rows_;
};
