#pragma once
// The drawn form of a stock face, derived from its view alone: vertex
// positions from the layout, normals from neighbouring heights (walls: the
// layout's fixed normal), the triangles in draw order and the machined
// colour rule. Vertices are shared between triangles, so a vertex takes the
// machined colour from any machined triangle it is in.
#include <engine/d3dx_types.h>
#include <engine/render_types.h>
#include <engine/stock_face_view.h>
#include <engine/vertex_layout.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stock_face {

// Position, normal and diffuse colour: D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR diffuse;
};
inline constexpr DWORD kVertexFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;

bool IsWall(const StockFaceView& view);
// Whether the view's heights fit its layout; a face that does not is not drawn.
bool Consistent(const StockFaceView& view);
// The vertex rows of the face: grid lines along x for tops, vertex pairs for walls.
int RowCount(const StockFaceView& view);
// Three indices per triangle, in the face's draw order.
std::vector<std::uint32_t> Triangles(const StockFaceView& view);

// Computes the vertices of rows [rowBegin, rowEnd) of one face.
class VertexMaker {
public:
    explicit VertexMaker(const StockFaceView& view);
    void Rows(int rowBegin, int rowEnd, Vertex* out) const;

private:
    void Position(int k, Vertex& v) const;
    void WallNormal(Vertex& v) const;
    bool Machined(std::uint32_t a, std::uint32_t b, std::uint32_t c) const;
    bool TouchesMachined(int i, int j) const;

    const StockFaceView& view_;
    int n_;                   // vertices per top row
    std::vector<float> arc_;  // x, z of each pair of an arc wall
};

}  // namespace stock_face
