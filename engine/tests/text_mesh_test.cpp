// The extruded text mesh: closed solids of the right depth and size, caps
// that fill exactly the glyphs' area (holes kept open), outward faces, and
// clear failures.
#include "text/glyph_outlines.h"
#include "text/text_mesh.h"

#include <engine/d3dx_math.h>

#include <gtest/gtest.h>


#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "font_test_support.h"

namespace {

// The height of 0.69 em and the advances expected below are this face's, so another face needs
// other numbers. Being a function, it builds no QFont before the fixture has set up the
// application.
QFont Sans() { return QFont(QStringLiteral("Liberation Sans")); }
QFont Cjk() { return QFont(QStringLiteral("WenQuanYi Micro Hei")); }

constexpr float kDeviation = 0.009f;
// Measure compares the front caps with this value, so a mesh passed to it must have been extruded
// by exactly this depth.
constexpr float kDepth = 0.02f;

// Owns the one mesh that CreateTextMesh writes through &mesh, and releases it even when an ASSERT
// leaves the test early. Don't copy it: both copies would release the same mesh.
struct MeshRef {
    Mesh* mesh = nullptr;
    ~MeshRef() {
        if (mesh) mesh->Release();
    }
};

// The normal lies 12 bytes into the vertex, behind three position floats, which holds for the
// D3DFVF_XYZ | D3DFVF_NORMAL layout only.
D3DXVECTOR3 NormalOf(const Mesh& mesh, DWORD vertex) {
    D3DXVECTOR3 n;
    std::memcpy(&n, mesh.VertexData() + vertex * mesh.GetNumBytesPerVertex() + 12, sizeof n);
    return n;
}

using Position = std::tuple<float, float, float>;
// A tuple supplies the ordering that the map needs. Comparison is exact, so corners meant to
// coincide must have identical floats, not merely close ones.
Position Key(const D3DXVECTOR3& p) { return {p.x, p.y, p.z}; }

// Edges (by position, either direction) used by other than exactly two faces.
int OpenEdges(const Mesh& mesh) {
    // Edges are matched by position rather than by index, because a corner shared by a cap and a
    // side wall needs a separate vertex for each normal, and by index that seam would look open.
    std::map<std::pair<Position, Position>, int> uses;
    for (DWORD f = 0; f < mesh.GetNumFaces(); ++f) {
        for (int i = 0; i < 3; ++i) {
            Position a = Key(mesh.GetPosition(mesh.GetIndex(3 * f + i)));
            Position b = Key(mesh.GetPosition(mesh.GetIndex(3 * f + (i + 1) % 3)));
            // Neighbouring faces run along their common edge in opposite directions; sorting the
            // ends gives both the same key.
            if (b < a) std::swap(a, b);
            ++uses[{a, b}];
        }
    }
    int open = 0;
    // A lone triangle returns 3, each edge being used once; a tetrahedron returns 0, its six edges
    // being used twice each. An edge shared by three or more faces counts as open too.
    for (const auto& [edge, count] : uses) open += count != 2;
    return open;
}

struct Measures {
    // The limits start inverted so that the first vertex replaces them all.
    float minZ = 1e9f, maxZ = -1e9f, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    double frontArea = 0, backArea = 0;
    double volume = 0;          // by the divergence theorem: positive when every face faces outwards
    int facesAgainstNormal = 0; // faces whose winding disagrees with their vertices' normal
    int capsOffAxis = 0;        // cap faces whose normal is not along z
};

// Takes the extents from the vertices, then sums areas and volume over the faces. It also holds an
// expectation of its own, on the plane of each cap, so a call can fail a test before the caller
// looks at the result.
Measures Measure(const Mesh& mesh) {
    Measures m;
    for (DWORD v = 0; v < mesh.GetNumVertices(); ++v) {
        const D3DXVECTOR3 p = mesh.GetPosition(v);
        m.minZ = std::min(m.minZ, p.z), m.maxZ = std::max(m.maxZ, p.z);
        m.minX = std::min(m.minX, p.x), m.maxX = std::max(m.maxX, p.x);
        m.minY = std::min(m.minY, p.y), m.maxY = std::max(m.maxY, p.y);
    }
    for (DWORD f = 0; f < mesh.GetNumFaces(); ++f) {
        const DWORD i0 = mesh.GetIndex(3 * f), i1 = mesh.GetIndex(3 * f + 1), i2 = mesh.GetIndex(3 * f + 2);
        const D3DXVECTOR3 a = mesh.GetPosition(i0), b = mesh.GetPosition(i1), c = mesh.GetPosition(i2);
        D3DXVECTOR3 ab = b - a, ac = c - a, cross;
        D3DXVec3Cross(&cross, &ab, &ac);
        D3DXVECTOR3 bc;
        D3DXVec3Cross(&bc, &b, &c);
        // Adds the signed volume of the tetrahedron between the origin and this face. Over a
        // closed surface the parts outside the solid cancel; a face wound the wrong way has its
        // share subtracted instead of added.
        m.volume += D3DXVec3Dot(&a, &bc) / 6.0;
        const D3DXVECTOR3 n = NormalOf(mesh, i0);
        // The small negative limit keeps rounding on very thin triangles from counting as a
        // reversed face. Only the first corner's normal is compared.
        if (D3DXVec3Dot(&cross, &n) < -1e-12f) ++m.facesAgainstNormal;
        // Exact equality is enough: a cap's corners share one z, while a side wall's triangle has
        // corners at both depths.
        const bool cap = a.z == b.z && b.z == c.z;
        if (!cap) continue;
        if (std::fabs(std::fabs(n.z) - 1.0f) > 1e-6f) ++m.capsOffAxis;
        const double area = D3DXVec3Length(&cross) / 2.0;
        (n.z < 0 ? m.frontArea : m.backArea) += area;
        // Ties direction to place: caps facing -z must lie at -kDepth and those facing +z at 0.
        EXPECT_EQ(a.z, n.z < 0 ? -kDepth : 0.0f);
    }
    return m;
}

// The area the glyphs' own contours enclose (these faces have no overlapping contours).
double OutlineArea(const QFont& font, const std::wstring& text) {
    // Shoelace sum over each contour, closed by the modulo. Holes run opposite to their outer
    // contour and so subtract: a unit square with a hole of edge 0.5 gives 1 - 0.25 = 0.75. The
    // final fabs drops the sign of the overall direction.
    double area = 0;
    for (const auto& glyph : engine::text::GlyphOutlines(font, text, 1.0, 0.001)) {
        for (const auto& contour : glyph.contours) {
            for (std::size_t i = 0; i < contour.size(); ++i) {
                const auto& p = contour[i];
                const auto& q = contour[(i + 1) % contour.size()];
                area += (p.x * q.y - q.x * p.y) / 2;
            }
        }
    }
    return std::fabs(area);
}

class TextMeshTest : public ::testing::Test {
protected:
    // Qt needs its GUI application object before fonts are used.
    void SetUp() override { engine_test::ensureGuiApplication(); }
};

TEST_F(TextMeshTest, HIsAClosedSolidInEmUnitsFromMinusDepthToZero) {
    MeshRef h;
    ASSERT_EQ(CreateTextMesh(nullptr, Sans(), L"H", kDeviation, kDepth, &h.mesh), S_OK);
    ASSERT_NE(h.mesh, nullptr);
    EXPECT_EQ(h.mesh->GetFVF(), D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(OpenEdges(*h.mesh), 0);
    const Measures m = Measure(*h.mesh);
    EXPECT_FLOAT_EQ(m.minZ, -kDepth);
    EXPECT_FLOAT_EQ(m.maxZ, 0.0f);
    EXPECT_EQ(m.capsOffAxis, 0);
    EXPECT_EQ(m.facesAgainstNormal, 0);
    // The capital stands on the baseline and is about 0.69 em high.
    EXPECT_NEAR(m.minY, 0.0f, 1e-3f);
    EXPECT_NEAR(m.maxY, 0.69f, 0.01f);
    EXPECT_GT(m.minX, 0.0f);
    EXPECT_LT(m.maxX, 1.0f);
    EXPECT_NEAR(m.frontArea, m.backArea, 1e-5);
    // A straight extrusion's volume is its cap area times its depth, so a missing or inward-facing
    // wall shows up here even when both caps are right.
    EXPECT_NEAR(m.volume, m.frontArea * kDepth, 1e-6);
}

// Holes, separate parts and curves: the caps cover exactly the glyphs' area
// and the solid stays closed and faces outwards.
TEST_F(TextMeshTest, CapsFillTheGlyphsAndLeaveTheirHolesOpen) {
    for (const std::wstring text : {L"O", L"8", L"B", L"%", L"i", L"@", L"Ag", L"Xyz 10"}) {
        // Narrowing character by character works because these texts are all ASCII; the Chinese
        // test traces the length instead.
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        MeshRef mesh;
        ASSERT_EQ(CreateTextMesh(nullptr, Sans(), text, kDeviation, kDepth, &mesh.mesh), S_OK);
        EXPECT_EQ(OpenEdges(*mesh.mesh), 0);
        const Measures m = Measure(*mesh.mesh);
        const double expected = OutlineArea(Sans(), text);
        // The two per cent allows for curves replaced by chords in the mesh.
        EXPECT_NEAR(m.frontArea, expected, expected * 0.02);
        EXPECT_NEAR(m.backArea, m.frontArea, 1e-5);
        EXPECT_NEAR(m.volume, m.frontArea * kDepth, m.frontArea * kDepth * 1e-3);
        EXPECT_EQ(m.facesAgainstNormal, 0);
    }
}

// 丣 draws overlapping strokes whose edges lie on one another.
TEST_F(TextMeshTest, ChineseGlyphsGiveClosedSolids) {
    // No comparison with OutlineArea here, since it would count overlapping strokes twice.
    for (const std::wstring text : {L"永", L"国", L"机床", L"丣"}) {
        SCOPED_TRACE(testing::Message() << text.size() << " characters");
        MeshRef mesh;
        ASSERT_EQ(CreateTextMesh(nullptr, Cjk(), text, kDeviation, kDepth, &mesh.mesh), S_OK);
        EXPECT_GT(mesh.mesh->GetNumFaces(), 20u);
        EXPECT_EQ(OpenEdges(*mesh.mesh), 0);
        const Measures m = Measure(*mesh.mesh);
        EXPECT_GT(m.frontArea, 0.05);
        EXPECT_NEAR(m.volume, m.frontArea * kDepth, m.frontArea * kDepth * 1e-3);
    }
}

TEST_F(TextMeshTest, TextAdvancesAlongXFromTheOrigin) {
    MeshRef one, two;
    ASSERT_EQ(CreateTextMesh(nullptr, Sans(), L"H", kDeviation, kDepth, &one.mesh), S_OK);
    ASSERT_EQ(CreateTextMesh(nullptr, Sans(), L"H H", kDeviation, kDepth, &two.mesh), S_OK);
    const Measures h = Measure(*one.mesh), hh = Measure(*two.mesh);
    EXPECT_FLOAT_EQ(hh.minX, h.minX);
    // A second H one advance of "H " further (about 0.72 + 0.28 em).
    EXPECT_NEAR(hh.maxX - h.maxX, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(hh.maxY, h.maxY);
    // The space adds no area, so the caps amount to exactly two letters.
    EXPECT_NEAR(hh.frontArea, 2 * h.frontArea, 1e-5);
}

TEST_F(TextMeshTest, AFinerDeviationFollowsCurvesMoreClosely) {
    MeshRef coarse, fine;
    // A letter with curves is needed: the straight edges of an H would give the same vertices at
    // any deviation.
    ASSERT_EQ(CreateTextMesh(nullptr, Sans(), L"O", 0.05f, kDepth, &coarse.mesh), S_OK);
    ASSERT_EQ(CreateTextMesh(nullptr, Sans(), L"O", 0.001f, kDepth, &fine.mesh), S_OK);
    EXPECT_GT(fine.mesh->GetNumVertices(), 2 * coarse.mesh->GetNumVertices());
}

TEST_F(TextMeshTest, NothingToExtrudeOrBadArgumentsMakeNoMesh) {
    // Blank text is a plain failure, while unusable arguments are invalid calls. NAN has its own
    // row because it compares false with everything, so a test such as deviation <= 0 would not
    // catch it.
    struct Case {
        const wchar_t* text;
        float deviation, extrusion;
        bool withOut;
        HRESULT expected;
    } const cases[] = {
        {L"", kDeviation, kDepth, true, E_FAIL},
        {L"  \t", kDeviation, kDepth, true, E_FAIL},
        {L"H", kDeviation, kDepth, false, D3DERR_INVALIDCALL},
        {L"H", 0.0f, kDepth, true, D3DERR_INVALIDCALL},
        {L"H", NAN, kDepth, true, D3DERR_INVALIDCALL},
        {L"H", kDeviation, -1.0f, true, D3DERR_INVALIDCALL},
        {L"H", kDeviation, 0.0f, true, D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        // A recognisable non-null pointer, never dereferenced: if it is unchanged afterwards, a
        // failed call left the caller's variable alone. MeshRef would not do here, as it would try
        // to release it.
        Mesh* sentinel = reinterpret_cast<Mesh*>(0x1);
        Mesh** out = c.withOut ? &sentinel : nullptr;
        EXPECT_EQ(CreateTextMesh(nullptr, Sans(), c.text, c.deviation, c.extrusion, out), c.expected);
        EXPECT_EQ(sentinel, reinterpret_cast<Mesh*>(0x1));
    }
}

}  // namespace
