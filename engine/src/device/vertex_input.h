#pragma once
// The vertex elements a draw reads, whether the state names them by a
// flexible vertex format or by a declaration.
#include <engine/render_state.h>
#include <engine/vertex_layout.h>

#include <optional>
#include <vector>

namespace engine::device {

struct VertexInput {
    std::vector<D3DVERTEXELEMENT9> elements;
    // The element of this usage and usage index, or null.
    const D3DVERTEXELEMENT9* find(std::uint8_t usage, std::uint8_t index) const;
};

VertexInput vertexInputOf(const VertexLayout& layout);
// From the declaration, else from the FVF; nothing when neither describes vertices.
std::optional<VertexInput> currentVertexInput(const DeviceState& state);
bool isSupportedElementType(std::uint8_t type);
// Components and GL-relevant size of an element type: floats 1..4, or a packed colour.
unsigned elementComponents(std::uint8_t type);

}  // namespace engine::device
