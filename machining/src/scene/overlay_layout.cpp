/*
 * Computes the pixel rectangles of the overlays from their arguments alone, so a changed back
 * buffer needs no update here.
 */
#include "scene/overlay_layout.h"

namespace {

constexpr int kAlarmWidth = 250;
constexpr int kAlarmHeight = 50;
constexpr int kTipOffset = 15;
constexpr int kTipWidth = 110;
constexpr int kTipHeight = 80;

}  // namespace

RECT OverTravelBox(int width, int height) {
    const int left = width > kAlarmWidth ? (width - kAlarmWidth) / 2 : 0;
    // In a 1024 x 768 buffer the box runs from 387, 359 to 637, 409.
    const int top = height > kAlarmHeight ? (height - kAlarmHeight) / 2 : 0;
    return RECT{left, top, left + kAlarmWidth, top + kAlarmHeight};
}

RECT ToolTipBox(POINT cursor) {
    return RECT{cursor.x + kTipOffset, cursor.y, cursor.x + kTipOffset + kTipWidth, cursor.y + kTipHeight};
}
