#pragma once
// Everything a draw depends on, as the device's CPU-side record: transforms,
// viewport, material, lights, render, texture-stage and sampler states, and
// the bound buffers, textures and vertex format. Setters change only this
// record; a backend applies it at the next draw.
#include <engine/render_types.h>

#include <array>

class VertexBuffer;
class IndexBuffer;
class Texture;
class VertexDeclaration;

struct DeviceState {
    D3DXMATRIX world;
    D3DXMATRIX view;
    D3DXMATRIX projection;
    D3DVIEWPORT9 viewport;
    D3DMATERIAL9 material;
    std::array<D3DLIGHT9, kMaxActiveLights> lights{};
    std::array<bool, kMaxActiveLights> lightSet{};
    std::array<bool, kMaxActiveLights> lightEnabled{};
    std::array<DWORD, kRenderStateCount> renderStates{};
    std::array<std::array<DWORD, kTextureStageStateCount>, kTextureStageCount> stageStates{};
    std::array<std::array<DWORD, kSamplerStateCount>, kTextureStageCount> samplerStates{};

    // Bound objects; the device holds a reference to each while it is bound.
    std::array<Texture*, kTextureStageCount> textures{};
    VertexBuffer* stream = nullptr;
    UINT streamOffset = 0;
    UINT streamStride = 0;
    IndexBuffer* indices = nullptr;
    DWORD fvf = 0;  // 0 while a declaration is in use
    VertexDeclaration* declaration = nullptr;

    // The defaults of a freshly created device.
    static DeviceState defaults();
};
