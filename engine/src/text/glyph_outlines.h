#pragma once
// The outlines of a text line's glyphs as flat polygons, one entry per
// character that has ink, in units of 1/unitsPerEm em: x advancing along the
// line from 0, y up from the baseline. Curves are flattened so that no point
// of a flattened contour lies further than maxError em from the true curve.
// Overlapping strokes are merged, so contours neither cross nor overlap;
// outer contours run counter-clockwise and holes clockwise (y up).
// Needs a QGuiApplication (the font database); empty without one.
#include <QFont>

#include <string_view>
#include <vector>

namespace engine::text {

struct OutlinePoint {
    double x;
    double y;
};

using Contour = std::vector<OutlinePoint>;  // closed: the last point joins the first

struct GlyphOutline {
    std::vector<Contour> contours;
};

std::vector<GlyphOutline> GlyphOutlines(const QFont& font, std::wstring_view text, double unitsPerEm, double maxError);

}  // namespace engine::text
