// Damaged and unusual .x files: what the reader refuses (with its reason)
// before the importer sees them, and what it loads: polygons split into
// triangles wound as the face, and materials named by a mesh bound by name.
#include "model_fixtures.h"

#include "model/x_check.h"

#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/mesh.h>

#include <platform/paths.h>

#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using engine_test::RecordingDeviceRef;
using engine_test::XFixture;

std::string FixtureBytes(const std::string& name) {
    const auto bytes = platform::readFileBytes(XFixture(name));
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

std::string Reason(const std::string& bytes) {
    std::string reason;
    engine::model::XFileLayout layout;
    EXPECT_FALSE(engine::model::CheckXFile(bytes, &layout, &reason));
    return reason;
}

// Loads bytes through a file as the program does; null frame when refused.
struct Loaded {
    explicit Loaded(const std::string& bytes) : dir("xreader"), model(device.device) {
        const auto file = dir.path() / "model.x";
        std::ofstream(file, std::ios::binary) << bytes;
        ok = model.Load(file.wstring().c_str());
    }
    testing_support::TempDir dir;
    RecordingDeviceRef device;
    CMachineMesh model;
    bool ok = false;
};

std::string NestedFrames(int depth) {
    std::string text = "xof 0303txt 0032\n";
    text.reserve(text.size() + static_cast<size_t>(depth) * 20 + 200);
    for (int i = 0; i < depth; ++i) text += "Frame F" + std::to_string(i) + " {\n";
    text += "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
}

TEST(XReader, RefusesLyingCountsAndStrayIndicesWithAReason) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"face_index_65536.x", "vertex index 65536 is outside the vertex count 3"},
        {"face_index_minus_one.x", "vertex index -1 is outside the vertex count 3"},
        {"face_index_vertex_count.x", "vertex index 3 is outside the vertex count 3"},
        {"skin_weights_huge.x", "declares 4294967295 skin weights"},
        {"declared_vertices_2e9.x", "declares 2000000000 vertices"},
        {"declared_faces_536870912.x", "declares 536870912 faces"},
        {"truncated.x", "the file ends"},
    };
    for (const auto& c : cases) {
        const std::string bytes = FixtureBytes(c.file);
        EXPECT_NE(Reason(bytes).find(c.reason), std::string::npos) << c.file << ": " << Reason(bytes);
        Loaded loaded(bytes);
        EXPECT_FALSE(loaded.ok) << c.file;
        EXPECT_EQ(loaded.model.GetFrame(), nullptr) << c.file;
    }
}

TEST(XReader, RefusesIndicesOutsideEveryOtherArray) {
    const std::string head =
        "xof 0303txt 0032\nFrame F {\n Mesh M {\n  3;\n  0;0;0;,\n  1;0;0;,\n  0;1;0;;\n  1;\n  3;0,1,2;;\n";
    const struct {
        const char* tail;
        const char* reason;
    } cases[] = {
        {"  MeshNormals { 1; 0;0;1;; 1; 3;0,0,1;; }\n", "normal index 1 is outside the normal count 1"},
        {"  MeshMaterialList { 1; 1; 1;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }\n",
         "face 0 uses material 1 of a list of 1"},
        {"  MeshMaterialList { 1; 1; 0;; }\n", "face 0 uses material 0 of a list of 0"},
        {"  SkinWeights { \"B\"; 1; 3; 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }\n",
         "skin weight: vertex index 3 is outside the vertex count 3"},
        {"  MeshVertexColors { 3; 0;1;1;1;1;, 1;1;1;1;1;, 7;1;1;1;1;; }\n", "vertex index 7"},
        {"  MeshMaterialList { 1; 1; 0;; {Missing} }\n", "the material {Missing} is not defined"},
        {"  MeshTextureCoords { 2; 0;0;, 1;1;; }\n", "not one per vertex"},
    };
    for (const auto& c : cases) {
        const std::string bytes = head + c.tail + " }\n}\n";
        const std::string reason = Reason(bytes);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.tail << " -> " << reason;
        EXPECT_FALSE(Loaded(bytes).ok) << c.tail;
    }
    // The same mesh with every array used correctly loads.
    EXPECT_TRUE(Loaded(head + "  MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; }\n }\n}\n").ok);
}

