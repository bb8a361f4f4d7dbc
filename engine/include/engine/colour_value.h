#pragma once
// The engine's colour records. Header-only, because the interpreter's path
// styles carry the same colour without linking the engine.

// Red, green, blue and alpha, each normally 0 to 1.
struct D3DCOLORVALUE {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// The colour of the engine's constants, of path styles and of the host.
struct D3DCOLORVALUEEX : D3DCOLORVALUE {
    constexpr D3DCOLORVALUEEX() = default;
    constexpr D3DCOLORVALUEEX(float red, float green, float blue, float alpha)
        : D3DCOLORVALUE{red, green, blue, alpha} {}
    constexpr D3DCOLORVALUEEX(const D3DCOLORVALUE& colour) : D3DCOLORVALUE(colour) {}
};
