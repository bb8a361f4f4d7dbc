// Painting of the operator-panel key: face, picture, label, lamp and marks,
// in that order, each from the key's rectangle and its pressed state.
#include <panelframe/button_st.h>
#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include "button_draw_support.h"

#include <QPainter>
#include <QPainterPath>

using panelframe::ToQColor;
using panelframe::ToQRect;
using panelframe::button_draw::kButtonHighlight;
using panelframe::button_draw::kButtonShadow;
using panelframe::button_draw::Moved;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFrameColor = RGB(224, 228, 228);

// A one-pixel line from (x0, y0) to (x1, y1) without its end point, as a
// pen line of width one draws it.
void PenLine(QPainter& dc, COLORREF colour, int x0, int y0, int x1, int y1) {
    // A line without its end point has no pixels left when both ends coincide.
    if (x0 == x1 && y0 == y1) return;
    const int stepX = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int stepY = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    dc.save();
    dc.setPen(QPen(ToQColor(colour), 1));
    dc.setRenderHint(QPainter::Antialiasing, false);
    // Qt draws both end points, so the end is pulled back one step: (0, 0) to (5, 0) covers x 0 to
    // 4. This is exact for the horizontal and vertical lines EdgeLines asks for.
    dc.drawLine(x0, y0, x1 - stepX, y1 - stepY);
    dc.restore();
}

