/*
 * Reaches the shared font through the owner window and turns a page's background black through its
 * palette.
 */
#include "pages/vintrel_page.h"

#include "system/vintrel_sys.h"

#include <QPalette>

const QFont* CVintrelPage::PanelFont() const { return m_owner != nullptr ? m_owner->PanelFont() : nullptr; }

void CVintrelPage::UseBlackBackground()
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}
