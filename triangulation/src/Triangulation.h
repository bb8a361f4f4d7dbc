#pragma once
// Public interface of the triangulation library.
//
//   TPolygon2D<double> polygon{points, count};
//   TTriangles2D<double>* triangles = nullptr;
//   if (Triangulation(&polygon, 0, &triangles) == 0) {
//       ... read triangles->triangles[0 .. triangles->count - 1] ...
//       ReleaseTriangulation(triangles);
//   }
//
// rule 0 fills by the even-odd rule, any other value by the nonzero winding
// rule; a convex ring is always fanned whatever the rule.
#include "TPolygon2D.h"
#include "TTriangles2D.h"

#define TRIANGULATION_EXPORT __attribute__((visibility("default")))

extern "C" {

// 0 on success (*result then owns a triangle list), -1 on any failure
// (*result is left untouched).
TRIANGULATION_EXPORT int Triangulation(const TPolygon2D<double>* polygon, int rule,
                                       TTriangles2D<double>** result);

// Frees a result of Triangulation; null is ignored.
TRIANGULATION_EXPORT void ReleaseTriangulation(TTriangles2D<double>* triangles);

}
