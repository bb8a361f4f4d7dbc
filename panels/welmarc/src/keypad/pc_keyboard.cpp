// The PC keyboard and the mouse on the jog keys, as the host hands the
// messages on before dispatching them.
#include "keypad/welmarc_keypad.h"

#include "softkeys/welmarc_controller.h"
#include "softkeys/welmarc_soft_keys.h"

namespace welmarc {

namespace {

struct Jog {
    int keyId;
    int axis;
    int direction;
};

// "+ X", "- X", "+ Y", "-  Y", "+ Z", "- Z".
constexpr Jog kJogKeys[] = {{597, 0, 0}, {598, 0, 1}, {600, 1, 0}, {594, 1, 1}, {595, 2, 0}, {601, 2, 1}};

}  // namespace

BOOL WelmarcKeypad::PreTranslateMessage(const platform::MSG& message) {
    if (message.message == WM_KEYDOWN) {
        OnPcKey(message.wParam);
        return 1;
    }
    return OnMouse(message);
}

void WelmarcKeypad::OnPcKey(WPARAM key) {
    // Tested in this order; the first that matches acts.
    switch (key) {
    case VK_LEFT: OnKey(545); return;
    case VK_RIGHT: OnKey(547); return;
    case VK_UP: OnKey(541); return;
    case VK_DOWN: OnKey(546); return;
    case VK_BACK: OnKey(539); return;
    case VK_RETURN: OnKey(549); return;
    case VK_OEM_PERIOD: OnKey(538); return;
    case VK_SPACE: OnKey(534); return;
    case VK_DELETE: OnKey(548); return;
    case VK_TAB: OnKey(519); return;
    case VK_ESCAPE: OnKey(514); return;
    case VK_PRIOR: OnKey(540); return;
    case VK_NEXT: OnKey(542); return;
    // ";" whatever the upper-case flag, which stays as it was.
    case VK_OEM_1: TypeChar(L';'); return;
    default: break;
    }
    if (key >= VK_F1 && key < VK_F1 + 10) {
        m_softKeys.OnSoftKey(static_cast<int>(key - VK_F1));
    } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        // Letters are always typed upper case.
        TypeChar(static_cast<wchar_t>(key));
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) {
        TypeChar(static_cast<wchar_t>(L'0' + (key - VK_NUMPAD0)));
    } else if (key == VK_DECIMAL) {
        TypeChar(L'.');
    } else if (key == VK_SUBTRACT || key == VK_OEM_MINUS) {
        TypeChar(L'-');
    } else if (key == VK_DIVIDE) {
        TypeChar(L'/');
    } else if (key == VK_OEM_PLUS) {
        TypeChar(L'+');
    }
}

BOOL WelmarcKeypad::OnMouse(const platform::MSG& message) {
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        if (!m_controller.HasController()) return m_targets.BaseDialogPreTranslate(message);
        const int id = m_targets.ControlIdOf(message.hwnd);
        for (const Jog& jog : kJogKeys) {
            if (jog.keyId != id) continue;
            m_controller.TravelAxis(jog.axis, jog.direction);
            m_jogButton = message.message;
        }
        return 1;
    }
    case WM_LBUTTONUP:
        if (!m_controller.HasController()) return m_targets.BaseDialogPreTranslate(message);
        m_controller.StopTravelAxis();
        m_jogButton = 0;
        return 1;
    case WM_RBUTTONUP:
        // A jog the right button started stops when that button is let go.
        if (m_jogButton != WM_RBUTTONDOWN) return 1;
        m_jogButton = 0;
        if (m_controller.HasController()) m_controller.StopTravelAxis();
        return 1;
    default: return 1;
    }
}

}  // namespace welmarc
