// The shadow-volume generator: every face with its own vertices and face
// normal, a degenerate quad along every shared edge, patch triangles where
// open edges meet.
#include <engine/d3dx_math.h>
#include <engine/mesh_operations.h>
#include <engine/shadow_volume.h>

#include "shadow/edge_map.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

using engine::shadow::complete;
using engine::shadow::EdgeMap;

// The mesh buffers are cast straight to this type, so its members must match kShadowVertexLayout
// in order and size.
struct ShadowVertex {
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
};
static_assert(sizeof(ShadowVertex) == 24, "the shadow vertex is two packed float triples");

// Edges of coincident but distinct vertices are one edge.
constexpr float kWeldEpsilon = 0.0001f;

// A 32-bit mesh of the shadow layout whose buffers stay locked while it is written.
struct WorkingMesh {
    Mesh* mesh = nullptr;
    // A non-null pointer also marks the buffer as locked; unlock relies on this.
    ShadowVertex* vertices = nullptr;
    std::uint32_t* indices = nullptr;

    // After a failure the mesh may exist with one buffer locked. The caller cleans up with
    // release, which copes with each partial state.
    HRESULT create(DWORD faces, DWORD vertexCount) {
        HRESULT result = Mesh::Create(faces, vertexCount, D3DXMESH_32BIT, kShadowVertexLayout, &mesh);
        if (FAILED(result)) return result;
        void* v = nullptr;
        void* i = nullptr;
        if (FAILED(result = mesh->LockVertexBuffer(0, &v))) return result;
        vertices = static_cast<ShadowVertex*>(v);
        if (FAILED(result = mesh->LockIndexBuffer(0, &i))) return result;
        indices = static_cast<std::uint32_t*>(i);
        return S_OK;
    }
    void unlock() {
        if (vertices) mesh->UnlockVertexBuffer();
        if (indices) mesh->UnlockIndexBuffer();
        vertices = nullptr;
        indices = nullptr;
    }
    // May be called repeatedly. The struct has no destructor, so a plain copy can pass on
    // ownership, but someone must call this for the final holder.
    void release() {
        unlock();
        if (mesh) mesh->Release();
        mesh = nullptr;
    }
};

// Builds the volume in two calls: run fills the working mesh, and finish, valid only after run
// succeeded, turns it into the result. Faces go in first and shared edges get their quads at once;
// edges left with one face wait in map_ and are closed afterwards. The input arrays and the
// representatives are borrowed and must outlive the object.
class Generator {
public:
    Generator(const ShadowVertex* input, const std::uint32_t* inputIndices, const std::vector<DWORD>& reps,
              DWORD faces)
        : input_(input), inputIndices_(inputIndices), reps_(reps), faces_(faces) {}
    ~Generator() { work_.release(); }

    // Fills the working mesh; the code of the first failure.
    HRESULT run();
    // Hands out the final mesh (16-bit indices when they reach every vertex).
    HRESULT finish(Mesh** out);

private:
    // There is no bounds check: the capacities computed in run and growForOpenEdges are what keep
    // next_ inside the buffer.
    void emit(int index) { work_.indices[next_++] = static_cast<std::uint32_t>(index); }
    // Joins the two copies of an edge with two triangles. If one face has the edge as vertices 1
    // to 2 and its neighbour as 3 to 4, the indices are 2, 1, 3 and 4, 3, 1. Vertices 2 and 3
    // share a place, as do 1 and 4, so the quad has no area until one side is moved away.
    void emitQuad(const EdgeMapEntry& e) {
        emit(e.m_aanNewEdge[0][1]), emit(e.m_aanNewEdge[0][0]), emit(e.m_aanNewEdge[1][0]);
        emit(e.m_aanNewEdge[1][1]), emit(e.m_aanNewEdge[1][0]), emit(e.m_aanNewEdge[0][0]);
    }
    HRESULT addFace(DWORD face);
    HRESULT growForOpenEdges();
    void closeOpenEdges();
    void patch(int i, int j);

