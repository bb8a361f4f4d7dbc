/*
 * Finds vertices that share a position, derives face adjacency from them and computes smooth
 * vertex normals. Vertices split for texture or colour seams are joined through a representative,
 * the index of one vertex standing for its group. Adjacency compares edges by representatives, so
 * faces meet across such seams, and the normals use the same grouping when asked to. The mesh
 * itself changes only when normals are written, under a vertex lock.
 */
#include <engine/d3dx_math.h>
#include <engine/mesh_operations.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

std::vector<DWORD> GeneratePointReps(const Mesh* mesh, float epsilon) {
    const DWORD count = mesh ? mesh->GetNumVertices() : 0;
    std::vector<DWORD> reps(count);
    // Sorted along x, so that only a window of candidates is compared.
    std::vector<DWORD> order(count);
    for (DWORD v = 0; v < count; ++v) order[v] = v;
    // Equal x falls back to the index, so the order, and with it the result, is the same on every
    // run.
    std::sort(order.begin(), order.end(), [&](DWORD a, DWORD b) {
        const float xa = mesh->GetPosition(a).x, xb = mesh->GetPosition(b).x;
        return xa < xb || (xa == xb && a < b);
    });
    for (DWORD v = 0; v < count; ++v) reps[v] = v;
    for (size_t i = 0; i < order.size(); ++i) {
        const DWORD v = order[i];
        const D3DXVECTOR3 p = mesh->GetPosition(v);
        // Earlier entries have an x no greater than p.x and the gap only grows going back, so the
        // first one beyond epsilon ends the search. Their representatives are already lowered, so
        // groups chain: at x = 0, 0.9 and 1.8 with epsilon 1, the third vertex joins the first
        // through the second.
        for (size_t j = i; j-- > 0;) {
            const D3DXVECTOR3 q = mesh->GetPosition(order[j]);
            if (p.x - q.x > epsilon) break;
            if (std::abs(p.y - q.y) <= epsilon && std::abs(p.z - q.z) <= epsilon) {
                reps[v] = std::min(reps[v], reps[order[j]]);
            }
        }
        // Later entries have not been visited yet and still represent themselves, so their own
        // index is compared.
        for (size_t j = i + 1; j < order.size(); ++j) {
            const D3DXVECTOR3 q = mesh->GetPosition(order[j]);
            if (q.x - p.x > epsilon) break;
            if (std::abs(p.y - q.y) <= epsilon && std::abs(p.z - q.z) <= epsilon) reps[v] = std::min(reps[v], order[j]);
        }
    }
    // A representative is never above its vertex, so going upwards each lookup finds an entry
    // already settled. From {0, 0, 1}, vertex 2 takes the entry of vertex 1 and ends at 0.
    for (DWORD v = 0; v < count; ++v) reps[v] = reps[reps[v]];
    return reps;
}

// Entry f * 3 + c names the face across the edge from corner c to the next corner, or 0xFFFFFFFF
// where there is none. Neighbours are found only if both faces wind the same way, since they then
// run along the edge in opposite directions. Indices must be below the vertex count.
std::vector<DWORD> GenerateAdjacency(const Mesh* mesh, float epsilon) {
    const DWORD faces = mesh ? mesh->GetNumFaces() : 0;
    std::vector<DWORD> adjacency(static_cast<size_t>(faces) * 3, 0xFFFFFFFFu);
    if (!mesh) return adjacency;
    const std::vector<DWORD> reps = GeneratePointReps(mesh, epsilon);
    // Directed edge (a, b) of a face is shared with the face holding (b, a).
    std::map<std::pair<DWORD, DWORD>, DWORD> edges;
    for (DWORD f = 0; f < faces; ++f) {
        for (DWORD c = 0; c < 3; ++c) {
            const DWORD a = reps[mesh->GetIndex(f * 3 + c)], b = reps[mesh->GetIndex(f * 3 + (c + 1) % 3)];
            // emplace keeps the first face that has a given directed edge; later ones with the
            // same edge do not replace it.
            edges.emplace(std::make_pair(a, b), f * 3 + c);
        }
    }
    for (DWORD f = 0; f < faces; ++f) {
        for (DWORD c = 0; c < 3; ++c) {
            if (adjacency[f * 3 + c] != 0xFFFFFFFFu) continue;
            const DWORD a = reps[mesh->GetIndex(f * 3 + c)], b = reps[mesh->GetIndex(f * 3 + (c + 1) % 3)];
            const auto other = edges.find({b, a});
            // The stored value holds face and corner together: 7 is corner 1 of face 2. A
            // collapsed face can find its own edge, which is not a neighbour.
            if (other == edges.end() || other->second / 3 == f) continue;
            // An edge already paired is not given a second partner, so links stay mutual where
            // more than two faces meet.
            if (adjacency[other->second] != 0xFFFFFFFFu) continue;
            adjacency[f * 3 + c] = other->second / 3;
            adjacency[other->second] = f;
        }
    }
    return adjacency;
}

// adjacency works as a switch and its entries are not read. When given, vertices at the same
// position share one normal; when null, each vertex gathers only the faces that index it, so split
// vertices keep a crease.
HRESULT D3DXComputeNormals(Mesh* mesh, const DWORD* adjacency) {
    if (!mesh || !mesh->GetLayout().normal) return D3DERR_INVALIDCALL;
    const DWORD count = mesh->GetNumVertices();
    std::vector<DWORD> reps(count);
    if (adjacency) {
        reps = GeneratePointReps(mesh, 0.0f);
    } else {
        for (DWORD v = 0; v < count; ++v) reps[v] = v;
    }
    std::vector<D3DXVECTOR3> sums(count, D3DXVECTOR3(0, 0, 0));
    for (DWORD f = 0; f < mesh->GetNumFaces(); ++f) {
        const DWORD i0 = mesh->GetIndex(f * 3), i1 = mesh->GetIndex(f * 3 + 1), i2 = mesh->GetIndex(f * 3 + 2);
        const D3DXVECTOR3 p0 = mesh->GetPosition(i0);
        const D3DXVECTOR3 e1 = mesh->GetPosition(i1) - p0, e2 = mesh->GetPosition(i2) - p0;
        D3DXVECTOR3 n;
        D3DXVec3Cross(&n, &e1, &e2);  // length = twice the area: weights by area
        // Sums gather at the representative, so all vertices of a group later read the same total.
        for (DWORD i : {i0, i1, i2}) sums[reps[i]] += n;
    }
    unsigned char* data = nullptr;
    // Not a read-only lock, so the matching unlock raises the mesh version.
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&data));
    const VertexLayout& layout = mesh->GetLayout();
    for (DWORD v = 0; v < count; ++v) {
        D3DXVECTOR3 n = sums[reps[v]];
        D3DXVec3Normalize(&n, &n);
        std::memcpy(data + static_cast<size_t>(v) * layout.stride() + layout.normalOffset(), &n, 12);
    }
    mesh->UnlockVertexBuffer();
    return S_OK;
}
