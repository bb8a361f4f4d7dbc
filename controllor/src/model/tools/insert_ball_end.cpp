#include "root_or_zero.h"
#include "tool_sections.h"

#include <controllor/tool_insert.h>

#include <vector>

CToolInsertBallEndDrill::CToolInsertBallEndDrill() : CToolInsertDrill(0.3141592653589793, {0.6f, 0.6f, 0.6f, 1.0f}) {}

void CToolInsertBallEndDrill::Build(const TOOL_INFO& record, double) {
    constexpr double turnStep = 0.06283185307179587;  // pi/50
    const double radius = record.T_D * 0.5;
    const double start = record.ShankLength;
    const double length = record.T_L - start;
    const double dz = length / 30;
    const double ballCentre = record.T_L - radius;

    double y = start;
    double angle = 0.0;
    const SurfaceVertexList first = BallEndSection(radius, 0.0, start);
    std::vector<SurfaceVertexList> sections{first};
    double over = dz;  // how far the next ring lies above the ball's centre
    double last = 0.0;
    for (int i = 0; i < 30; ++i) {
        if (y + dz < ballCentre) {
            angle += turnStep;
            y += dz;
            sections.push_back(PlacedSection(first, angle, y));
            continue;
        }
        if (y < ballCentre) over = y + dz - ballCentre;
        if (over < radius) {
            // On the ball: the ring follows the sphere.
            const double ring = RootOrZero(radius * radius - over * over);
            y += dz;
            angle += turnStep;
            last = over;
            sections.push_back(BallEndSection(ring, angle, y));
            over += dz;
        } else {
            // The next ring would pass the tip: one ring half way there, then
            // the tip. The insert ends here; a further pass would fold back.
            last += (radius - last) * 0.5;
            const double ring = RootOrZero(radius * radius - last * last);
            sections.push_back(BallEndSection(ring, angle, start + length - radius + last));
            sections.push_back(BallEndSection(0.01, angle, record.T_L));
            break;
        }
    }

    builder_.Loft(sections, vertexCount_, faceCount_);
    builder_.SetColor(colour_[0], colour_[1], colour_[2], colour_[3]);
}
