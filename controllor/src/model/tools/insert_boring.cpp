/*
 * Sweeps a single four-sided insert at the tip, from the bar's surface out to the tool radius on
 * the -x side.
 */
#include <controllor/tool_insert.h>

void CToolInsertBoring::Build(const TOOL_INFO& record, double) {
    const double radius = record.T_D * 0.5;
    const double bar = 0.6 * radius;  // the boring bar's radius
    const double width = radius - bar;
    const double depth = width * 0.5;
    const double tip = record.T_L;
    // T_D 20 gives bar 6, width 4 and depth 2, so the sweep runs from z 2 to -2.
    const SurfaceVertexList profile{{-bar, tip, depth},
                                    {-width - bar, tip, depth},
                                    {0.8 * (-width - bar), tip - width, depth},
                                    {-bar, tip - width, depth}};
    builder_.Extrude(profile, VECTOR3D(0.0, 0.0, -1.0), width, vertexCount_, faceCount_, false);
    builder_.SetColor(1.0f, 0.9f, 0.1f, 1.0f);
}
