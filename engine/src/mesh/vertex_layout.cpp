// Conversion between vertex layouts and flexible vertex formats.
#include <engine/vertex_layout.h>

// A position is part of every layout, so its flag is always set. The number of texture sets goes
// into the format's count field, not one flag per set.
DWORD VertexLayout::toFVF() const {
    return D3DFVF_XYZ | (normal ? D3DFVF_NORMAL : 0) | (diffuse ? D3DFVF_DIFFUSE : 0) |
           (static_cast<DWORD>(texCoordSets) << D3DFVF_TEXCOUNT_SHIFT);
}

std::optional<VertexLayout> VertexLayout::fromFVF(DWORD fvf) {
    constexpr DWORD kPositionMask = 0x400E;  // the position kinds, with or without blend weights
    constexpr DWORD kKnown = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEXCOUNT_MASK;
    // Any flag this layout cannot hold is refused rather than dropped, because the stride would
    // otherwise disagree with the caller's data.
    if ((fvf & kPositionMask) != D3DFVF_XYZ || (fvf & ~kKnown) != 0) return std::nullopt;
    VertexLayout layout;
    layout.normal = (fvf & D3DFVF_NORMAL) != 0;
    layout.diffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    layout.texCoordSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (layout.texCoordSets > kMaxTexCoordSets) return std::nullopt;
    return layout;
}

// Returns 0 for a format that has no matching layout, so callers should test for it before
// dividing by the size.
unsigned D3DXGetFVFVertexSize(DWORD fvf) {
    const auto layout = VertexLayout::fromFVF(fvf);
    return layout ? layout->stride() : 0;
}
