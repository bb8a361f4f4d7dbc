/*
 * Turns a line of text into a block of white texels whose alpha is the glyph coverage.
 * rasteriseLine measures the text, picks the area to cover, paints it into a temporary image and
 * converts that to texels. measureLineHeight makes the same layout call without painting, so for
 * equal arguments it agrees with the textHeight of the image.
 */
#include "text/line_image.h"

#include <platform/qt/draw_text.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace engine::text {

LineImage rasteriseLine(const QFont& font, const QString& text, int width, int height, UINT format) {
    LineImage line;
    const QRect layout(0, 0, std::max(0, width), std::max(0, height));
    const QRect bounds = platform::qt::textBounds(font, text, layout, format);
    line.textHeight = text.isEmpty() ? 0 : bounds.height();
    // Clipped text shows only inside its rectangle; unclipped text wherever
    // it was laid out.
    QRect area = (format & DT_NOCLIP) ? layout.united(bounds) : layout;
    // Nothing to paint, but textHeight is already set, so a zero-sized clipped layout still
    // reports the text's height.
    if (text.isEmpty() || area.isEmpty()) return line;
    // Limiting the size keeps the top-left corner, so oversized text loses its right and bottom
    // parts.
    area.setWidth(std::min(area.width(), kMaxLineImageSide));
    area.setHeight(std::min(area.height(), kMaxLineImageSide));
    line.area = area;

    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Maps the area's corner to pixel (0,0): if unclipped text starts at x = -3, layout x = 0
        // lands in column 3.
        painter.translate(-area.topLeft());
        QRect rect = layout;
        // DT_CALCRECT asks DrawText to measure instead of draw, so it is removed for painting.
        platform::qt::drawText(painter, text, rect, format & ~UINT(DT_CALCRECT));
    }
    // Coverage lives in alpha; the colour is the vertex colour's.
    line.texels.resize(static_cast<std::size_t>(area.width()) * area.height());
    // Rows are packed without padding; an alpha of 0x80 becomes 0x80FFFFFF.
    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < area.width(); ++x)
            line.texels[static_cast<std::size_t>(y) * area.width() + x] =
                (static_cast<std::uint32_t>(qAlpha(row[x])) << 24) | 0x00FFFFFFu;
    }
    return line;
}

int measureLineHeight(const QFont& font, const QString& text, int width, int height, UINT format) {
    if (text.isEmpty()) return 0;
    return platform::qt::textBounds(font, text, QRect(0, 0, std::max(0, width), std::max(0, height)), format)
        .height();
}

}  // namespace engine::text
