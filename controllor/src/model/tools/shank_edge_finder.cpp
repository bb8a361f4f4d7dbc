/*
 * Adds four coloured pads and a thin probe stem to the plain shank. The pads have their own
 * builder, so a touch signal can recolour them without rebuilding any geometry.
 */
#include "tool_sections.h"

#include <controllor/tool_shank.h>
#include <engine/draw_sink.h>

void CToolShankEdgeFinder::Build(TOOL_INFO& record, double value) {
    // This has to come first: it sets record.ShankLength, from which the pads and the stem are
    // placed.
    CToolShankDrill::Build(record, value);
    const double start = record.ShankLength;

    // Four pads, 6 wide, 6 high and 0.5 thick, around the body a quarter
    // turn apart.
    const double body = GetFixedRadius();
    // A body radius of 12 gives 3, hence pads 6 wide.
    const double half = body * 0.25;
    const double y = start * 0.5 + half;
    SurfaceVertexList pad{{half, y, body}, {half, y, body + 0.5}, {-half, y, body + 0.5}, {-half, y, body}};
    pads_.Extrude(pad, VECTOR3D(0.0, 1.0, 0.0), 6.0, padVertexCount_, padFaceCount_, false);
    for (int i = 0; i < 3; ++i) {
        RotateOutlineY(pad, -2 * 3.141592653589793 / 4);
        pads_.Extrude(pad, VECTOR3D(0.0, 1.0, 0.0), 6.0, padVertexCount_, padFaceCount_, false);
    }
    SetTouch(false);

    // The probe stem ends under the insert's ball.
    constexpr double stem = 2.7;
    // The stem stops 5.4 short of the tip.
    body_.Extrude(Decagon(stem, start), VECTOR3D(0.0, 1.0, 0.0), record.T_L - start - stem - stem, vertexCount_,
                  faceCount_, false);
    body_.SetColor(0.7f, 0.7f, 0.7f, 1.0f);
}

void CToolShankEdgeFinder::SetTouch(bool touching) {
    if (touching)
        pads_.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
    else
        pads_.SetColor(0.0f, 0.2f, 0.0f, 1.0f);
}

void CToolShankEdgeFinder::Render(DrawSink& sink, bool setMaterial) const {
    body_.Render(sink, setMaterial);
    pads_.Render(sink, setMaterial);
}
