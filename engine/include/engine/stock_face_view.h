#pragma once
// What the engine sees of one face of the stock (the block or cylinder that
// the tool cuts): its grid layout and one float height per grid vertex,
// read-only. Everything else is derived from these: x and z from the layout,
// normals from neighbouring heights (walls: the fixed normal of the layout),
// colour from the machined rule. The view borrows the face's memory and is
// valid only during the drawStockFace call, on the redraw thread, under the
// engine mutex (the same thread cuts, so heights never change mid-draw).
//
// Uploading: a new (id, generation) pair means the layout changed and every
// height must be uploaded; otherwise only the rows in [dirtyRowBegin,
// dirtyRowEnd) changed since the previous draw of this face.
#include <engine/engine_api.h>
#include <engine/render_types.h>

#include <cstddef>
#include <cstdint>

struct StockFaceView {
    enum class Layout : std::uint8_t {
        // Top tiles: vertex k = i*(nz+1) + j at (x0 + i*cellX, h[k], z0 + j*cellZ).
        // Two triangles per cell, cells j outer and i inner:
        // (a, a+1, b+1), (a, b+1, b) with a = i*(nz+1)+j, b = a+nz+1.
        TopGrid,
        // As TopGrid, but a cell whose four corners lie at or beyond the circle
        // of the given radius about x = z = 0 has no triangles.
        CircularTop,
        // Block walls: vertex pairs m (top 2m, bottom 2m+1). Back and front run
        // along x (m = 0..nx at x0 + m*cellX, z0), left and right along z.
        // Back/Left: (2m, 2m+1, 2m+2), (2m+1, 2m+3, 2m+2).
        // Front/Right: (2m, 2m+2, 2m+3), (2m+1, 2m, 2m+3).
        WallBack,
        WallFront,
        WallLeft,
        WallRight,
        // Cylinder wall: pair m at (x0, z0) rotated about y by (m+1)*arcStep
        // (x' = x cos - z sin, z' = x sin + z cos, applied m+1 times in double),
        // normal (x, 0, z) unnormalised; triangles (2m, 2m+2, 2m+1),
        // (2m+1, 2m+2, 2m+3).
        ArcWall,
    };

    Layout layout = Layout::TopGrid;
    double x0 = 0.0;
    double z0 = 0.0;
    double cellX = 0.0;
    double cellZ = 0.0;
    double arcStep = 0.0;  // ArcWall only
    double radius = 0.0;   // CircularTop only
    double top = 0.0;      // the face's top height: lower vertices are machined
    int nx = 1;            // cells along x (walls along z: cells along the wall)
    int nz = 1;
    bool topFace = false;      // machined colouring applies (top tiles only)
    int triangleCount = 0;     // triangles drawn

    const float* heights = nullptr;  // in vertex order
    std::size_t heightCount = 0;
    int rowLength = 1;  // heights per dirty row: nz + 1 for top tiles, 2 for walls

    std::uint64_t id = 0;  // process-unique, never 0
    std::uint64_t generation = 0;
    int dirtyRowBegin = 0;
    int dirtyRowEnd = 0;  // empty when equal to dirtyRowBegin

    D3DCOLOR diffuse = 0;   // a fresh surface
    D3DCOLOR specular = 0;
    D3DCOLOR machined = 0;  // diffuse of a machined top triangle: not flat, or flat below top

    // Measuring mode: these triangles (numbers in draw order) are drawn once
    // more in the highlight colour; the stock material is set again afterwards.
    const std::uint32_t* highlightTriangles = nullptr;
    std::size_t highlightCount = 0;
    D3DCOLOR highlight = 0;
};

// The identity of one stock face's GPU copy. A copy gets a new identity;
// destruction queues the GPU copy for release like a ModelMesh
// (TakeReleasedModelMeshes).
class ENGINE_API StockFaceIdentity {
public:
    StockFaceIdentity();
    StockFaceIdentity(const StockFaceIdentity& other);
    StockFaceIdentity& operator=(const StockFaceIdentity& other);
    StockFaceIdentity(StockFaceIdentity&& other) noexcept;
    StockFaceIdentity& operator=(StockFaceIdentity&& other) noexcept;
    ~StockFaceIdentity();

    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_;
};
