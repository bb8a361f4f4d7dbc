#pragma once
// Intersections of straight elements and circles in the plane (x and y of
// plane coordinates). Points keep full double precision.
#include "geometry/graphic_circle.h"
#include "lomdrak/path_types.h"

#include <array>

using PointPair = std::array<VECTOR3D, 2>;

// Results of IntersectLines.
inline constexpr int kLinesCross = 0;       // one point, written
inline constexpr int kLinesCoincide = 1;    // the same line
inline constexpr int kLinesParallel = 2;    // parallel and apart
inline constexpr int kLinesDegenerate = 3;  // an element without extent in the plane

// Results of IntersectCircles.
inline constexpr int kCirclesSame = -1;   // the same circle
inline constexpr int kCirclesApart = 0;   // no common point (or a circle without radius)
inline constexpr int kCirclesTouch = 1;   // one point, written twice
inline constexpr int kCirclesCross = 2;   // two points

// Results of IntersectLineCircle.
inline constexpr int kLineMissesCircle = 0;
inline constexpr int kLineCrossesCircle = 2;  // two points; equal for a tangent

// The lines through the two elements' start and end points. Only x and y of
// point are written, and only for kLinesCross. Directions closer than
// FLT_EPSILON (sine of the angle between them) count as parallel; parallel
// lines closer than FLT_EPSILON coincide.
int IntersectLines(const CGraphic& a, const CGraphic& b, VECTOR3D& point);

// The full circles of two arcs (radii taken as magnitudes). Centres and radii
// closer than FLT_EPSILON make the same circle; circles whose gap or overlap
// is within FLT_EPSILON touch. For two points the first lies on the side of
// the centre line given by the perpendicular with a positive x (negative y
// when the centres lie on a horizontal line). The points take a's centre z.
int IntersectCircles(const CGraphicCircle& a, const CGraphicCircle& b, PointPair& points);

// The circle about (cx, cy) with radius |r| and the line through (x1, y1)
// and (x2, y2). A line within FLT_EPSILON of the circle touches it and gives
// the point of contact twice. The point with the larger x comes first (the
// larger y for a vertical line); both have z 0. Nothing is written for
// kLineMissesCircle, which also answers a line without extent or a circle
// without radius.
int IntersectLineCircle(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                        PointPair& points);
