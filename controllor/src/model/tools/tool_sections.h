#pragma once
// The cross-sections and outlines the tool parts are swept from, in tool
// coordinates: P(r, a, y) = (r cos a, y, r sin a); turning a point by a adds
// a to its polar angle about the y axis.
#include <controllor/surface_vertex.h>

// The point P(radius, angle, y).
SurfaceVertex SectionPoint(double radius, double angle, double y);
// Turns every point by angle, then sets every point's y.
SurfaceVertexList PlacedSection(SurfaceVertexList section, double angle, double y);

// A drill's two-flute section at height y, its arcs in steps of arcStep:
// 22 points for a step of pi/10, 62 for pi/30.
SurfaceVertexList FluteSection(double radius, double y, double arcStep);
// A ball-end cutter's four-flute section, started at angle: 42 points.
SurfaceVertexList BallEndSection(double radius, double angle, double y);
// Ten points on a circle, the first on +x.
SurfaceVertexList Decagon(double radius, double y);
