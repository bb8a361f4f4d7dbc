#pragma once
// Small .x models of flat named quads facing the default camera (-z), for the
// picking and viewer tests: each frame holds one square, children nest.
#include <engine/d3dx_math.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine_test {

struct QuadFrame {
    std::string name;
    float x = 0, y = 0, z = 0;  // centre
    float half = 1;             // half the side
    std::vector<QuadFrame> children;
};

inline void WriteQuadFrame(std::ostringstream& out, const QuadFrame& frame) {
    const float l = frame.x - frame.half, r = frame.x + frame.half;
    const float b = frame.y - frame.half, t = frame.y + frame.half;
    out << "Frame " << frame.name << " {\n"
        << " FrameTransformMatrix {\n  1.0,0.0,0.0,0.0,\n  0.0,1.0,0.0,0.0,\n  0.0,0.0,1.0,0.0,\n  0.0,0.0,0.0,1.0;;\n }\n";
    out << " Mesh " << frame.name << "Mesh {\n  4;\n";
    out << "  " << l << ";" << b << ";" << frame.z << ";,\n";
    out << "  " << l << ";" << t << ";" << frame.z << ";,\n";
    out << "  " << r << ";" << t << ";" << frame.z << ";,\n";
    out << "  " << r << ";" << b << ";" << frame.z << ";;\n";
    out << "  2;\n  3;0,1,2;,\n  3;0,2,3;;\n";
    out << "  MeshNormals {\n   1;\n   0.0;0.0;-1.0;;\n   2;\n   3;0,0,0;,\n   3;0,0,0;;\n  }\n";
    out << "  MeshMaterialList {\n   1;\n   2;\n   0,\n   0;;\n   Material " << frame.name << "Colour {\n"
        << "    0.8;0.3;0.2;1.0;;\n    10.0;\n    0.2;0.2;0.2;;\n    0.0;0.0;0.0;;\n   }\n  }\n";
    out << " }\n";
    for (const QuadFrame& child : frame.children) WriteQuadFrame(out, child);
    out << "}\n";
}

// Writes the top-level frames into file; false when it cannot.
inline bool WriteQuadModel(const std::filesystem::path& file, const std::vector<QuadFrame>& frames) {
    std::ostringstream out;
    out << "xof 0303txt 0032\n";
    for (const QuadFrame& frame : frames) WriteQuadFrame(out, frame);
    std::ofstream stream(file, std::ios::binary);
    stream << out.str();
    return static_cast<bool>(stream.flush());
}

// The pixel where a world point appears through view and projection in a
// view of width x height.
inline POINT ProjectToScreen(const D3DXVECTOR3& world, const D3DXMATRIX& view, const D3DXMATRIX& projection,
                             int width, int height) {
    D3DXMATRIX viewProjection;
    D3DXMatrixMultiply(&viewProjection, &view, &projection);
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, &world, &viewProjection);
    return POINT{static_cast<LONG>((clip.x + 1.0f) * 0.5f * static_cast<float>(width)),
                 static_cast<LONG>((1.0f - clip.y) * 0.5f * static_cast<float>(height))};
}

}  // namespace engine_test
