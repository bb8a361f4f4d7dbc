#include "tool_sections.h"

#include <controllor/tool_insert.h>

#include <cmath>
#include <vector>

void CToolInsertDrill::Build(const TOOL_INFO& record, double pointAngle) {
    constexpr double turnStep = 0.3141592653589793;  // pi/10 whatever the arc step: half a turn in ten
    const double radius = record.T_D * 0.5;
    const double start = record.ShankLength;
    const double length = record.T_L - start;
    // The height of the drill point; a point angle of pi makes it flat.
    const double pointHeight = radius / std::tan(pointAngle * 0.5);
    const double dz = (length - pointHeight) / 10;

    double angle = 0.0;
    double y = start;
    const SurfaceVertexList first = FluteSection(radius, y, arcStep_);
    std::vector<SurfaceVertexList> sections{first};
    for (int i = 0; i < 10; ++i) {
        angle += turnStep;
        y += dz;
        sections.push_back(PlacedSection(first, angle, y));
    }
    sections.push_back(PlacedSection(FluteSection(0.01, y, arcStep_), angle, y + pointHeight));

    builder_.Loft(sections, vertexCount_, faceCount_);
    builder_.SetColor(colour_[0], colour_[1], colour_[2], colour_[3]);
}
