/*
 * Builds a text label and hands it over only if creating its mesh returns 1; otherwise the caller
 * gets null.
 */
#include "device_text_mesh_factory.h"

#include <engine/machine_texts.h>

std::unique_ptr<CMachineTexts> DeviceTextMeshFactory::MakeTextMesh(const wchar_t* text,
                                                                   const D3DMATERIAL9& material) {
    auto texts = std::make_unique<CMachineTexts>(device_);
    if (texts->CreateD3DXTextMesh(L"Arial", material, text, 50) != 1) return nullptr;
    return texts;
}
