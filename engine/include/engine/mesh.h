#pragma once
// Mesh: the engine's triangle mesh wherever the scene code speaks of a D3DX
// mesh. It holds the CPU copy only: vertices in a VertexLayout, 16- or 32-bit
// indices (three per face) and one attribute (subset) id per face. Callers
// fill or read it between a lock and an unlock; a render device uploads it to
// its own buffers and compares GetVersion() to notice changes.
//
// Reference counted like the objects it stands for: Create hands out one
// reference, AddRef/Release count, the last Release deletes. Not locked
// internally: the scene changes and draws meshes under the engine mutex.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/vertex_layout.h>

#include <atomic>
#include <cstdint>
#include <vector>

class RenderDevice;

// Mesh options.
constexpr DWORD D3DXMESH_32BIT = 0x001;       // 32-bit indices instead of 16-bit
constexpr DWORD D3DXMESH_MANAGED = 0x220;     // buffers survive a device reset (all of ours do)
constexpr DWORD D3DXMESH_WRITEONLY = 0x088;   // only drawn, never read back by its owner

// Lock flags.
constexpr DWORD D3DLOCK_READONLY = 0x0010;    // the caller only reads; the version stays

class ENGINE_API Mesh {
public:
    // A mesh of faces x 3 indices and vertices vertices, all zero.
    // D3DERR_INVALIDCALL for no faces or no vertices, a null out, or more
    // vertices than 16-bit indices can reach without D3DXMESH_32BIT.
    static HRESULT Create(DWORD faces, DWORD vertices, DWORD options, const VertexLayout& layout, Mesh** out);

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    ULONG AddRef();
    ULONG Release();

    DWORD GetNumFaces() const { return faces_; }
    DWORD GetNumVertices() const { return vertices_; }
    DWORD GetNumBytesPerVertex() const { return layout_.stride(); }
    DWORD GetOptions() const { return options_; }
    DWORD GetFVF() const { return layout_.toFVF(); }
    const VertexLayout& GetLayout() const { return layout_; }
    bool Has32BitIndices() const { return (options_ & D3DXMESH_32BIT) != 0; }

    // The whole buffer; flags are lock flags. A lock without D3DLOCK_READONLY
    // counts as a change when it is unlocked. Locks may nest.
    HRESULT LockVertexBuffer(DWORD flags, void** data);
    HRESULT UnlockVertexBuffer();
    HRESULT LockIndexBuffer(DWORD flags, void** data);
    HRESULT UnlockIndexBuffer();
    HRESULT LockAttributeBuffer(DWORD flags, DWORD** data);
    HRESULT UnlockAttributeBuffer();

    // Grows with every change to any of the three buffers.
    std::uint64_t GetVersion() const { return version_.load(std::memory_order_acquire); }
    // Unique for the life of the process, so that a device's copy of a
    // released mesh is never taken for a new mesh at the same address.
    std::uint64_t GetId() const { return id_; }

    // Read access for devices and for picking, without a lock.
    const unsigned char* VertexData() const { return vertexData_.data(); }
    const unsigned char* IndexData() const { return indexData_.data(); }
    const DWORD* AttributeData() const { return attributes_.data(); }
    D3DXVECTOR3 GetPosition(DWORD vertex) const;
    // Index number i (face i / 3, corner i % 3), whatever the index size.
    DWORD GetIndex(DWORD i) const;

private:
    Mesh(DWORD faces, DWORD vertices, DWORD options, const VertexLayout& layout);
    ~Mesh() = default;

    struct LockState {
        int depth = 0;
        bool writing = false;
    };
    HRESULT lock(LockState& state, DWORD flags);
    HRESULT unlock(LockState& state);

    const DWORD faces_;
    const DWORD vertices_;
    const DWORD options_;
    const VertexLayout layout_;
    std::vector<unsigned char> vertexData_;
    std::vector<unsigned char> indexData_;
    std::vector<DWORD> attributes_;
    LockState vertexLock_, indexLock_, attributeLock_;
    std::atomic<ULONG> references_{1};
    std::atomic<std::uint64_t> version_{1};
    const std::uint64_t id_;
};

// A new mesh whose vertices have the given flexible vertex format. The device
// is not used here: it uploads the mesh when it first draws it.
ENGINE_API HRESULT D3DXCreateMeshFVF(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, RenderDevice* device,
                                     Mesh** out);

// Casts the ray origin + t direction against every face of mesh. hit tells
// whether any face was hit; faceIndex, u, v and distance describe the nearest
// hit (all 0 without one); allHits receives every hit in face order and
// hitCount their number. Every output may be null. D3DERR_INVALIDCALL for a
// null mesh, origin or direction.
ENGINE_API HRESULT D3DXIntersect(const Mesh* mesh, const D3DXVECTOR3* origin, const D3DXVECTOR3* direction,
                                 BOOL* hit, DWORD* faceIndex, float* u, float* v, float* distance,
                                 std::vector<D3DXINTERSECTINFO>* allHits, DWORD* hitCount);
