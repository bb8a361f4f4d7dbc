/*
 * Draws one line of text in a field, with optional blinking between two text colours. Setters
 * store their value and those for text and colours repaint at once; painting builds the whole
 * picture in Render and copies it to the widget. The blink phase is shared by the instances, while
 * each has its own timer id and colours.
 */
#include <panelframe/base_static.h>
#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>
#include <QTimerEvent>

unsigned char CBaseStatic::s_blinkPhase = 0;

CBaseStatic::CBaseStatic(QWidget* parent)
    : QWidget(parent),
      m_blinkColor1(RGB(255, 0, 0)),
      m_blinkColor2(RGB(0, 0, 0)),
      m_backColor(RGB(192, 192, 192)),
      m_textColor(RGB(0, 0, 0)) {
    // The whole area is painted from the off-screen image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CBaseStatic::~CBaseStatic() = default;

void CBaseStatic::SetTextFormat(UINT format) { m_format = format; }

void CBaseStatic::SetColors(COLORREF background, COLORREF text) {
    m_backColor = background;
    m_textColor = text;
    repaint();
}

// The pointer is kept, not the font, so the font must outlive its use here. Null selects the stock
// fixed font in Render.
void CBaseStatic::SetFont(const QFont* font) { m_font = font; }

void CBaseStatic::SetText(QString text) {
    m_text = std::move(text);
    repaint();
}

void CBaseStatic::GetText(QString& out) const { out = m_text; }

void CBaseStatic::OnTimer(int timerId) {
    // Id 0 stands for no timer, so a field without a blink timer ignores the call.
    if (timerId == 0 || timerId != m_blinkTimerId) return;
    // The tick flips the shared phase, so the colour taken depends on whichever field ticked last.
    if (s_blinkPhase == 1) {
        m_textColor = m_blinkColor1;
        s_blinkPhase = 0;
    } else {
        m_textColor = m_blinkColor2;
        s_blinkPhase = 1;
    }
    repaint();
}

QImage CBaseStatic::Render() const {
    QImage image(size(), QImage::Format_RGB32);
    // A widget of zero width or height gives a null image, on which no painter can work.
    if (image.isNull()) return image;
    QPainter painter(&image);
    painter.setFont(m_font ? *m_font : panelframe::StockFixedFont());
    painter.fillRect(image.rect(), panelframe::ToQColor(m_backColor));
    painter.setPen(panelframe::ToQColor(m_textColor));
    QRect area = image.rect();
    platform::qt::drawText(painter, m_text, area, m_format | DT_SINGLELINE | DT_VCENTER);
    return image;
}

void CBaseStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void CBaseStatic::timerEvent(QTimerEvent* event) {
    OnTimer(event->timerId());
    QWidget::timerEvent(event);
}