// The four edges of rect: left and top in one colour, right and bottom in
// the other (drawn last, so they own the corners).
void EdgeLines(QPainter& dc, const RECT& rect, COLORREF leftTop, COLORREF rightBottom) {
    PenLine(dc, leftTop, rect.left, rect.bottom, rect.left, rect.top);
    PenLine(dc, leftTop, rect.left, rect.top, rect.right, rect.top);
    // A RECT's right and bottom lie just outside it, so the last column and row are one less.
    PenLine(dc, rightBottom, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    PenLine(dc, rightBottom, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

// The corner sizes are full widths and heights while Qt wants radii, hence the halving: a corner
// of 8 gives a radius of 4. An ellipse ignores them.
void FillShape(QPainter& dc, const RECT& rect, COLORREF colour, bool elliptic, int cornerWidth, int cornerHeight) {
    const QRectF area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    QPainterPath path;
    if (elliptic)
        path.addEllipse(area);
    else
        path.addRoundedRect(area, cornerWidth / 2.0, cornerHeight / 2.0);
    dc.fillPath(path, ToQColor(colour));
}

// Leaves its colour set as the painter's pen; DrawItem's outer save and restore keep it from the
// caller.
void Text(QPainter& dc, const QString& text, RECT rect, COLORREF colour, UINT format) {
    dc.setPen(ToQColor(colour));
    QRect area = ToQRect(rect);
    platform::qt::drawText(dc, text, area, format);
}

void UseFont(QPainter& dc, const QFont* font) {
    if (font) dc.setFont(*font);
}

}  // namespace

// Later steps paint over earlier ones, so their order decides what stays visible. The filled face
// keeps its place when pressed, while the picture, lamp and marks move one pixel right and down.
void CButtonST::DrawItem(QPainter& dc, const RECT& item) {
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    // Must come before InnerSquare and the drawing steps, which read m_pressed and m_disabled.
    TakeItemState();

    const RECT r = item;
    const RECT inner = InnerSquare(r);

    // A face picture replaces both the filled face and the inner face.
    if (!m_faceBitmaps[0].isNull()) {
        DrawFaceBitmapToggled(dc, r);
    } else {
        FillShape(dc, r, m_faceColor, m_elliptic != 0, m_cornerWidth, m_cornerHeight);
        if (m_innerFace) FillShape(dc, inner, m_innerFaceColor, m_elliptic != 0, m_cornerWidth, m_cornerHeight);
    }

    const QString windowText = text();
    if (!m_pictureImage.isNull()) {
        const int innerWidth = inner.right - inner.left;
        const int innerHeight = inner.bottom - inner.top;
        // Centred across, but raised a sixth of the inner height above its top. A key 60 wide with
        // m_innerTop 12 and m_innerLeft 0 has an inner square of 50 by 48 at (6, 12), so a picture
        // 20 wide lands at (21, 4).
        const QPoint at(inner.left + (innerWidth - m_pictureImage.width()) / 2, inner.top - innerHeight / 6);
        // The mask's white lets the face through (ANDed with the background
        // colour), its black clears the place the image is then ORed into.
        QImage mask = m_pictureMask.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < mask.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
            // Shades in between are forced to one side at 128. A face pixel ANDed with its own
            // colour stays as it is, so the surroundings survive when m_pictureBackground equals
            // the face colour, as SetColors makes it.
            for (int x = 0; x < mask.width(); ++x)
                line[x] = qGray(line[x]) >= 128 ? ToQColor(m_pictureBackground).rgb() : qRgb(0, 0, 0);
        }
        dc.save();
        // Without a mask the picture is ORed straight onto the face and mixes with its colour.
        if (!mask.isNull()) {
            dc.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            dc.drawImage(at, mask);
        }
        dc.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        dc.drawImage(at, m_pictureImage.convertToFormat(QImage::Format_RGB32));
        // Drops the raster operation, which would otherwise apply to the label and lamp as well.
        dc.restore();
    }

    if (!windowText.isEmpty()) {
        RECT label = r;
        // The whole text or the two parts start from this same lowered rectangle. The window text
        // decides whether a label is drawn at all, even when the parts supply its words.
        label.top += m_labelTop;
        if (m_wholeText)
            DrawLabelText(dc, windowText, label);
        else
            DrawLabelParts(dc, label);
    }

    if (m_lamp) {
        // The lamp measures 2 * m_lampSize + 1 each way, so a size of 3 gives 7 by 7 pixels. After
        // the move its left edge is at m_lampX - 6 and its top at m_lampY + 2 from the key's
        // corner.
        RECT lamp{r.left - 5, r.top + 2, r.left - 4 + 2 * m_lampSize, r.top + 3 + 2 * m_lampSize};
        lamp = Moved(lamp, m_lampX - 1, m_lampY);
        if (m_pressed) lamp = Moved(lamp, 1, 1);
        const QColor colour = ToQColor(m_state ? m_lampOnColor : m_lampOffColor);
        if (m_lampShape == 0) {
            dc.save();
            dc.setPen(QPen(colour, 1));
            dc.setBrush(colour);
            // The one-pixel pen adds a pixel on the right and bottom, so the rectangle is one
            // smaller to keep the lamp's size.
            dc.drawEllipse(ToQRect(lamp).adjusted(0, 0, -1, -1));
            dc.restore();
        } else {
            // Shape 2 is a bar, 9 by 7 for a size of 3; other nonzero shapes stay square.
            if (m_lampShape == 2) lamp.right += 2;
            dc.fillRect(ToQRect(lamp), colour);
        }
    } else if (const QImage* state = m_stateBitmaps[m_state ? 1 : 0]) {
        // The state picture stands in for the lamp when the lamp is off, and the same m_lampX and
        // m_lampY move it.
        QPoint at(r.left + 4 + m_lampX - 1, r.top + 5 + m_lampY);
        if (m_pressed) at += QPoint(1, 1);
        dc.drawImage(at, *state);
    }

    if (m_bevel) DrawBevel(dc, r);
    if (m_triangle) {
        const int shift = m_pressed ? 1 : 0;
        QPainterPath path;
        path.moveTo(m_trianglePoints[0].x + shift, m_trianglePoints[0].y + shift);
        path.lineTo(m_trianglePoints[1].x + shift, m_trianglePoints[1].y + shift);
        path.lineTo(m_trianglePoints[2].x + shift, m_trianglePoints[2].y + shift);
        path.closeSubpath();
        dc.fillPath(path, ToQColor(m_triangleColor));
        dc.strokePath(path, QPen(ToQColor(m_shadeColor), 1));
    }
    if (m_pulse) {
        const RECT p = m_pressed ? Moved(r, 1, 1) : r;
        const int pw = p.right - p.left;
        const int ph = p.bottom - p.top;
        // Multiplies before dividing to lose less: at width 60, x(3) is 22, where 60 / 8 * 3 would
        // give 21. The line runs level, steps up a quarter of the height between x(3) and x(5),
        // then steps back down.
        auto x = [&](int k) { return p.left + pw * k / 8; };
        const int middle = p.top + ph / 2;
        const int top = p.top + ph / 4;
        const QPoint points[] = {{x(1), middle}, {x(3), middle}, {x(3), top}, {x(5), top}, {x(5), middle}, {x(7), middle}};
        dc.save();
        dc.setPen(QPen(ToQColor(m_pulseColor), 1));
        dc.drawPolyline(points, 6);
        dc.restore();
    }
    dc.restore();
}

// m_pressed follows Qt's down state and shifts the drawing; m_state is set separately by the press
// mode or SetState and picks the lamp colour. The two can differ, as in mode 2.
void CButtonST::TakeItemState() {
    m_pressed = isDown() ? 1 : 0;
    m_focused = hasFocus() ? 1 : 0;
    m_disabled = isEnabled() ? 0 : 1;
}

// Both sides come from the key's width, not its height, and the fractions are cut off. A width of
// 60 gives a left inset of 6, a height of 48 and a width of 50, the extra 2 being added on the
// right.
RECT CButtonST::InnerSquare(const RECT& r) const {
    const int w = r.right - r.left;
    RECT inner;
    inner.top = r.top + m_innerTop;
    inner.left = static_cast<LONG>(r.left + w * 0.2 / 2 + m_innerLeft);
    inner.bottom = static_cast<LONG>(inner.top + w * 0.8);
    inner.right = static_cast<LONG>(inner.left + w * 0.8 + 2);
    return m_pressed ? Moved(inner, 1, 1) : inner;
}

// Light falls from the upper left: white on the left and top looks raised, and swapping the
// colours looks sunken. m_noBevel overrides the m_bevel test in DrawItem.
void CButtonST::DrawBevel(QPainter& dc, const RECT& rect) {
    if (m_noBevel) return;
    if (m_pressed)
        EdgeLines(dc, rect, m_shadeColor, kWhite);
    else
        EdgeLines(dc, rect, kWhite, m_shadeColor);
}

// With m_bevel set it draws a rounded ring, or sunken edges if the key is pressed and m_noBevel is
// set. Without m_bevel it draws plain edges that swap when pressed, or nothing under m_noBevel.
void CButtonST::DrawFrame(QPainter& dc, const RECT& rect) {
    if (m_bevel) {
        if (m_pressed && m_noBevel) {
            EdgeLines(dc, rect, kButtonShadow, kButtonHighlight);
            return;
        }
        // A frame two pixels wide inside the rounded outline.
        QPainterPath outer;
        outer.addRoundedRect(QRectF(ToQRect(rect)), 4, 4);
        QPainterPath inside;
        inside.addRoundedRect(QRectF(ToQRect(rect)).adjusted(2, 2, -2, -2), 4, 4);
        dc.fillPath(outer.subtracted(inside), ToQColor(kFrameColor));
        return;
    }
    if (m_noBevel) return;
    if (m_pressed)
        EdgeLines(dc, rect, kBlack, kWhite);
    else
        EdgeLines(dc, rect, kWhite, kBlack);
}

void CButtonST::DrawFaceBitmap(QPainter& dc, const RECT&) {
    dc.drawImage(QPoint(0, 0), m_faceBitmaps[m_pressed ? 1 : 0]);
}

void CButtonST::DrawFaceBitmapToggled(QPainter& dc, const RECT&) {
    // With m_toggleFace the picture changes at a press and stays after the release until the next
    // press; otherwise it follows the key being held.
    const int index = m_toggleFace ? m_toggle : m_pressed;
    dc.drawImage(QPoint(0, 0), m_faceBitmaps[index ? 1 : 0]);
}

void CButtonST::DrawLabelText(QPainter& dc, const QString& text, RECT rect) {
    if (!m_labelVisible) return;
    const UINT format = DT_CENTER | DT_WORDBREAK;
    if (!m_disabled) {
        if (m_pressed) rect = Moved(rect, 1, 1);
        rect.top += 7;
        Text(dc, text, rect, m_textColor, format);
        return;
    }
    // Greyed: the text once raised in its colour and in shadow, then twice
    // more in shadow along the bottom.
    rect = Moved(rect, 1, 1);
    rect.top += 4;
    Text(dc, text, rect, m_textColor, format);
    rect = Moved(rect, -1, -1);
    Text(dc, text, rect, kButtonShadow, format);
    // For a label of 60 by 40 at (0, 0), the first two texts start at (1, 5) and (0, 4), and the
    // last two at (0, 20) and (-1, 19).
    rect.top = rect.bottom - 20;
    Text(dc, text, rect, kButtonShadow, format);
    rect = Moved(rect, -1, -1);
    Text(dc, text, rect, kButtonShadow, format);
}

void CButtonST::DrawLabelParts(QPainter& dc, RECT rect) {
    if (!m_labelVisible) return;
    const QString& first = m_labelParts[0];
    const QString& second = m_labelParts[1];
    if (m_disabled) {
        const UINT format = DT_CENTER | DT_WORDBREAK;
        rect = Moved(rect, 1, 1);
        rect.top += 4;
        // Each part gets its own save and restore, so a null second font falls back to the key's
        // font and not to the first part's.
        dc.save();
        UseFont(dc, m_firstPartFont);
        Text(dc, first, rect, m_textColor, format);
        rect = Moved(rect, -1, -1);
        Text(dc, first, rect, kButtonShadow, format);
        dc.restore();
        rect.top = rect.bottom - 20;
        dc.save();
        UseFont(dc, m_secondPartFont);
        Text(dc, second, rect, kButtonShadow, format);
        rect = Moved(rect, -1, -1);
        Text(dc, second, rect, kButtonShadow, format);
        dc.restore();
        return;
    }
    RECT firstArea = rect;
    RECT secondArea = rect;
    if (m_centredParts) {
        // A caption without a line feed lies wholly in the second part, so here it starts 7 pixels
        // down, on the same row as in DrawLabelText.
        secondArea = Moved(secondArea, 0, 7);
        if (m_pressed) secondArea = Moved(secondArea, 1, 1);
    } else {
        if (m_pressed) {
            firstArea = Moved(firstArea, 1, 1);
            secondArea = Moved(secondArea, 1, 1);
        }
        firstArea.top += 4;
        firstArea.left += 20;
        // Taken after the pressed shift, so the corner moves with the key. The second part gets
        // the lower right 30 by 20 pixels, and the first is centred in what remains right of a 20
        // pixel margin.
        secondArea.top = secondArea.bottom - 20;
        secondArea.left = secondArea.right - 30;
    }
    dc.save();
    UseFont(dc, m_secondPartFont);
    Text(dc, second, secondArea, m_textColor, DT_CENTER);
    dc.restore();
    dc.save();
    UseFont(dc, m_firstPartFont);
    Text(dc, first, firstArea, m_textColor, DT_CENTER);
    dc.restore();
}