    const ShadowVertex* input_;
    const std::uint32_t* inputIndices_;
    const std::vector<DWORD>& reps_;
    const DWORD faces_;
    EdgeMap map_;
    WorkingMesh work_;
    DWORD next_ = 0;        // next index
    DWORD vertexCount_ = 0;  // vertices of the working mesh
    int nextVertex_ = 0;
};

HRESULT Generator::run() {
    try {
        // Three entries per face suffice even if no two faces share an edge.
        map_.entries.assign(static_cast<std::size_t>(faces_) * 3, EdgeMapEntry{});
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    vertexCount_ = 3 * faces_;
    // Room for the faces plus two quad triangles for each of their edges, the upper bound. A
    // closed cube of 12 faces reserves 84 triangles and 36 vertices but emits 12 + 18 * 2 = 48
    // triangles.
    if (HRESULT result = work_.create(faces_ + 2 * 3 * faces_, vertexCount_); FAILED(result)) return result;
    for (DWORD f = 0; f < faces_; ++f)
        if (HRESULT result = addFace(f); FAILED(result)) return result;
    if (HRESULT result = growForOpenEdges(); FAILED(result)) return result;
    closeOpenEdges();
    return S_OK;
}

// Copies the three corners to vertices 3f to 3f + 2, so no vertex is shared between faces and each
// can carry the flat face normal.
HRESULT Generator::addFace(DWORD f) {
    const std::uint32_t* corner = inputIndices_ + 3 * f;
    ShadowVertex* out = work_.vertices + 3 * f;
    for (int k = 0; k < 3; ++k) {
        out[k] = input_[corner[k]];
        emit(static_cast<int>(3 * f) + k);
    }
    D3DXVECTOR3 a = out[1].position - out[0].position, b = out[2].position - out[1].position, n;
    // The direction follows the corner order: (0,0,0), (1,0,0), (1,1,0) gives the normal (0,0,1).
    D3DXVec3Cross(&n, &a, &b);
    D3DXVec3Normalize(&n, &n);
    for (int k = 0; k < 3; ++k) out[k].normal = n;

    for (int k = 0; k < 3; ++k) {
        // Edges are compared by their representatives but drawn with this face's own vertices, p
        // and q. This way, faces meeting at duplicated vertices, as along a texture seam, still
        // count as neighbours.
        const int from = static_cast<int>(reps_[corner[k]]), to = static_cast<int>(reps_[corner[(k + 1) % 3]]);
        const int p = static_cast<int>(3 * f) + k, q = static_cast<int>(3 * f) + (k + 1) % 3;
        const int found = FindEdgeEntry(from, to, map_.entries.data(), static_cast<int>(map_.entries.size()));
        if (found < 0) return E_INVALIDARG;
        EdgeMapEntry& entry = map_.entries[static_cast<std::size_t>(found)];
        // An empty slot means that no face has offered the reversed edge yet, so this one waits.
        // An edge running the same way as a waiting one does not match it and gets its own entry.
        if (entry.m_anOldEdge[0] == -1 && entry.m_anOldEdge[1] == -1) {
            entry.m_anOldEdge[0] = from, entry.m_anOldEdge[1] = to;
            entry.m_aanNewEdge[0][0] = p, entry.m_aanNewEdge[0][1] = q;
            ++map_.used;
        } else {
            entry.m_aanNewEdge[1][0] = p, entry.m_aanNewEdge[1][1] = q;
            // The quad must be emitted before the removal, because entry refers to the slot that
            // remove overwrites.
            emitQuad(entry);
            map_.remove(found);
        }
    }
    return S_OK;
}

// The edges still in the map have one face only; room for a patch triangle
// (3 vertices, 21 indices) per open edge.
HRESULT Generator::growForOpenEdges() {
    const DWORD open = static_cast<DWORD>(map_.used);
    WorkingMesh grown;
    vertexCount_ = 3 * (faces_ + open);
    // The 21 indices per open edge cover one patch (15) and one closing quad (6). A lone triangle
    // has 3 open edges and 3 indices so far, so it gets room for 1 + 21 triangles and 3 * (1 + 3)
    // = 12 vertices.
    if (HRESULT result = grown.create(next_ / 3 + 7 * open, vertexCount_); FAILED(result)) {
        grown.release();
        return result;
    }
    std::memcpy(static_cast<void*>(grown.vertices), work_.vertices, sizeof(ShadowVertex) * 3 * faces_);
    std::memcpy(grown.indices, work_.indices, sizeof(std::uint32_t) * next_);
    // The old mesh has to be released before the assignment overwrites its pointer. Afterwards
    // work_ owns the larger mesh, and grown simply goes out of scope.
    work_.release();
    work_ = grown;
    nextVertex_ = static_cast<int>(3 * faces_);
    return S_OK;
}

// Goes through the open edges once, joining each to the first later one that touches it. A lone
// triangle has the edges 0-1, 1-2 and 2-0. The first two are patched and the second becomes 0-2;
// this is the reverse of 2-0, so the third entry receives its vertices and emits the last quad. An
// edge without a later partner stays open.
void Generator::closeOpenEdges() {
    const int open = map_.used;
    auto& e = map_.entries;
    for (int i = 0; i < open; ++i) {
        EdgeMapEntry& entry = e[static_cast<std::size_t>(i)];
        if (!complete(entry.m_anOldEdge)) continue;
        // The second side was filled in by an earlier i that found this same edge reversed.
        if (complete(entry.m_aanNewEdge[1])) {
            emitQuad(entry);
            continue;
        }
        for (int j = i + 1; j < open; ++j) {
            EdgeMapEntry& other = e[static_cast<std::size_t>(j)];
            // An entry that already has its second side is finished and must not be paired again.
            if (!complete(other.m_anOldEdge) || complete(other.m_aanNewEdge[1])) continue;
            const int shared = (other.m_anOldEdge[0] == entry.m_anOldEdge[1]) +
                               (other.m_anOldEdge[1] == entry.m_anOldEdge[0]);
            if (shared == 2) {
                // The same edge met from both sides: j emits the quad when the loop reaches it.
                other.m_aanNewEdge[1][0] = entry.m_aanNewEdge[0][0];
                other.m_aanNewEdge[1][1] = entry.m_aanNewEdge[0][1];
                break;
            }
            if (shared == 1) {
                patch(i, j);
                break;
            }
        }
    }
}

// Two open edges meeting in one vertex: a patch triangle closes the gap and
// entry j stands for the joined edge from then on.
void Generator::patch(int i, int j) {
    EdgeMapEntry& ei = map_.entries[static_cast<std::size_t>(i)];
    EdgeMapEntry& ej = map_.entries[static_cast<std::size_t>(j)];
    // Puts the two edges in path order, so that before ends where after starts whichever of i and
    // j came first.
    const bool iFirst = ej.m_anOldEdge[0] == ei.m_anOldEdge[1];
    const EdgeMapEntry& before = iFirst ? ei : ej;
    const EdgeMapEntry& after = iFirst ? ej : ei;
    const int v = nextVertex_;
    const int beforeFrom = before.m_aanNewEdge[0][0], beforeTo = before.m_aanNewEdge[0][1];
    const int afterFrom = after.m_aanNewEdge[0][0], afterTo = after.m_aanNewEdge[0][1];
    ShadowVertex* out = work_.vertices;
    // The new triangle runs against the path, from the far end back to the start, so its sides
    // oppose the open edges as a neighbouring face's would. It has its own vertices because its
    // normal differs.
    out[v] = out[afterTo];
    out[v + 1] = out[beforeTo];
    out[v + 2] = out[beforeFrom];
    D3DXVECTOR3 a = out[v + 1].position - out[v].position, b = out[v + 2].position - out[v + 1].position, n;
    D3DXVec3Normalize(&a, &a);
    D3DXVec3Normalize(&b, &b);
    D3DXVec3Cross(&n, &a, &b);
    for (int k = 0; k < 3; ++k) out[v + k].normal = n;

    // Five triangles: the patch itself, a quad linking it to the first edge and a quad linking it
    // to the second. Only its third side remains open.
    emit(v), emit(v + 1), emit(v + 2);
    emit(beforeTo), emit(beforeFrom), emit(v + 1);
    emit(v + 2), emit(v + 1), emit(beforeFrom);
    emit(afterTo), emit(afterFrom), emit(v);
    emit(v + 1), emit(v), emit(afterFrom);

    // Entry j now spans the remaining gap: edges 0-1 and 1-2 leave 0-2, running from v + 2 to v.
    // Entry i needs no mark, as the loop in closeOpenEdges never returns to it.
    if (iFirst)
        ej.m_anOldEdge[0] = ei.m_anOldEdge[0];
    else
        ej.m_anOldEdge[1] = ei.m_anOldEdge[1];
    ej.m_aanNewEdge[0][0] = v + 2;
    ej.m_aanNewEdge[0][1] = v;
    nextVertex_ += 3;
}

HRESULT Generator::finish(Mesh** out) {
    work_.unlock();
    // The vertex count decides the index width: 21845 closed faces make 65535 vertices and still
    // fit in 16 bits, while one more face makes 65538 and needs 32.
    const bool wide = vertexCount_ > 65535;
    Mesh* final = nullptr;
    // The face count is now exact, unlike the worst-case size reserved for the working mesh.
    const HRESULT result =
        Mesh::Create(next_ / 3, vertexCount_, D3DXMESH_WRITEONLY | (wide ? D3DXMESH_32BIT : 0), kShadowVertexLayout,
                     &final);
    if (FAILED(result)) {
        // The working mesh still draws; only its indices are wider.
        *out = work_.mesh;
        // Ownership has passed to the caller, so the destructor must not release the mesh. The
        // failure code is still returned, which means a failed result can come with a usable mesh.
        work_.mesh = nullptr;
        return result;
    }
    void* vertices = nullptr;
    void* indices = nullptr;
    final->LockVertexBuffer(0, &vertices);
    std::memcpy(vertices, work_.mesh->VertexData(), sizeof(ShadowVertex) * vertexCount_);
    final->UnlockVertexBuffer();
    final->LockIndexBuffer(0, &indices);
    const auto* source = reinterpret_cast<const std::uint32_t*>(work_.mesh->IndexData());
    // Narrowing loses nothing, since each index is below vertexCount_.
    for (DWORD i = 0; i < next_; ++i) {
        if (wide)
            static_cast<std::uint32_t*>(indices)[i] = source[i];
        else
            static_cast<std::uint16_t*>(indices)[i] = static_cast<std::uint16_t>(source[i]);
    }
    final->UnlockIndexBuffer();
    *out = final;
    return S_OK;
}

}  // namespace

