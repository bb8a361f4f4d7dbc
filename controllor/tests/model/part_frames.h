#pragma once
// Scene frames and parts for the machine-part tests.
#include <controllor/machine_part.h>
#include <engine/d3dx_math.h>

// A frame placed at (x, y, z).
inline D3DXMATRIX At(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// A part of size (sx, sy, sz) centred on its frame.
inline CMachinePart Box(D3DXMATRIX* frame, unsigned char kind, float sx, float sy, float sz, bool noLift = false) {
    return CMachinePart(frame, kind, {-sx / 2, -sy / 2, -sz / 2}, {sx / 2, sy / 2, sz / 2}, noLift);
}
