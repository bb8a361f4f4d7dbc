/*
 * Starts a mesh record with identity transforms and rotations, and stores and compares its name in
 * a fixed-size buffer.
 */
#include <engine/d3dx_math.h>
#include <engine/mesh_info.h>

#include "model/name_compare.h"

#include <cwchar>

CMeshInfo::CMeshInfo() {
    for (D3DXMATRIX* m : {&matReserved[0], &matReserved[1], &matRotation, &matTranslation, &matWorld,
                          &matDragRotation, &matDragTranslation, &matBaseWorld})
        D3DXMatrixIdentity(m);
    D3DXQuaternionIdentity(&qRotationAtPress);
    D3DXQuaternionIdentity(&qCurrentRotation);
}

void CMeshInfo::SetName(const wchar_t* name) {
    std::size_t length = 0;
    if (name) {
        // Stops one short of the buffer to leave room for the terminator, so longer names are cut;
        // a null name is stored as empty.
        while (length < kNameLength - 1 && name[length]) {
            szName[length] = name[length];
            ++length;
        }
    }
    szName[length] = L'\0';
}

// A null name matches nothing, not even an empty stored name.
bool CMeshInfo::HasName(const wchar_t* name) const {
    return name && engine::model::SameNameIgnoringCase(szName, name);
}
