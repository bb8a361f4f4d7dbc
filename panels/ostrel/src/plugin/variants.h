#pragma once
// The model variants of the plug-in: the host's variant byte and the machine
// type choose the menu name, the control's data folder and the system window.
#include <optional>

struct OstrelVariant {
    const wchar_t* menuName;
    const wchar_t* systemFolder;  // relative to the controller's system data path
    int variantId;  // 0 TD, 1 TF, 2 MD, 3 MF: what the system window keys on
    bool fSeries;  // the F variants have a window of their own
};

// Machine type 1 milling, 0 turning; variant byte 0 or 1. Null otherwise.
std::optional<OstrelVariant> ChooseVariant(unsigned char machineType, unsigned char variant);

constexpr unsigned char kMillingMachine = 1;
constexpr unsigned char kTurningMachine = 0;
constexpr unsigned char kVariantsPerMachine = 2;
constexpr unsigned char kOperatorPanelTypes = 2;
