#include "tool_sections.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// All but the first and the last point.
SurfaceVertexList Inner(const SurfaceVertexList& points) {
    if (points.size() < 2) return {};
    return SurfaceVertexList(points.begin() + 1, points.end() - 1);
}

}  // namespace

SurfaceVertex SectionPoint(double radius, double angle, double y) {
    return SurfaceVertex(radius * std::cos(angle), y, radius * std::sin(angle));
}

SurfaceVertexList PlacedSection(SurfaceVertexList section, double angle, double y) {
    RotateOutlineY(section, angle);
    for (SurfaceVertex& point : section) point = SurfaceVertex(point.x(), y, point.z());
    return section;
}

SurfaceVertexList FluteSection(double radius, double y, double arcStep) {
    SurfaceVertexList section;
    // Loop bounds compare k * step, not a running sum: a sum of pi/30 steps
    // overshoots pi/2 and would add a point.
    for (int k = 0; k * arcStep <= kPi / 4; ++k) section.push_back(SectionPoint(radius, k * arcStep, y));
    // The arc from 45 towards 135 degrees reflected about its chord: it dips
    // inwards and forms the flute.
    const double chord = 2 * std::cos(kPi / 4) * radius;
    for (int k = 0; k * arcStep < kPi / 2; ++k) {
        const SurfaceVertex p = SectionPoint(radius, kPi / 4 + k * arcStep, y);
        section.emplace_back(p.x(), y, -p.z() + chord);
    }
    for (int k = 0; k * arcStep <= kPi / 4; ++k)
        section.push_back(SectionPoint(radius, kPi / 4 + kPi / 2 + k * arcStep, y));
    section.push_back(SectionPoint(radius, kPi, y));

    // The second flute mirrors the first about the x-y plane, back towards
    // the first point.
    SurfaceVertexList mirrored = Inner(section);
    for (auto it = mirrored.rbegin(); it != mirrored.rend(); ++it) section.emplace_back(it->x(), y, -it->z());
    return section;
}

SurfaceVertexList BallEndSection(double radius, double angle, double y) {
    constexpr double step = 2 * kPi / 48;
    constexpr double ten = 0.17453292519943295;
    constexpr double seventy = 1.2217304763960306;

    SurfaceVertexList section;
    for (int k = 0; k * step < ten; ++k) section.push_back(SectionPoint(radius, angle + k * step, y));

    // The flute: the arc from 17.5 to 77.5 degrees turned half a turn about
    // its chord's midpoint, so it runs between the same end points inwards.
    SurfaceVertexList flute;
    for (int k = 1; k * step < seventy; ++k) flute.push_back(SectionPoint(radius, angle + ten + k * step, y));
    if (!flute.empty()) {
        const SurfaceVertex last = flute.back();
        for (SurfaceVertex& q : flute) q = SurfaceVertex(-q.x(), y, -q.z());
        const SurfaceVertex first = flute.front();
        for (SurfaceVertex& q : flute)
            q = SurfaceVertex(q.x() + last.x() - first.x(), y, q.z() + last.z() - first.z());
        ReverseOutline(flute);
        section.insert(section.end(), flute.begin(), flute.end());
    }

    for (int k = 1; k * step <= ten; ++k) section.push_back(SectionPoint(radius, angle + ten + seventy + k * step, y));

    // The other three quarters repeat the first one's inner points.
    const SurfaceVertexList quarter = Inner(section);
    for (const double turn : {kPi / 2, kPi, -kPi / 2}) {
        SurfaceVertexList turned = quarter;
        RotateOutlineY(turned, turn);
        section.insert(section.end(), turned.begin(), turned.end());
    }
    return section;
}

SurfaceVertexList Decagon(double radius, double y) {
    constexpr double step = 0.6283185307179586;
    SurfaceVertexList ring;
    for (int k = 0; k < 10; ++k) ring.push_back(SectionPoint(radius, k * step, y));
    return ring;
}
