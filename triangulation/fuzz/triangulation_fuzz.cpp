// Fuzz target for Triangulation. The first byte picks the fill rule (bit 0)
// and how the points are coded (bits 1-2): one signed byte per coordinate (a
// small grid, rich in repeated, collinear and overlapping points), two bytes
// in 1/64 steps, raw doubles (NaN, infinities and extremes included), or the
// small grid scaled by a power of two taken from the second byte. Every
// result must have finite corners inside the input's bounding box (up to the
// perturbation of degenerate input) and is released again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Triangulation.h"

namespace {

constexpr std::size_t kMaxPoints = 200;

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Has(std::size_t n) const { return size_ - at_ >= n; }
    std::uint8_t Byte() { return data_[at_++]; }
    std::int16_t Int16()
    {
        std::uint16_t value = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return static_cast<std::int16_t>(value);
    }
    double Double()
    {
        double value;
        std::memcpy(&value, data_ + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::vector<TPoint2D<double>> DecodePoints(ByteReader& in, int coding)
{
    std::vector<TPoint2D<double>> points;
    double scale = 1.0;
    if (coding == 3 && in.Has(1)) scale = std::ldexp(1.0, static_cast<int>(in.Byte() % 128) - 64);
    const std::size_t width = coding == 1 ? 2 : coding == 2 ? 8 : 1;
    while (points.size() < kMaxPoints && in.Has(2 * width)) {
        double xy[2];
        for (double& v : xy) {
            if (coding == 1) {
                v = in.Int16() / 64.0;
            } else if (coding == 2) {
                v = in.Double();
            } else {
                v = static_cast<std::int8_t>(in.Byte()) * scale;
            }
        }
        points.push_back({xy[0], xy[1]});
    }
    return points;
}

[[noreturn]] void Fail() { __builtin_trap(); }

void CheckResult(const std::vector<TPoint2D<double>>& points, const TTriangles2D<double>& result)
{
    if (result.count < 0 || (result.count > 0 && result.triangles == nullptr)) Fail();
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY, magnitude = 0;
    for (const TPoint2D<double>& p : points) {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
        magnitude = std::fmax(magnitude, std::fmax(std::fabs(p.x), std::fabs(p.y)));
    }
    const double slack = std::fmax(maxX - minX, maxY - minY) * 0x1p-18 + magnitude * 0x1p-40;
    for (std::int32_t i = 0; i < result.count; ++i) {
        const TTriangle2D<double>& t = result.triangles[i];
        for (const TPoint2D<double>& c : {t.a, t.b, t.c}) {
            if (!std::isfinite(c.x) || !std::isfinite(c.y)) Fail();
            if (c.x < minX - slack || c.x > maxX + slack || c.y < minY - slack || c.y > maxY + slack) Fail();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    ByteReader in(data, size);
    const std::uint8_t flags = in.Byte();
    const int rule = flags & 1;
    std::vector<TPoint2D<double>> points = DecodePoints(in, (flags >> 1) & 3);

    TPolygon2D<double> polygon{points.data(), static_cast<std::int32_t>(points.size())};
    TTriangles2D<double>* result = nullptr;
    if (Triangulation(&polygon, rule, &result) == 0) {
        if (result == nullptr) Fail();
        CheckResult(points, *result);
        ReleaseTriangulation(result);
    } else if (result != nullptr) {
        Fail();  // a failure must leave the result pointer untouched
    }
    return 0;
}
