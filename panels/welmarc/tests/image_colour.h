#pragma once
// Whether a drawn picture shows a colour somewhere in an area: anti-aliased
// text has at least a few pixels close to its full colour.
#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

inline bool HasColour(const QImage& image, const QRect& area, const QColor& colour)
{
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}
