#pragma once
// What the panels write into their buffers and hand to the text facility.
#include <platform/wintypes.h>

namespace engine::panels {

// A frame or background vertex: position and diffuse colour (16 bytes).
struct ColourVertex {
    float x, y, z;
    DWORD colour;
};
constexpr DWORD kColourVertexFVF = 0x42;  // position | diffuse

// A textured quad vertex: position, diffuse colour, one texture coordinate pair (24 bytes).
struct TexturedVertex {
    float x, y, z;
    DWORD colour;
    float u, v;
};
constexpr DWORD kTexturedVertexFVF = 0x142;  // position | diffuse | one texture coordinate pair

constexpr float kFrameZ = 0.6f;
constexpr float kBackgroundZ = 0.58f;
constexpr int kCaptionHeight = 20;
constexpr int kCheckBoxSide = 16;
constexpr DWORD kWhite = 0xFFFFFFFF;

}  // namespace engine::panels
