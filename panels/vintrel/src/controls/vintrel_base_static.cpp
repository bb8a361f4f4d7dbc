/*
 * Drives the inherited tick handler from the static's own timer, passing the current blink id,
 * which StartBlink sets before the timer runs and StopBlink clears after stopping it.
 */
#include "controls/vintrel_base_static.h"

CVintrelBaseStatic::CVintrelBaseStatic(QWidget* parent) : CBaseStatic(parent)
{
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(m_blinkTimerId); });
}

void CVintrelBaseStatic::SetBlinkColors(COLORREF blink, COLORREF second)
{
    m_blinkColor1 = blink;
    m_blinkColor2 = second;
}

void CVintrelBaseStatic::StartBlink(int intervalMs)
{
    if (intervalMs <= 0) {
        StopBlink();
        return;
    }
    m_blinkTimerId = kBlinkTimer;
    m_timer.start(intervalMs);
}

void CVintrelBaseStatic::StopBlink()
{
    m_timer.stop();
    m_blinkTimerId = 0;
}
