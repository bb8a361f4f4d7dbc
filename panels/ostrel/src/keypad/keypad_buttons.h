#pragma once
// The keypad's buttons on the system window: one picture button per MDI and
// function key and the seven soft-key buttons, each a child of the window
// with its control id, placed by the window's dialog template (the scaler)
// and reporting its click by control id.
#include <functional>
#include <vector>

class QWidget;
class CBitmapButtonEx;
class CCtrlButtonCustom;

namespace ostrel::keypad {

struct KeypadButtons {
    std::vector<CBitmapButtonEx*> keys;         // 44, in KeyPlaces order
    std::vector<CCtrlButtonCustom*> softKeys;  // 7, previous to next
};

// The buttons are owned by window (Qt parent) and tagged as its plain
// controls. The key buttons load their released and pressed pictures; the
// soft keys are left for the window to style.
KeypadButtons CreateKeypadButtons(QWidget* window, std::function<void(int controlId)> onClick);

}  // namespace ostrel::keypad
