#pragma once
// CTitleBar: the title strip at the top of the screen, cells of text side by
// side, each with its own colours. Drawn by its owner. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QString>

#include <initializer_list>
#include <vector>

class QPainter;
class QWidget;

class CTitleBar {
public:
    struct Cell {
        RECT rect{};
        int inverted = 0;
        QString text;
        COLORREF backColour = 0;
        COLORREF textColour = 0xFFFFFF;
        COLORREF invertedBackColour = 0xFFFFFF;
        COLORREF invertedTextColour = 0;
    };

    // One cell per width, left to right from rect.left, up to the first
    // width of 0 or less; the old cells go.
    void Create(QWidget* owner, const RECT& rect, std::initializer_list<int> widths);
    void SetFont(const QFont* font) { font_ = font; }
    void SetCellText(int index, const QString& text);
    void SetCellColours(int index, COLORREF back, COLORREF text);
    void Draw(QPainter& dc) const;

    const std::vector<Cell>& Cells() const { return cells_; }
    const RECT& Rect() const { return rect_; }

private:
    bool Has(int index) const { return index >= 0 && index < static_cast<int>(cells_.size()); }

    QWidget* owner_ = nullptr;
    RECT rect_{};
    const QFont* font_ = nullptr;
    std::vector<Cell> cells_;
};
