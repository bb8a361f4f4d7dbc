#pragma once
// CBaseStatic: the panels' one-line text field. It shows its own text (not
// the window title) in a font, text colour and background colour of its
// owner's choice, painted whole through an off-screen image so that it never
// flickers. The owner keeps the font alive; the control never owns it.
//
// Blinking: an owner or subclass sets the two blink colours and starts a
// timer on the control (QObject::startTimer), keeping its id in
// m_blinkTimerId; each tick of that timer swaps the text colour. The blink
// phase is one flag shared by every CBaseStatic, so several blinking fields
// advance it together. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class CBaseStatic : public QWidget {
public:
    explicit CBaseStatic(QWidget* parent = nullptr);
    ~CBaseStatic() override;

    // Horizontal alignment (DT_LEFT, DT_CENTER, DT_RIGHT); shown at the next paint.
    void SetTextFormat(UINT format);
    // Stores both and repaints at once.
    void SetColors(COLORREF background, COLORREF text);
    // Not owned; null paints in the stock fixed-pitch face. Shown at the next paint.
    void SetFont(const QFont* font);
    // Stores the text and repaints at once.
    void SetText(QString text);
    void GetText(QString& out) const;

    COLORREF TextColor() const { return m_textColor; }
    const QFont* DisplayFont() const { return m_font; }
    COLORREF BackgroundColor() const { return m_backColor; }

    // A timer tick: only the blink timer changes the colour.
    void OnTimer(int timerId);

    // What a paint shows: the background, then the text on one line,
    // vertically centred and clipped to the control.
    QImage Render() const;

    COLORREF m_blinkColor1;  // the text colour after a tick in phase 1
    COLORREF m_blinkColor2;  // the text colour after a tick in phase 0
    int m_blinkTimerId = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    UINT m_format = 0;
    COLORREF m_backColor;
    COLORREF m_textColor;
    const QFont* m_font = nullptr;
    QString m_text;

    static unsigned char s_blinkPhase;
};
