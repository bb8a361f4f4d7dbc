#pragma once
// CPosPanel: the grid of text cells in which the pages show positions,
// speeds, offsets and headings. Each cell holds a label and a value (X and
// -12.345, S and 1000) and is drawn split (label left, value right, in two
// colours), joined (label and value as one centred text) or plain (a filled
// box with the joined text). Not a window: its owner draws it into its own
// painter and is repainted over a cell when the cell's text changes. Rows and
// columns count from 0; a pair outside the grid changes nothing. GUI thread
// only.
#include <platform/wintypes.h>

#include <QFont>
#include <QString>

#include <vector>

class QPainter;
class QWidget;

class CPosPanel {
public:
    struct Cell {
        RECT rect{};
        QString value;
        QString label;
        unsigned char joined = 0;
        unsigned char split = 1;
    };

    // rows x columns cells of equal size over the rectangle, each two pixels
    // narrower and one lower than its share so that the cells stand apart;
    // the old cells and their texts go. font: not owned; null draws in the
    // painter's font.
    void Create(QWidget* owner, const QFont* font, int rows, int columns, int left, int top, int right, int bottom);

    // The owner repaints the cell with its next paint.
    void SetValue(int row, int column, const QString& text);
    void SetLabel(int row, int column, const QString& text);
    // Splits text into the cell's label and value: letters, '#', '=' and
    // everything in brackets are label, the number is value ("X-12.345" gives
    // X and -12.345; "[WORK(G54)]" is all label). No repaint.
    void SetSplitText(int row, int column, const QString& text);
    // Every cell of the row shows its label and value centred, in the label
    // colour: a heading row.
    void MarkRowJoined(int row);
    // The cell becomes a box filled in the label colour with its text in the
    // plain text colour.
    void MarkCellPlain(int row, int column);
    void Draw(QPainter& dc) const;

    // Null outside the grid.
    const Cell* At(int row, int column) const;
    QString Value(int row, int column) const;
    QString Label(int row, int column) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    COLORREF ValueColour() const { return valueColour_; }
    COLORREF LabelColour() const { return labelColour_; }
    COLORREF PlainTextColour() const { return plainTextColour_; }

private:
    Cell* Find(int row, int column);
    void Invalidate(const Cell& cell) const;

    COLORREF valueColour_ = 0x00E1FF;
    COLORREF plainTextColour_ = 0;
    COLORREF labelColour_ = 0xE8A241;
    const QFont* font_ = nullptr;
    QWidget* owner_ = nullptr;
    std::vector<std::vector<Cell>> rows_;
};
