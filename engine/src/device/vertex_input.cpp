/*
 * Turns the device's current vertex description, whether a declaration or a flexible vertex
 * format, into one list of elements that can be searched by usage and usage index. A declaration's
 * elements are taken as they are, while a format is first decoded to a layout and then written out
 * as elements of stream 0.
 */
#include "device/vertex_input.h"

#include <engine/render_resources.h>

namespace engine::device {

// The pointer goes into elements, so it is lost when this object dies or the vector grows.
const D3DVERTEXELEMENT9* VertexInput::find(std::uint8_t usage, std::uint8_t index) const {
    for (const auto& e : elements)
        if (e.Usage == usage && e.UsageIndex == index) return &e;
    return nullptr;
}

VertexInput vertexInputOf(const VertexLayout& layout) {
    VertexInput input;
    auto add = [&](unsigned offset, std::uint8_t type, std::uint8_t usage, std::uint8_t index) {
        input.elements.push_back({0, static_cast<WORD>(offset), type, D3DDECLMETHOD_DEFAULT, usage, index});
    };
    add(VertexLayout::positionOffset(), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
    if (layout.normal) add(layout.normalOffset(), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (layout.diffuse) add(layout.diffuseOffset(), D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    for (unsigned set = 0; set < layout.texCoordSets; ++set)
        add(layout.texCoordOffset(set), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, static_cast<std::uint8_t>(set));
    return input;
}

std::optional<VertexInput> currentVertexInput(const DeviceState& state) {
    if (state.declaration) return VertexInput{state.declaration->Elements()};
    if (state.fvf == 0) return std::nullopt;
    const auto layout = VertexLayout::fromFVF(state.fvf);
    if (!layout) return std::nullopt;
    return vertexInputOf(*layout);
}

bool isSupportedElementType(std::uint8_t type) { return elementComponents(type) != 0; }

// A count, not a size: FLOAT4 takes 16 bytes and D3DCOLOR 4, yet both give 4. Zero marks an
// unsupported type.
unsigned elementComponents(std::uint8_t type) {
    switch (type) {
    case D3DDECLTYPE_FLOAT1: return 1;
    case D3DDECLTYPE_FLOAT2: return 2;
    case D3DDECLTYPE_FLOAT3: return 3;
    case D3DDECLTYPE_FLOAT4: return 4;
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4: return 4;
    default: return 0;
    }
}

}  // namespace engine::device
