#pragma once
// The Welmarc system window's answer to the controller's notifications
// (1324-1353), the host's cycle-start and feed-hold requests and the pop-up
// lists' choice (1214): what each message changes on the screen. Texts that
// arrive from the controller's pool go back to it exactly once, whether or
// not their target exists. UI thread.
#include <platform/wintypes.h>

namespace welmarc {

class MachineController;
class OperatorScreen;
class WelmarcOperatorPanel;

// The pop-up lists send their chosen item's id with this message.
constexpr UINT kMenuChoiceMessage = 1214;

enum class NotifyResult {
    // The window's base procedure runs next and its result is returned.
    PassOn,
    // The window returns 1 at once.
    Done,
};

class WelmarcNotifications {
public:
    WelmarcNotifications(OperatorScreen& screen, MachineController& controller, WelmarcOperatorPanel& panel);

    NotifyResult Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The soft key (0-9) a pop-up item presses; -1 for other ids.
    static int SoftKeyOfMenuItem(WPARAM itemId);

private:
    void OnPosition(UINT message, WPARAM axis, wchar_t* text);
    void OnSpindleState(int state);
    void OnCycleState(bool running);
    void OnWorkCoordinate(int row);
    void OnMCode(int code);
    void OnActualFeed(WPARAM feedTimesThousand);
    void Free(wchar_t* text);

    OperatorScreen& m_screen;
    MachineController& m_controller;
    WelmarcOperatorPanel& m_panel;
};

}  // namespace welmarc
