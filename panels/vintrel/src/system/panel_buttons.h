#pragma once
// The 104 picture keys of the Vintrel window, in descriptor order: the
// control, its skin picture, the font of its caption, its icon file in the
// program's pic/ folder (empty for none) and the icon's layout.
#include <array>

namespace vintrel {

enum class KeyFont { Key, Panel };

struct PanelButton {
    int id;
    unsigned skin;
    KeyFont font;
    const wchar_t* icon;
    int iconLayout;  // -1 none, 1 upper half, 2 whole face
};

const std::array<PanelButton, 104>& PanelButtons();

}  // namespace vintrel
