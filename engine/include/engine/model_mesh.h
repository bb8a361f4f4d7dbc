#pragma once
// The CPU meshes the machine model builds (tools, vise, surfaces) and hands to
// the engine through a DrawSink. The CPU copy is the truth: whoever changes a
// mesh raises its generation, and the redraw thread uploads it again only when
// the generation it last uploaded differs. A mesh may be built and changed on
// any thread under the engine mutex; it is drawn only on the redraw thread.
// Destroying a mesh queues its GPU copy for release; the redraw thread frees
// it on its next frame (nothing else may touch OpenGL).
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/render_types.h>

#include <cstdint>
#include <vector>

// Position and normal, 24 bytes (D3DFVF_XYZ | D3DFVF_NORMAL).
struct ModelVertex {
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
};
static_assert(sizeof(ModelVertex) == 24);

class ENGINE_API ModelMesh {
public:
    ModelMesh();
    // A copy is a new mesh with its own GPU copy; the identity is never shared.
    ModelMesh(const ModelMesh& other);
    ModelMesh& operator=(const ModelMesh& other);
    ModelMesh(ModelMesh&& other) noexcept;
    ModelMesh& operator=(ModelMesh&& other) noexcept;
    ~ModelMesh();

    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangle list, three per face
    D3DMATERIAL9 material{};

    // Call after every change of vertices, indices or material.
    void changed() { ++generation_; }
    std::uint64_t generation() const { return generation_; }
    // Process-unique identity of this mesh's GPU copy; 0 never occurs.
    std::uint64_t id() const { return id_; }
    bool empty() const { return indices.empty() || vertices.empty(); }

private:
    std::uint64_t id_;
    std::uint64_t generation_ = 1;
};

// A list of coloured points, lines or triangles (D3DFVF_XYZ | D3DFVF_DIFFUSE),
// kept and uploaded like a ModelMesh.
struct ColouredVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    D3DCOLOR colour = 0;
};
static_assert(sizeof(ColouredVertex) == 16);

class ENGINE_API ModelPrimitives {
public:
    ModelPrimitives();
    ModelPrimitives(const ModelPrimitives& other);
    ModelPrimitives& operator=(const ModelPrimitives& other);
    ModelPrimitives(ModelPrimitives&& other) noexcept;
    ModelPrimitives& operator=(ModelPrimitives&& other) noexcept;
    ~ModelPrimitives();

    D3DPRIMITIVETYPE type = D3DPT_LINELIST;
    std::vector<ColouredVertex> vertices;

    void changed() { ++generation_; }
    std::uint64_t generation() const { return generation_; }
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_;
    std::uint64_t generation_ = 1;
};

// The identities whose GPU copies wait to be freed, oldest first; the redraw
// thread's sink calls this once per frame. Safe from any thread.
ENGINE_API std::vector<std::uint64_t> TakeReleasedModelMeshes();
