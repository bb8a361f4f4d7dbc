/*
 * Repaints synchronously through the owner, skipping a null or hidden one.
 */
#include "screen/owner_redraw.h"

#include <panelframe/gdi.h>

#include <QWidget>

void RedrawOwner(QWidget* owner, const RECT& rect)
{
    if (owner != nullptr && owner->isVisible()) owner->repaint(panelframe::ToQRect(rect));
}
