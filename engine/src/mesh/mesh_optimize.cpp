/*
 * Builds a new mesh that draws the same subsets with less work for the vertex stages. Data goes
 * through working copies: an optional weld merges equal vertices and drops collapsed faces, then
 * faces are grouped by attribute and reordered within each group. Vertices are last put in the
 * order the indices use them. The order of these steps matters, because each one relies on the
 * numbering left by the one before. The source mesh is not changed.
 */
#include <engine/mesh_operations.h>

#include <meshoptimizer.h>

#include <algorithm>
#include <cstring>
#include <numeric>

HRESULT OptimizeMesh(const Mesh* mesh, bool weld, Mesh** out) {
    if (!mesh || !out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    const size_t stride = mesh->GetNumBytesPerVertex();
    size_t vertexCount = mesh->GetNumVertices();
    std::vector<unsigned char> vertices(mesh->VertexData(), mesh->VertexData() + vertexCount * stride);
    std::vector<unsigned> indices(static_cast<size_t>(mesh->GetNumFaces()) * 3);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = mesh->GetIndex(static_cast<DWORD>(i));
    std::vector<DWORD> attributes(mesh->AttributeData(), mesh->AttributeData() + mesh->GetNumFaces());

    if (weld) {
        std::vector<unsigned> remap(vertexCount);
        // Vertices merge only when all their bytes agree, so a different normal or texture
        // coordinate keeps them apart. vertexCount now holds the merged count, which is why the
        // old count is taken from vertices.size() / stride here and in the next call.
        vertexCount = meshopt_generateVertexRemap(remap.data(), indices.data(), indices.size(), vertices.data(),
                                                  vertices.size() / stride, stride);
        std::vector<unsigned char> welded(vertexCount * stride);
        meshopt_remapVertexBuffer(welded.data(), vertices.data(), vertices.size() / stride, stride, remap.data());
        meshopt_remapIndexBuffer(indices.data(), indices.data(), indices.size(), remap.data());
        vertices.swap(welded);
        // Faces that lost a corner to the weld (or never had three) draw nothing.
        std::vector<unsigned> kept;
        std::vector<DWORD> keptAttributes;
        for (size_t f = 0; f < attributes.size(); ++f) {
            const unsigned a = indices[f * 3], b = indices[f * 3 + 1], c = indices[f * 3 + 2];
            // The attribute is dropped along with its face, keeping one attribute for every three
            // indices.
            if (a == b || b == c || a == c) continue;
            kept.insert(kept.end(), {a, b, c});
            keptAttributes.push_back(attributes[f]);
        }
        indices.swap(kept);
        attributes.swap(keptAttributes);
    }
    // The weld can remove every face, and a mesh without faces cannot be created.
    if (attributes.empty()) return E_FAIL;

    // Faces grouped by subset, stable so that the file's order stays within one.
    std::vector<size_t> order(attributes.size());
    std::iota(order.begin(), order.end(), 0);
    // order lists old face numbers, so indices and attributes can both be moved by it afterwards.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return attributes[a] < attributes[b]; });
    std::vector<unsigned> sorted(indices.size());
    std::vector<DWORD> sortedAttributes(attributes.size());
    for (size_t f = 0; f < order.size(); ++f) {
        std::copy_n(&indices[order[f] * 3], 3, &sorted[f * 3]);
        sortedAttributes[f] = attributes[order[f]];
    }
    // Each run of equal attributes is reordered alone, so no face leaves its subset. Attributes
    // {0, 0, 2} give runs of 6 and 3 indices.
    for (size_t first = 0; first < sortedAttributes.size();) {
        size_t end = first;
        while (end < sortedAttributes.size() && sortedAttributes[end] == sortedAttributes[first]) ++end;
        meshopt_optimizeVertexCache(&sorted[first * 3], &sorted[first * 3], (end - first) * 3, vertexCount);
        first = end;
    }
    std::vector<unsigned char> fetched(vertexCount * stride);
    // Renumbers vertices by first use, rewriting sorted to match, so it has to follow the last
    // reordering of faces. Vertices no face uses are left out, even without a weld, and used is
    // the count that remains.
    const size_t used =
        meshopt_optimizeVertexFetch(fetched.data(), sorted.data(), sorted.size(), vertices.data(), vertexCount, stride);

    Mesh* result = nullptr;
    // The index width is chosen afresh from the final count: 65535 vertices get 16-bit indices and
    // 65536 get 32-bit ones, whatever the source used.
    const DWORD options = (mesh->GetOptions() & ~D3DXMESH_32BIT) | (used > 0xFFFF ? D3DXMESH_32BIT : 0);
    const HRESULT created = Mesh::Create(static_cast<DWORD>(sortedAttributes.size()), static_cast<DWORD>(used),
                                         options, mesh->GetLayout(), &result);
    if (created != S_OK) return created;
    void* data = nullptr;
    result->LockVertexBuffer(0, &data);
    // fetched was sized for the count before unused vertices went, so only the used part is
    // copied.
    std::memcpy(data, fetched.data(), used * stride);
    result->UnlockVertexBuffer();
    result->LockIndexBuffer(0, &data);
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (result->Has32BitIndices())
            static_cast<std::uint32_t*>(data)[i] = sorted[i];
        else
            static_cast<std::uint16_t*>(data)[i] = static_cast<std::uint16_t>(sorted[i]);
    }
    result->UnlockIndexBuffer();
    DWORD* ids = nullptr;
    result->LockAttributeBuffer(0, &ids);
    std::copy(sortedAttributes.begin(), sortedAttributes.end(), ids);
    result->UnlockAttributeBuffer();
    *out = result;
    return S_OK;
}
