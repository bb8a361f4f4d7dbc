/*
 * Owns the coordinate grid for pages that show it and sends each kind of readout to its own block
 * through vintrel::ShowPosition. A derived page calls BuildPositionGrid during its own set-up.
 */
#include "pages/offset/position_grid_page.h"

#include "pages/offset/position_grid.h"

#include <panelframe/control_id.h>

namespace {

constexpr int kGridControl = 1074;

}  // namespace

CVintrelPositionGridPage::CVintrelPositionGridPage(int templateId) : CVintrelPage(templateId), m_grid(this)
{
    panelframe::SetControlId(&m_grid, kGridControl);
}

// The vintrel:: prefix is needed: inside the class the bare name finds this member, which takes no
// arguments, and hides the free function.
void CVintrelPositionGridPage::BuildPositionGrid() { vintrel::BuildPositionGrid(m_grid, PanelFont()); }

void CVintrelPositionGridPage::ShowAbsolute(int axis, const QString& text)
{
    vintrel::ShowPosition(m_grid, vintrel::PositionBlock::Absolute, axis, text);
}

void CVintrelPositionGridPage::ShowRelative(int axis, const QString& text)
{
    vintrel::ShowPosition(m_grid, vintrel::PositionBlock::Relative, axis, text);
}

void CVintrelPositionGridPage::ShowDistanceToGo(int axis, const QString& text)
{
    vintrel::ShowPosition(m_grid, vintrel::PositionBlock::DistanceToGo, axis, text);
}

void CVintrelPositionGridPage::ShowMachine(int axis, const QString& text)
{
    vintrel::ShowPosition(m_grid, vintrel::PositionBlock::Machine, axis, text);
}
