/*
 * Builds shanks as ten-sided prisms rising from y 0. Each Build also writes ShankLength into the
 * record, which tells the insert where to start.
 */
#include "tool_sections.h"

#include <controllor/tool_shank.h>
#include <engine/draw_sink.h>

void CToolShank::Render(DrawSink& sink, bool setMaterial) const { body_.Render(sink, setMaterial); }

void CToolShankDrill::Build(TOOL_INFO& record, double) {
    const double length = record.T_L * 0.45;
    record.ShankLength = length;
    const double radius = fixedRadius_ ? radius_ : record.T_D * 0.5;
    body_.Extrude(Decagon(radius, 0.0), VECTOR3D(0.0, 1.0, 0.0), length, vertexCount_, faceCount_, false);
    body_.SetColor(0.3f, 0.3f, 0.3f, 1.0f);
}

void CToolShankBallEndDrill::Build(TOOL_INFO& record, double) {
    const double radius = record.T_D * 0.5;
    double length = record.T_L * 0.55;
    // Too short for the ball: the whole tool is the ball-end insert.
    if (record.T_L - length < radius) length = 0.0;
    // With T_L 100 the shank is 55 and leaves 45. T_D 80 needs 40 and keeps it; T_D 100 needs 50,
    // so the length becomes 0.
    record.ShankLength = length;
    body_.Extrude(Decagon(radius, 0.0), VECTOR3D(0.0, 1.0, 0.0), length, vertexCount_, faceCount_, false);
    body_.SetColor(0.3f, 0.3f, 0.3f, 1.0f);
}

void CToolShankBoring::Build(TOOL_INFO& record, double value) {
    CToolShankDrill::Build(record, value);
    const double start = record.ShankLength;
    // The bar takes 0.6 of the tool radius, the same share the boring insert assumes for its inner
    // edge.
    body_.Extrude(Decagon(0.6 * record.T_D * 0.5, start), VECTOR3D(0.0, 1.0, 0.0), record.T_L - start, vertexCount_,
                  faceCount_, false);
}
