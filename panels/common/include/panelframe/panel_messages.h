#pragma once
// The window messages the custom controls of a plug-in send their parents,
// registered by name when the plug-in loads, so that every plug-in and the
// host agree on the numbers.
#include <platform/wintypes.h>

namespace panelframe {

struct PanelMessages {
    UINT buttonClicked;  // "WM_BTN_CLICKED"
    UINT listComboSelection;  // "WM_LC_COMBO_SELECTION"
    UINT listEditEnd;  // "WM_LC_EDIT_END"
    UINT listCheckboxClicked;  // "WM_LC_CHECKBOX_CLICKED"
    UINT listScrollDown;  // "WM_LC_SCROLLDOWN"
    UINT listScrollUp;  // "WM_LC_SCROLLUP"
    UINT listSyncClickDown;  // "WM_LC_SYNCCLICKDOWN"
    UINT listSyncClickUp;  // "WM_LC_SYNCCLICKUP"
    UINT listSetVisibleItem;  // "WM_LC_SETVISIBLEITEM"
};

const PanelMessages& RegisteredPanelMessages();

}  // namespace panelframe
