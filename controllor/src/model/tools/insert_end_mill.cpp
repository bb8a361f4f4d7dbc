/*
 * Places five flat inserts around the cutter's rim, reusing one outline that is swept back from
 * the tip and then turned for the next.
 */
#include <controllor/tool_insert.h>

void CToolInsertEndFaceMill::Build(const TOOL_INFO& record, double) {
    const double radius = record.T_D * 0.5;
    const double length = record.T_L - record.ShankLength;
    const double inner = 0.8 * radius;
    const double thickness = (radius - inner) * 0.5;
    const double tip = record.T_L;
    SurfaceVertexList profile{{0.0, tip, inner}, {0.0, tip, radius}, {-thickness, tip, radius}, {-thickness, tip, inner}};
    ReverseOutline(profile);
    // Each insert stands just ahead of a tooth of the cutter body.
    for (int i = 0; i < 5; ++i) {
        builder_.Extrude(profile, VECTOR3D(0.0, -1.0, 0.0), 0.25 * length, vertexCount_, faceCount_, false);
        // Minus 72 degrees accumulates in profile, so the inserts stand at 0, -72, -144, -216 and
        // -288.
        RotateOutlineY(profile, -1.2566370614359172);
    }
    builder_.SetColor(1.0f, 0.9f, 0.1f, 1.0f);
}
