#pragma once
// The pictures of the operator panel's two-picture buttons and lamps
// ("BITMAP" resources of the plug-in).
#include <platform/wintypes.h>

namespace ostrel::panel_picture {

struct ButtonPictures {
    UINT released;
    UINT pressed;
};

// ON and cycle start; OFF and cycle stop.
constexpr ButtonPictures kGreenUnlit{2115, 2114};
constexpr ButtonPictures kGreenLit{2117, 2116};
constexpr ButtonPictures kRedUnlit{2119, 2118};
constexpr ButtonPictures kRedLit{2121, 2120};
// The emergency stop and the key switch show one picture pressed or not.
constexpr UINT kEmergencyEngaged = 2317;
constexpr UINT kEmergencyReleased = 2316;
constexpr UINT kProtectLocked = 2314;
constexpr UINT kProtectUnlocked = 2315;

constexpr UINT kLampOff = 2371;
constexpr UINT kLampOn = 2372;

}  // namespace ostrel::panel_picture
