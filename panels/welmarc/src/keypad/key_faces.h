#pragma once
// The faces of the 94 Welmarc panel keys (controls 510-603): colours, lamp,
// press mode, step symbol and arrow, as the system window gives them at
// start-up. The captions come from the window's dialog template.
#include <platform/wintypes.h>

#include <vector>

class CButtonST;
class QFont;

namespace welmarc {

enum class KeyLamp {
    None,       // no lamp (the plain keys)
    Single,     // a lamp beside a one-line caption ("Upper")
    TwoLine,    // a lamp, the caption's two lines at the top and bottom
    Untouched,  // the key keeps the button's own lamp settings (soft keys)
};

struct KeyFace {
    int id;
    COLORREF face;
    COLORREF text;
    KeyLamp lamp;
    int pressMode;       // 0, 1 or 2 (the button's default)
    bool stepSymbol;     // the pulse figure of the step keys
    int arrowDirection;  // -1 none; 0 up, 1 down, 2 right, 3 left
};

constexpr int kFirstPanelKey = 510;
constexpr int kLastPanelKey = 603;

// The 94 faces, by id from 510.
const std::vector<KeyFace>& PanelKeyFaces();
// Null outside 510-603.
const KeyFace* FindKeyFace(int id);

// Gives a key its face; font (the window's "Arial" 13, not owned) for both
// caption lines. The key should have its size: the arrow is placed round
// its centre.
void ApplyKeyFace(CButtonST& key, const KeyFace& face, const QFont* font);

}  // namespace welmarc
