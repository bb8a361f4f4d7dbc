// The fixed materials of the machine scene (stock faces, alarm lamp).
#include "scene/derived_machine_model.h"

namespace {

// Callers' brace lists follow this order: diffuse, ambient, specular, emissive.
D3DMATERIAL9 Material(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient, D3DCOLORVALUE specular, D3DCOLORVALUE emissive) {
    D3DMATERIAL9 material;
    material.Diffuse = diffuse;
    material.Ambient = ambient;
    material.Specular = specular;
    material.Emissive = emissive;
    return material;
}

constexpr D3DCOLORVALUE kNone{0, 0, 0, 0};

}  // namespace

// The one material here with an emissive colour, so it keeps a faint grey even where no light
// falls.
D3DMATERIAL9 StockMaterialA() {
    return Material({0.1f, 0.75f, 1.0f, 1.0f}, {0.1f, 0.1f, 0.1f, 0}, {0.9f, 0.9f, 0.9f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
}
D3DMATERIAL9 StockMaterialB() {
    return Material({0.9f, 0.5f, 0, 1.0f}, {0.9f, 0.9f, 0.9f, 0}, {0.4f, 0.1f, 0.9f, 0}, kNone);
}
// Without a specular colour this face shows no highlight.
D3DMATERIAL9 StockMaterialC() { return Material({1.0f, 0.9f, 0.1f, 1.0f}, {0.2f, 0.2f, 0.2f, 0}, kNone, kNone); }
// Red and green differ just in the colour channel; keep their alpha values equal so the lamp
// changes colour and nothing else.
D3DMATERIAL9 AlarmRedMaterial() {
    return Material({1.0f, 0, 0, 0.6f}, {0.3f, 0, 0, 0.1f}, {0.8f, 0.8f, 0.8f, 0.6f}, kNone);
}
D3DMATERIAL9 AlarmGreenMaterial() {
    return Material({0, 1.0f, 0, 0.6f}, {0, 0.3f, 0, 0.1f}, {0.8f, 0.8f, 0.8f, 0.6f}, kNone);
}
