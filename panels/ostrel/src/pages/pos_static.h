#pragma once
// CPosStatic: the ALL view of the position page, four blocks of axis values
// in an 8 x 4 grid: captions on rows 0 and 4, relative and absolute values on
// rows 1 - 3, machine and distance to go on rows 5 - 7 (labels in columns 0
// and 2, values in 1 and 3). The owner places the control (SetWindowPos),
// sets colours and font, then InitCells lays the cells out once; after that
// only texts change, each drawn at once into its own cell. Cells outside the
// grid change nothing. The font stays the owner's. GUI thread only.
#include <panelframe/coordinate_static.h>
#include <panelframe/static_ex.h>

#include <array>

class CPosStatic : public CStaticEx {
public:
    using Cell = CWelmarcCoordinateStatic::Cell;
    static constexpr int kRows = 8;
    static constexpr int kColumns = 4;

    explicit CPosStatic(QWidget* parent = nullptr);

    void SetColors(COLORREF background, COLORREF text);
    void SetDisplayFont(const QFont* font);
    // machineType 1 (milling) shows X, Y, Z in every block; a turning
    // machine has no Y rows and names its relative axes U and W.
    void InitCells(int machineType);
    void SetCellText(const QString& text, int row, int col);

    QString GetCellText(int row, int col) const;
    const Cell& CellOf(int row, int col) const { return m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }

protected:
    void OnBufferRebuilt() override { DrawAll(); }

private:
    Cell* CellAt(int row, int col);
    void DrawAll();
    void DrawCell(QPainter& painter, const Cell& cell, UINT format) const;

    COLORREF m_backColor = RGB(192, 192, 192);
    COLORREF m_textColor = 0;
    const QFont* m_font = nullptr;
    std::array<std::array<Cell, kColumns>, kRows> m_cells{};
};
