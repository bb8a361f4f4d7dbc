// Painting of the skinned key: face, picture, label, lamp, marks and frame,
// in that order, each from the key's rectangle and its pressed state.
#include <panelframe/custom_button_st.h>
#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>
#include <platform/qt/fonts.h>

#include "button_draw_support.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using panelframe::ToQColor;
using panelframe::ToQRect;
using panelframe::button_draw::kButtonHighlight;
using panelframe::button_draw::kButtonShadow;
using panelframe::button_draw::Moved;

namespace {

constexpr COLORREF kFrameColour = RGB(224, 228, 228);
constexpr COLORREF kArrowColour = RGB(37, 90, 131);
constexpr COLORREF kCaptionBoxColour = RGB(64, 64, 64);

void Text(QPainter& dc, const QString& text, RECT rect, UINT format) {
    QRect area = ToQRect(rect);
    platform::qt::drawText(dc, text, area, format);
}

// (dx, dy) about c turned by degrees, the angle as the key has always
// turned it (pi taken as 3.14).
QPoint Rotated(QPoint c, int dx, int dy, double degrees) {
    // Changing 3.14 to a closer value would move pixels, because the results below are cut to
    // whole numbers.
    const double angle = degrees / 180.0 * 3.14;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    double x = 0;
    double y = 0;
    // The second branch swaps the sine's sign, which cancels a negative angle: -90 gives the same
    // point as 90.
    if (degrees > 0) {
        x = dx * cosine - dy * sine;
        y = dy * cosine + dx * sine;
    } else {
        x = dx * cosine + dy * sine;
        y = dy * cosine - dx * sine;
    }
    // Cuts toward zero: (-14, 0) turned by 90 comes to about -13.99999 in y and lands 13 rows
    // above the centre, not 14.
    return {c.x() + static_cast<int>(x), c.y() + static_cast<int>(y)};
}

}  // namespace

void CCustomButtonST::DrawItem(QPainter& dc, const RECT& item) {
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    // Has to run first, since InnerSquare and every shifted step below read m_pressed.
    TakeItemState();

    const RECT r = item;
    const RECT inner = InnerSquare(r);

    if (!m_faceBitmaps[0].isNull()) {
        DrawFaceBitmapToggled(dc, r);
    } else {
        const QRectF area = QRectF(ToQRect(r));
        QPainterPath face;
        if (m_elliptic)
            face.addEllipse(area);
        else
            face.addRoundedRect(area, 2, 2);
        // The corner radius is fixed at 2 here; m_cornerWidth and m_cornerHeight play no part.
        dc.fillPath(face, ToQColor(m_faceColor));
        if (m_innerFace) dc.fillRect(ToQRect(inner), ToQColor(m_innerFaceColor));
    }

    const QString windowText = text();
    // Needs no shift of its own, because inner has already moved with the press. It comes before
    // the label so that the text lies on top.
    DrawPicture(dc, inner);
    if (!windowText.isEmpty()) {
        RECT label = r;
        label.top += m_labelTop;
        DrawLabel(dc, windowText, label);
    }
    DrawLamp(dc, r);
    if (m_arrow) DrawArrow(dc, r);
    if (m_captionBox) DrawCaptionBox(dc, r, windowText);
    if (m_frame) DrawFrame(dc, r);
    // Drawn last, a white veil of alpha 40 out of 255 lightens the finished key by about 16
    // percent.
    if (m_hover) dc.fillRect(ToQRect(r), QColor(255, 255, 255, 40));
    dc.restore();
}

void CCustomButtonST::DrawPicture(QPainter& dc, const RECT& inner) {
    if (m_pictureImage.isNull()) return;
    const int innerWidth = inner.right - inner.left;
    const int innerHeight = inner.bottom - inner.top;
    // Centred both ways: in an inner square of 50 by 48 at (6, 12), a picture of 20 by 20 lands at
    // (21, 26).
    const QPoint at(inner.left + (innerWidth - m_pictureImage.width()) / 2,
                    inner.top + (innerHeight - m_pictureImage.height()) / 2);
    // The mask's white keeps what is under it (ANDed), its black clears the
    // place the picture is then ORed into.
    dc.save();
    // The mask is used as CreateMask made it. Pure white keeps any colour beneath, so this also
    // works over a face picture with many colours.
    if (!m_pictureMask.isNull()) {
        dc.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        dc.drawImage(at, m_pictureMask);
    }
    dc.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    dc.drawImage(at, m_pictureImage);
    dc.restore();
}

void CCustomButtonST::DrawLabel(QPainter& dc, const QString& text, RECT rect) {
    // A disabled key shows no label here, where CButtonST draws a greyed one.
    if (!m_labelVisible || m_disabled) return;
    dc.save();
    if (m_labelFont) dc.setFont(*m_labelFont);
    dc.setPen(ToQColor(m_textColor));
    if (m_partsLayout == 0) {
        // Wrapped text has no vertical centring flag to rely on, so its block is measured and then
        // moved. A block of 30 by 12 in a label of 60 by 40 moves by (15, 14) plus the label
        // shifts.
        QRect measured = dc.boundingRect(ToQRect(rect), Qt::AlignHCenter | Qt::TextWordWrap, text);
        RECT at{rect.left, rect.top, rect.left + measured.width(), rect.top + measured.height()};
        if (m_pressed) at = Moved(at, 1, 1);
        at = Moved(at, (rect.right - rect.left - measured.width()) / 2 + m_labelShiftX,
                   (rect.bottom - rect.top - measured.height()) / 2 + m_labelShiftY);
        Text(dc, text, at, DT_CENTER | DT_WORDBREAK);
    } else {
        // Without m_fullHeight the label takes the lower half: at a top of 0 and a bottom of 40 it
        // starts at 20. The pressed shift follows, so it does not enter the division.
        if (!m_fullHeight) rect.top = (rect.bottom - rect.top) / 2;
        if (m_pressed) rect = Moved(rect, 1, 1);
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        // Exactly two parts are stacked, one per half. With any other number the first part alone
        // is drawn, so "A:B:C" shows "A".
        if (m_parts.size() == 2) {
            const int middle = rect.top + (rect.bottom - rect.top) / 2;
            Text(dc, m_parts[0], RECT{rect.left, rect.top, rect.right, middle}, format);
            Text(dc, m_parts[1], RECT{rect.left, middle, rect.right, rect.bottom}, format);
        } else if (!m_parts.isEmpty()) {
            Text(dc, m_parts[0], rect, format);
        }
    }
    dc.restore();
}

