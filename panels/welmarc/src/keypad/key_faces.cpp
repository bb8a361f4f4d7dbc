/*
 * Describes the look of each panel key in a table and applies an entry to a button. The table is
 * built once, in id order and without gaps, which lets FindKeyFace turn an id into an index by
 * subtraction.
 */
#include "keypad/key_faces.h"

#include <panelframe/button_st.h>

namespace welmarc {

namespace {

// COLORREF holds blue, green and red from the high byte down, so 0x0000FFFF is full red plus full
// green, which is yellow.
constexpr COLORREF kGreen = 0x008D9765;
constexpr COLORREF kLight = 0x00FAFAFA;
constexpr COLORREF kLampOff = 0x00B3BB96;
constexpr COLORREF kLampOn = 0x0000FFFF;

// The closing -1 means no arrow. Direction 0 is a real one, which is why ApplyKeyFace tests for >=
// 0.
KeyFace Plain(int id) { return {id, kGreen, kLight, KeyLamp::None, 2, false, -1}; }
KeyFace PlainLight(int id) { return {id, kLight, 0, KeyLamp::None, 2, false, -1}; }
KeyFace Arrow(int id, int direction) { return {id, kLight, 0, KeyLamp::None, 2, false, direction}; }
KeyFace LampKey(int id, int pressMode = 2) { return {id, kGreen, kLight, KeyLamp::TwoLine, pressMode, false, -1}; }

std::vector<KeyFace> MakeFaces() {
    std::vector<KeyFace> faces;
    for (int id = kFirstPanelKey; id <= kLastPanelKey; ++id) {
        KeyFace face = Plain(id);
        switch (id) {
        case 541: face = Arrow(id, 0); break;
        case 544: face.lamp = KeyLamp::Single; break;
        case 545: face = Arrow(id, 3); break;
        case 546: face = Arrow(id, 1); break;
        case 547: face = Arrow(id, 2); break;
        case 566:
        case 567:
        case 568:
        case 569:
            face = LampKey(id);
            face.stepSymbol = true;
            break;
        case 570: face = LampKey(id, 1); break;
        case 584:
        case 586:
        case 587:
        case 589:
        case 590:
        case 592: face = PlainLight(id); break;
        case 593:
        case 594:
        case 595:
        case 597:
        case 598:
        case 599:
        case 600:
        case 601: face = LampKey(id, 1); break;
        default:
            // Ids without a case of their own are sorted by range: 548 stays Plain, 555 becomes
            // light with an untouched lamp, and 575 becomes a two-line lamp key.
            if (id >= 550 && id <= 559) {
                face = PlainLight(id);
                face.lamp = KeyLamp::Untouched;
            } else if (id >= 560) {
                // The mode, switch, spindle, override-100% and cycle keys.
                face = LampKey(id);
            }
            break;
        }
        // Exactly one entry per id, whichever case applied; skipping one would shift every later
        // lookup.
        faces.push_back(face);
    }
    return faces;
}

}  // namespace

const std::vector<KeyFace>& PanelKeyFaces() {
    // Built on the first call and unchanged afterwards, so pointers from FindKeyFace stay valid.
    static const std::vector<KeyFace> faces = MakeFaces();
    return faces;
}

const KeyFace* FindKeyFace(int id) {
    if (id < kFirstPanelKey || id > kLastPanelKey) return nullptr;
    return &PanelKeyFaces()[static_cast<size_t>(id - kFirstPanelKey)];
}

void ApplyKeyFace(CButtonST& key, const KeyFace& face, const QFont* font) {
    key.SetFonts(font, font);
    key.SetKeyColours(face.face, face.text);
    switch (face.lamp) {
    case KeyLamp::None: key.SetLamp(0, 3, 3, 3, 0); break;
    case KeyLamp::Single:
    case KeyLamp::TwoLine:
        key.SetLamp(1, 2, 32, 1, 0);
        key.SetLampColors(kLampOn, kLampOff);
        break;
    // The button keeps whatever lamp settings it already has, unlike None, which sets them.
    case KeyLamp::Untouched: break;
    }
    // Both lamp forms draw the caption by its line parts; the lamp keys'
    // captions put one line at the top and one at the bottom.
    if (face.lamp == KeyLamp::TwoLine) key.SetTextMode(0);
    key.SetPressMode(face.pressMode);
    key.SetStepSymbol(face.stepSymbol ? 1 : 0);
    if (face.arrowDirection >= 0) key.SetArrowDirection(face.arrowDirection);
}

}  // namespace welmarc
