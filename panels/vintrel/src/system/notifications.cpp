// The controller's notifications to the window (and the knob's position):
// texts into the title strip and the pages, lamps, the cycle buttons'
// pictures and the external panel's lamps. The pooled texts go back to the
// controller once each, shown or not.
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>
#include <controllor/messages.h>

#include <cstdint>

using namespace vintrel;

namespace {

constexpr UINT kKnobPositionMessage = 3034;
// The highest knob position accepted; 0 to 20 are valid.
constexpr unsigned long kLastKnobPosition = 20;

// Lamp indices the notifications drive.
constexpr int kSpindleCcwLamp = 21;
constexpr int kSpindleStopLamp = 22;
constexpr int kSpindleCwLamp = 23;
constexpr int kCoolantLamp = 32;
constexpr int kFeedHoldLamp = 36;
constexpr int kCycleStartLamp = 37;

// The cycle-stop button while the powered machine stands.
constexpr unsigned kStopButtonLitDown = 1210;
constexpr unsigned kStopButtonLitUp = 1211;

// Only a cast: the message parameter carries the pointer itself, and whoever receives it here has
// to hand it to conFree once.
wchar_t* PooledText(std::uintptr_t value)
{
    return reinterpret_cast<wchar_t*>(value);
}

// The QString holds its own copy, so the pooled text may be freed straight after; null gives an
// empty string.
QString TextOf(const wchar_t* text)
{
    return text != nullptr ? QString::fromWCharArray(text) : QString();
}

}  // namespace

// Sorts the controller's messages to their handlers and then passes each one on to the base class,
// handled or not. By then the position and time texts have been freed, so their pointers must not
// be read after the switch.
LRESULT CVintrelSYS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: OnCommand(static_cast<int>(wParam & 0xFFFF)); break;
    case WM_CON_CURRENT_LINE: OnCurrentLine(wParam); break;
    case WM_CON_POS_ABSOLUTE:
    case WM_CON_POS_RELATIVE:
    case WM_CON_POS_DISTANCE_TO_GO:
    case WM_CON_POS_MACHINE: OnPositionText(message, wParam, PooledText(static_cast<std::uintptr_t>(lParam))); break;
    case WM_CON_POS_SPARE:
        // Nothing shows this text, but it still has to go back to the pool.
        if (wchar_t* text = PooledText(static_cast<std::uintptr_t>(lParam))) conFree(text);
        break;
    case WM_CON_RUN_TIME: OnRunTime(PooledText(wParam), PooledText(static_cast<std::uintptr_t>(lParam))); break;
    case WM_CON_SPINDLE_TOOL: OnSpindleTool(wParam, lParam); break;
    case WM_CON_REF_LAMP: {
        // EchoReferenceLamp takes addresses, so the parameters are narrowed into local bytes
        // first.
        unsigned char axis = static_cast<unsigned char>(wParam);
        unsigned char state = static_cast<unsigned char>(lParam);
        EchoReferenceLamp(&axis, &state);
        break;
    }
    case WM_CON_SPINDLE_STATE: OnSpindleState(wParam); break;
    case WM_CON_CYCLE_STATE: OnCycleState(wParam); break;
    case WM_CON_PROGRAM_TEXT: OnProgramText(reinterpret_cast<const ProgramWordTable*>(wParam), false); break;
    case WM_CON_PROGRAM_RELOAD: OnProgramText(reinterpret_cast<const ProgramWordTable*>(wParam), true); break;
    case WM_CON_MCODE: OnMCode(wParam); break;
    case WM_CON_CYCLE_START_REQUEST: RunCycleStart(); break;
    case WM_CON_FEED_HOLD_REQUEST: RunFeedHold(); break;
    case WM_CON_LENGTH_COMP_OFF: m_set->FillList(false); break;
    case WM_CON_PART_COUNT: OnPartCount(wParam); break;
    case WM_CON_LENGTH_COMP_ON: m_offset.OnLengthCompOn(); break;
    case WM_CON_ACTUAL_FEED: OnActualFeed(wParam); break;
    case WM_CON_SEQUENCE_NUMBER: OnSequenceNumber(wParam); break;
    case kKnobPositionMessage:
        // Takes the message only from the knob's own control id. WPARAM is unsigned, so the one
        // comparison covers the whole range.
        if (lParam == kKnob && wParam <= kLastKnobPosition) ApplyKnobFeedrate(wParam);
        break;
    default: break;
    }
    return CSystemBase::WindowProc(message, wParam, lParam);
}

// Moves the cursor to the running line in both program views: the PRG view only while its page is
// visible, the POS view even when hidden.
void CVintrelSYS::OnCurrentLine(WPARAM lineParam)
{
    int line = static_cast<int>(lineParam);
    int word = 0;
    bool redraw = true;
    if (m_prg.isVisible()) m_prg.ProgramView().SetCursor(&line, &word, &redraw);
    // SetCursor gets pointers and could have changed the values, so both are set again before the
    // second view uses them.
    line = static_cast<int>(lineParam);
    word = 0;
    m_pos.ProgramView().SetCursor(&line, &word, &redraw);
}

