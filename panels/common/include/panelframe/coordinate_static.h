#pragma once
// CWelmarcCoordinateStatic: the text grid the imitated screens are made of.
// Each cell has its own rectangle, text, colours, font and DrawText format;
// one cell at a time can blink. The owner places the control (SetWindowPos,
// which sizes the back buffer), sets colours and font, lays the grid out
// once (a second layout appends rows), styles cells, then changes texts. A
// text change draws only its own cell and repaints only that rectangle.
// Row and column outside the grid change nothing. Fonts stay the owner's.
// GUI thread only.
#include <panelframe/grid_layout.h>
#include <panelframe/static_ex.h>

#include <QTimer>

#include <functional>

class CWelmarcCoordinateStatic : public CStaticEx {
public:
    using Cell = panelframe::GridCell;

    static constexpr int kBlinkTimer = 1;

    explicit CWelmarcCoordinateStatic(QWidget* parent = nullptr);
    ~CWelmarcCoordinateStatic() override;

    // Cells laid out later take these; cells already there keep theirs.
    void SetColors(COLORREF background, COLORREF text);
    void SetDisplayFont(const QFont* font);
    void SetMergeFirstRow(bool merge);
    // true: each cell drawn one pixel inside its rectangle, so lines of the
    // background separate the cells.
    void SetCellInset(bool inset);
    // rows x fractions.size() cells from fractions of the client width.
    void SetLayout(int rows, const std::vector<float>& fractions);
    void SetGridLayout(int rows, int columns);
    // Not redrawn: the next text change or layout shows them.
    void SetCellWidth(int row, int col, float fraction);
    // Lays the existing cells out again over the current client rectangle:
    // rows of height / rows, cell i of each row (int)(width x fractions[i])
    // wide from the previous cell's right edge; cells past the fractions keep
    // their rectangles. Then everything is redrawn.
    void ApplyColumnFractions(const std::vector<float>& fractions);
    void MergeCells(int row, int first, int last);
    void SetCellFormat(UINT format, int row, int col);
    void SetCellTextColor(COLORREF colour, int row, int col);
    void SetCellBackColor(COLORREF colour, int row, int col);
    void SetCellFont(const QFont* font, int row, int col);
    // Stores and draws the text; 0 (nothing changed) outside the grid.
    virtual int SetCellText(const QString& text, int row, int col);
    // Empty outside the grid.
    virtual QString GetCellText(int row, int col) const;
    // A text sent as a window message (WM_SETTEXT): the row in the low word
    // of wParam, the column in the high word. Always 0.
    LRESULT OnSetText(WPARAM wParam, const QString& text);
    // On: the cell turns to the blink colour now and alternates with the
    // text colour every second. Off: stops when (row, col) is the blinking
    // cell; either way the cell of row at the blink column gets the text
    // colour back. Off before any blink changes nothing.
    void SetCellBlink(int row, int col, bool on);
    // A dark line down the right of the block from cell 1 to cell 2 and
    // along its bottom, into the back buffer only.
    void DrawCellBorder(int row1, int col1, int row2, int col2);

    // A tick of the blink timer.
    void OnTimer(int timerId);

    const panelframe::Grid& Rows() const { return m_rows; }
    // 0 never started, kBlinkTimer running, -1 stopped.
    int BlinkTimerId() const { return m_timerId; }

protected:
    // A new size leaves a blank buffer: the cells are drawn again.
    void OnBufferRebuilt() override { DrawAll(); }

private:
    void AppendRows(int rows, const std::function<panelframe::GridRow(int top, int height)>& makeRow);
    void DrawAll();
    void DrawCell(const Cell& cell);
    void PaintCell(QPainter& painter, const Cell& cell);
    Cell Prototype() const;

    panelframe::Grid m_rows;
    COLORREF m_backColor;
    const QFont* m_font = nullptr;
    COLORREF m_textColor = 0;
    COLORREF m_blinkColor;
    int m_timerId = 0;
    int m_blinkRow = -1;
    int m_blinkCol = -1;
    bool m_mergeFirstRow = false;
    bool m_cellInset = true;
    // The font the back buffer holds: a cell without a font of its own is
    // drawn in the one selected last.
    QFont m_bufferFont;
    QTimer m_blinkTimer;

    static unsigned char s_blinkPhase;
};
