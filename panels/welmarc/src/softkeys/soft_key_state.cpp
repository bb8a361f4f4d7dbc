/*
 * Resets and tests the flags that route soft keys; steps, SoftKeyLevel and DeleteFile are left
 * alone by ClearFlags and so outlive a change of level.
 */
#include "softkeys/soft_key_state.h"

namespace welmarc {

void SoftKeyState::ClearFlags() {
    AutoSelected = ProgramSelected = ParameterSelected = MdiSelected = PlcSelected = FaultSelected = 0;
    ValueListOpen = CoordinateListOpen = DisplaySelected = GraphicsListOpen = DisplayMenuOpen = 0;
}

bool SoftKeyState::AnyLevelSelected() const {
    // FaultSelected counts even when it marks the display-mode list.
    return AutoSelected || ProgramSelected || ParameterSelected || MdiSelected || PlcSelected || FaultSelected;
}

}  // namespace welmarc
