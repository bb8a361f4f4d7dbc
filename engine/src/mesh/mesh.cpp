// The CPU copy of a mesh and its locks.
#include <engine/mesh.h>

#include <atomic>
#include <cstring>

namespace {

// As many vertices as a 16-bit index can tell apart: 0x10000 of them use indices 0 to 0xFFFF.
constexpr DWORD kMax16BitVertices = 0x10000;

// Ids start at 1 and are handed out across threads without repeats. Relaxed order is enough, as
// the number guards no other data.
std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Counts are widened before multiplying, so that large meshes do not wrap at 32 bits where size_t
// is wider. An index takes 4 bytes with D3DXMESH_32BIT and 2 without.
Mesh::Mesh(DWORD faces, DWORD vertices, DWORD options, const VertexLayout& layout)
    : faces_(faces),
      vertices_(vertices),
      options_(options),
      layout_(layout),
      vertexData_(static_cast<std::size_t>(vertices) * layout.stride()),
      indexData_(static_cast<std::size_t>(faces) * 3 * ((options & D3DXMESH_32BIT) ? 4 : 2)),
      attributes_(faces),
      id_(nextMeshId()) {}

// Once out itself is known to be valid it is set to null, so the refusals and the out-of-memory
// return below leave no stale pointer with the caller.
HRESULT Mesh::Create(DWORD faces, DWORD vertices, DWORD options, const VertexLayout& layout, Mesh** out) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (faces == 0 || vertices == 0 || layout.texCoordSets > VertexLayout::kMaxTexCoordSets)
        return D3DERR_INVALIDCALL;
    if (!(options & D3DXMESH_32BIT) && vertices > kMax16BitVertices) return D3DERR_INVALIDCALL;
    try {
        *out = new Mesh(faces, vertices, options, layout);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT D3DXCreateMeshFVF(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, RenderDevice*, Mesh** out) {
    const auto layout = VertexLayout::fromFVF(fvf);
    if (!layout) {
        // Mesh::Create is not reached on this path, so out has to be cleared here.
        if (out) *out = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return Mesh::Create(faces, vertices, options, *layout, out);
}

ULONG Mesh::AddRef() {
    return references_.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The object may be gone when this returns, so a caller must not touch it after giving up its
// reference. Acquire-release order makes the other threads' last writes visible to the one that
// deletes.
ULONG Mesh::Release() {
    const ULONG left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

// Locks nest and are counted, and a second lock is not refused. One lock without D3DLOCK_READONLY
// marks the whole nest as writing.
HRESULT Mesh::lock(LockState& state, DWORD flags) {
    ++state.depth;
    if (!(flags & D3DLOCK_READONLY)) state.writing = true;
    return S_OK;
}

// The version rises once, when the outermost lock ends and some lock in the nest could write. A
// write lock with a read-only lock inside it raises it at the second unlock; read-only locks alone
// leave it as it was. An unlock without a lock fails.
HRESULT Mesh::unlock(LockState& state) {
    if (state.depth == 0) return D3DERR_INVALIDCALL;
    if (--state.depth == 0 && state.writing) {
        state.writing = false;
        version_.fetch_add(1, std::memory_order_acq_rel);
    }
    return S_OK;
}

// Hands out the mesh's own storage, not a copy, so writes take effect at once, while the version
// changes only at the final unlock.
HRESULT Mesh::LockVertexBuffer(DWORD flags, void** data) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = vertexData_.data();
    return lock(vertexLock_, flags);
}

HRESULT Mesh::UnlockVertexBuffer() {
    return unlock(vertexLock_);
}

HRESULT Mesh::LockIndexBuffer(DWORD flags, void** data) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = indexData_.data();
    return lock(indexLock_, flags);
}

HRESULT Mesh::UnlockIndexBuffer() {
    return unlock(indexLock_);
}

HRESULT Mesh::LockAttributeBuffer(DWORD flags, DWORD** data) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = attributes_.data();
    return lock(attributeLock_, flags);
}

HRESULT Mesh::UnlockAttributeBuffer() {
    return unlock(attributeLock_);
}

// The position is read from the start of the vertex, by memcpy as the bytes may not be aligned.
// The vertex number is not checked, so callers must keep it below the vertex count.
D3DXVECTOR3 Mesh::GetPosition(DWORD vertex) const {
    D3DXVECTOR3 p;
    std::memcpy(&p, vertexData_.data() + static_cast<std::size_t>(vertex) * layout_.stride(), sizeof(p));
    return p;
}

// Hides the index width from callers by widening 16-bit indices. i counts corners, so face f owns
// f * 3 to f * 3 + 2, and it is not range checked.
DWORD Mesh::GetIndex(DWORD i) const {
    if (Has32BitIndices()) {
        std::uint32_t index;
        std::memcpy(&index, indexData_.data() + static_cast<std::size_t>(i) * 4, 4);
        return index;
    }
    std::uint16_t index;
    std::memcpy(&index, indexData_.data() + static_cast<std::size_t>(i) * 2, 2);
    return index;
}
