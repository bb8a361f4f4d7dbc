// Position texts: routed to the first visible of POS, PRG, OFFSET and SET,
// then given back to the controller's pool whether shown or not.
#include "system/position_routing.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>
#include <controllor/messages.h>

namespace vintrel {

// Returns nothing for a message that is not a position, which lets the caller skip the display and
// still free the text.
std::optional<PositionKind> PositionKindOf(UINT message)
{
    switch (message) {
    case WM_CON_POS_ABSOLUTE: return PositionKind::Absolute;
    case WM_CON_POS_RELATIVE: return PositionKind::Relative;
    case WM_CON_POS_DISTANCE_TO_GO: return PositionKind::DistanceToGo;
    case WM_CON_POS_MACHINE: return PositionKind::Machine;
    default: return std::nullopt;
    }
}

// The order of the list is the priority, and null entries are skipped, so a page that has not been
// created yet may be passed.
CVintrelPage* FirstVisible(std::initializer_list<CVintrelPage*> pages)
{
    for (CVintrelPage* page : pages)
        if (page != nullptr && page->isVisible()) return page;
    return nullptr;
}

void ShowPosition(CVintrelPage& page, PositionKind kind, int axis, const QString& text)
{
    switch (kind) {
    case PositionKind::Absolute: page.ShowAbsolute(axis, text); break;
    case PositionKind::Relative: page.ShowRelative(axis, text); break;
    case PositionKind::DistanceToGo: page.ShowDistanceToGo(axis, text); break;
    case PositionKind::Machine: page.ShowMachine(axis, text); break;
    }
}

}  // namespace vintrel

// Shows the text only when kind, page and text are all present. The free stands outside that
// condition so that the text also goes back when no page is visible, and it comes after the
// QString has made its copy.
void CVintrelSYS::OnPositionText(UINT message, WPARAM axis, wchar_t* text)
{
    const std::optional<vintrel::PositionKind> kind = vintrel::PositionKindOf(message);
    CVintrelPage* page = vintrel::FirstVisible({&m_pos, &m_prg, &m_offset, m_set.get()});
    if (kind && page != nullptr && text != nullptr)
        vintrel::ShowPosition(*page, *kind, static_cast<int>(axis), QString::fromWCharArray(text));
    if (text != nullptr) conFree(text);
}