TEST(XReader, NestingIsBoundedBeforeAnyoneRecurses) {
    const std::string deep = NestedFrames(100000);
    EXPECT_NE(Reason(deep).find("nested deeper than 256 levels"), std::string::npos);
    Loaded refused(deep);
    EXPECT_FALSE(refused.ok);

    // Just inside the bound: the mesh sits one level below the last frame.
    Loaded loaded(NestedFrames(engine::model::kMaxXNesting - 1));
    ASSERT_TRUE(loaded.ok);
    const std::wstring innermost = L"F" + std::to_wstring(engine::model::kMaxXNesting - 2);
    const D3DXFRAME* frame = SearchMesh(loaded.model.GetFrame(), innermost.c_str());
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->pMeshContainer, nullptr);
    EXPECT_FALSE(Loaded(NestedFrames(engine::model::kMaxXNesting)).ok);
    // Unknown objects nest too.
    std::string unknown = "xof 0303txt 0032\nFrame F { Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } ";
    for (int i = 0; i < 1000; ++i) unknown += "Extra { ";
    for (int i = 0; i < 1000; ++i) unknown += "} ";
    EXPECT_NE(Reason(unknown + "}\n").find("nested deeper"), std::string::npos);
}

TEST(XReader, ModelWithTheWordMaterialBlankedLoadsWithoutItsMaterials) {
    std::string bytes = FixtureBytes("three_materials.x");
    for (size_t at = bytes.find("Material"); at != std::string::npos; at = bytes.find("Material", at))
        bytes.replace(at, 8, std::string(8, '\0'));
    // "MeshMaterialList" is no longer a name the reader knows: the whole
    // list is skipped as an unknown object and the mesh is drawn grey.
    Loaded loaded(bytes);
    ASSERT_TRUE(loaded.ok);
    const auto* container =
        static_cast<const D3DXMESHCONTAINER_EXTENDED*>(SearchMesh(loaded.model.GetFrame(), L"Part")->pMeshContainer);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->NumMaterials, 1u);
    EXPECT_EQ(container->Materials[0].Diffuse.r, 0.5f);
    EXPECT_EQ(container->MeshData.pMesh->GetNumFaces(), 3u);
}

double SignedArea(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c) {
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

TEST(XReader, PolygonsBecomeTrianglesWoundAsTheFace) {
    Loaded loaded(FixtureBytes("polygons.x"));
    ASSERT_TRUE(loaded.ok);
    const D3DXFRAME* frame = SearchMesh(loaded.model.GetFrame(), L"Part");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->pMeshContainer, nullptr);
    const Mesh* mesh = frame->pMeshContainer->MeshData.pMesh;
    // A quad gives two triangles, the six-cornered L four.
    ASSERT_EQ(mesh->GetNumFaces(), 6u);
    // Both faces run clockwise seen from +z; every triangle must too, and
    // together they cover each face exactly once (no fan across the notch).
    double quad = 0.0, ell = 0.0;
    for (DWORD f = 0; f < mesh->GetNumFaces(); ++f) {
        const D3DXVECTOR3 a = mesh->GetPosition(mesh->GetIndex(f * 3));
        const D3DXVECTOR3 b = mesh->GetPosition(mesh->GetIndex(f * 3 + 1));
        const D3DXVECTOR3 c = mesh->GetPosition(mesh->GetIndex(f * 3 + 2));
        const double area = SignedArea(a, b, c);
        EXPECT_LT(area, 0.0) << "triangle " << f;
        (a.x < 1.5f ? quad : ell) += -area;
    }
    EXPECT_NEAR(quad, 1.0, 1e-9);
    EXPECT_NEAR(ell, 3.0, 1e-9);
}

TEST(XReader, MaterialsNamedByAMeshAreBoundByName) {
    Loaded loaded(FixtureBytes("named_materials.x"));
    ASSERT_TRUE(loaded.ok);
    const auto* container =
        static_cast<const D3DXMESHCONTAINER_EXTENDED*>(SearchMesh(loaded.model.GetFrame(), L"Part")->pMeshContainer);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->NumMaterials, 2u);
    const Mesh* mesh = container->MeshData.pMesh;
    ASSERT_EQ(mesh->GetNumFaces(), 2u);
    // The file's face 0 is the triangle (0, 1, 2) and names {Green}.
    for (DWORD f = 0; f < 2; ++f) {
        const D3DXVECTOR3 c = mesh->GetPosition(mesh->GetIndex(f * 3 + 1));
        const bool faceZero = c.x == 0.0f && c.y == 1.0f;
        const D3DMATERIAL9& material = container->Materials[mesh->AttributeData()[f]];
        EXPECT_EQ(material.Diffuse.g, faceZero ? 1.0f : 0.0f) << "face " << f;
        EXPECT_EQ(material.Diffuse.r, faceZero ? 0.0f : 1.0f) << "face " << f;
    }
}

