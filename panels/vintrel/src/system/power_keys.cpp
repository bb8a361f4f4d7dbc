// The emergency stop, the power keys and the two operator-panel keys the
// power-on sequence runs (JOG, X1000 / 100%).
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>

using namespace vintrel;

namespace {

// Lamp indices of the mode keys and of the step keys X1 ... X1000.
constexpr int kModeLamps[] = {0, 1, 2, 10, 11, 12, 38};
constexpr int kJogLamp = 12;
constexpr int kFirstStepLamp = 3;
constexpr int kLastStepLamp = 6;
constexpr int kJogMode = 6;
constexpr int kIncMode = 4;

}  // namespace

void CVintrelSYS::OnEmergencyKey()
{
    SetEmergencyBitmap(conEmergencyStop() != 0);
}

void CVintrelSYS::OnPowerOnKey()
{
    if (conIsPowerOn()) return;
    if (const int last = conSysGetLastOpenedCNC(); last > 0) {
        const QString name = QString::asprintf("O%04d", last);
        m_prg.m_programName = name;
        m_prg.OpenProgram(name, last, true);
    }
    BitmapButton(kPowerOnButton)->SetBitmaps(kButtonLitUp, kButtonLitDown);
    BitmapButton(kPowerOnButton)->repaint();
    m_panelPower = 1;
    m_titleStrip.show();
    m_refCaption.show();
    m_softKeys.show();
    m_inputLine.hide();
    ShowPage();
    conSetSpindleV(60.0);
    conInitPos();
    conInitRelPos();
    conOnPowerOnControllor(1);
    conSetPosDisplayMode(5);
    OnJogKey();
    OnX1000Key();
    if (conIsPowerOn()) {
        double full = 1.0;
        conSetFeedrate(&full);
    }
}

void CVintrelSYS::OnPowerOffKey()
{
    if (!m_panelPower) return;
    BitmapButton(kPowerOnButton)->SetBitmaps(kButtonIdleUp, kButtonIdleDown);
    BitmapButton(kPowerOnButton)->repaint();
    m_panelPower = 0;
    conOnCycStop();
    conOnPowerOnControllor(0);
    m_titleStrip.hide();
    m_refCaption.hide();
    m_softKeys.hide();
    m_inputLine.hide();
    ShowPage();
}

void CVintrelSYS::OnJogKey()
{
    if (!conIsPowerOn() || conSysModeCmp(kJogMode)) return;
    m_currentPage = 1;
    conSysModeSelect(kJogMode);
    ShowPage();
    m_pos.m_view = 3;
    conSetPosDisplayMode(5);
    m_pageMenuFlag = 0;
    for (const int lamp : kModeLamps) m_lamps[static_cast<std::size_t>(lamp)]->SetLit(lamp == kJogLamp);
    const unsigned char code = panel_key::JogMode;
    EchoModeLamps(&code);
}

void CVintrelSYS::OnX1000Key()
{
    if (!conIsPowerOn()) return;
    if (conSysModeCmp(kIncMode)) conSel_X1000();
    else if (conSysModeCmp(kJogMode)) conSel_100P();
    LightOnly(kFirstStepLamp, kLastStepLamp, kLastStepLamp);
    const unsigned char code = 98;
    EchoStepLamps(&code);
}

void CVintrelSYS::LightOnly(int firstLamp, int lastLamp, int litLamp)
{
    for (int lamp = firstLamp; lamp <= lastLamp; ++lamp) m_lamps[static_cast<std::size_t>(lamp)]->SetLit(lamp == litLamp);
}
