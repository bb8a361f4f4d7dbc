#pragma once
// The records of one stock face: its grid header (FACE_GRID, written raw to
// workpiece files), the 32-byte vertex record (_MODEL_VERTEX, format 0xD2)
// and the triangle (CFace) that files, picking and tests see.
#include <platform/wintypes.h>

#include <cstdint>

struct _MODEL_VERTEX {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float nx = 0.0f;
    float ny = 0.0f;
    float nz = 0.0f;
    DWORD diffuse = 0;
    DWORD specular = 0;
};
static_assert(sizeof(_MODEL_VERTEX) == 32);
inline constexpr DWORD MODEL_VERTEX_FVF = 0xD2;

// One triangle as three vertex indices (GPU and memory: always 32-bit; the
// process-wide index width only describes files).
struct CFace {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

struct FACE_GRID {
    double x0 = 0.0;  // first corner (cylinder wall: start of its arc)
    double z0 = 0.0;
    double x1 = 0.0;  // opposite corner (cylinder wall: end of its arc)
    double z1 = 0.0;
    double sizeZ = 0.0;
    double sizeX = 0.0;
    double top = 0.0;
    double halfX = 0.0;  // the stock's half sizes (cylinder: the radius)
    double halfZ = 0.0;
    double cellX = 0.0;
    double cellZ = 0.0;
    double quality = 0.0;
    std::int32_t tileColumn = 0;  // along z; 0 for walls
    std::int32_t tileRow = 0;     // along x
    std::int32_t nx = 1;
    std::int32_t nz = 1;
    std::int32_t vertexCount = 0;    // (nx + 1)(nz + 1)
    std::int32_t indexCount = 0;     // nx * nz * 6
    std::int32_t triangleCount = 0;  // triangles drawn and cut
    unsigned char refined = 0;
};
