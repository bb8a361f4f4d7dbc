/*
 * Walks KeyPlaces once and makes one widget per entry, choosing the class by IsSoftKey. Each
 * pointer goes into the list for its kind, so both lists keep table order. The buttons get a
 * control id but no geometry or caption here.
 */
#include "keypad/keypad_buttons.h"

#include "keypad/mdi_keys.h"

#include <panelframe/bitmap_button_ex.h>
#include <panelframe/control_id.h>
#include <panelframe/ctrl_button_custom.h>
#include <panelframe/plain_control.h>

namespace ostrel::keypad {

KeypadButtons CreateKeypadButtons(QWidget* window, std::function<void(int controlId)> onClick)
{
    KeypadButtons buttons;
    for (const KeyPlace& place : KeyPlaces()) {
        QAbstractButton* button = nullptr;
        if (IsSoftKey(place.controlId)) {
            auto* softKey = new CCtrlButtonCustom(window);
            buttons.softKeys.push_back(softKey);
            button = softKey;
        } else {
            auto* key = new CBitmapButtonEx(window);
            key->LoadBitmaps(place.releasedBitmap, place.pressedBitmap);
            buttons.keys.push_back(key);
            button = key;
        }
        panelframe::SetControlId(button, place.controlId);
        // Clicking a key must not take keyboard focus away from the window.
        button->setFocusPolicy(Qt::NoFocus);
        // A window the host sizes shows the bare screen: no keys.
        panelframe::TagAsPlainControl(button);
        // The button is also the connection's context, so the lambda goes with it; whatever
        // onClick captures must live as long.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [onClick, id = place.controlId] { onClick(id); });
    }
    return buttons;
}

}  // namespace ostrel::keypad
