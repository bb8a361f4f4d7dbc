/*
 * Builds an extruded mesh from a line of text in two stages. CreateTextMesh checks its arguments,
 * gets the glyph outlines and appends each extruded glyph to one shared solid; MeshFromSolid then
 * copies that solid into a new device mesh. The out pointer is written after all copying is done.
 */
#include "text/text_mesh.h"

#include "text/extruded_glyph.h"
#include "text/glyph_outlines.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// The triangulation works in thousandths of an em: its sweeps nudge vertices
// by fixed small amounts, which must stay small next to the glyphs.
constexpr double kUnitsPerEm = 1000.0;

HRESULT MeshFromSolid(const engine::text::Solid& solid, RenderDevice* device, Mesh** out) {
    const DWORD vertices = static_cast<DWORD>(solid.vertices.size());
    // Three indices make a face, so 36 indices give 12 faces.
    const DWORD faces = static_cast<DWORD>(solid.indices.size() / 3);
    // Up to 65535 vertices, the highest index is 65534 and fits 16 bits; from 65536 on, the mesh
    // takes 32-bit indices.
    const bool wide = vertices > 0xFFFF;
    Mesh* mesh = nullptr;
    const HRESULT created = D3DXCreateMeshFVF(faces, vertices, D3DXMESH_MANAGED | (wide ? D3DXMESH_32BIT : 0),
                                              D3DFVF_XYZ | D3DFVF_NORMAL, device, &mesh);
    if (FAILED(created)) return created;

    void* data = nullptr;
    mesh->LockVertexBuffer(0, &data);
    // The vertices are copied as raw bytes, so the struct has to match the FVF layout of three
    // position and three normal floats, 24 bytes.
    static_assert(sizeof(engine::text::SolidVertex) == 24);
    std::memcpy(data, solid.vertices.data(), solid.vertices.size() * sizeof(engine::text::SolidVertex));
    mesh->UnlockVertexBuffer();

    mesh->LockIndexBuffer(0, &data);
    if (wide) {
        std::memcpy(data, solid.indices.data(), solid.indices.size() * sizeof(std::uint32_t));
    } else {
        auto* indices = static_cast<std::uint16_t*>(data);
        // Narrowing loses nothing for indices that refer to these vertices, as there are at most
        // 65535.
        for (const std::uint32_t index : solid.indices) *indices++ = static_cast<std::uint16_t>(index);
    }
    mesh->UnlockIndexBuffer();
    *out = mesh;
    return S_OK;
}

}  // namespace

HRESULT CreateTextMesh(RenderDevice* device, const QFont& font, std::wstring_view text, float deviation,
                       float extrusion, Mesh** out) {
    // The finite checks also reject infinity, which would pass the comparison with zero.
    if (!out || !std::isfinite(deviation) || !(deviation > 0.0f) || !std::isfinite(extrusion) ||
        !(extrusion > 0.0f))
        return D3DERR_INVALIDCALL;
    try {
        const auto glyphs = engine::text::GlyphOutlines(font, text, kUnitsPerEm, deviation);
        engine::text::Solid solid;
        // One glyph that cannot be extruded fails the whole text, so no partial mesh is returned.
        for (const auto& glyph : glyphs)
            if (!engine::text::AppendExtrudedGlyph(glyph, kUnitsPerEm, extrusion, solid)) return E_FAIL;
        if (solid.indices.empty()) return E_FAIL;
        return MeshFromSolid(solid, device, out);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
