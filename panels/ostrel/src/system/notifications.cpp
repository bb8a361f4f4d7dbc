// The controller's notifications to the system window: position readouts,
// running values, alarms and program texts, turned into updates of the
// strips and pages. The readout and run-time texts are the controller's
// pooled texts and go back to it once each, shown or not.
#include "system/ostrel_system.h"

#include <controllor/con.h>
#include <controllor/messages.h>

#include <cstdint>

namespace {

// The message parameter carries the text's address as an integer. The handler that unpacks it has
// to pass the pointer to conFree exactly once.
wchar_t* PooledText(std::uintptr_t value)
{
    return reinterpret_cast<wchar_t*>(value);
}

// The QString holds its own copy of the characters, so it stays valid after the pooled text is
// freed. A null text becomes an empty string.
QString TextOf(const wchar_t* text)
{
    return text != nullptr ? QString::fromWCharArray(text) : QString();
}

// The program page's readout kinds.
int ReadoutKind(UINT message)
{
    switch (message) {
    case WM_CON_POS_ABSOLUTE: return 1;
    case WM_CON_POS_RELATIVE: return 0;
    case WM_CON_POS_DISTANCE_TO_GO: return 4;
    // The machine position is the readout that lands here, as kind 2.
    default: return 2;
    }
}

}  // namespace

// Updates the strips and pages first and then passes the same message on to the base class. The
// one early exit is an alarm that OnAlarm refuses, which returns 1. Pages made in OnInitDialog are
// tested before use, because a message can be handled before they exist.
LRESULT OstrelSystem::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The control id is the low 16 bits of wParam; the upper bits are masked off.
    case WM_COMMAND: OnCommand(static_cast<int>(wParam & 0xFFFF)); break;
    case WM_CON_CURRENT_LINE:
        if (m_programPage) {
            int line = static_cast<int>(wParam);
            int word = 0;
            // The cursor follows the running line even while the page is hidden; the redraw flag
            // is then false.
            bool redraw = m_programPage->isVisible();
            m_programPage->ProgramView()->SetCursor(&line, &word, &redraw);
            m_programPage->MoveCheckCursor(line);
        }
        break;
    case WM_CON_POS_ABSOLUTE:
    case WM_CON_POS_RELATIVE:
    case WM_CON_POS_DISTANCE_TO_GO:
    case WM_CON_POS_MACHINE: OnPositionReadout(message, wParam, PooledText(lParam)); break;
    // No page shows this readout, but its text still has to go back to the pool.
    case WM_CON_POS_SPARE: conFree(PooledText(lParam)); break;
    case WM_CON_RUN_TIME: {
        wchar_t* runTime = PooledText(wParam);
        wchar_t* cycleTime = PooledText(lParam);
        m_posPage.ShowRunTime(runTime, cycleTime);
        if (m_programPage)
            m_programPage->ShowRunTime(runTime, cycleTime);
        // Both pages read the texts above, so they are released only after the second one has had
        // them.
        conFree(runTime);
        conFree(cycleTime);
        break;
    }
    case WM_CON_SPINDLE_TOOL: OnSpindleTool(wParam, lParam); break;
    case WM_CON_ALARM:
        if (!OnAlarm(wParam, lParam))
            return 1;
        break;
    case WM_CON_CYCLE_STATE:
        if (wParam == 0 && conSysModeCmp(1) && m_programPage)
            m_programPage->ReloadProgramText();
        break;
    case WM_CON_PROGRAM_TEXT:
    case WM_CON_PROGRAM_RELOAD: OnProgramText(reinterpret_cast<ProgramWordTable*>(wParam)); break;
    case WM_CON_MCODE:
        if (m_programPage)
            m_programPage->ShowMCode(static_cast<int>(wParam));
        break;
    case WM_CON_CYCLE_START_REQUEST: OnCycleStart(); break;
    case WM_CON_FEED_HOLD_REQUEST: OnFeedHold(); break;
    case WM_CON_MDI_END:
        if (m_programPage)
            m_programPage->OnMdiEnd();
        break;
    case WM_CON_LENGTH_COMP_OFF:
        if (m_offsetPage)
            m_offsetPage->RefreshWorkCoordinates(false);
        break;
    case WM_CON_MODAL:
        // The low 16 bits are read as a signed number, so 0xFFFF arrives as -1.
        if (m_programPage)
            m_programPage->ShowOffsetNumber(static_cast<short>(wParam & 0xFFFF), static_cast<short>(lParam & 0xFFFF));
        break;
    case WM_CON_PART_COUNT:
        m_posPage.ShowPartCount(static_cast<int>(wParam));
        if (m_programPage)
            m_programPage->ShowPartCount(static_cast<int>(wParam));
        break;
    case WM_CON_LENGTH_COMP_ON:
        if (m_offsetPage)
            m_offsetPage->RefreshOffsets();
        break;
    case WM_CON_FEED_UNIT: OnFeedUnit(wParam); break;
    case WM_CON_ACTUAL_FEED: OnActualFeed(wParam); break;
    case WM_CON_SEQUENCE_NUMBER:
        // The number is padded to five digits: 10 shows as N00010.
        m_titleStrip.SetCellText(QString::asprintf("N%05d", static_cast<int>(wParam)), 0, 2);
        break;
    default: break;
    }
    return CSystemBase::WindowProc(message, wParam, lParam);
}

