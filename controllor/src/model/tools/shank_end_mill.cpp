#include <controllor/tool_shank.h>
#include <engine/draw_sink.h>

#include <cmath>
#include <vector>

namespace {

// Twenty points at radius on a circle, the first on +z.
SurfaceVertexList ConeRing(double radius, double y) {
    constexpr double step = 0.3141592653589793;
    SurfaceVertexList ring;
    for (int k = 0; k < 20; ++k) {
        SurfaceVertex point(0.0, y, radius);
        point.RotateY(k * step);
        ring.push_back(point);
    }
    return ring;
}

// The cone's first ring on the body's ten-sided outline: its odd points on
// the outline's corners, its even points on the middles of its sides, so
// that the ring never stands out of the body.
SurfaceVertexList BodyRing(double radius, double y) {
    SurfaceVertexList ring = ConeRing(radius, y);
    const double side = radius * std::cos(0.3141592653589793);
    for (std::size_t k = 0; k < ring.size(); k += 2) {
        const SurfaceVertex& p = ring[k];
        const double scale = side / radius;
        ring[k] = SurfaceVertex(p.x() * scale, y, p.z() * scale);
    }
    return ring;
}

SurfaceVertex Turned(SurfaceVertex point, double angle) {
    point.RotateY(angle);
    return point;
}

// Five teeth: on each the land at the tool radius runs 10 degrees, falls to
// 0.8 of the radius over the next 15 and stays there to the tooth's end.
SurfaceVertexList CutterProfile(double radius, double y) {
    constexpr double land = -0.17453292519943295;    // -10 degrees
    constexpr double fall = -0.4363323129985824;     // -25 degrees
    constexpr double gullet = -0.8203047484373349;  // -47 degrees
    const SurfaceVertex outer(0.0, y, radius);
    const SurfaceVertex inner(0.0, y, 0.8 * radius);
    SurfaceVertexList tooth{outer, Turned(outer, land)};
    for (int k = 0; k < 5; ++k) tooth.push_back(Turned(inner, fall + k * (gullet / 5)));
    tooth.push_back(Turned(inner, gullet + fall));

    SurfaceVertexList profile = tooth;
    for (int k = 1; k < 5; ++k) {
        SurfaceVertexList next = tooth;
        RotateOutlineY(next, k * (-72 * 3.141592653589793 / 180));
        profile.insert(profile.end(), next.begin(), next.end());
    }
    ReverseOutline(profile);
    return profile;
}

}  // namespace

void CToolShankEndFaceMill::Build(TOOL_INFO& record, double value) {
    CToolShankDrill::Build(record, value);
    const double start = record.ShankLength;
    const double radius = record.T_D * 0.5;

    const std::vector<SurfaceVertexList> cone{BodyRing(GetFixedRadius(), 0.6 * start), ConeRing(0.8 * radius, start)};
    body_.Loft(cone, vertexCount_, faceCount_);
    // The profile is concave: its end needs the triangulated cap.
    body_.Extrude(CutterProfile(radius, start), VECTOR3D(0.0, 1.0, 0.0), 0.95 * (record.T_L - start), vertexCount_,
                  faceCount_, true);
}

void CToolShankEndFaceMill::Render(DrawSink& sink, bool setMaterial) const {
    sink.setCull(D3DCULL_NONE);
    body_.Render(sink, setMaterial);
    sink.setCull(D3DCULL_CCW);
}
