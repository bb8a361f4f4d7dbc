#pragma once
// WelmarcStrip: the common part of the one-line strips around the Welmarc
// pages: a growable array of cells (appended only, by the strip's
// InitCells), colours and a font the system window owns. The strip lays
// out, stores and draws; the window writes the texts. An index outside the
// cells is refused with std::out_of_range. GUI thread only.
#include "strips/strip_cell.h"

#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QWidget>

#include <vector>

class QPainter;

class WelmarcStrip : public QWidget {
public:
    explicit WelmarcStrip(QWidget* parent = nullptr);

    void SetColors(COLORREF background, COLORREF text);
    // Not owned, never released here; null draws in the stock fixed face.
    void SetDisplayFont(const QFont* font) { m_font = font; }
    const QFont* DisplayFont() const { return m_font; }
    COLORREF BackgroundColor() const { return m_backColor; }
    COLORREF TextColor() const { return m_textColor; }

    int CellCount() const { return static_cast<int>(m_cells.size()); }
    const StripCell& Cell(int index) const;
    // Writable cells, for the owner that writes several and redraws once.
    StripCell& CellAt(int index);

    // What a paint shows now.
    QImage Render() const;

protected:
    // Appends a cell with the given rectangle.
    void AppendCell(int left, int top, int right, int bottom);
    // The font to draw in: the given one, or the stock fixed face.
    QFont DrawingFont() const;
    virtual void Paint(QPainter& painter) const = 0;
    void paintEvent(QPaintEvent* event) override;

    std::vector<StripCell> m_cells;
    COLORREF m_backColor = RGB(0, 0, 0);
    COLORREF m_textColor = RGB(0, 0, 0);

private:
    const QFont* m_font = nullptr;
};
