// The emergency stop, the power keys and the two operator-panel keys the
// power-on sequence runs (JOG, X1000 / 100%).
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>

using namespace vintrel;

void CVintrelSYS::OnEmergencyKey()
{
    // The picture follows the state that the controller returns, not the click.
    SetEmergencyBitmap(conEmergencyStop() != 0);
}

void CVintrelSYS::OnPowerOnKey()
{
    if (conIsPowerOn()) return;
    // Brings back the last program, if there is one. The name is set before OpenProgram because
    // that sets it only on success; it therefore stays even when the open fails.
    if (const int last = conSysGetLastOpenedCNC(); last > 0) {
        const QString name = QString::asprintf("O%04d", last);
        m_prg.m_programName = name;
        m_prg.OpenProgram(name, last, true);
    }
    BitmapButton(kPowerOnButton)->SetBitmaps(kButtonLitUp, kButtonLitDown);
    BitmapButton(kPowerOnButton)->repaint();
    // Must be set before ShowPage, which hides all pages while it is 0.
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
    // The power state is asked again, as full feed is set only if the controller really came on.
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
    // The cycle is stopped before the controller loses power.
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
    // Takes the same route as a WM_COMMAND carrying this key's id, so the power-on sequence and a
    // key press act alike.
    OnCommand(kJogKey);
}

void CVintrelSYS::OnX1000Key()
{
    OnCommand(kX1000Key);
}
