/*
 * Turns each window message into a change on the operator screen or a call on the controller or
 * panel. Handle unpacks the two message parameters by message kind and either acts at once or
 * hands them to a private handler that formats the values. Parameters that carry text are plain
 * addresses, and every path that receives one ends in Free. The result is PassOn except for a menu
 * choice that pressed a soft key other than key 1.
 */
#include "notify/notifications.h"

#include "panel/operator_panel.h"
#include "panel/operator_screen.h"
#include "softkeys/welmarc_controller.h"

#include <controllor/messages.h>

#include <cstdint>

namespace welmarc {

namespace {

// Only reinterprets the message parameter as an address; nothing is copied, so the caller still
// has to pass the result to Free.
wchar_t* PooledText(std::uintptr_t value) { return reinterpret_cast<wchar_t*>(value); }

QString TextOf(const wchar_t* text) { return QString::fromWCharArray(text); }

}  // namespace

WelmarcNotifications::WelmarcNotifications(OperatorScreen& screen, MachineController& controller,
                                           WelmarcOperatorPanel& panel)
    : m_screen(screen), m_controller(controller), m_panel(panel) {}

// The ids form runs that each climb to a higher key one by one: 10000-10004 give keys 5-9,
// 10005-10012 give 2-9 and 10013-10018 give 4-9. An id belongs to one case only, so a new list
// needs ids of its own.
int WelmarcNotifications::SoftKeyOfMenuItem(WPARAM itemId) {
    switch (itemId) {
    case 10026: case 10028: case 10034: return 0;
    case 10027: case 10029: case 10035: return 1;
    case 10005: case 10030: return 2;
    case 10006: case 10031: return 3;
    case 10007: case 10013: case 10032: return 4;
    case 10000: case 10008: case 10014: case 10033: return 5;
    case 10001: case 10009: case 10015: case 10022: return 6;
    case 10002: case 10010: case 10016: case 10019: case 10023: return 7;
    case 10003: case 10011: case 10017: case 10020: case 10024: return 8;
    case 10004: case 10012: case 10018: case 10021: case 10025: return 9;
    default: return -1;
    }
}

NotifyResult WelmarcNotifications::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CON_CURRENT_LINE: m_screen.SetEditorLine(static_cast<int>(wParam)); break;
    case WM_CON_POS_ABSOLUTE:
    case WM_CON_POS_RELATIVE:
    case WM_CON_POS_DISTANCE_TO_GO:
    case WM_CON_POS_MACHINE: OnPosition(message, wParam, PooledText(static_cast<std::uintptr_t>(lParam))); break;
    // Never sent, but a pooled text all the same.
    case WM_CON_POS_SPARE: Free(PooledText(static_cast<std::uintptr_t>(lParam))); break;
    // Both parameters carry a text here and neither is shown, but both must be given back.
    case WM_CON_RUN_TIME:
        Free(PooledText(wParam));
        Free(PooledText(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_CON_SPINDLE_TOOL:
        // Only the low byte is the tool number: an lParam of 0x0105 shows T5.
        m_screen.SetPanelCellText(734, QString::asprintf("T%d", static_cast<int>(lParam & 0xFF)));
        break;
    case WM_CON_SPINDLE_STATE: OnSpindleState(static_cast<int>(wParam)); break;
    case WM_CON_CYCLE_STATE: OnCycleState(wParam != 0); break;
    case WM_CON_PROGRAM_TEXT:
    case WM_CON_PROGRAM_RELOAD: m_screen.RestartEditorProgram(reinterpret_cast<ProgramWordTable*>(wParam)); break;
    case WM_CON_WORK_COORD: OnWorkCoordinate(static_cast<int>(wParam)); break;
    case WM_CON_MCODE: OnMCode(static_cast<int>(wParam & 0xFF)); break;
    case WM_CON_CYCLE_START_REQUEST: m_panel.OnCycleStartButton(); break;
    case WM_CON_FEED_HOLD_REQUEST: m_controller.FeedHold(); break;
    case WM_CON_ACTUAL_FEED: OnActualFeed(wParam); break;
    case WM_CON_SEQUENCE_NUMBER:
        m_screen.SetPanelCellText(725, QString::asprintf("N%05d", static_cast<int>(wParam)));
        break;
    case kMenuChoiceMessage: {
        const int key = SoftKeyOfMenuItem(wParam);
        // An id outside the lists presses nothing and is passed on like any unhandled message.
        if (key < 0) break;
        m_screen.PressSoftKey(key);
        // F2's items go on to the base procedure too.
        if (key != 1) return NotifyResult::Done;
        break;
    }
    default: break;
    }
    return NotifyResult::PassOn;
}

// The axis is unsigned, so the one comparison with 4 covers the whole range. A null text or a
// larger axis changes nothing on the screen, and Free still runs because it stands outside the
// check.
void WelmarcNotifications::OnPosition(UINT message, WPARAM axis, wchar_t* text) {
    if (text && axis < 4) {
        const int row = static_cast<int>(axis);
        const QString shown = TextOf(text);
        switch (message) {
        case WM_CON_POS_ABSOLUTE:
            m_screen.SetLargeDisplayCell(row, 1, shown);
            m_screen.SetPositionGridCell(row + 1, 1, shown);
            m_screen.SetPanelCellText(726 + row, shown);
            break;
        case WM_CON_POS_RELATIVE: m_screen.SetLargeDisplayCell(row, 1, shown); break;
        // The position grid holds distance to go below the other rows: axis 2 lands in row 7,
        // while its absolute value is in row 3.
        case WM_CON_POS_DISTANCE_TO_GO: m_screen.SetPositionGridCell(row + 5, 1, shown); break;
        default:
            m_screen.SetLargeDisplayCell(row, 1, shown);
            m_screen.SetPositionGridCell(row + 1, 3, shown);
            m_screen.SetPanelCellText(730 + row, shown);
            break;
        }
    }
    Free(text);
}

// States 0, 1 and 2 light exactly one of the three lamps; any other value turns all of them off.
void WelmarcNotifications::OnSpindleState(int state) {
    m_screen.SetKeyLamp(operator_key::SpindleCw, state == 1);
    m_screen.SetKeyLamp(operator_key::SpindleStop, state == 0);
    m_screen.SetKeyLamp(operator_key::SpindleCcw, state == 2);
    m_screen.EchoSpindleLamps(static_cast<unsigned char>(state));
}

void WelmarcNotifications::OnCycleState(bool running) {
    // With the power off both lamps stay as they are; otherwise exactly one of the two is lit.
    if (!m_controller.IsPowerOn()) return;
    m_screen.SetKeyLamp(operator_key::CycleStart, running);
    m_screen.SetKeyLamp(operator_key::FeedHold, !running);
}

void WelmarcNotifications::OnWorkCoordinate(int row) {
    for (int axis = 0; axis < 3; ++axis)
        m_screen.SetPanelCellText(730 + axis, QString::asprintf("%3.3f", m_controller.WorkCoordinate(row, axis)));
}

void WelmarcNotifications::OnMCode(int code) {
    if (code == 8) m_screen.SetKeyLamp(operator_key::Coolant, true);
    if (code == 9) m_screen.SetKeyLamp(operator_key::Coolant, false);
    m_screen.SetPanelCellText(733, QString::asprintf("M%d", code));
}

void WelmarcNotifications::OnActualFeed(WPARAM feedTimesThousand) {
    // The feed arrives in thousandths: 12500 becomes 12.5 and is shown as 12.50.
    const float feed = static_cast<float>(static_cast<unsigned>(feedTimesThousand) * 0.001);
    const QString text = QString::asprintf("%0.2lf", static_cast<double>(feed));
    m_screen.SetLargeDisplayCell(3, 1, text);
    m_screen.SetPanelCellText(729, text);
}

void WelmarcNotifications::Free(wchar_t* text) {
    // A null text never reaches the controller, so callers need not check first.
    if (text) m_controller.FreeText(text);
}

}  // namespace welmarc
