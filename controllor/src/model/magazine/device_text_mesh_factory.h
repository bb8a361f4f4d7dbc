#pragma once
// The engine's pocket labels: text objects on the render device whose meshes
// are made from the glyph outlines of the bundled face standing in for
// "Arial", at point size 50.
#include <controllor/text_mesh_factory.h>

class RenderDevice;

class DeviceTextMeshFactory final : public TextMeshFactory {
public:
    explicit DeviceTextMeshFactory(RenderDevice* device) : device_(device) {}
    std::unique_ptr<CMachineTexts> MakeTextMesh(const wchar_t* text, const D3DMATERIAL9& material) override;

private:
    RenderDevice* device_;
};