// Sends one axis value to the table on view and then to the program page. In the all-positions
// table relative values fill column 1 and absolute values column 3 of rows 1 to 3, while machine
// and distance-to-go values fill the same columns of rows 5 to 7. Distance to go for axis 2
// therefore lands in row 7, column 3.
void OstrelSystem::OnPositionReadout(UINT message, WPARAM axisParam, wchar_t* text)
{
    const int axis = static_cast<int>(axisParam);
    const bool knownAxis = axis >= 0 && axis <= 2;
    const QString shown = TextOf(text);
    const bool posVisible = m_posPage.isVisible();
    const bool allView = m_posPage.IsView(CPagePos::kAll);
    if (knownAxis) {
        switch (message) {
        case WM_CON_POS_ABSOLUTE:
        case WM_CON_POS_RELATIVE:
        case WM_CON_POS_DISTANCE_TO_GO:
            if (!posVisible)
                break;
            if (allView) {
                const int row = message == WM_CON_POS_DISTANCE_TO_GO ? axis + 5 : axis + 1;
                const int col = message == WM_CON_POS_RELATIVE ? 1 : 3;
                m_posPage.AllTable().SetCellText(shown, row, col);
            } else if (message != WM_CON_POS_DISTANCE_TO_GO) {
                // The single table has one value column, shared by absolute and relative readouts;
                // distance to go has no place in it.
                m_posPage.SingleTable().SetCellText(shown, axis, 1);
            }
            break;
        default:
            // Machine positions go to the offset page only when the all-positions table is not the
            // one on view.
            if (posVisible && allView)
                m_posPage.AllTable().SetCellText(shown, axis + 5, 1);
            else if (m_offsetPage && m_offsetPage->isVisible())
                m_offsetPage->SetPositionText(shown, 1, axis);
            break;
        }
    }
    // The program page gets the axis number as it came, even one outside 0 to 2, and takes the raw
    // text, so this call must precede the release.
    if (m_programPage)
        m_programPage->ShowPosition(text, axis, ReadoutKind(message));
    // The breaks above leave only the switch, so an unknown axis or a hidden page still reaches
    // this single release.
    conFree(text);
}

