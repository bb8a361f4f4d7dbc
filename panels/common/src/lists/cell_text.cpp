/*
 * Computes the geometry of cell contents, text lines and check boxes, without drawing anything;
 * the caller paints the returned parts.
 */
#include <panelframe/cell_text.h>

#include <platform/drawtext_flags.h>

#include <QStringList>

namespace panelframe {

std::vector<CellTextPart> LayoutCellText(const QString& text, const QRect& cell, UINT alignment, int margin,
                                         bool ellipsis) {
    const QStringList parts = text.split(QLatin1Char('\n'));
    // Splitting an empty text gives one empty part, not an empty list, so the second test is what
    // catches it.
    if (parts.isEmpty() || parts.back().isEmpty()) return {};
    const QRect area = cell.adjusted(-margin, 0, margin, 0);
    if (parts.size() == 1) {
        UINT format = alignment | DT_VCENTER | DT_SINGLELINE;
        if (ellipsis) format |= DT_END_ELLIPSIS;
        return {CellTextPart{parts.front(), area, format}};
    }
    // Text with line breaks is centred; the alignment and ellipsis arguments apply to a single
    // line only.
    std::vector<CellTextPart> out;
    const int half = cell.height() / 2;
    for (int j = 0; j < parts.size(); ++j) {
        const int top = cell.top() + j * half;
        const int bottom = cell.top() + (2 * j + 1) * half;
        out.push_back(CellTextPart{parts[j], QRect(QPoint(area.left(), top), QPoint(area.right(), bottom - 1)),
                                   DT_CENTER});
    }
    return out;
}

// The box is centred in the area and the tick is placed relative to its corner. For a 20 by 16
// area at (0, 0) the box starts at (4, 2) and the tick runs (5, 7), (8, 11), (13, 5).
CheckBoxShape LayoutCheckBox(const QRect& area) {
    constexpr int kSide = 12;
    const int x = area.left() + (area.width() - kSide) / 2;
    const int y = area.top() + (area.height() - kSide) / 2;
    const int u = kSide / 10;
    const int v = kSide / 10;
    return CheckBoxShape{QRect(x, y, kSide, kSide),
                         {QPoint(x + u, y + 5 * v), QPoint(x + 4 * u, y + 9 * v), QPoint(x + 9 * u, y + 3 * v)}};
}

}  // namespace panelframe
