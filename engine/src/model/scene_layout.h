#pragma once
// The vertex layout every hierarchy mesh is converted into: position, normal,
// one texture coordinate pair (32 bytes).
#include <engine/vertex_layout.h>

namespace engine::model {

inline VertexLayout SceneLayout() {
    VertexLayout layout;
    layout.normal = true;
    layout.texCoordSets = 1;
    return layout;
}

}  // namespace engine::model
