/*
 * Lofts a tap as a plain fluted neck over the first 30 percent of its length, then 60 rings that
 * alternate between two radii to suggest threads while the flutes twist.
 */
#include "tool_sections.h"

#include <controllor/tool_insert.h>

#include <vector>

CToolInsertTap::CToolInsertTap() : CToolInsertDrill(0.3141592653589793, {0.6f, 0.6f, 0.6f, 1.0f}) {}

void CToolInsertTap::Build(const TOOL_INFO& record, double) {
    constexpr double turnStep = (0.7853981633974483 + 1.5707963267948966) / 60;  // 2.25 degrees
    constexpr double threadDepth = 0.8;                                          // millimetres
    const double radius = record.T_D * 0.5;
    const double start = record.ShankLength;
    const double length = record.T_L - start;
    const double dy = 0.7 * length / 60;

    std::vector<SurfaceVertexList> sections{FluteSection(radius, start, arcStep_),
                                            FluteSection(radius, start + 0.3 * length, arcStep_)};
    double angle = 0.0;
    double y = start + 0.3 * length;
    // Even rings are the thread roots. With start 0 and length 60, dy is 0.7, so the rings run
    // from 18 to 59.3 and twist 132.75 degrees in total.
    for (int i = 0; i < 60; ++i) {
        const double r = i % 2 == 0 ? radius - threadDepth : radius;
        sections.push_back(PlacedSection(FluteSection(r, y, arcStep_), angle, y));
        angle += turnStep;
        y += dy;
    }

    builder_.Loft(sections, vertexCount_, faceCount_);
    builder_.SetColor(colour_[0], colour_[1], colour_[2], colour_[3]);
}
