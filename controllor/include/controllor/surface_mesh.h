#pragma once
// CSurfaceMesh: sweeps outlines into closed solids (lofting between rings,
// extruding along a direction) and turns all the surfaces collected so far
// into one mesh of positions and normals with the builder's material. The
// mesh is CPU data handed to a DrawSink; rebuilding it raises its generation
// so the engine uploads it again. The caller keeps the running vertex and
// face counts between calls, starting them at 0. Used under the engine
// mutex; no lock of its own.
#include <controllor/surface.h>
#include <engine/model_mesh.h>
#include <engine/render_types.h>

#include <memory>
#include <vector>

class DrawSink;

class CSurfaceMesh {
public:
    CSurfaceMesh() = default;
    CSurfaceMesh(const CSurfaceMesh&) = delete;
    CSurfaceMesh& operator=(const CSurfaceMesh&) = delete;
    ~CSurfaceMesh();

    // Material := diffuse (r, g, b, a), ambient 0.2, specular 0.6, emissive
    // (0, 0, 0, 1), power 8.
    void SetColor(float r, float g, float b, float a);
    // The winding choice passed to every surface of an extrusion.
    void SetFlip(bool flip) { flip_ = flip; }
    bool GetFlip() const { return flip_; }

    // Side quads between each pair of consecutive rings, then a cap on the
    // last ring (the first ring gets none); then Build. Rings of different
    // sizes add nothing and answer D3DERR_INVALIDCALL.
    HRESULT Loft(const std::vector<SurfaceVertexList>& rings, int& vertexCount, int& faceCount);
    // The outline as the bottom (a triangulated cap with normal -direction,
    // or a fan), then the bottom's sweep by direction * distance; then Build.
    HRESULT Extrude(const SurfaceVertexList& outline, const VECTOR3D& direction, double distance, int& vertexCount,
                    int& faceCount, bool useTriangulation);
    // Rebuilds the mesh from every surface: vertices surface by surface,
    // 32-bit indices offset by the vertices of the surfaces before. The
    // counts must be those of the collected surfaces (and not zero);
    // otherwise the old mesh is dropped and D3DERR_INVALIDCALL returned.
    HRESULT Build(int vertexCount, int faceCount);
    // Draws the mesh under the sink's current world; with useMaterial the
    // builder's material is set on the sink first. Nothing without a mesh.
    void Render(DrawSink& sink, bool useMaterial) const;

    const ModelMesh* GetMesh() const { return mesh_.get(); }
    const SurfaceVertexList& GetOutline(int surface) const;
    const std::vector<std::unique_ptr<CSurface>>& GetSurfaces() const { return surfaces_; }
    const D3DMATERIAL9& GetMaterial() const { return material_; }
    int GetFaceCount() const { return faceCount_; }
    int GetIndexCount() const { return indexCount_; }
    int GetVertexCount() const { return vertexCount_; }

private:
    void Add(std::unique_ptr<CSurface> surface, int& vertexCount, int& faceCount);

    std::vector<std::unique_ptr<CSurface>> surfaces_;
    D3DMATERIAL9 material_{};
    std::unique_ptr<ModelMesh> mesh_;
    int faceCount_ = 0;
    int indexCount_ = 0;
    int vertexCount_ = 0;
    bool flip_ = false;
};
