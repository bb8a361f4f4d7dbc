#pragma once
// The first operator panel's dialog (template 139): every control with its
// kind, caption and place in dialog units, in template order. The panel
// makes its children from this list in this order, so that the layout
// scaler finds each one.
#include <span>

namespace ostrel {

enum class PanelControlKind {
    PictureButton,  // a two-picture button
    Text,           // a white caption on the panel
    Knob,           // a knob picture
    Lamp,           // a lamp picture
    Key,            // a key with a lamp
};

struct PanelControl {
    int id;
    PanelControlKind kind;
    const char* caption;  // UTF-8; may hold a line feed
    int x, y, cx, cy;
};

std::span<const PanelControl> OperatorPanelControls();

// Registers template 139 once; later calls do nothing.
void RegisterOperatorPanelTemplate();

}  // namespace ostrel
