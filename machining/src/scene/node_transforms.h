#pragma once
// A model node's transforms by number, in the order CMeshInfo declares them:
// 0 and 1 the two kept copies, 2 rotation, 3 translation, 4 world
// (translation x rotation), 5 drag rotation, 6 drag translation, 7 base world.
#include <engine/mesh_info.h>

inline D3DXMATRIX& NodeTransform(CMeshInfo& node, int index) {
    switch (index) {
        case 0: return node.matReserved[0];
        case 1: return node.matReserved[1];
        case 2: return node.matRotation;
        case 3: return node.matTranslation;
        case 4: return node.matWorld;
        case 5: return node.matDragRotation;
        case 6: return node.matDragTranslation;
        default: return node.matBaseWorld;
    }
}
