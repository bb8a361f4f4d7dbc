#pragma once
// The cells of the status and soft-key strip, worked out from its client
// size alone, and the colours each cell is drawn in.
#include <platform/wintypes.h>

#include <QString>

#include <array>
#include <vector>

namespace panelframe {

struct StripCell {
    RECT rect{};                    // client coordinates; empty = never visible
    unsigned char highlight = 0;   // soft-key cells only
    QString text;
};

using StripRow = std::vector<StripCell>;

// The label cells of row 1, in soft-key order.
constexpr std::array<int, 5> kSoftKeyCells{1, 4, 7, 10, 13};
constexpr int kModeCell = 0;
constexpr int kEmergencyCell = 3;
constexpr int kAlarmCell = 4;
constexpr int kClockCell = 5;

// Row 0: mode, four status fields, clock and a last field, in eighths of the
// width. Row 1 boxed: "<", five labels (with two zero-width placeholder
// cells after each of the first four) and "+"; bracketed: five groups of
// "[", label, "]" in fiftieths of the width.
std::array<StripRow, 2> StripLayout(int width, int height, bool boxed);

struct StripLook {
    enum class Frame { None, Raised, Sunken };
    Frame frame = Frame::None;
    COLORREF fill = 0;
    COLORREF text = 0;
};

struct StripColors {
    COLORREF background = 0;
    COLORREF text = 0;
    COLORREF highlightText = 0;
    COLORREF alertText = 0;
};

constexpr COLORREF kStripAlertFill = RGB(230, 0, 0);

// How cell index of row (0 or 1) is drawn: a highlighted soft key is sunken
// (boxed) or filled (bracketed); the emergency cell while the blink phase is
// on and the alarm cell while the alarm is raised are red.
StripLook StripCellLook(int row, int index, const StripCell& cell, bool boxed, const StripColors& colors,
                        bool blinkPhase, bool alarmRaised);

}  // namespace panelframe
