/*
 * Writes a .x model as text, line by line, into one string. depth_ counts the open frames and is
 * also the indent, so BeginFrame and EndFrame must pair up; AddMesh writes a complete block at the
 * current depth and leaves it unchanged. A mesh belongs to the frame open at the time of the call.
 * Text hands out the result once all frames are ended.
 */
#include "x_writer.h"

#include <cstdio>
#include <stdexcept>

namespace modelgen {
namespace {

std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    // Trailing zeros only make the big models longer. One decimal stays: the
    // importer takes a comma after a bare integer for a decimal comma.
    std::string text(buffer);
    // "1.5000" becomes "1.5" and "2.0000" becomes "2.", which gets its zero back on the next line.
    // The point stops the search, so zeros before it are kept. A tiny negative value ends as
    // "-0.0" and loses its sign.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.push_back('0');
    if (text == "-0.0") text = "0.0";
    return text;
}

}  // namespace

XWriter::XWriter() : text_("xof 0303txt 0032\n") {}

void XWriter::line(const std::string& text) { text_ += std::string(static_cast<size_t>(depth_), ' ') + text + "\n"; }

void XWriter::BeginFrame(const std::string& name, const float m[16]) {
    line("Frame " + name + " {");
    ++depth_;
    line("FrameTransformMatrix {");
    // The importer's reader wants the values separated by commas alone.
    std::string values;
    for (int i = 0; i < 16; ++i) values += number(m[i]) + (i == 15 ? ";;" : ",");
    line(" " + values);
    line("}");
}

void XWriter::BeginFrameAt(const std::string& name, float x, float y, float z) {
    // The position goes into the fourth row, elements 12 to 14; the rest is the identity, so the
    // frame is moved but not turned.
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    BeginFrame(name, m);
}

void XWriter::EndFrame() {
    if (depth_ == 0) throw std::logic_error("EndFrame without a frame");
    // Lowered before the brace is written, so that the brace lines up with its Frame line.
    --depth_;
    line("}");
}

void XWriter::AddMesh(const std::string& name, const Shape& shape, const std::vector<Material>& materials) {
    // Each number ends with a semicolon; a comma then parts the entries and a second semicolon
    // ends the list, as in "0.0;1.0;0.0;;" for the last one.
    auto vectors = [&](const std::vector<Vec3>& list) {
        line(std::string(" ") + std::to_string(list.size()) + ";");
        for (size_t i = 0; i < list.size(); ++i) {
            line(std::string("  ") + number(list[i].x) + ";" + number(list[i].y) + ";" + number(list[i].z) + ";" +
                 (i + 1 == list.size() ? ";" : ","));
        }
    };
    auto faces = [&]() {
        line(std::string(" ") + std::to_string(shape.faces.size()) + ";");
        for (size_t i = 0; i < shape.faces.size(); ++i) {
            const auto& f = shape.faces[i];
            line("  3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + ";" +
                 (i + 1 == shape.faces.size() ? ";" : ","));
        }
    };
    line("Mesh " + name + " {");
    vectors(shape.positions);
    faces();
    line(" MeshNormals {");
    vectors(shape.normals);
    // The same faces again: normals are stored one per position, so the position indices serve for
    // them too.
    faces();
    line(" }");
    line(" MeshTextureCoords {");
    line("  " + std::to_string(shape.texCoords.size()) + ";");
    for (size_t i = 0; i < shape.texCoords.size(); ++i) {
        line("  " + number(shape.texCoords[i][0]) + ";" + number(shape.texCoords[i][1]) + ";" +
             (i + 1 == shape.texCoords.size() ? ";" : ","));
    }
    line(" }");
    line(" MeshMaterialList {");
    line("  " + std::to_string(materials.size()) + ";");
    line("  " + std::to_string(shape.faceMaterials.size()) + ";");
    for (size_t i = 0; i < shape.faceMaterials.size(); ++i) {
        // One index per face, counting from 0 in the order of the materials written below, so each
        // must be less than their number.
        line("  " + std::to_string(shape.faceMaterials[i]) + (i + 1 == shape.faceMaterials.size() ? ";;" : ","));
    }
    for (const Material& m : materials) {
        line("  Material " + m.name + " {");
        line("   " + number(m.diffuse[0]) + ";" + number(m.diffuse[1]) + ";" + number(m.diffuse[2]) + ";" +
             number(m.diffuse[3]) + ";;");
        line("   " + number(m.power) + ";");
        line("   " + number(m.specular[0]) + ";" + number(m.specular[1]) + ";" + number(m.specular[2]) + ";;");
        line("   " + number(m.emissive[0]) + ";" + number(m.emissive[1]) + ";" + number(m.emissive[2]) + ";;");
        // A material without a picture gets no texture entry. The name is written as it stands,
        // without escaping.
        if (!m.texture.empty()) line("   TextureFilename { \"" + m.texture + "\"; }");
        line("  }");
    }
    line(" }");
    line("}");
}

std::string XWriter::Text() const {
    if (depth_ != 0) throw std::logic_error("a frame was not ended");
    return text_;
}

}  // namespace modelgen
