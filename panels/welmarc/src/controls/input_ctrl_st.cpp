/*
 * Edits one line of text at a caret and paints it through an off-screen image. The editing methods
 * change m_text and m_caret and end in Redraw, whose immediate repaint runs paintEvent,
 * RenderLine, Measure and PaintContent in that order. m_state steers both sides: Fresh lets the
 * next character replace the text, ShowingDefault leaves the caret undrawn. The blink timer only
 * switches a colour and repaints the rectangle that the last PaintCaret stored.
 */
#include "controls/input_ctrl_st.h"

#include <panelframe/gdi.h>

#include <QFontMetrics>
#include <QHideEvent>
#include <QPainter>

#include <algorithm>

using panelframe::ToQColor;

CInputCtrlST::CInputCtrlST(QWidget* parent) : CBaseStatic(parent)
{
    QObject::connect(&m_blinkTimer, &QTimer::timeout, this, [this] { OnBlinkTick(); });
}

void CInputCtrlST::InsertChar(QChar character)
{
    if (m_state == Fresh) {
        m_text = QString(character);
        m_caret = 1;
        m_state = Editing;
    } else if (m_caret >= 0 && m_caret <= m_text.size()) {
        // With "AC" and the caret at 1, "B" gives "ABC" and caret 2. A caret outside the text
        // inserts nothing.
        m_text.insert(m_caret, character);
        ++m_caret;
    }
    Redraw();
}

void CInputCtrlST::Backspace()
{
    if (m_text.isEmpty() || m_caret <= 0) return;
    // The caret steps back first, so its new value is the index of the character to remove: "ABC"
    // with caret 2 becomes "AC" with caret 1.
    --m_caret;
    if (m_caret < m_text.size()) m_text.remove(m_caret, 1);
    Redraw();
}

void CInputCtrlST::DeleteChar()
{
    if (m_text.isEmpty()) return;
    if (m_state == Fresh) {
        m_text.clear();
        m_caret = 0;
        m_state = Editing;
    } else if (m_state == Editing) {
        // A caret outside the text is only pulled back to the nearer end by this call. Inside it,
        // the character to the right goes and the caret stays.
        if (m_caret >= m_text.size()) m_caret = static_cast<int>(m_text.size());
        else if (m_caret < 0) m_caret = 0;
        else m_text.remove(m_caret, 1);
    }
    Redraw();
}

bool CInputCtrlST::CaretLeft()
{
    if (m_text.isEmpty() || m_caret <= 0) return false;
    --m_caret;
    Redraw();
    return true;
}

bool CInputCtrlST::CaretRight()
{
    const int end = static_cast<int>(m_text.size());
    if (m_text.isEmpty() || m_caret == end) return false;
    if (m_caret < end) {
        ++m_caret;
        Redraw();
        return true;
    }
    m_caret = end;
    Redraw();
    return false;
}

// The state is left as it is: in Fresh, the next typed character still replaces the text set here.
void CInputCtrlST::SetText(const QString& text)
{
    m_text = text;
    m_caret = static_cast<int>(m_text.size());
    Redraw();
}

void CInputCtrlST::StopCaret()
{
    m_caret = 0;
    m_state = ShowingDefault;
    if (m_keepText == 0) m_text = m_defaultText;
    Redraw();
}

void CInputCtrlST::SetCaretBlink(int on)
{
    if (on != 0) {
        m_blinkOn = on;
        m_blinkTimer.start(500);
        Redraw();
        return;
    }
    StopBlink();
    Redraw();
}

void CInputCtrlST::SetCaretColors(COLORREF presetText, COLORREF blink2, COLORREF blink1, COLORREF still)
{
    m_presetTextColor = presetText;
    m_caretColor2 = blink2;
    m_caretColor1 = blink1;
    m_stillCaretColor = still;
    m_shownBlinkColor = blink1;
}

void CInputCtrlST::OnBlinkTick()
{
    // The colour follows the phase before the flip. Starting from phase 0 with the first colour
    // shown, the tick at 500 ms keeps that colour and the one at 1000 ms brings the second.
    m_shownBlinkColor = m_blinkPhase == 0 ? m_caretColor1 : m_caretColor2;
    m_blinkPhase = m_blinkPhase == 0 ? 1 : 0;
    if (m_state != ShowingDefault) repaint(m_caretRect);
}

COLORREF CInputCtrlST::ShownCaretColor() const
{
    return m_blinkOn != 0 ? m_shownBlinkColor : m_stillCaretColor;
}

void CInputCtrlST::StopBlink()
{
    m_blinkOn = 0;
    m_blinkPhase = 0;
    m_blinkTimer.stop();
}

void CInputCtrlST::Redraw()
{
    repaint();
}

void CInputCtrlST::Measure()
{
    const QFontMetrics metrics(DisplayFont() != nullptr ? *DisplayFont() : panelframe::StockFixedFont());
    m_lineHeight = metrics.height() + metrics.leading();
    // At least 1, because the next division uses it. A width of 203 with 8-pixel characters gives
    // 25 visible ones.
    m_charWidth = std::max(1, metrics.averageCharWidth());
    m_clientRect = rect();
    m_visibleChars = m_clientRect.width() / m_charWidth;
}

void CInputCtrlST::PaintCaret(QPainter& painter)
{
    if (m_text.isEmpty()) m_caret = 0;
    // With 25 visible characters of 8 pixels, a caret at 30 is drawn at x = 200, while m_caret
    // itself stays 30.
    const int x = std::min(m_caret, m_visibleChars) * m_charWidth;
    const int top = m_clientRect.top() - 1;
    m_caretRect = QRect(x, top, 2, m_lineHeight);
    painter.fillRect(m_caretRect, ToQColor(ShownCaretColor()));
}

void CInputCtrlST::PaintContent(QPainter& painter)
{
    painter.fillRect(m_clientRect, ToQColor(BackgroundColor()));
    painter.setPen(ToQColor(TextColor()));
    painter.drawText(QRect(m_clientRect.left() + 1, m_clientRect.top() - 1, m_clientRect.width(), m_lineHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
    if (m_state != ShowingDefault) PaintCaret(painter);
}

QImage CInputCtrlST::RenderLine()
{
    // Must come before PaintContent, which relies on the client rectangle, line height and
    // character width set here.
    Measure();
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(ToQColor(BackgroundColor()));
    QPainter painter(&image);
    painter.setFont(DisplayFont() != nullptr ? *DisplayFont() : panelframe::StockFixedFont());
    painter.setPen(ToQColor(m_presetTextColor));
    PaintContent(painter);
    return image;
}

void CInputCtrlST::paintEvent(QPaintEvent*)
{
    if (!isVisible()) return;
    const QImage image = RenderLine();
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void CInputCtrlST::hideEvent(QHideEvent* event)
{
    CBaseStatic::hideEvent(event);
    // Showing the control again does not restart the blinking; that takes another SetCaretBlink
    // call.
    StopBlink();
    Redraw();
}
