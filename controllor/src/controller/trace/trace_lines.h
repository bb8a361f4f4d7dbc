#pragma once
// CTraceLines: a list of coloured vertices drawn as one line strip, line list
// or triangle list, with an optional point at every vertex: the tool path of
// a program and the measuring marks. The vertices are kept on the CPU; the
// redraw thread uploads the drawn copy when its generation changes and draws
// it through the sink.
//
// Filled on the automatic-run thread, drawn on the redraw thread: both hold
// the engine mutex; the class takes no lock of its own.
#include <engine/d3dx_types.h>
#include <engine/model_mesh.h>
#include <engine/render_types.h>

#include <cstdint>
#include <vector>

class DrawSink;
class RenderDevice;

class CTraceLines {
public:
    static constexpr D3DCOLOR kPathColour = 0xff13ce1d;
    static constexpr D3DCOLOR kMarkColour = 0xffffff00;

    CTraceLines();
    CTraceLines(const CTraceLines&) = delete;
    CTraceLines& operator=(const CTraceLines&) = delete;

    void SetDevice(RenderDevice* device) { device_ = device; }
    // No primitives, drawn copy released, vertex list emptied.
    void Clear();
    // Machine (x, y, z) is kept as scene (x, z, y).
    void AddVertex(double x, double y, double z, std::int32_t colour);
    static ColouredVertex MakeVertex(double x, double y, double z, std::int32_t colour);
    // The vertex list becomes these (made by MakeVertex): a long path is
    // made outside the engine mutex and handed over whole.
    void SetVertices(std::vector<ColouredVertex> vertices) { vertices_ = std::move(vertices); }
    // The drawn copy becomes the whole vertex list.
    void Rebuild();
    // Type and overlay; a drawn copy of count vertices, empty of primitives.
    void Create(std::int32_t type, std::int32_t count, unsigned char overlay);
    // Copies vertices into the drawn copy (at most the count it was created
    // for) and counts the primitives of the type.
    void Fill(const std::vector<ColouredVertex>& vertices);
    void Render(DrawSink& sink) const;
    void SetWorldMatrix(const D3DXMATRIX& world) { world_ = world; }
    // The device went: the drawn copy goes with it.
    void OnLostDevice() { Release(); }
    // The drawn copy again, from the vertex list.
    void OnResetDevice() { Rebuild(); }

    std::int32_t PrimitiveCount() const { return primitiveCount_; }
    std::int32_t PrimitiveType() const { return lines_.type; }
    const std::vector<ColouredVertex>& Vertices() const { return vertices_; }
    const D3DXMATRIX& WorldMatrix() const { return world_; }
    // What the redraw thread uploads and draws.
    const ModelPrimitives& DrawnLines() const { return lines_; }
    const ModelPrimitives& DrawnPoints() const { return points_; }

private:
    void Release();
    void SetDrawn(const std::vector<ColouredVertex>& vertices);

    RenderDevice* device_ = nullptr;  // kept for the device's events; the redraw thread draws
    ModelPrimitives lines_;
    ModelPrimitives points_;
    std::size_t capacity_ = 0;  // vertices the drawn copy may hold
    std::int32_t primitiveCount_ = 0;
    unsigned char overlay_ = 0;
    D3DXMATRIX world_;
    std::vector<ColouredVertex> vertices_;
};

// Primitives of a list of n vertices: strip n - 1, list n / 2, triangles n / 3.
std::int32_t TracePrimitiveCount(std::int32_t type, std::size_t vertexCount);
