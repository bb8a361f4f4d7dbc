#pragma once
// The flags of the controls' SetWindowPos: which of position, size and
// visibility a call changes.
#include <platform/wintypes.h>

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

class QWidget;

namespace panelframe {

// Moves, sizes, shows or hides widget as flags say.
void ApplyWindowPos(QWidget& widget, int x, int y, int cx, int cy, UINT flags);

}  // namespace panelframe
