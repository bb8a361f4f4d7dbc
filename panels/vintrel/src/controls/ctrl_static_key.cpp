/*
 * Composes a key lamp off screen from its state colours, patterns, bitmap or picture. The setters
 * store what Render later reads, and Render changes no member. It paints a buffer the size of the
 * layout box, with that box's corner as origin, then copies it onto a client-sized buffer filled
 * with the background colour. A bitmap takes precedence over a loaded picture, and an empty framed
 * box comes last, used when nothing was loaded and nothing failed.
 */
#include "controls/ctrl_static_key.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>

#include <QPainter>

namespace {

constexpr COLORREF kOutline = RGB(50, 50, 50);
constexpr COLORREF kPlainFrame = RGB(197, 210, 218);
constexpr COLORREF kState2Frame = RGB(46, 95, 180);

}  // namespace

CCtrlStaticKey::CCtrlStaticKey(QWidget* parent) : CCtrlStaticDisplay(parent), m_frameColor(kPlainFrame)
{
    SetStateBrushes(0, RGB(0, 0, 0));
}

void CCtrlStaticKey::Attach()
{
    CCtrlStaticDisplay::Attach();
    if (HasBitmap()) {
        m_layoutBox = QRect(panelframe::CentredOrigin(rect(), m_bitmap.size()), m_bitmap.size());
        PlaceContent();
    }
}

void CCtrlStaticKey::SetStateBrushes(int state, COLORREF colour)
{
    // States 0 and 1 share the plain frame and differ in text colour; state 2 changes both.
    m_state = (state == 1 || state == 2) ? state : 0;
    m_faceColor = colour;
    m_frameColor = m_state == 2 ? kState2Frame : kPlainFrame;
    m_textColor = m_state == 0 ? RGB(0, 0, 0) : m_state == 1 ? RGB(165, 165, 165) : RGB(255, 255, 255);
}

void CCtrlStaticKey::SetPatterns(const QImage& normal, const QImage& state2)
{
    m_normalPattern = normal;
    m_state2Pattern = state2;
}

void CCtrlStaticKey::SetBitmapResource(UINT id, bool redraw)
{
    // The state is reset before the base call, so any drawing that call causes already has the
    // colours of state 0.
    SetStateBrushes(0, RGB(0, 0, 0));
    CCtrlStaticDisplay::SetBitmapResource(id, redraw);
}

void CCtrlStaticKey::SetPictureFile(const QString& fileName, bool redraw)
{
    SetStateBrushes(0, m_backColor);
    CCtrlStaticDisplay::SetPictureFile(fileName, redraw);
}

void CCtrlStaticKey::SetPictureResource(UINT id, bool redraw, bool resize)
{
    SetStateBrushes(0, RGB(0, 0, 0));
    CCtrlStaticDisplay::SetPictureResource(id, redraw, resize);
}

void CCtrlStaticKey::SetPicture(QIODevice* stream, bool redraw, bool resize)
{
    // Unlike the other setters this keeps the state, so switching a lamp's picture leaves its
    // colours alone.
    TakePicture(stream, redraw, resize);
}

void CCtrlStaticKey::SetLampPictures(QIODevice* unlit, QIODevice* lit)
{
    // Only the pointers are kept and SetLit reads through them at every switch, so both streams
    // must outlive their use here.
    m_unlit = unlit;
    m_litPicture = lit;
}

void CCtrlStaticKey::SetLit(bool lit)
{
    m_lit = lit;
    // With no stream for the new side, the picture shown before stays and only a repaint is
    // requested.
    if (QIODevice* picture = lit ? m_litPicture : m_unlit) SetPicture(picture, true, true);
    else update();
}

UINT CCtrlStaticKey::CaptionFormat(int leftOffset) const
{
    return CCtrlStaticDisplay::CaptionFormat(leftOffset) | (leftOffset < 1 ? DT_CENTER : 0u);
}

void CCtrlStaticKey::DrawBox(QPainter& painter, const QRect& box) const
{
    // Without both patterns the whole box takes the frame colour, not the face colour.
    if (HasPatterns()) painter.fillRect(box, QBrush(m_state == 2 ? m_state2Pattern : m_normalPattern));
    else painter.fillRect(box, panelframe::ToQColor(m_frameColor));
}

QImage CCtrlStaticKey::Render() const
{
    CMemCDC client(rect());
    client.Fill(m_backColor);
    CMemCDC memory(QRect(QPoint(0, 0), m_layoutBox.size()));
    memory.Fill(m_backColor);
    // An empty client area gives a null image; an empty layout box only skips the drawing and
    // leaves plain background.
    if (client.IsNull()) return {};
    if (!memory.IsNull()) {
        QPainter painter(&memory.Image());
        painter.setFont(DrawingFont());
        const QRect box(QPoint(0, 0), m_layoutBox.size());
        // Places in the box, which sits at the layout box's corner.
        const QRect place = m_place.translated(-m_layoutBox.topLeft());
        const auto outline = [&painter, &box] {
            painter.setPen(panelframe::ToQColor(kOutline));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel pen draws one past the rectangle's size, so a box 20 wide is reduced to
            // 19 and its right edge lands on column 19.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        };
        if (HasBitmap()) {
            DrawBox(painter, box);
            painter.drawImage(place.topLeft(), m_bitmap);
            // The lower half takes the odd row: a height of 25 gives a caption area from row 12,
            // 13 rows high. Beside the bitmap, the offset is the first free column: a place at 2,
            // 6 wide, gives 8.
            if (m_textPlacement == 1) DrawCaption(painter, QRect(0, box.height() / 2, box.width(), box.height() - box.height() / 2), 0);
            else DrawCaption(painter, box, place.right() + 1);
            // Drawn last, so that neither bitmap nor caption covers the frame line.
            outline();
        } else if (m_pictureLoaded) {
            m_picture.Draw(painter, place.left(), place.top());
            DrawCaption(painter, box, place.right() + 1);
        } else if (m_pictureFailed) {
            // Reported when it failed to load: the text alone.
            DrawCaption(painter, box, 0);
        } else {
            if (HasPatterns()) {
                DrawBox(painter, box);
            } else {
                // The empty box keeps the plain colour in every state; only the patterns follow
                // the state here.
                painter.fillRect(box, panelframe::ToQColor(kPlainFrame));
                outline();
            }
            DrawCaption(painter, box, 0);
        }
    }
    QPainter screen(&client.Image());
    memory.CopyTo(screen, m_layoutBox.topLeft());
    // Ended before the image is copied out, so that the copy is not taken while a painter is still
    // active on it.
    screen.end();
    return client.Image();
}
