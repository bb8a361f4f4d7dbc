#pragma once
// Arguments of a device call as one line of text, for the recording device:
// integers in decimal, colours and flags in hexadecimal where the caller asks,
// floats as printf %g, matrices and records field by field.
#include <engine/render_types.h>

#include <string>

namespace engine::device {

inline void appendArgument(std::string& out, const std::string& text) {
    if (!out.empty()) out += ", ";
    out += text;
}

template <typename... Args>
std::string callText(const Args&... args);

std::string toText(long long value);
std::string toText(unsigned long long value);
inline std::string toText(int value) { return toText(static_cast<long long>(value)); }
inline std::string toText(unsigned value) { return toText(static_cast<unsigned long long>(value)); }
std::string toText(float value);
std::string toText(const void* pointer);  // "null" or "object"
std::string toText(const D3DXMATRIX& m);
std::string toText(const D3DVIEWPORT9& v);
std::string toText(const D3DMATERIAL9& m);
std::string toText(const D3DLIGHT9& l);
std::string hexText(DWORD value);
inline std::string toText(const std::string& text) { return text; }

template <typename... Args>
std::string callText(const Args&... args) {
    std::string out;
    (appendArgument(out, toText(args)), ...);
    return out;
}

}  // namespace engine::device
