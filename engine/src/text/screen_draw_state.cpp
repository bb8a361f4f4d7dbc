/*
 * Switches the device to drawing flat, tinted, alpha-blended quads in pixel coordinates for the
 * lifetime of one object. The constructor copies the device state, takes references on the bound
 * objects and then sets its own values; the destructor writes the copied values back and gives up
 * the references. The three state tables drive the restoring, so they and the constructor have to
 * name the same states. The caller binds its texture, vertex format and stream after construction,
 * and those bindings are undone as well.
 */
#include "text/screen_draw_state.h"

#include <engine/d3dx_math.h>

namespace engine::text {

namespace {

// A state set in the constructor but absent from these tables would leak into the caller's later
// draws, so extend both together.
constexpr D3DRENDERSTATETYPE kRenderStates[] = {
    D3DRS_ZENABLE,      D3DRS_ZWRITEENABLE,     D3DRS_LIGHTING,    D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,
    D3DRS_DESTBLEND,    D3DRS_BLENDOP,          D3DRS_CULLMODE,    D3DRS_FILLMODE,         D3DRS_ALPHATESTENABLE,
    D3DRS_STENCILENABLE, D3DRS_FOGENABLE,       D3DRS_SPECULARENABLE, D3DRS_COLORWRITEENABLE,
};
constexpr D3DTEXTURESTAGESTATETYPE kStageStates[] = {
    D3DTSS_COLOROP,   D3DTSS_COLORARG1,     D3DTSS_COLORARG2, D3DTSS_ALPHAOP,
    D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2,     D3DTSS_TEXCOORDINDEX, D3DTSS_TEXTURETRANSFORMFLAGS,
};
constexpr D3DSAMPLERSTATETYPE kSamplerStates[] = {
    D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER, D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV,
};

// Render-target pixels inside the viewport to clip space: x from the
// viewport's left to its right edge onto -1..1, y from its top to its bottom
// onto 1..-1. Texts are placed in render-target pixels whatever the viewport.
D3DXMATRIX pixelProjection(const D3DVIEWPORT9& viewport) {
    // A viewport without width or height counts as 1 there, which avoids a division by zero.
    const float w = viewport.Width > 0 ? static_cast<float>(viewport.Width) : 1.0f;
    const float h = viewport.Height > 0 ? static_cast<float>(viewport.Height) : 1.0f;
    const float x = static_cast<float>(viewport.X), y = static_cast<float>(viewport.Y);
    // Vectors are rows, so the offsets stand in the last row. With X = 100 and Width = 200, pixel
    // 100 gives 1 - 1 - 1 = -1 and pixel 300 gives 3 - 1 - 1 = 1. With Y = 50 and Height = 100,
    // pixel 50 gives -1 + 1 + 1 = 1.
    return D3DXMATRIX(2.0f / w, 0.0f, 0.0f, 0.0f,  //
                      0.0f, -2.0f / h, 0.0f, 0.0f,  //
                      0.0f, 0.0f, 1.0f, 0.0f,       //
                      -1.0f - 2.0f * x / w, 1.0f + 2.0f * y / h, 0.0f, 1.0f);
}

template <typename T>
void hold(T* object) {
    if (object) object->AddRef();
}

template <typename T>
void drop(T* object) {
    if (object) object->Release();
}

}  // namespace

ScreenDrawState::ScreenDrawState(RenderDevice& device) : device_(device), saved_(device.State()) {
    // Binding other objects during the draw may drop the device's own references, so these keep
    // the caller's objects alive until they are bound again.
    hold(saved_.textures[0]);
    hold(saved_.stream);
    hold(saved_.declaration);

    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const D3DXMATRIX projection = pixelProjection(saved_.viewport);
    device_.SetTransform(D3DTS_WORLD, &identity);
    device_.SetTransform(D3DTS_VIEW, &identity);
    device_.SetTransform(D3DTS_PROJECTION, &projection);
    device_.SetRenderState(D3DRS_ZENABLE, FALSE);
    device_.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device_.SetRenderState(D3DRS_LIGHTING, FALSE);
    device_.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_.SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    // Without culling, the quad shows whatever its winding is after the y axis has been flipped.
    device_.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_.SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device_.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device_.SetRenderState(D3DRS_STENCILENABLE, FALSE);
    device_.SetRenderState(D3DRS_FOGENABLE, FALSE);
    device_.SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    device_.SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    // Texels are white, so the product has the vertex colour's rgb, and its alpha is the glyph
    // coverage times the colour's alpha.
    device_.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device_.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device_.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device_.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device_.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device_.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device_.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device_.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, 0);
    // Texels map one to one onto pixels, so picking the nearest keeps glyph edges as rasterised;
    // clamping stops the opposite edge from wrapping in.
    device_.SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device_.SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device_.SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    device_.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device_.SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
}

ScreenDrawState::~ScreenDrawState() {
    device_.SetTransform(D3DTS_WORLD, &saved_.world);
    device_.SetTransform(D3DTS_VIEW, &saved_.view);
    device_.SetTransform(D3DTS_PROJECTION, &saved_.projection);
    for (D3DRENDERSTATETYPE state : kRenderStates) device_.SetRenderState(state, saved_.renderStates[state]);
    for (D3DTEXTURESTAGESTATETYPE state : kStageStates)
        device_.SetTextureStageState(0, state, saved_.stageStates[0][state]);
    for (D3DSAMPLERSTATETYPE state : kSamplerStates)
        device_.SetSamplerState(0, state, saved_.samplerStates[0][state]);
    device_.SetTexture(0, saved_.textures[0]);
    device_.SetStreamSource(0, saved_.stream, saved_.streamOffset, saved_.streamStride);
    // A declaration takes precedence, and the FVF code is restored when there is none.
    if (saved_.declaration)
        device_.SetVertexDeclaration(saved_.declaration);
    else if (saved_.fvf)
        device_.SetFVF(saved_.fvf);
    // Released after the rebinding above, since until then these references may be the last ones.
    drop(saved_.textures[0]);
    drop(saved_.stream);
    drop(saved_.declaration);
}

}  // namespace engine::text
