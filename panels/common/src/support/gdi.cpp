/*
 * Supplies the fixed-pitch fallback font and applies window position flags to a Qt widget.
 */
#include <panelframe/gdi.h>
#include <panelframe/window_pos.h>

#include <QFontDatabase>
#include <QWidget>

namespace panelframe {

QFont StockFixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

void ApplyWindowPos(QWidget& widget, int x, int y, int cx, int cy, UINT flags) {
    // Geometry is set before visibility, so a widget being shown appears in its final place.
    if (!(flags & SWP_NOMOVE)) widget.move(x, y);
    if (!(flags & SWP_NOSIZE)) widget.resize(cx, cy);
    if (flags & SWP_SHOWWINDOW) widget.show();
    if (flags & SWP_HIDEWINDOW) widget.hide();
}

}  // namespace panelframe
