#pragma once
// The pictures of the Ostrel operator panel ("<id>.png", opaque, on the
// panel's slate blue): the five rotary knobs at each of their positions, the
// indicator lamp off and on, the round green and red buttons unlit and lit
// (each released and pressed), the emergency-stop button released and
// engaged and the program-protect key switch locked and unlocked.
#include "engine_pictures.h"

#include <QColor>

#include <vector>

namespace picgen {

std::vector<Picture> OperatorPanelPictures();

// The knobs alone (part of the set above).
std::vector<Picture> KnobPictures();

// The round buttons alone, released and pressed, on background: green
// unlit (2115, 2114) and lit (2117, 2116), red unlit (2119, 2118) and lit
// (2121, 2120).
std::vector<Picture> RoundButtonPictures(QColor background);

// The second operator panel's pictures, on its dark slate: the
// program-protect key switch locked (2122) and unlocked (2123), the emergency
// stop engaged (2124) and released (2125), the lamp off (2126) and on (2127),
// the feed knob at its 23 positions (2128 to 2150) and the spindle knob at
// its eight (2151 to 2158).
std::vector<Picture> SecondOperatorPanelPictures();

// The two knobs alone (part of the set above).
std::vector<Picture> SecondPanelKnobPictures();

}  // namespace picgen
