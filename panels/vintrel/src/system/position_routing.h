#pragma once
// Where a position text of the controller goes: to the first visible of the
// pages that show positions, through the display operation of its kind.
#include "pages/vintrel_page.h"

#include <platform/wintypes.h>

#include <QString>

#include <initializer_list>
#include <optional>

namespace vintrel {

// The kind of a position message (1325, 1326, 1327, 1329); none for another.
std::optional<PositionKind> PositionKindOf(UINT message);
// The first visible page, in the order given; null when none is.
CVintrelPage* FirstVisible(std::initializer_list<CVintrelPage*> pages);
void ShowPosition(CVintrelPage& page, PositionKind kind, int axis, const QString& text);

}  // namespace vintrel
