#pragma once
// How the cell list lays out a cell's text and its check box: pure rules
// over rectangles, so that they are checked as numbers.
#include <platform/wintypes.h>

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

namespace panelframe {

struct CellTextPart {
    QString text;
    QRect rect;
    UINT format = 0;  // DrawText flags
};

// The text is cut at every line feed; nothing when the part after the last
// one is empty. One part: in the cell widened by margin on both sides, with
// the column's alignment, vertically centred on one line (end ellipsis when
// asked). Several parts: centred, part j in the band from top + j*h to
// top + (2j+1)*h, h half the cell height.
std::vector<CellTextPart> LayoutCellText(const QString& text, const QRect& cell, UINT alignment, int margin,
                                         bool ellipsis);

struct CheckBoxShape {
    QRect box;                  // 12 x 12, centred
    std::array<QPoint, 3> tick; // the check mark's polyline
};

CheckBoxShape LayoutCheckBox(const QRect& area);

}  // namespace panelframe