TEST(XReader, NamedAndInlineMaterialsMixInOneList) {
    // Slot 0 is the mesh's own blue, slot 1 names the file's Red; a second
    // frame's mesh names Green alone. The importer numbers a named entry by
    // its place in the list, which here would be wrong for every face.
    const std::string bytes = R"(xof 0303txt 0032
Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
Material Green { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }
Frame A {
 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 2; 3;0,1,2;, 3;0,2,1;;
  MeshMaterialList { 2; 2; 1, 0;; Material Blue { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } {Red} }
 }
 Frame B {
  Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; {Green} } }
 }
}
)";
    Loaded loaded(bytes);
    ASSERT_TRUE(loaded.ok);
    const auto colourOfFace = [](const D3DXFRAME* frame, DWORD face) {
        const auto* c = static_cast<const D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer);
        return c->Materials[c->MeshData.pMesh->AttributeData()[face]].Diffuse;
    };
    const D3DXFRAME* a = SearchMesh(loaded.model.GetFrame(), L"A");
    const D3DXFRAME* b = SearchMesh(loaded.model.GetFrame(), L"B");
    ASSERT_TRUE(a && b && a->pMeshContainer && b->pMeshContainer);
    // Subsets come in list order: the blue face (the file's face 1) first.
    EXPECT_EQ(colourOfFace(a, 0).b, 1.0f);
    EXPECT_EQ(colourOfFace(a, 1).r, 1.0f);
    EXPECT_EQ(colourOfFace(b, 0).g, 1.0f);
}

// The binary form with the same checks: a little writer of its tokens.
struct BinaryX {
    std::string bytes = "xof 0303bin 0032";
    void word(unsigned w) { bytes += char(w & 0xFF), bytes += char(w >> 8); }
    void dword(std::uint32_t d) {
        for (int i = 0; i < 4; ++i) bytes += char((d >> (8 * i)) & 0xFF);
    }
    void name(const std::string& n) {
        word(1);
        dword(static_cast<std::uint32_t>(n.size()));
        bytes += n;
    }
    void open() { word(0x0a); }
    void close() { word(0x0b); }
    void ints(std::initializer_list<std::uint32_t> values) {
        word(6);
        dword(static_cast<std::uint32_t>(values.size()));
        for (auto v : values) dword(v);
    }
    void floats(std::initializer_list<float> values) {
        word(7);
        dword(static_cast<std::uint32_t>(values.size()));
        for (float v : values) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, 4);
            dword(bits);
        }
    }
    static std::string Triangle(std::uint32_t lastIndex, std::uint32_t vertices = 3) {
        BinaryX x;
        x.name("Frame"), x.name("F"), x.open();
        x.name("Mesh"), x.open();
        x.ints({vertices});
        x.floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
        x.ints({1, 3, 0, 1, lastIndex});
        x.close(), x.close();
        return x.bytes;
    }
};

TEST(XReader, BinaryFilesAreCheckedAlike) {
    EXPECT_TRUE(Loaded(BinaryX::Triangle(2)).ok);
    EXPECT_NE(Reason(BinaryX::Triangle(3)).find("vertex index 3 is outside"), std::string::npos);
    EXPECT_NE(Reason(BinaryX::Triangle(2, 2000000000)).find("declares 2000000000 vertices"), std::string::npos);
    // A list whose length runs past the end of the file.
    BinaryX cut;
    cut.name("Frame"), cut.name("F"), cut.open();
    cut.word(6), cut.dword(0x40000000);
    EXPECT_NE(Reason(cut.bytes).find("ends inside"), std::string::npos);
    // A string whose length reads as negative, where a name is expected.
    BinaryX negative;
    negative.name("Frame"), negative.name("F"), negative.open();
    negative.name("SkinWeights"), negative.open();
    negative.word(2), negative.dword(0x80000001u);
    EXPECT_NE(Reason(BinaryX::Triangle(2) + negative.bytes.substr(16)).find("a string of"), std::string::npos);
}

}  // namespace
