#include "text/glyph_outlines.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// Outlines are taken at a large size, so that hinting moves no point of them.
constexpr int kOutlinePixels = 256;
// Qt stops splitting a curve once its control points lie within about half a
// unit of the chord, which keeps the curve itself within one unit of the
// flattened line.
constexpr double kQtFlatteningError = 1.0;

// Outline points lie on a grid at least this fine (per em), so that the
// near-coincident points that merging strokes leaves become one point
// instead of slivers.
constexpr double kGridPerEm = 16384.0;

// From flattening coordinates (flattenPerEm to an em, y down) to outline units.
Contour ToContour(const QPolygonF& polygon, double flattenPerEm, double unitsPerEm, double gridPerEm) {
    const auto onGrid = [&](double v) { return std::round(v / flattenPerEm * gridPerEm) / gridPerEm * unitsPerEm; };
    Contour contour;
    contour.reserve(static_cast<std::size_t>(polygon.size()));
    for (const QPointF& p : polygon) {
        const OutlinePoint point{onGrid(p.x()), onGrid(-p.y())};  // Qt's y grows downwards
        if (!contour.empty() && contour.back().x == point.x && contour.back().y == point.y) continue;
        contour.push_back(point);
    }
    while (contour.size() > 1 && contour.front().x == contour.back().x && contour.front().y == contour.back().y)
        contour.pop_back();
    return contour;
}

double SignedArea(const Contour& contour) {
    double area = 0.0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const OutlinePoint& p = contour[i];
        const OutlinePoint& q = contour[(i + 1) % contour.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2.0;
}

bool Inside(const Contour& contour, const OutlinePoint& p) {
    bool inside = false;
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
        const OutlinePoint& a = contour[i];
        const OutlinePoint& b = contour[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// After simplification the contours neither cross nor overlap, but their
// direction is arbitrary: outer contours are turned counter-clockwise and
// holes (inside an odd number of others) clockwise, so that the nonzero rule
// fills what the glyph fills.
void OrientByNesting(std::vector<Contour>& contours) {
    std::vector<bool> hole(contours.size(), false);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        // A contour's midpoint of its first edge is off every other contour.
        const OutlinePoint probe{(contours[i][0].x + contours[i][1].x) / 2, (contours[i][0].y + contours[i][1].y) / 2};
        for (std::size_t j = 0; j < contours.size(); ++j)
            if (j != i && Inside(contours[j], probe)) hole[i] = !hole[i];
    }
    for (std::size_t i = 0; i < contours.size(); ++i)
        if ((SignedArea(contours[i]) < 0.0) != hole[i]) std::reverse(contours[i].begin(), contours[i].end());
}

// Overlapping strokes (common in CJK faces) are merged into one outline first:
// edges lying on each other would otherwise leave walls inside the solid.
QPainterPath Simplified(const QList<QPolygonF>& flattened) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& polygon : flattened) {
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    return path.simplified();
}

}  // namespace

std::vector<GlyphOutline> GlyphOutlines(const QFont& font, std::wstring_view text, double unitsPerEm,
                                        double maxError) {
    std::vector<GlyphOutline> glyphs;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return glyphs;

    QFont outlineFont(font);
    outlineFont.setPixelSize(kOutlinePixels);
    outlineFont.setHintingPreference(QFont::PreferNoHinting);
    outlineFont.setKerning(false);
    const QFontMetricsF metrics(outlineFont);

    // Flatten at the size where Qt's error is maxError em at most.
    const double flattenPixelsPerEm = kQtFlatteningError / maxError;
    const double gridPerEm = std::max(kGridPerEm, 4.0 / maxError);
    const QTransform flatten = QTransform::fromScale(flattenPixelsPerEm / kOutlinePixels,
                                                     flattenPixelsPerEm / kOutlinePixels);

    // One character at a time, so that each glyph's contours stay together.
    const QString line = QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
    qreal pen = 0.0;
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype length = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QString character = line.mid(i, length);
        QPainterPath path;
        path.addText(pen, 0.0, outlineFont, character);
        GlyphOutline glyph;
        for (const QPolygonF& polygon : Simplified(path.toSubpathPolygons(flatten)).toSubpathPolygons()) {
            Contour contour = ToContour(polygon, flattenPixelsPerEm, unitsPerEm, gridPerEm);
            if (contour.size() >= 3 && SignedArea(contour) != 0.0) glyph.contours.push_back(std::move(contour));
        }
        OrientByNesting(glyph.contours);
        if (!glyph.contours.empty()) glyphs.push_back(std::move(glyph));
        pen += metrics.horizontalAdvance(character);
        i += length;
    }
    return glyphs;
}

}  // namespace engine::text