// Both cells are filled before either text is freed; a null text blanks its cell.
void CVintrelSYS::OnRunTime(wchar_t* runTime, wchar_t* cycleTime)
{
    m_pos.InfoGrid().SetCellText(TextOf(runTime), 1, 1);
    m_pos.InfoGrid().SetCellText(TextOf(cycleTime), 2, 1);
    if (runTime != nullptr) conFree(runTime);
    if (cycleTime != nullptr) conFree(cycleTime);
}

void CVintrelSYS::OnSpindleTool(WPARAM speed, LPARAM tool)
{
    m_pos.SummaryGrid().SetCellText(QString::asprintf("%5d", static_cast<int>(speed)), 3, 1);
    // Only the low byte is the tool number: 0x0105 shows as 5.
    const QString toolText = QString::asprintf("%5d", static_cast<int>(tool & 0xFF));
    m_pos.SummaryGrid().SetCellText(toolText, 4, 1);
    m_pos.InfoGrid().SetCellText(toolText, 3, 1);
}

// States 0, 1 and 2 light one lamp each; any other value turns all three off.
void CVintrelSYS::OnSpindleState(WPARAM stateParam)
{
    unsigned char state = static_cast<unsigned char>(stateParam & 0xFF);
    SetLamp(kSpindleCcwLamp, state == 2);
    SetLamp(kSpindleStopLamp, state == 0);
    SetLamp(kSpindleCwLamp, state == 1);
    EchoSpindleLamps(&state);
}

// Keeps the start and stop buttons and the two cycle lamps in opposite states. Both buttons are
// used without a null check, so they must have been created before the first cycle message
// arrives.
void CVintrelSYS::OnCycleState(WPARAM running)
{
    CVintrelBitmapButton* start = BitmapButton(kCycleStartButton);
    CVintrelBitmapButton* stop = BitmapButton(kCycleStopButton);
    if (running != 0) {
        SetLamp(kFeedHoldLamp, false);
        SetLamp(kCycleStartLamp, true);
        start->SetBitmaps(kButtonLitUp, kButtonLitDown);
        start->repaint();
        stop->SetBitmaps(kStopButtonUp, kStopButtonDown);
        stop->repaint();
        return;
    }
    start->SetBitmaps(kButtonIdleUp, kButtonIdleDown);
    start->repaint();
    // With power on, a standing machine lights the stop button and the feed hold lamp; with power
    // off, both stay dark.
    const bool powered = conIsPowerOn() != 0;
    if (powered) stop->SetBitmaps(kStopButtonLitUp, kStopButtonLitDown);
    else stop->SetBitmaps(kStopButtonUp, kStopButtonDown);
    stop->repaint();
    SetLamp(kFeedHoldLamp, powered);
    SetLamp(kCycleStartLamp, false);
}

// Both program views are given the same table. On a reload the POS page takes it through its own
// ReloadProgram; otherwise its view is set and redrawn here.
void CVintrelSYS::OnProgramText(const ProgramWordTable* table, bool reload)
{
    m_prg.ProgramView().SetProgram(table);
    m_prg.ProgramView().update();
    if (reload) {
        m_pos.ReloadProgram(table);
        return;
    }
    m_pos.ProgramView().SetProgram(table);
    m_pos.ProgramView().update();
}

void CVintrelSYS::OnMCode(WPARAM codeParam)
{
    const int code = static_cast<int>(codeParam & 0xFF);
    // M8 switches coolant on and M9 off; other codes leave the lamp alone, yet each code's number
    // is shown in the summary.
    if (code == 8) SetLamp(kCoolantLamp, true);
    else if (code == 9) SetLamp(kCoolantLamp, false);
    m_pos.SummaryGrid().SetCellText(QString::number(code), 2, 1);
}

void CVintrelSYS::OnPartCount(WPARAM count)
{
    // The low 16 bits are read as a signed number, so 0xFFFF shows as -1.
    const QString text = QString::number(static_cast<short>(count & 0xFFFF));
    m_pos.InfoGrid().SetCellText(text, 1, 3);
    m_pos.InfoGrid().SetCellText(text, 2, 3);
}

void CVintrelSYS::OnActualFeed(WPARAM feed)
{
    // The feed arrives in thousandths: 1234567 becomes 1234.567, shown as 1234 in the summary,
    // where the cast cuts off the fraction, and as 1234.57 in the other two grids.
    const float value = static_cast<float>(static_cast<unsigned int>(feed)) * 0.001f;
    m_pos.SummaryGrid().SetCellText(QString::number(static_cast<int>(value)), 1, 1);
    const QString text = QString::asprintf("%0.2lf", static_cast<double>(value));
    m_pos.InfoGrid().SetCellText(text, 0, 1);
    m_pos.LargeGrid().SetCellText(text, 5, 1);
}

void CVintrelSYS::OnSequenceNumber(WPARAM number)
{
    // The title's sequence number changes only in controller modes 0 and 2; 10 is shown as N00010.
    if (conSysModeCmp(2) || conSysModeCmp(0)) SetTitleCell(2, QString::asprintf("N%05d", static_cast<int>(number)));
}