bool OstrelSystem::OnAlarm(WPARAM wParam, LPARAM lParam)
{
    if (!IsPowerOn())
        return false;
    // The low word is the alarm number and the high word tells raised from cleared: 0x000103E9
    // raises alarm 1001, and 0x000003E9 clears it.
    const int index = static_cast<int>(wParam & 0xFFFF);
    const bool raised = ((wParam >> 16) & 0xFFFF) != 0;
    // Number 0 is the emergency stop. It changes only the status strip and never enters the alarm
    // list or switches the page.
    if (index == 0) {
        m_statusStrip.SetEmergencyText(raised ? QStringLiteral("- - EMG - -") : QStringLiteral("* * *"));
        m_statusStrip.SetEmergencyBlink(raised);
        return true;
    }
    if (raised) {
        m_statusStrip.SetAlarmText(QStringLiteral("ALM"), true);
        // A second alarm arrives with the message page already current; saving that would lose the
        // page to return to. The save also has to come before OnFunctionKey, which changes
        // m_currentPage.
        if (m_currentPage != kPageMessage)
            m_pageBeforeAlarm = m_currentPage;
        // The controller owns the text: the page keeps a copy.
        m_messagePage.AddAlarm(index, TextOf(reinterpret_cast<const wchar_t*>(lParam)));
        OnFunctionKey(kMessageKey);
        if (conSysModeCmp(1) && m_programPage)
            m_programPage->ProgramView()->SetLineMode(false);
        return true;
    }
    m_messagePage.RemoveAlarm(index);
    // The ALM sign stays until the last listed alarm is gone.
    if (m_messagePage.AlarmCount() != 0)
        return true;
    m_statusStrip.SetAlarmText(QStringLiteral("ALM"), false);
    // If the operator has already moved to another page, that page is left alone.
    if (!m_messagePage.isVisible())
        return true;
    // The page comes back through its function key, which also restores title and soft keys.
    // Coming from the message page, the key does not step the position or offset view onward. For
    // the other saved pages the message page stays.
    switch (m_pageBeforeAlarm) {
    case kPagePos: OnFunctionKey(kPosKey); break;
    case kPageProgram: OnFunctionKey(kProgKey); break;
    case kPageOffset: OnFunctionKey(kOffsetKey); break;
    default: break;
    }
    return true;
}

void OstrelSystem::OnSpindleTool(WPARAM wParam, LPARAM lParam)
{
    m_spindleSpeed = static_cast<int>(wParam);
    // Only the low byte is the tool number: 0x0105 gives tool 5, shown as T0005.
    m_tool = static_cast<unsigned char>(lParam & 0xFF);
    // Feed, speed, tool and unit arrive in separate messages, so the last value of each is kept
    // and they are shown together.
    m_posPage.ShowFeed(m_feed, m_spindleSpeed, m_tool, m_feedUnit);
    if (m_programPage)
        m_programPage->ShowToolFeedSpeed(m_tool, m_feed, m_spindleSpeed, m_feedUnit);
    m_messageLine.SetCellText(QString::asprintf("S%d", m_spindleSpeed), 0, 1);
    m_messageLine.SetCellText(QString::asprintf("T%04d", m_tool), 0, 2);
}

void OstrelSystem::OnFeedUnit(WPARAM wParam)
{
    // A value other than 0 or 1 keeps the previous unit.
    if (wParam == 1)
        m_feedUnit = QStringLiteral("MM/MIN");
    else if (wParam == 0)
        m_feedUnit = QStringLiteral("MM/REV");
    m_posPage.ShowFeed(m_feed, m_spindleSpeed, m_tool, m_feedUnit);
    if (m_programPage)
        m_programPage->ShowFeedUnit(m_feedUnit);
}

void OstrelSystem::OnActualFeed(WPARAM wParam)
{
    // The feed arrives in thousandths: 1500 becomes 1.5.
    m_feed = static_cast<float>(static_cast<unsigned>(wParam) * 0.001);
    if (m_programPage)
        m_programPage->ShowToolFeedSpeed(m_tool, m_feed, m_spindleSpeed, m_feedUnit);
    m_posPage.ShowFeed(m_feed, m_spindleSpeed, m_tool, m_feedUnit);
}

void OstrelSystem::OnProgramText(ProgramWordTable* table)
{
    if (table == nullptr || !m_programPage)
        return;
    CEditStatic* view = m_programPage->ProgramView();
    // The cursor is reset before the new table goes in, the same order as in LoadProgramTable.
    view->ResetCursor();
    view->SetProgram(table);
    m_programPage->SetCheckProgram(table);
}
