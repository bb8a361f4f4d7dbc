#pragma once
// CSystemStatic: the bit grid of the parameter page, a fixed excerpt of the
// control's bit parameters. Ten rows: name rows (0, 2, 4, 6) show a
// parameter number and some bit names in fixed places; value rows (1, 3, 5,
// 7 - 9) have nine cells, a row label and the bits 7 down to 0. The cursor
// sits on one bit of a value row; the cursor keys move it and
// SetCursorText writes the cell under it. Nothing is read from or written to
// the controller. The font stays the owner's. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

struct UpdateCell {
    RECT rect{};
    unsigned char rowMark = 0;
    unsigned char cursorMark = 0;
    QString text;
};

class CSystemStatic : public QWidget {
public:
    static constexpr int kRows = 10;

    explicit CSystemStatic(QWidget* parent = nullptr);

    // The ten rows from the current size; every bit "0", the cursor on the
    // first bit of row 1.
    void BuildCells();
    void SetFont(const QFont* font) { m_font = font; }
    void SetColors(COLORREF background, COLORREF text);
    void SetRowColors(COLORREF background, COLORREF text);
    void SetCursorColors(COLORREF background, COLORREF text);

    // Up and down skip the name rows and land on the first bit; left stops
    // at the first bit, right at the last.
    void CursorUp();
    void CursorDown();
    void CursorLeft();
    void CursorRight();
    // Any text, unchecked.
    void SetCursorText(const QString& text);

    int CursorRow() const { return m_cursorRow; }
    // The cell of the cursor row that holds the cursor; -1 before BuildCells.
    int CursorCell() const;
    const std::vector<UpdateCell>& Row(int row) const { return m_rows[static_cast<size_t>(row)]; }
    QString CellText(int row, int cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void MarkCursorRow(bool on);
    void MoveToRow(int row);
    void PaintNameRow(QPainter& painter, int row) const;
    void PaintValueRow(QPainter& painter, int row) const;

    COLORREF m_backColor = RGB(192, 192, 192);
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_rowBackColor = RGB(255, 255, 255);
    COLORREF m_rowTextColor = RGB(0, 0, 0);
    COLORREF m_cursorBackColor = RGB(255, 255, 0);
    COLORREF m_cursorTextColor = RGB(0, 0, 0);
    std::array<std::vector<UpdateCell>, kRows> m_rows;
    int m_cursorRow = 1;
    const QFont* m_font = nullptr;
};
