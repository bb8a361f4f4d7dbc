/*
 * Computes the cells of the two strip rows from the widget's size and chooses how each cell looks.
 * The upper half holds the status row, the lower half one of two soft key rows, and both variants
 * put the key labels at the same indices. Nothing is stored here, so a changed size or style needs
 * a new layout.
 */
#include <panelframe/main_static_layout.h>

namespace panelframe {
namespace {

StripCell Cell(int left, int top, int right, int bottom, const char* text) {
    return StripCell{RECT{left, top, right, bottom}, 0, QString::fromUtf8(text)};
}

StripRow StatusRow(int width, int half) {
    // The unit is an eighth of the width, rounded down. At width 640 it is 80: five cells of 80,
    // one of 160 from 400 to 560, and the last from 560 to 608.
    const int c = static_cast<int>(0.125 * width);
    return {Cell(0, 0, c, half, ""),          Cell(c, 0, 2 * c, half, "* * * *"),
            Cell(2 * c, 0, 3 * c, half, "* * *"), Cell(3 * c, 0, 4 * c, half, "* * *"),
            Cell(4 * c, 0, 5 * c, half, "* * *"), Cell(5 * c, 0, 7 * c, half, ""),
            Cell(7 * c, 0, static_cast<int>(0.95 * width), half, "")};
}

StripRow BoxedSoftKeyRow(int width, int top, int bottom) {
    const int u = static_cast<int>(0.05 * width);
    // The extra pixel makes up for rounding down, so five keys span at least nine tenths of the
    // width. At 640, 576 * 0.2 is cut to 115 and becomes 116, and five keys cover 580.
    const int t = static_cast<int>(static_cast<int>(0.9 * width) * 0.2) + 1;
    StripRow row{Cell(0, top, u, bottom, "<")};
    for (int k = 0; k < 5; ++k) {
        row.push_back(Cell(u + k * t, top, u + (k + 1) * t, bottom, ""));
        if (k < 4) {
            // Two empty cells between keys keep the labels at indices 1, 4, 7, 10 and 13, as in
            // the bracket row, so one index table serves both.
            row.push_back(Cell(1, top, 1, bottom, ""));
            row.push_back(Cell(1, top, 1, bottom, ""));
        }
    }
    row.push_back(Cell(u + 5 * t, top, 2 * u + 5 * t, bottom, "+"));
    return row;
}

StripRow BracketSoftKeyRow(int width, int top, int bottom) {
    // Multiplying before dividing lets neighbours share an edge and ends the last cell exactly at
    // the width. At 640 the first key's edges are 0, 12, 115 and 128.
    const auto at = [width](int fiftieths) { return width * fiftieths / 50; };
    StripRow row;
    for (int k = 0; k < 5; ++k) {
        const int base = 10 * k;
        row.push_back(Cell(at(base), top, at(base + 1), bottom, "["));
        row.push_back(Cell(at(base + 1), top, at(base + 9), bottom, ""));
        row.push_back(Cell(at(base + 9), top, at(base + 10), bottom, "]"));
    }
    return row;
}

}  // namespace

std::array<StripRow, 2> StripLayout(int width, int height, bool boxed) {
    // With an odd height the lower row gets the spare pixel: 41 splits into 20 and 21.
    const int half = static_cast<int>(0.5 * height);
    return {StatusRow(width, half),
            boxed ? BoxedSoftKeyRow(width, half, height) : BracketSoftKeyRow(width, half, height)};
}

StripLook StripCellLook(int row, int index, const StripCell& cell, bool boxed, const StripColors& colors,
                        bool blinkPhase, bool alarmRaised) {
    StripLook look;
    look.frame = boxed ? StripLook::Frame::Raised : StripLook::Frame::None;
    look.fill = colors.background;
    look.text = colors.text;
    if (row == 1 && cell.highlight) {
        if (boxed) {
            look.frame = StripLook::Frame::Sunken;
            look.text = colors.highlightText;
        } else {
            look.fill = colors.highlightText;
            look.text = colors.alertText;
        }
    }
    // The emergency cell is lit in one blink phase, the alarm cell for as long as the alarm is
    // raised. Fill and text change, but the frame stays.
    if (row == 0 && ((index == kEmergencyCell && blinkPhase) || (index == kAlarmCell && alarmRaised))) {
        look.fill = kStripAlertFill;
        look.text = colors.alertText;
    }
    return look;
}

}  // namespace panelframe
