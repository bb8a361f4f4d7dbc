#pragma once
// The 3D text mesh of a face at a point size: the font is made as a screen
// context of 96 dots per inch makes it, then its glyph outlines become the mesh.
#include <engine/mesh.h>
#include <engine/render_device.h>

namespace engine::text {

// Font height -(pointSize x 96 / 72) (rounded as MulDiv rounds), weight 700
// when bold else 400; deviation 0.009 and extrusion 0.02. On success *out
// receives the mesh. E_OUTOFMEMORY without a GUI application (no font can be
// made), E_INVALIDARG without text or out; otherwise the builder's result.
HRESULT CreateFontTextMesh(RenderDevice* device, Mesh** out, const wchar_t* face, DWORD pointSize, int bold,
                           int italic, const wchar_t* text);

}  // namespace engine::text
