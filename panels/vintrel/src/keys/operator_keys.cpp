// The operator panel's keys: modes, steps, switches, spindle and tool keys,
// cycle start and feed hold.
#include "system/panel_texts.h"
#include "system/vintrel_sys.h"

#include <panelframe/plugin_callbacks.h>

#include <controllor/con.h>

using namespace vintrel;
using namespace vintrel::keys;

namespace {

// These must match the mode numbers in kModeKeys, since OnModeKey passes key.mode on to
// OnModePageSetup.
constexpr int kEditMode = 0;
constexpr int kMdiMode = 1;
constexpr int kAutoMode = 2;
constexpr int kIncMode = 4;
constexpr int kJogMode = 6;

}  // namespace

// Does nothing with the controller off or when the mode is already selected, so a repeated press
// does not reset the page's view.
void CVintrelSYS::OnModeKey(const ModeKey& key)
{
    if (!conIsPowerOn() || conSysModeCmp(key.mode)) return;
    m_currentPage = key.page;
    conSysModeSelect(key.mode);
    ShowPage();
    if (key.page == kPrg) m_prg.OnModeChanged();
    OnModePageSetup(key.mode);
    // Closes the page menu, so that OnSoftKey again reads the five keys as keys of the page.
    m_pageMenuFlag = 0;
    // Visits every mode lamp and lights the one that belongs to the key, which clears the lamp of
    // the former mode.
    for (const int lamp : kModeLamps) SetLamp(lamp, lamp == key.lamp);
    m_refCaption.SetCellText(QString::fromUtf8(EnglishTexts() ? key.english : key.chinese), 0, 0);
    EchoModeLamps(&key.echo);
}

// EDIT and MDI prepare a program view; the other modes share the position view. The run mode is
// cleared by EDIT and set by AUTO, and is left as it was otherwise.
void CVintrelSYS::OnModePageSetup(int mode)
{
    switch (mode) {
    case kEditMode:
        m_prg.SetSoftKeyLabels();
        m_prg.m_view = 0;
        conSetPosDisplayMode(5);
        m_softKeys.SetHighlights(0, 1, 0, 0);
        m_prg.ShowView();
        SetProgramRunMode(false);
        break;
    case kMdiMode:
        m_prg.SetSoftKeyLabels();
        m_prg.m_view = 11;
        m_softKeys.SetHighlights(1, 0, 0, 0);
        m_prg.ShowView();
        break;
    default:
        m_pos.SetSoftKeyLabels();
        // View 3 with display mode 5 is the same pair that soft key 2002 selects on kPos.
        m_pos.m_view = 3;
        conSetPosDisplayMode(5);
        m_pos.RefreshView();
        if (mode == kAutoMode) SetProgramRunMode(true);
        break;
    }
}

// One key has two meanings: 3045 calls conSel_X100 in INC and conSel_50P in JOG. In other modes
// only the lamps and their echo change.
void CVintrelSYS::OnStepKey(const StepKey& key)
{
    if (!conIsPowerOn()) return;
    if (conSysModeCmp(kIncMode)) {
        key.incrementCall();
    } else if (conSysModeCmp(kJogMode)) {
        key.rapidCall();
        m_pos.InfoGrid().SetCellText(QString::fromUtf8(key.rapidText), 0, 3);
    }
    for (int lamp = kFirstStepLamp; lamp <= kLastStepLamp; ++lamp) SetLamp(lamp, lamp == key.lamp);
    EchoStepLamps(&key.echo);
}

void CVintrelSYS::OnSwitchKey(const SwitchKey& key)
{
    // Only the rapid switch is refused, and this must happen before toggle is called, since the
    // call itself changes the state.
    if (key.kind == SwitchKind::Rapid && (!conIsPowerOn() || conIsLatheLock())) return;
    // The lamp follows the state the controller returns, so no copy is kept here.
    const bool on = key.toggle() != 0;
    if (key.kind == SwitchKind::Coolant)
        if (CoolantCallback notify = panelframe::CoolantNotifier()) notify(on ? 1 : 0);
    SetLamp(key.lamp, on);
    if (key.echo != 0) {
        unsigned char code = key.echo;
        EchoToggleLamp(&code);
    }
}

// A program is loaded only when the controller is neither in feed hold nor running; otherwise the
// start goes out without touching the program. In modes other than AUTO and MDI nothing is loaded
// either.
void CVintrelSYS::RunCycleStart()
{
    if (!m_panelPower) return;
    if (!conIsFeedHold() && !conIsAutoRun()) {
        if (conSysModeCmp(kAutoMode)) {
            int buffer = 0;
            CEditStatic& view = m_prg.ProgramView();
            view.ResetCursor();
            view.SetProgram(conSysGetCode(&buffer));
            view.update();
        } else if (conSysModeCmp(kMdiMode)) {
            int buffer = 1;
            // Kept in a local so that the pointer from c_str stays valid during conSysAnalysis.
            const std::wstring text = QString::fromStdString(m_prg.BuildMdiProgram()).toStdWString();
            conSysAnalysis(&buffer, L"O0000", text.c_str());
        }
    }
    SetProgramRunMode(true);
    conOnCycStart();
}

void CVintrelSYS::RunFeedHold()
{
    if (m_panelPower) conOnFeedHold();
}

void CVintrelSYS::ApplyKnobFeedrate(unsigned long position)
{
    // A position outside the knob's range comes back as 0.0, and that is then set as the feedrate.
    double rate = KnobFeedrate(position);
    conSetFeedrate(&rate);
}
