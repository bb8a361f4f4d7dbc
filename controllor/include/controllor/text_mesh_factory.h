#pragma once
// TextMeshFactory: makes the 3D text objects the magazine labels its pockets
// with. The engine's factory builds each from the glyph outlines of the
// bundled face at point size 50; tests make objects without a mesh.
#include <engine/render_types.h>

#include <memory>

class CMachineTexts;

class TextMeshFactory {
public:
    virtual ~TextMeshFactory() = default;
    // A text object carrying the mesh of text with material; null when no
    // object can be made (the label is then not drawn).
    virtual std::unique_ptr<CMachineTexts> MakeTextMesh(const wchar_t* text, const D3DMATERIAL9& material) = 0;
};
