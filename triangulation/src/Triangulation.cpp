// The two exports of the library. Every failure inside (an internal check, an
// exhausted heap, any other exception) ends here as -1; nothing escapes.
#include "Triangulation.h"

#include <cmath>
#include <memory>

#include "TPolygon2DComplexW.h"
#include "TPolygon2DConvex.h"

template class TTriangles2DBase<double>;
template class TPolygon2DConvex<double>;
template class TPolygon2DSimple<double>;
template class TPolygon2DComplexE<double>;
template class TPolygon2DComplexW<double>;

namespace {

// Beyond this magnitude the products of coordinate differences could
// overflow; such input is refused like any other that cannot be triangulated.
constexpr double kMaxCoordinate = 1e150;

bool UsableCoordinate(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

// Runs on degenerate input: the exact points, then two different
// perturbations of the sweep positions.
constexpr std::uint32_t kPerturbations = 3;

std::unique_ptr<TPolygon2DBase<double>> MakePolygon(const TPoint2D<double>* points, std::int32_t count, int rule,
                                                    std::uint32_t perturbation)
{
    if (rule == 0) return std::make_unique<TPolygon2DComplexE<double>>(points, count, perturbation);
    return std::make_unique<TPolygon2DComplexW<double>>(points, count, perturbation);
}

int Triangulate(TPolygon2DBase<double>& shape, TTriangles2D<double>** result)
{
    TTriangles2D<double>* triangles = nullptr;
    int status = shape.Triangulate(&triangles);
    if (status == 0) *result = triangles;
    return status;
}

}  // namespace

extern "C" int Triangulation(const TPolygon2D<double>* polygon, int rule, TTriangles2D<double>** result)
{
    if (polygon == nullptr || result == nullptr) return -1;
    const std::int32_t count = polygon->count;
    if (count < 3 || polygon->points == nullptr) return -1;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!UsableCoordinate(polygon->points[i].x) || !UsableCoordinate(polygon->points[i].y)) return -1;
    }
    try {
        if (TPolygon2DConvex<double>::IsConvex(polygon->points, count)) {
            TPolygon2DConvex<double> shape(polygon->points, count);
            return Triangulate(shape, result);
        }
        // Input with overlapping edges, or whose near-degenerate geometry
        // led the sweeps into an inconsistency, is run again on sweep
        // positions put into general position.
        for (std::uint32_t perturbation = 0; perturbation + 1 < kPerturbations; ++perturbation) {
            try {
                return Triangulate(*MakePolygon(polygon->points, count, rule, perturbation), result);
            } catch (const TDegenerateInput&) {
            } catch (const TTriangulationError&) {
            }
        }
        return Triangulate(*MakePolygon(polygon->points, count, rule, kPerturbations - 1), result);
    } catch (...) {
        return -1;
    }
}

extern "C" void ReleaseTriangulation(TTriangles2D<double>* triangles)
{
    delete static_cast<TTriangles2DBase<double>*>(triangles);
}