void CCustomButtonST::DrawLamp(QPainter& dc, const RECT& r) {
    // Shared by the lamp and the state picture, so both follow m_lampX, m_lampY and the press
    // alike. With the constructor's values the released lamp is 7 by 7 at (2, 2).
    const QPoint shift(m_lampX - 1 + (m_pressed ? 1 : 0), m_lampY + (m_pressed ? 1 : 0));
    if (m_lamp) {
        QRect lamp(r.left, r.top, 1 + 2 * m_lampSize, 1 + 2 * m_lampSize);
        lamp.translate(shift);
        const QColor colour = ToQColor(m_state ? m_lampOnColor : m_lampOffColor);
        dc.save();
        if (m_lampShape == 0) {
            dc.setPen(QPen(colour, 1));
            dc.setBrush(colour);
            dc.drawEllipse(lamp.adjusted(0, 0, -1, -1));
        } else {
            // Widens the lamp by two pixels, from 7 to 9 at size 3, and leaves its height.
            if (m_lampShape == 2) lamp.setRight(lamp.right() + 2);
            dc.fillRect(lamp, colour);
        }
        dc.restore();
    } else if (const QImage* state = m_stateBitmaps[m_state ? 1 : 0]) {
        dc.drawImage(QPoint(r.left + 4, r.top + 5) + shift, *state);
    }
}

void CCustomButtonST::DrawArrow(QPainter& dc, const RECT& r) {
    QPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (m_pressed) c += QPoint(1, 1);
    double headTurn = 0;
    double shaftTurn = 0;
    int shaftRaise = 0;
    // Unturned, the arrow points left. 1 points right, 2 up and 3 down; the shaft is longer on the
    // side away from the head, and in 3 its -90 acts as 90. 4 keeps the head pointing left while
    // the shaft rises from the centre, a bent arrow.
    switch (m_arrowDirection) {
    case 1: headTurn = shaftTurn = 180; break;
    case 2: headTurn = shaftTurn = 90; break;
    case 3: headTurn = 270; shaftTurn = -90; break;
    case 4: shaftTurn = 270; shaftRaise = 5; break;
    default: break;
    }
    // The head's tip is 14 pixels from the centre and its base 5, with 3 pixels to either side.
    const QPoint head[] = {Rotated(c, -14, 0, headTurn), Rotated(c, -5, -3, headTurn), Rotated(c, -5, 3, headTurn)};
    QPoint shaft[] = {Rotated(c, -6, 0, shaftTurn), Rotated(c, 10, 0, shaftTurn)};
    // Only direction 4 raises this end: its turn puts it 5 rows below the centre, and the raise
    // brings it back level with the head.
    shaft[0].ry() -= shaftRaise;
    const QColor colour = ToQColor(kArrowColour);
    dc.save();
    QPainterPath path;
    path.addPolygon(QPolygonF(QPolygon({head[0], head[1], head[2]})));
    path.closeSubpath();
    dc.fillPath(path, colour);
    dc.setPen(QPen(colour, 2));
    dc.drawLine(shaft[0], shaft[1]);
    dc.restore();
}

void CCustomButtonST::DrawCaptionBox(QPainter& dc, const RECT& r, const QString& text) {
    // The box is 28 by 9 pixels whatever the key's size, and the full caption is drawn in it on a
    // single line.
    RECT box{r.left + 8, r.top + 2, r.left + 36, r.top + 11};
    if (m_pressed) box = Moved(box, 1, 1);
    dc.fillRect(ToQRect(box), ToQColor(kCaptionBoxColour));
    dc.save();
    dc.setFont(platform::qt::makeFont(L"Microsoft Sans Serif", 10, 400));
    dc.setPen(Qt::white);
    Text(dc, text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.restore();
}

void CCustomButtonST::DrawFrame(QPainter& dc, const RECT& rect) {
    // A flat key shows the press as sunken edges, dark on the left and top and light on the right
    // and bottom; the light lines come last and take the shared corners.
    if (m_pressed && m_flat) {
        const QRect area = ToQRect(rect);
        dc.save();
        dc.setPen(ToQColor(kButtonShadow));
        dc.drawLine(area.topLeft(), area.topRight());
        dc.drawLine(area.topLeft(), area.bottomLeft());
        dc.setPen(ToQColor(kButtonHighlight));
        dc.drawLine(area.bottomLeft(), area.bottomRight());
        dc.drawLine(area.topRight(), area.bottomRight());
        dc.restore();
        return;
    }
    QPainterPath outer;
    outer.addRoundedRect(QRectF(ToQRect(rect)), 4, 4);
    QPainterPath inside;
    inside.addRoundedRect(QRectF(ToQRect(rect)).adjusted(2, 2, -2, -2), 4, 4);
    // Subtracting the inner outline leaves a ring two pixels wide, so the face inside stays
    // visible.
    dc.fillPath(outer.subtracted(inside), ToQColor(kFrameColour));
}
