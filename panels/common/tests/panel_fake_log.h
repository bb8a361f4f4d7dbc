#pragma once
// Reading the fake controller's log and the lamps a panel sent, in the order
// they happened, for the panel frame's tests.
#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/panel_lamps.h>

#include <sstream>
#include <string>
#include <vector>

namespace panel_test {

inline std::vector<std::string> FakeLog()
{
    std::vector<std::string> lines;
    std::istringstream text(fakeconLogText());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// Lamps as "lamp(code, spare, state1, state2)" with the number of controller
// calls logged before each.
struct SeenLamp {
    std::string text;
    size_t callsBefore;
};

inline std::vector<SeenLamp>& SeenLamps()
{
    static std::vector<SeenLamp> lamps;
    return lamps;
}

inline void RecordLamp(unsigned char* code, unsigned char* spare, unsigned char* state1, unsigned char* state2)
{
    SeenLamps().push_back({"lamp(" + std::to_string(*code) + ", " + std::to_string(*spare) + ", " +
                               std::to_string(*state1) + ", " + std::to_string(*state2) + ")",
                           FakeLog().size()});
}

// Controller calls and lamps merged in the order they happened.
inline std::vector<std::string> Timeline()
{
    const std::vector<std::string> calls = FakeLog();
    std::vector<std::string> merged;
    size_t lamp = 0;
    const auto& lamps = SeenLamps();
    for (size_t call = 0; call <= calls.size(); ++call) {
        for (; lamp < lamps.size() && lamps[lamp].callsBefore == call; ++lamp) merged.push_back(lamps[lamp].text);
        if (call < calls.size()) merged.push_back(calls[call]);
    }
    return merged;
}

// Forgets the log and the lamps seen so far.
inline void ForgetSoFar()
{
    fakeconClearLog();
    SeenLamps().clear();
}

// A fresh fake controller with the lamps recorded.
inline void StartRecording()
{
    fakeconReset();
    SeenLamps().clear();
    panelframe::SetPanelLampCallback(&RecordLamp);
}

inline void StopRecording() { panelframe::SetPanelLampCallback(nullptr); }

}  // namespace panel_test
