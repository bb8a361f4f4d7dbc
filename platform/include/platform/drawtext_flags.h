#pragma once
// The format flags of a DrawText call, as the text-drawing interfaces keep
// them. platform/qt's drawText gives them their meaning on a QPainter.
#include <platform/wintypes.h>

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;  // with DT_SINGLELINE only
constexpr UINT DT_BOTTOM = 0x0008;   // with DT_SINGLELINE only
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
// A line wider than the rectangle ends in an ellipsis instead of being cut
// (not with DT_WORDBREAK, which wraps instead).
constexpr UINT DT_END_ELLIPSIS = 0x8000;
