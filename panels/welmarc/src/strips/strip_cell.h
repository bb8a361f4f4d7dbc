#pragma once
// StripCell: one cell of a Welmarc display strip: a rectangle in the strip's
// client coordinates, its text and a strip-specific flag (highlight on the
// menu strip, clock shown on the title strip, stored only elsewhere).
#include <platform/wintypes.h>

#include <QString>

struct StripCell {
    RECT rect{0, 0, 0, 0};
    QString text;
    unsigned char flag = 0;
};

// The names each strip gives its cells.
using COMMAND = StripCell;
using MDIINPUT = StripCell;
using MENUSELECT = StripCell;
using WelmarcSHOW = StripCell;
using WelmarcTITLE = StripCell;
