/*
 * Carries out the machine keys: OnCommand maps a key id to a handler, which checks its conditions,
 * calls the controller and then updates lamps, texts and the echo to the external panel. No key
 * state is stored here; handlers ask the controller or the screen each time. The mode keys share
 * LightModeKey, and the nine override keys share OnOverride, which takes its limits and cells from
 * RowOf. Cycle start first loads the program or the MDI text when nothing is running or held.
 */
#include "panel/operator_panel.h"

#include "notify/prefix_text.h"
#include "panel/operator_screen.h"
#include "softkeys/welmarc_controller.h"

#include <cmath>

namespace welmarc {

namespace {

using namespace operator_key;

constexpr int kMem = 2, kMdi = 1, kInc = 4, kRef = 5, kJog = 6;

struct OverrideRow {
    // Highest percentage the keys can ask for; the lowest is 0 in every row.
    int cap;
    int percentKey;  // the row's "100%" key
    int panelCell;
    int statusCell;
};

OverrideRow RowOf(Override which) {
    switch (which) {
    case Override::Spindle: return {150, Spindle100, 736, 8};
    case Override::Rapid: return {100, Rapid100, 738, 6};
    case Override::Feed: break;
    }
    // Feed's row stands after the switch so that every path returns one.
    return {200, Feed100, 737, 4};
}

constexpr int kFeedValueCell = 729;
// Change of the feed cell for one 10% step: 1800.000 becomes 1980.000 on plus and 1620.000 on
// minus.
constexpr double kFeedValueStep = 180.0;

}  // namespace

WelmarcOperatorPanel::WelmarcOperatorPanel(OperatorScreen& screen, MachineController& controller)
    : m_screen(screen), m_controller(controller) {}

// The keys without an action still return true, so false means only that the id is not a machine
// key.
bool WelmarcOperatorPanel::OnCommand(int id) {
    switch (id) {
    case Auto: OnAuto(); break;
    case SingleBlock: OnSingleBlock(); break;
    case Jog: OnModeKey(Jog, kJog, L"手动", 70); break;
    case Inc: OnModeKey(Inc, kInc, L"增量", 67); break;
    case Ref: OnModeKey(Ref, kRef, L"回零", 69); break;
    case DryRun:
        if (m_screen.IsPageVisible(Page::ProgramFile)) break;
        m_screen.SetKeyLamp(DryRun, m_controller.ToggleDryRun());
        m_screen.EchoToggleLamp(76);
        break;
    case StepX1: SelectStepSize(0.001); break;
    case StepX10: SelectStepSize(0.01); break;
    case StepX100: SelectStepSize(0.1); break;
    case StepX1000: SelectStepSize(1.0); break;
    case OverTravel: m_controller.Reset(); break;
    case ZLock: m_screen.SetKeyLamp(ZLock, m_controller.ToggleZLock()); break;
    case MachineLock: m_screen.SetKeyLamp(MachineLock, m_controller.ToggleMachineLock()); break;
    case Coolant: OnCoolant(); break;
    case SpindleCw: m_controller.RotateSpindle(1); break;
    case SpindleStop: m_controller.RotateSpindle(0); break;
    case SpindleCcw: m_controller.RotateSpindle(2); break;
    case SpindleMinus: OnOverride(Override::Spindle, -10); break;
    case Spindle100: OnOverride(Override::Spindle, 0); break;
    case SpindlePlus: OnOverride(Override::Spindle, 10); break;
    case RapidMinus: OnOverride(Override::Rapid, -10); break;
    case Rapid100: OnOverride(Override::Rapid, 0); break;
    case RapidPlus: OnOverride(Override::Rapid, 10); break;
    case FeedMinus: OnOverride(Override::Feed, -10); break;
    case Feed100: OnOverride(Override::Feed, 0); break;
    case FeedPlus: OnOverride(Override::Feed, 10); break;
    case Rapid: OnRapid(); break;
    case CycleStart: OnCycleStartButton(); break;
    case FeedHold: m_controller.FeedHold(); break;
    case EStop: OnEmergencyStop(); break;
    case PowerOn: OnPowerOn(); break;
    case PowerOff: OnPowerOff(); break;
    // Keys of the panel that do nothing on a click (the axis keys jog while
    // held, through the keypad).
    case 572: case 574: case 576: case 577: case 578: case 579: case 580:
    case 593: case 594: case 595: case 597: case 598: case 599: case 600: case 601: break;
    default: return false;
    }
    return true;
}

// Walks ids 560-564 and lights just the matching one, which relies on the five mode keys having
// consecutive ids.
void WelmarcOperatorPanel::LightModeKey(int key, const wchar_t* title) {
    for (int mode = Auto; mode <= Ref; ++mode) m_screen.SetKeyLamp(mode, mode == key);
    m_screen.SetModeText(QString::fromWCharArray(title));
}

void WelmarcOperatorPanel::OnAuto() {
    if (m_screen.IsPageVisible(Page::ProgramFile) || m_controller.IsEStop()) return;
    const bool singleBlock = m_controller.IsSingleBlock();
    // Auto and single block share one controller mode and differ in the single-block flag, so the
    // mode alone doesn't show that Auto is already active.
    if (m_controller.ModeIs(kMem) && !singleBlock) return;
    // The controller offers only a toggle, so it is called just when the flag is set; an
    // unconditional call could switch single block on.
    if (singleBlock) m_controller.ToggleSingleBlock();
    m_controller.SysModeSelect(kMem);
    LightModeKey(Auto, L"自动");
    m_screen.SetEditorRunMode(true);
    m_screen.EchoModeLamps(64);
}

void WelmarcOperatorPanel::OnSingleBlock() {
    if (m_screen.IsPageVisible(Page::ProgramFile) || m_controller.IsEStop()) return;
    m_controller.SysModeSelect(kMem);
    if (!m_controller.IsSingleBlock()) m_controller.ToggleSingleBlock();
    LightModeKey(SingleBlock, L"单段");
    m_screen.EchoToggleLamp(71);
}

// Does nothing, not even an echo, when the mode is already active or the program file page is
// open.
void WelmarcOperatorPanel::OnModeKey(int key, int mode, const wchar_t* title, unsigned char echo) {
    if (m_screen.IsPageVisible(Page::ProgramFile) || m_controller.ModeIs(mode)) return;
    m_controller.SysModeSelect(mode);
    LightModeKey(key, title);
    m_screen.EchoModeLamps(echo);
}

void WelmarcOperatorPanel::OnCoolant() {
    m_screen.SetKeyLamp(Coolant, m_controller.ToggleCoolant());
    m_screen.SetCoolantFlowing(m_controller.IsCoolant());
}

// Under machine lock the key is ignored entirely. Otherwise the toggle's answer picks both the
// rate and the lamp: true selects the full rapid rate, false selects F0.
void WelmarcOperatorPanel::OnRapid() {
    if (m_controller.IsMachineLock()) return;
    if (m_controller.ToggleRapid()) {
        m_controller.SelectRapidFull();
        m_screen.SetKeyLamp(Rapid, true);
    } else {
        m_screen.SetKeyLamp(Rapid, false);
        m_controller.SelectRapidF0();
    }
    m_screen.EchoToggleLamp(83);
}

// Reads the current percentage, limits the wanted one to 0 and the row's cap, sets it, then reads
// it back for the lamp and both cells. Spindle at 145 with +10 wants 155, is cut to 150 and counts
// as limited.
void WelmarcOperatorPanel::OnOverride(Override which, int delta) {
    const OverrideRow row = RowOf(which);
    // Whole percentages: the controller keeps single-precision fractions
    // (0.9 reads back as 89.99999...).
    const auto percentOf = [&] { return static_cast<int>(std::lround(m_controller.OverrideRate(which) * 100.0)); };
    const int before = percentOf();
    int wanted = delta == 0 ? 100 : before + delta;
    bool limited = false;
    if (wanted > row.cap) {
        wanted = row.cap;
        limited = true;
    } else if (wanted < 0) {
        wanted = 0;
        limited = true;
    }
    // Going through float gives the controller the single-precision value it keeps; 0.9 then reads
    // back slightly low, and percentOf rounds it to 90.
    m_controller.SetOverrideRate(which, static_cast<double>(static_cast<float>(wanted / 100.0)));
    // The controller may refuse (power off): show what it holds now.
    const int shown = percentOf();
    m_screen.SetKeyLamp(row.percentKey, shown == 100);
    const QString text = PrefixText(QString::number(shown), QStringLiteral("%"));
    m_screen.SetPanelCellText(row.panelCell, text);
    m_screen.SetStatusCellText(row.statusCell, text);

    // The feed cell moves only with a full plus or minus step that the controller accepted. Going
    // from 190 to 200 moves it, but 195 to 200 is limited and leaves it alone, as does the 100%
    // key.
    if (which != Override::Feed || delta == 0 || limited || shown == before) return;
    bool isNumber = false;
    double feed = m_screen.PanelCellText(kFeedValueCell).trimmed().toDouble(&isNumber);
    // An empty or non-numeric cell counts as 0, so the first plus step shows 180.000.
    if (!isNumber) feed = 0.0;
    feed += delta > 0 ? kFeedValueStep : -kFeedValueStep;
    m_screen.SetPanelCellText(kFeedValueCell, QString::asprintf("%3.3lf", feed));
}

void WelmarcOperatorPanel::SelectStepSize(double step) {
    struct Step {
        double size;
        int multiplier;
        int key;
        unsigned char echo;
    };
    static constexpr Step kSteps[] = {
        {0.001, 1, StepX1, 95}, {0.01, 10, StepX10, 96}, {0.1, 100, StepX100, 97}, {1.0, 1000, StepX1000, 98}};
    for (const Step& candidate : kSteps) {
        // Picks the first size not smaller than step, the tolerance absorbing rounding: 0.01 fails
        // against 0.001 and matches X10, while 0.05 would take X100. A step above 1.0 matches
        // nothing and changes nothing.
        if (step - candidate.size >= 1e-13) continue;
        m_controller.SelectStep(candidate.multiplier);
        for (const Step& other : kSteps) m_screen.SetKeyLamp(other.key, other.key == candidate.key);
        m_screen.EchoStepLamps(candidate.echo);
        return;
    }
}

void WelmarcOperatorPanel::OnCycleStartButton() {
    // During a feed hold or an automatic run nothing is reloaded, so the key goes straight to
    // CycleStart and the editor view keeps its place.
    if (!m_controller.IsFeedHold() && !m_controller.IsAutoRun()) {
        ProgramWordTable* stored = m_screen.StoredProgram();
        if (m_controller.ModeIs(kMem) && stored) {
            m_screen.RestartEditorProgram(stored);
            m_screen.SetEditorRunMode(true);
        } else if (m_controller.ModeIs(kMdi)) {
            // The string is held in a local because Analyse receives a pointer into it.
            const std::wstring text = m_screen.BuildMdiText().toStdWString();
            m_controller.Analyse(1, L"O0000", text.c_str());
        }
    }
    m_controller.CycleStart();
}

void WelmarcOperatorPanel::OnEmergencyStop() {
    // The controller's answer selects the picture, and both button positions get the same one.
    const int picture = m_controller.EmergencyStop() ? 901 : 900;
    m_screen.SetButtonBitmaps(EStop, picture, picture);
}

// Ignored when power is already on, so a second press does not initialise the positions again.
void WelmarcOperatorPanel::OnPowerOn() {
    if (m_controller.IsPowerOn()) return;
    m_controller.SetSpindleSpeed(60.0);
    m_controller.InitPositions();
    m_controller.PowerOn(true);
    m_controller.SetPosDisplayMode(5);
    m_screen.SetButtonBitmaps(PowerOn, 904, 905);
    for (int key : {Jog, Spindle100, Rapid100, Feed100}) m_screen.SetKeyLamp(key, true);
    m_screen.ShowScreenForPower(true);
}

void WelmarcOperatorPanel::OnPowerOff() {
    if (!m_controller.IsPowerOn()) return;
    // The cycle is stopped while the controller still has power; only then is power taken away.
    m_controller.CycleStop();
    m_controller.PowerOn(false);
    m_screen.SetButtonBitmaps(PowerOn, 902, 903);
    for (int key : {Spindle100, Rapid100, Feed100, ZLock, MachineLock, Coolant, Rapid, CycleStart, FeedHold})
        m_screen.SetKeyLamp(key, false);
    // These loops depend on id order: 560-569 covers the modes, dry run and steps, and 581-583 the
    // spindle keys.
    for (int key = Auto; key <= StepX1000; ++key) m_screen.SetKeyLamp(key, false);
    for (int key = SpindleCw; key <= SpindleCcw; ++key) m_screen.SetKeyLamp(key, false);
    m_screen.ShowScreenForPower(false);
}

}  // namespace welmarc