// Generates the shadow volume of mesh, which itself is not changed. A non-null *out belongs to the
// caller, who has to release it, even when the result is a failure.
HRESULT BuildShadowVolumeMesh(RenderDevice*, Mesh* mesh, Mesh** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!mesh) return E_INVALIDARG;

    Mesh* copy = nullptr;
    // The clone gives the input exactly the layout and index width that the casts below assume.
    if (HRESULT result = CloneMeshToLayout(mesh, D3DXMESH_32BIT, kShadowVertexLayout, &copy); FAILED(result))
        return result;
    std::vector<DWORD> reps;
    try {
        // Each vertex gets the number of a representative, and vertices within the weld distance
        // share one. The generator uses these numbers only to compare edges.
        reps = GeneratePointReps(copy, kWeldEpsilon);
    } catch (const std::bad_alloc&) {
        copy->Release();
        return E_OUTOFMEMORY;
    }
    void* vertices = nullptr;
    void* indices = nullptr;
    HRESULT result = E_FAIL;
    if (SUCCEEDED(copy->LockVertexBuffer(0, &vertices)) && SUCCEEDED(copy->LockIndexBuffer(0, &indices))) {
        Generator generator(static_cast<const ShadowVertex*>(vertices), static_cast<const std::uint32_t*>(indices),
                            reps, copy->GetNumFaces());
        result = generator.run();
        if (SUCCEEDED(result)) result = generator.finish(out);
    }
    // A pointer still null means its lock never succeeded, so only buffers really locked are
    // unlocked. The generator is already destroyed here and no longer reads them.
    if (vertices) copy->UnlockVertexBuffer();
    if (indices) copy->UnlockIndexBuffer();
    copy->Release();
    return result;
}
