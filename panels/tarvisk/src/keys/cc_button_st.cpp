/*
 * Lays out and draws a key's caption as up to two lines, each in its own font, or replaces the
 * caption by a picture. CaptionLines computes the boxes, which DrawLabelParts then paints.
 */
#include "keys/cc_button_st.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

namespace {

// The shade of disabled keys' text.
constexpr COLORREF kButtonShadow = 0xA0A0A0;

}  // namespace

std::vector<CCButtonST::CaptionLine> CCButtonST::CaptionLines(const RECT& rect) const
{
    // A key from 0 to 40 has a half of 20: the lines take 2 to 22 and 22 to 42, or 3 to 23 and 23
    // to 43 while pressed. A disabled key does not shift.
    const int half = (rect.bottom - rect.top) / 2;
    RECT first{rect.left, 2, rect.right, half + 2};
    RECT second{rect.left, half + 2, rect.right, 2 * half + 2};
    if (!m_disabled && isDown()) {
        for (RECT* line : {&first, &second}) {
            line->left += 1;
            line->right += 1;
            line->top += 1;
            line->bottom += 1;
        }
    }
    std::vector<CaptionLine> lines;
    if (!FirstPart().isEmpty()) lines.push_back({first, FirstPart(), m_firstPartFont});
    if (!SecondPart().isEmpty()) lines.push_back({second, SecondPart(), m_secondPartFont});
    return lines;
}

bool CCButtonST::SetBitmapResource(int id)
{
    // On failure the caption stays visible, since nothing has been changed yet.
    if (!LoadKeyPicture(QStringLiteral(":/tarvisk/BITMAP/%1").arg(id), 0xFF00FF)) return false;
    m_labelVisible = 0;
    // The picture sits higher on these keys than on the other panels'.
    m_innerTop = 8;
    return true;
}

void CCButtonST::DrawLabelParts(QPainter& dc, RECT rect)
{
    if (!m_labelVisible) return;
    dc.save();
    dc.setPen(panelframe::ToQColor(m_disabled ? kButtonShadow : m_textColor));
    for (const CaptionLine& line : CaptionLines(rect)) {
        // Without a font of its own a line uses the one the painter already has.
        if (line.font != nullptr) dc.setFont(*line.font);
        QRect box = panelframe::ToQRect(line.rect);
        platform::qt::drawText(dc, line.text, box, DT_CENTER);
    }
    dc.restore();
}
