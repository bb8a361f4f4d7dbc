#pragma once
// One text line laid out and rasterised: white glyphs on transparent texels,
// ready for a texture that a colour tints.
#include <platform/wintypes.h>

#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace engine::text {

struct LineImage {
    // Where the texels lie, relative to the layout rectangle's top-left
    // corner (may reach outside it for DT_NOCLIP); empty when nothing shows.
    QRect area;
    std::vector<std::uint32_t> texels;  // A8R8G8B8, rows top first, rgb white
    int textHeight = 0;                 // height of the laid-out text
};

// Lays text out in a width x height rectangle with the DrawText format and
// rasterises it. The image is limited to kMaxLineImageSide texels a side.
LineImage rasteriseLine(const QFont& font, const QString& text, int width, int height, UINT format);

// The height text takes when laid out in a width x height rectangle.
int measureLineHeight(const QFont& font, const QString& text, int width, int height, UINT format);

inline constexpr int kMaxLineImageSide = 4096;

}  // namespace engine::text
