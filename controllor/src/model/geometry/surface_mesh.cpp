/*
 * Collects surfaces and merges them into one indexed mesh for drawing. Loft and Extrude create the
 * surfaces and pass them through Add, which takes them over and raises the caller's running
 * counts; Build then checks those counts against all collected surfaces and copies the vertices
 * and indices out. The counts must therefore start at the totals of what is already collected,
 * zero for a new mesh. A failure reported by Build drops the mesh, and Render then draws nothing.
 */
#include <controllor/surface_mesh.h>
#include <controllor/surface_triangulation.h>
#include <engine/draw_sink.h>

#include <new>

CSurfaceMesh::~CSurfaceMesh() = default;

void CSurfaceMesh::SetColor(float r, float g, float b, float a) {
    material_ = D3DMATERIAL9{};
    material_.Diffuse = {r, g, b, a};
    material_.Ambient = {0.2f, 0.2f, 0.2f, 0.2f};
    material_.Specular = {0.6f, 0.6f, 0.6f, 0.6f};
    material_.Emissive = {0.0f, 0.0f, 0.0f, 1.0f};
    material_.Power = 8.0f;
    // A mesh already built needs the new material too; otherwise Build copies it in later.
    if (mesh_) {
        mesh_->material = material_;
        mesh_->changed();
    }
}

void CSurfaceMesh::Add(std::unique_ptr<CSurface> surface, int& vertexCount, int& faceCount) {
    vertexCount += surface->VertexCount();
    faceCount += surface->FaceCount();
    surfaces_.push_back(std::move(surface));
}

HRESULT CSurfaceMesh::Loft(const std::vector<SurfaceVertexList>& rings, int& vertexCount, int& faceCount) {
    // Quads pair points by index, so unequal rings are refused before any surface is added.
    for (const SurfaceVertexList& ring : rings)
        if (ring.size() != rings.front().size()) return D3DERR_INVALIDCALL;

    // Three rings of 8 points give 2 * 8 = 16 quads, or 64 vertices and 32 faces, before the cap.
    // Writing r + 1 < size keeps an empty list from wrapping below zero.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const SurfaceVertexList& a = rings[r];
        const SurfaceVertexList& b = rings[r + 1];
        const std::size_t n = a.size();
        if (n < 2) break;
        for (std::size_t m = 0; m < n; ++m) {
            const std::size_t next = (m + 1) % n;  // the last quad closes the ring
            auto quad = std::make_unique<CSurface>();
            quad->AppendVertex(a[m]);
            quad->AppendVertex(a[next]);
            quad->AppendVertex(b[next]);
            quad->AppendVertex(b[m]);
            quad->Triangulate(VECTOR3D(), true);
            quad->RecomputeNormals();
            Add(std::move(quad), vertexCount, faceCount);
        }
    }
    // Only the last ring is capped; the first stays open.
    if (!rings.empty()) {
        auto cap = std::make_unique<CSurfaceTriangulation>(rings.back());
        cap->Triangulate(VECTOR3D(0.0, 1.0, 0.0), false);
        Add(std::move(cap), vertexCount, faceCount);
    }
    return Build(vertexCount, faceCount);
}

HRESULT CSurfaceMesh::Extrude(const SurfaceVertexList& outline, const VECTOR3D& direction, double distance,
                              int& vertexCount, int& faceCount, bool useTriangulation) {
    std::unique_ptr<CSurface> bottom;
    if (useTriangulation) {
        bottom = std::make_unique<CSurfaceTriangulation>(outline);
        bottom->Triangulate(direction * -1.0, flip_);
    } else {
        bottom = std::make_unique<CSurface>(outline);
        bottom->Triangulate(VECTOR3D(), flip_);
        bottom->RecomputeNormals();
    }
    SurfaceList swept;
    // Needs bottom, so it comes before Add takes the pointer away. A plain four-point outline ends
    // as bottom, top and four sides: 24 vertices and 12 faces.
    bottom->Extrude(swept, direction, distance, flip_);
    Add(std::move(bottom), vertexCount, faceCount);
    for (auto& surface : swept) Add(std::move(surface), vertexCount, faceCount);
    return Build(vertexCount, faceCount);
}

HRESULT CSurfaceMesh::Build(int vertexCount, int faceCount) {
    faceCount_ = faceCount;
    indexCount_ = 3 * faceCount;
    vertexCount_ = vertexCount;

    // Counts that do not describe the collected surfaces would leave the mesh
    // short of vertices or indexing past them.
    long long vertices = 0;
    long long faces = 0;
    for (const auto& surface : surfaces_) {
        vertices += surface->VertexCount();
        faces += surface->FaceCount();
    }
    if (vertexCount <= 0 || faceCount <= 0 || vertices != vertexCount || faces != faceCount) {
        mesh_.reset();
        return D3DERR_INVALIDCALL;
    }

    // The mesh keeps its identity across rebuilds; the raised generation
    // tells the engine to upload it again.
    if (!mesh_) mesh_ = std::make_unique<ModelMesh>();
    try {
        mesh_->vertices.clear();
        mesh_->indices.clear();
        mesh_->vertices.reserve(static_cast<std::size_t>(vertexCount));
        mesh_->indices.reserve(3 * static_cast<std::size_t>(faceCount));
        for (const auto& surface : surfaces_) {
            // Face indices count from their own surface's first vertex: after a surface of 4
            // vertices, (0,1,2) becomes (4,5,6). The base is read before the new vertices go in.
            const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
            for (const SurfaceVertex& vertex : surface->GetVertices())
                mesh_->vertices.push_back({vertex.PositionAsFloat(), vertex.NormalAsFloat()});
            for (const auto& face : surface->GetFaces()) {
                mesh_->indices.push_back(base + static_cast<std::uint32_t>(face->i));
                mesh_->indices.push_back(base + static_cast<std::uint32_t>(face->j));
                mesh_->indices.push_back(base + static_cast<std::uint32_t>(face->k));
            }
        }
    } catch (const std::bad_alloc&) {
        // A partly filled mesh must not be drawn.
        mesh_.reset();
        return E_OUTOFMEMORY;
    }
    mesh_->material = material_;
    mesh_->changed();
    return S_OK;
}

void CSurfaceMesh::Render(DrawSink& sink, bool useMaterial) const {
    if (!mesh_) return;
    if (useMaterial) sink.setMaterial(material_);
    sink.drawMesh(*mesh_, false);
}

const SurfaceVertexList& CSurfaceMesh::GetOutline(int surface) const {
    // Static, so the reference returned for a bad index stays valid.
    static const SurfaceVertexList none;
    if (surface < 0 || surface >= static_cast<int>(surfaces_.size())) return none;
    return surfaces_[static_cast<std::size_t>(surface)]->GetOutline();
}
