#pragma once
// CVintrelBaseStatic: the one-text static of the Vintrel pages (the common
// CBaseStatic: grey ground, black text, the stock fixed-pitch face when it
// has no font). Blinking runs on a timer of the static's own; every tick
// swaps its text colour between the blink colour and the second colour
// through the one blink phase that all statics of the plug-in share, so a
// tick of one static moves the phase the next tick of another sees.
// GUI thread only.
#include <panelframe/base_static.h>

#include <QTimer>

class CVintrelBaseStatic : public CBaseStatic {
public:
    // The timer id the blink ticks carry.
    static constexpr int kBlinkTimer = 1;

    explicit CVintrelBaseStatic(QWidget* parent = nullptr);

    // Blink colour (m_blinkColor1) and second colour (m_blinkColor2).
    void SetBlinkColors(COLORREF blink, COLORREF second);
    // Starts (or restarts) the blink timer; 0 or less stops it.
    void StartBlink(int intervalMs);
    void StopBlink();
    bool IsBlinking() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
