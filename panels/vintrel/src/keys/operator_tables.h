#pragma once
// The operator panel's keys as data: what each mode, step and switch key
// selects, which lamp it lights and which lamp of the external panel it
// echoes; the feed and spindle override steps; the knob's feed overrides.
#include <optional>

namespace vintrel::keys {

struct ModeKey {
    int id;
    int mode;   // the controller's mode number
    int page;   // the page the key selects
    int lamp;   // lamp index (control 1500 + lamp)
    const char* english;
    const char* chinese;
    unsigned char echo;  // mode-lamp code sent to the external panel
};
// Null for an id that is no mode key.
const ModeKey* FindModeKey(int id);
// The seven mode lamps (lamp indices).
constexpr int kModeLamps[] = {0, 1, 2, 10, 11, 12, 38};

struct StepKey {
    int id;
    int step;  // 0 X1 / F0 ... 3 X1000 / 100%
    int lamp;
    unsigned char echo;
    const char* rapidText;  // shown beside "RAPDRIDE:" in JOG
    void (*incrementCall)();        // in INC: the step
    unsigned char (*rapidCall)();   // in JOG: the rapid override
};
const StepKey* FindStepKey(int id);
constexpr int kFirstStepLamp = 3;
constexpr int kLastStepLamp = 6;

enum class SwitchKind { Plain, Rapid, Coolant };
struct SwitchKey {
    int id;
    unsigned char (*toggle)();  // the controller's switch: the new state
    int lamp;
    unsigned char echo;  // 0: not echoed
    SwitchKind kind;
};
const SwitchKey* FindSwitchKey(int id);

// The axis keys that travel while the mouse holds them.
struct JogButton {
    int id;
    unsigned char axis;       // 0 X, 1 Y, 2 Z
    unsigned char direction;  // 0 plus, 1 minus
};
const JogButton* FindJogButton(int id);

// Keys that only call the controller: spindle, tool, turret, reset.
// False for another id.
bool RunPlainKey(int id);

// Feed or spindle override one step up or down from current; nothing when
// the step would leave 0.0 - 1.5.
std::optional<double> OverrideUp(double current);
std::optional<double> OverrideDown(double current);

// The knob's feed override for position 0 - 20 (0.0 - 2.0 as decimal
// constants); 0.0 for any other position.
double KnobFeedrate(unsigned long position);
constexpr unsigned long kKnobPositions = 21;

}  // namespace vintrel::keys
