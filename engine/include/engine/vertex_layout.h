#pragma once
// How the vertices of a mesh are laid out in memory: always a position
// (three floats), then optionally a normal (three floats), a colour (one
// 32-bit ARGB value, blue in the lowest byte) and up to eight texture
// coordinate pairs (two floats each), in this order and tightly packed.
// The same order as the flexible vertex formats the scene code names, which
// convert to and from a layout.
#include <engine/engine_api.h>
#include <platform/wintypes.h>

#include <optional>

constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xF00;
constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr DWORD D3DFVF_TEX1 = 0x100;
constexpr DWORD D3DFVF_TEX2 = 0x200;

struct ENGINE_API VertexLayout {
    bool normal = false;
    bool diffuse = false;
    unsigned texCoordSets = 0;  // 0 to 8

    static constexpr unsigned kMaxTexCoordSets = 8;

    // Byte offsets inside one vertex; only meaningful for the parts present.
    static constexpr unsigned positionOffset() { return 0; }
    unsigned normalOffset() const { return 12; }
    unsigned diffuseOffset() const { return normal ? 24 : 12; }
    unsigned texCoordOffset(unsigned set) const { return diffuseOffset() + (diffuse ? 4 : 0) + 8 * set; }
    unsigned stride() const { return texCoordOffset(texCoordSets); }

    DWORD toFVF() const;
    // Nothing for a format with parts a layout cannot hold (pre-transformed
    // positions, blend weights, point sizes, specular colours) or without a
    // position.
    static std::optional<VertexLayout> fromFVF(DWORD fvf);

    friend bool operator==(const VertexLayout&, const VertexLayout&) = default;
};

// Bytes per vertex of a format; 0 for a format no layout can hold.
ENGINE_API unsigned D3DXGetFVFVertexSize(DWORD fvf);
