/*
 * Registers the button and list messages by name and shares one set of their ids.
 */
#include <panelframe/panel_messages.h>

#include <platform/registered_message.h>

namespace panelframe {

const PanelMessages& RegisteredPanelMessages()
{
    using platform::RegisterWindowMessage;
    // Filled on the first call and kept from then on. The names are matched by position, so their
    // order must follow that of PanelMessages.
    static const PanelMessages messages{
        RegisterWindowMessage(L"WM_BTN_CLICKED"),     RegisterWindowMessage(L"WM_LC_COMBO_SELECTION"),
        RegisterWindowMessage(L"WM_LC_EDIT_END"),     RegisterWindowMessage(L"WM_LC_CHECKBOX_CLICKED"),
        RegisterWindowMessage(L"WM_LC_SCROLLDOWN"),   RegisterWindowMessage(L"WM_LC_SCROLLUP"),
        RegisterWindowMessage(L"WM_LC_SYNCCLICKDOWN"), RegisterWindowMessage(L"WM_LC_SYNCCLICKUP"),
        RegisterWindowMessage(L"WM_LC_SETVISIBLEITEM")};
    return messages;
}




}  // namespace panelframe
