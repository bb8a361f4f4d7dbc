/*
 * Copies a mesh into a newly created one whose vertex layout and index width may differ. The
 * flexible vertex format entry point only translates its format and hands over to the layout
 * version. That one creates the target, then fills vertices, indices and attributes in turn, each
 * under its own lock. The source is only read, and the caller receives the copy once all three are
 * filled.
 */
#include <engine/mesh_operations.h>

#include <algorithm>
#include <cstring>

HRESULT CloneMeshToLayout(const Mesh* mesh, DWORD options, const VertexLayout& layout, Mesh** out) {
    if (!mesh || !out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    Mesh* copy = nullptr;
    // options set the index width of the copy. Asking for 16-bit indices with too many vertices
    // fails here, before anything is copied.
    const HRESULT result = Mesh::Create(mesh->GetNumFaces(), mesh->GetNumVertices(), options, layout, &copy);
    if (result != S_OK) return result;
    const VertexLayout& from = mesh->GetLayout();
    const unsigned char* source = mesh->VertexData();
    unsigned char* target = nullptr;
    copy->LockVertexBuffer(0, reinterpret_cast<void**>(&target));
    // Only sets present in both layouts are copied. Going from one set to two leaves the second as
    // the new mesh was created.
    const unsigned sets = std::min(from.texCoordSets, layout.texCoordSets);
    for (DWORD v = 0; v < mesh->GetNumVertices(); ++v) {
        const unsigned char* s = source + static_cast<size_t>(v) * from.stride();
        unsigned char* t = target + static_cast<size_t>(v) * layout.stride();
        // Three floats of position open the vertex in both layouts, so no offset or presence test
        // is needed.
        std::memcpy(t, s, 12);
        if (from.normal && layout.normal) std::memcpy(t + layout.normalOffset(), s + from.normalOffset(), 12);
        if (from.diffuse && layout.diffuse) std::memcpy(t + layout.diffuseOffset(), s + from.diffuseOffset(), 4);
        // A set is two floats and sets lie side by side, so one copy moves them all: 16 bytes for
        // two sets.
        if (sets > 0) std::memcpy(t + layout.texCoordOffset(0), s + from.texCoordOffset(0), 8 * sets);
    }
    copy->UnlockVertexBuffer();
    void* indices = nullptr;
    copy->LockIndexBuffer(0, &indices);
    // Indices are converted one by one because the two meshes may store them at different widths.
    for (DWORD i = 0; i < mesh->GetNumFaces() * 3; ++i) {
        if (copy->Has32BitIndices())
            static_cast<std::uint32_t*>(indices)[i] = mesh->GetIndex(i);
        else
            static_cast<std::uint16_t*>(indices)[i] = static_cast<std::uint16_t>(mesh->GetIndex(i));
    }
    copy->UnlockIndexBuffer();
    DWORD* attributes = nullptr;
    copy->LockAttributeBuffer(0, &attributes);
    std::copy_n(mesh->AttributeData(), mesh->GetNumFaces(), attributes);
    copy->UnlockAttributeBuffer();
    *out = copy;
    return S_OK;
}

HRESULT CloneMeshFVF(const Mesh* mesh, DWORD options, DWORD fvf, Mesh** out) {
    const auto layout = VertexLayout::fromFVF(fvf);
    if (!layout) {
        // The layout version, which clears out itself, is not called for an unsupported format.
        if (out) *out = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return CloneMeshToLayout(mesh, options, *layout, out);
}
