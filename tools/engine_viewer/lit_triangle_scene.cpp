/*
 * Draws one lit triangle with the fixed-function pipeline. The transforms, material and light are
 * set once in create and stay on the device, so render only clears, binds the buffer and draws.
 * Call release even after a failed create, which may already have made the buffer.
 */
#include "lit_triangle_scene.h"

#include <engine/d3dx_math.h>

#include <cstring>

namespace engine_viewer {

namespace {

// The order must match kFVF, position then normal, and the size is the stride given to
// SetStreamSource.
struct LitVertex {
    float x, y, z, nx, ny, nz;
};
constexpr DWORD kFVF = D3DFVF_XYZ | D3DFVF_NORMAL;

}  // namespace

bool LitTriangleScene::create(RenderDevice& device, const Options& options) {
    // The normals point along -z, towards the eye at z = -3. Light travelling along +z meets them
    // head on and gives full diffuse brightness.
    const LitVertex triangle[3] = {
        {-1.0f, -0.8f, 0.0f, 0, 0, -1}, {0.0f, 1.0f, 0.0f, 0, 0, -1}, {1.0f, -0.8f, 0.0f, 0, 0, -1}};
    if (FAILED(device.CreateVertexBuffer(sizeof triangle, D3DUSAGE_WRITEONLY, kFVF, D3DPOOL_MANAGED, &vertices_)))
        return false;
    void* data = nullptr;
    if (FAILED(vertices_->Lock(0, 0, &data, 0))) return false;
    std::memcpy(data, triangle, sizeof triangle);
    vertices_->Unlock();

    D3DXMATRIX world, view, projection;
    D3DXMatrixIdentity(&world);
    const D3DXVECTOR3 eye{0.0f, 0.0f, -3.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // Divided as floats: 800 by 600 gives 1.33, where integers would give 1 and distort the
    // picture.
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4.0f,
                               static_cast<float>(options.width) / static_cast<float>(options.height), 0.1f, 100.0f);
    device.SetTransform(D3DTS_WORLD, &world);
    device.SetTransform(D3DTS_VIEW, &view);
    device.SetTransform(D3DTS_PROJECTION, &projection);

    D3DMATERIAL9 material;
    material.Diffuse = options.diffuse;
    device.SetMaterial(&material);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    D3DXVec3Normalize(&light.Direction, &options.lightDirection);
    device.SetLight(0, &light);
    device.LightEnable(0, TRUE);
    device.SetRenderState(D3DRS_LIGHTING, TRUE);
    device.SetRenderState(D3DRS_AMBIENT, 0);
    device.SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    device.SetFVF(kFVF);
    return true;
}

void LitTriangleScene::render(RenderDevice& device) {
    device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
    device.SetStreamSource(0, vertices_, 0, sizeof(LitVertex));
    device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
    // Unbinds the buffer, so the stream no longer refers to it when release drops it.
    device.SetStreamSource(0, nullptr, 0, 0);
}

void LitTriangleScene::release(RenderDevice&) {
    if (vertices_) vertices_->Release();
    // Lets release run twice, or without a buffer, with no effect.
    vertices_ = nullptr;
}

}  // namespace engine_viewer
