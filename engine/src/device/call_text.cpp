/*
 * Turns the values of a device call into short text, one overload per value type. Records are
 * built by sending their fields back through callText, which joins them with a comma and a space,
 * so a nested colour prints like any other argument list. Nothing is stored between calls.
 */
#include "device/call_text.h"

#include <cstdio>

namespace engine::device {

std::string toText(long long value) { return std::to_string(value); }
std::string toText(unsigned long long value) { return std::to_string(value); }

std::string toText(float value) {
    char text[32];
    // Six significant digits: 1.0f gives 1, 1234567.0f gives 1.23457e+06, and floats that differ
    // only further down print alike.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The address itself stays out of the text, so equal calls read the same from run to run.
std::string toText(const void* pointer) { return pointer ? "object" : "null"; }

std::string hexText(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string toText(const D3DXMATRIX& m) {
    std::string out = "[";
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if (r || c) out += ' ';
            out += toText(m.m[r][c]);
        }
    return out + "]";
}

std::string toText(const D3DVIEWPORT9& v) {
    return std::string("{") + callText(v.X, v.Y, v.Width, v.Height, v.MinZ, v.MaxZ) + "}";
}

static std::string colourText(const D3DCOLORVALUE& c) { return std::string("(") + callText(c.r, c.g, c.b, c.a) + ")"; }

std::string toText(const D3DMATERIAL9& m) {
    return std::string("{") + colourText(m.Diffuse) + " " + colourText(m.Ambient) + " " + colourText(m.Specular) + " " +
           colourText(m.Emissive) + " " + toText(m.Power) + "}";
}

std::string toText(const D3DLIGHT9& l) {
    return "{type " + toText(static_cast<unsigned>(l.Type)) + " diffuse " + colourText(l.Diffuse) + " position (" +
           callText(l.Position.x, l.Position.y, l.Position.z) + ") direction (" +
           callText(l.Direction.x, l.Direction.y, l.Direction.z) + ")}";
}

}  // namespace engine::device
