/*
 * Paints a picture button into an off-screen buffer and copies that buffer to the screen. Render
 * builds the whole image from m_client, the pressed flag, the pictures and the caption; paintEvent
 * just copies it. Any change therefore needs Render before update, which the picture, caption and
 * press methods do themselves. SetColors and SetFonts only store, so their values show at the next
 * Render.
 */
#include <panelframe/ctrl_button_custom.h>
#include <panelframe/gdi.h>
#include <panelframe/window_pos.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

CCtrlButtonCustom::CCtrlButtonCustom(QWidget* parent)
    : QAbstractButton(parent),
      m_pressedFaceColor(RGB(0, 0, 0)),
      m_normalFaceColor(RGB(0, 125, 125)),
      m_borderColor(RGB(0, 0, 0)),
      m_textColor(RGB(64, 64, 64)) {
    // Qt then skips erasing the background, so the buffer has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_client = RECT{0, 0, width(), height()};
}

CCtrlButtonCustom::~CCtrlButtonCustom() = default;

void CCtrlButtonCustom::SetColors(COLORREF normalFace, COLORREF border, COLORREF pressedFace, COLORREF text) {
    m_normalFaceColor = normalFace;
    m_borderColor = border;
    m_pressedFaceColor = pressedFace;
    m_textColor = text;
}

// The fonts are held by pointer and must outlive their use here. A null second font falls back to
// the one used for the first line.
void CCtrlButtonCustom::SetFonts(const QFont* firstLine, const QFont* secondLine) {
    m_firstLineFont = firstLine;
    m_secondLineFont = secondLine;
}

void CCtrlButtonCustom::SetPngStream(QIODevice* stream) {
    m_pressed = 0;
    m_picture.Release();
    // The extra pixel each way leaves room for the pressed shift: a 40 by 30 picture makes a 41 by
    // 31 button.
    if (m_picture.LoadFromStream(stream))
        SetWindowPos(0, 0, m_picture.Width() + 1, m_picture.Height() + 1, SWP_NOMOVE | SWP_NOZORDER);
    // Also covers a failed load, where SetWindowPos has not rendered.
    Render();
    update();
}

void CCtrlButtonCustom::SetIconFile(const std::filesystem::path& file, int layout) {
    m_pressed = 0;
    // A fresh picture replaces the old icon even if the file does not open. Layout values outside
    // 0 to 2 become None, which leaves the icon undrawn.
    m_secondPicture = std::make_unique<CPngImage>();
    m_pictureLayout = layout >= 0 && layout <= 2 ? static_cast<panelframe::SecondPictureLayout>(layout)
                                                 : panelframe::SecondPictureLayout::None;
    QFile icon(QString::fromStdWString(file.wstring()));
    if (icon.open(QIODevice::ReadOnly)) m_secondPicture->LoadFromStream(&icon);
    Render();
    update();
}

QSize CCtrlButtonCustom::IconSize() const {
    return HasIcon() ? QSize(m_secondPicture->Width(), m_secondPicture->Height()) : QSize(0, 0);
}

// Resizes the client rectangle and buffer before the widget itself, so a repaint caused by the
// resize finds an image of the new size. With SWP_NOSIZE the current size is used and cx and cy do
// not affect the buffer.
BOOL CCtrlButtonCustom::SetWindowPos(int x, int y, int cx, int cy, UINT flags) {
    const QSize client = (flags & SWP_NOSIZE) ? size() : QSize(cx, cy);
    m_client = RECT{0, 0, client.width(), client.height()};
    // Negative sizes are raised to 0; an empty size gives a null image, and rendering is skipped.
    m_buffer = QImage(client.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (!m_buffer.isNull()) {
        Render();
        update();
    }
    panelframe::ApplyWindowPos(*this, x, y, cx, cy, flags);
    return 1;
}

// Use this instead of setText, which would leave the old caption in the buffer.
void CCtrlButtonCustom::SetCaption(const QString& caption) {
    setText(caption);
    Render();
    update();
}

void CCtrlButtonCustom::SetPressed(int flag) {
    // Without a main picture the button shows no press. A repeated press is ignored, while a
    // release renders again.
    if (m_picture.IsNull() || (flag == 1 && m_pressed)) return;
    m_pressed = flag != 0 ? 1 : 0;
    Render();
    update();
}

void CCtrlButtonCustom::Render() {
    if (m_buffer.isNull()) m_buffer = QImage(ToQRect(m_client).size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (m_buffer.isNull()) return;
    const bool pressed = m_pressed != 0;
    const panelframe::ButtonFace parts = panelframe::ButtonFaceLayout(m_client, pressed, m_pictureLayout);
    QPainter painter(&m_buffer);
    // The border colour fills everything first. A released face covers it fully; a pressed face,
    // moved by one, uncovers it as a line along the top and left.
    painter.fillRect(ToQRect(m_client), ToQColor(m_borderColor));
    painter.fillRect(ToQRect(parts.face), ToQColor(pressed ? m_pressedFaceColor : m_normalFaceColor));
    m_picture.Draw(painter, parts.face.left, parts.face.top);
    if (m_pictureLayout != panelframe::SecondPictureLayout::None && m_secondPicture)
        m_secondPicture->Draw(painter, ToQRect(parts.picture));

    if (text().isEmpty()) return;
    const panelframe::CaptionLines lines = panelframe::SplitCaption(text());
    RECT area = parts.caption;
    // This pixel comes on top of the shift already in the face, so with no second picture a
    // pressed caption area starts at (2, 2).
    if (pressed) area = RECT{area.left + 1, area.top + 1, area.right + 1, area.bottom + 1};
    painter.setPen(ToQColor(m_textColor));
    if (m_firstLineFont) painter.setFont(*m_firstLineFont);
    const QFont secondFont = m_secondLineFont ? *m_secondLineFont : painter.font();
    // Measured in the font it is drawn with, because PlaceCaption centres the second line by this
    // size.
    const QSize secondSize =
        lines.second ? QFontMetrics(secondFont).size(Qt::TextSingleLine, *lines.second) : QSize();
    const panelframe::CaptionPlacement placement = panelframe::PlaceCaption(
        area, lines.second.has_value(), secondSize, m_captionOffsetX, m_captionOffsetY);
    QRect first = ToQRect(placement.firstLine);
    platform::qt::drawText(painter, lines.first, first, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (placement.twoLines) {
        painter.setFont(secondFont);
        QRect second(placement.secondX, placement.secondY, secondSize.width(), secondSize.height());
        platform::qt::drawText(painter, *lines.second, second, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    }
}

void CCtrlButtonCustom::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_buffer, ToQRect(m_client));
}

void CCtrlButtonCustom::mousePressEvent(QMouseEvent* event) {
    // Renders the pressed face before the base class repaints the button.
    if (event->button() == Qt::LeftButton) SetPressed(1);
    QAbstractButton::mousePressEvent(event);
}

void CCtrlButtonCustom::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) SetPressed(0);
    QAbstractButton::mouseReleaseEvent(event);
}
