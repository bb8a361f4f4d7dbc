// The shanks' figures and colours, the touch pads, and finite meshes for
// every tool type over odd sizes.
#include "tool_figures.h"

#include <controllor/tool.h>
#include <controllor/tool_shank.h>
#include <engine/d3dx_math.h>
#include <testing/recording_draw_sink.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using namespace tool_figures;
using testing_support::RecordingDrawSink;
using Call = RecordingDrawSink::Call;

// The first extrusion of a body: bottom, top and ten sides of a decagon.
constexpr std::size_t kPrismSurfaces = 12;

// The shank is built directly, without a CTool around it, and with no fixed radius. Its radius
// therefore has to come from the record: diameter 8 gives 4.
TEST(tool_geometry_Shanks, DrillBodyIsADecagonPrismOverTheShank) {
    CToolShankDrill shank(false, 0.0);
    TOOL_INFO r = Record(4, 100, 8);
    // Build writes the shank length back into the record it is given, so the test reads it from r
    // afterwards: 45 for a tool of length 100.
    shank.Build(r, 0.0);
    EXPECT_DOUBLE_EQ(r.ShankLength, 45.0);
    const ModelMesh& mesh = *shank.GetMesh();
    // The set drops repeated heights and ends with one entry per distinct y. It is compared
    // exactly, so a single vertex between the two ends, or rounded off 45, fails the test.
    std::set<float> ys;
    for (const ModelVertex& v : mesh.vertices) {
        EXPECT_NEAR(Radius(v.position), 4.0, 1e-5);
        ys.insert(v.position.y);
    }
    EXPECT_EQ(ys, (std::set<float>{0.0f, 45.0f}));
    EXPECT_EQ(shank.GetBody().GetSurfaces().size(), kPrismSurfaces);
    EXPECT_EQ(shank.GetBody().GetOutline(0).size(), 10u);
    EXPECT_EQ(shank.GetBody().GetMaterial().Diffuse.r, 0.3f);
}

TEST(tool_geometry_Shanks, FixedBodiesIgnoreTheDiameter) {
    struct Case {
        unsigned char type;
        double radius;
    };
    // By the record, diameter 4 would give radius 2 and diameter 20 would give 10. Neither equals
    // 15 or 12, so a body that followed the diameter would be caught in each case.
    for (const Case c : {Case{14, 15.0}, Case{18, 12.0}}) {
        for (const double diameter : {4.0, 20.0}) {
            CTool tool;
            tool.SetToolInfo(Record(c.type, 100, diameter));
            tool.Place(0);
            // Surface coordinates are checked here instead of mesh vertices. The mesh holds
            // floats, which is why the mesh checks in these tests need a looser tolerance than
            // 1e-12.
            const SurfaceVertexList& bottom = tool.GetShank()->GetBody().GetOutline(0);
            for (const SurfaceVertex& v : bottom) EXPECT_NEAR(Radius(v), c.radius, 1e-12) << int(c.type);
        }
    }
}

TEST(tool_geometry_Shanks, BoringBarRunsToTheTipAtSixTenthsOfTheRadius) {
    CToolShankBoring shank;
    TOOL_INFO r = Record(15, 100, 10);
    shank.Build(r, 0.0);
    const auto& surfaces = shank.GetBody().GetSurfaces();
    // Surfaces 0 to 11 are the body and 12 to 23 the bar. The count is asserted, not just
    // expected, because the loop below indexes surface 12.
    ASSERT_EQ(surfaces.size(), 2 * kPrismSurfaces);
    // Surface 12 is the bar's bottom, resting on the body's top at 45. Diameter 10 is radius 5,
    // and 0.6 * 5 = 3.
    for (const SurfaceVertex& v : surfaces[kPrismSurfaces]->GetOutline()) {
        EXPECT_NEAR(Radius(v), 3.0, 1e-12);
        EXPECT_EQ(v.y(), 45.0);
    }
    EXPECT_NEAR(MeshExtent(*shank.GetMesh()).maxY, 100.0, 1e-5);
}

TEST(tool_geometry_Shanks, EdgeFinderBodyPadsAndStem) {
    CToolShankEdgeFinder shank(true, 12.0);
    TOOL_INFO r = Record(18, 60, 10);
    shank.Build(r, 0.0);
    // The same share of the length as in the drill: 0.45 * 60 = 27.
    EXPECT_DOUBLE_EQ(r.ShankLength, 27.0);

    const auto& body = shank.GetBody().GetSurfaces();
    ASSERT_EQ(body.size(), 2 * kPrismSurfaces);
    for (const SurfaceVertex& v : body[1]->GetOutline()) EXPECT_NEAR(v.y(), 27.0, 1e-12);  // the body's top
    // The stem's prism follows the body's, again bottom first and top second, and starts at the
    // height where the body ends.
    for (const SurfaceVertex& v : body[kPrismSurfaces]->GetOutline()) {
        EXPECT_NEAR(Radius(v), 2.7, 1e-12);
        EXPECT_EQ(v.y(), 27.0);
    }
    for (const SurfaceVertex& v : body[kPrismSurfaces + 1]->GetOutline()) EXPECT_NEAR(v.y(), 54.6, 1e-12);

    const auto& pads = shank.GetPads().GetSurfaces();
    // Each of the four pads is a box of six surfaces, so pad k starts at surface 6k with its
    // bottom, and 6k + 1 is its top.
    ASSERT_EQ(pads.size(), 4u * 6u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        for (const SurfaceVertex& v : pads[static_cast<std::size_t>(6 * k)]->GetOutline()) {
            EXPECT_NEAR(v.y(), 16.5, 1e-12);
            // Turned back by k quarters, every pad is the first one on +z.
            SurfaceVertex p = v;
            // Pad 2, for example, is turned by pi and must then land on pad 0. This lets one set
            // of expected coordinates serve all four.
            p.RotateY(k * 3.141592653589793 / 2);
            EXPECT_NEAR(std::fabs(p.x()), 3.0, 1e-9);
            // A corner lies either on the body's radius 12 or half a unit outside it, which makes
            // the pad 0.5 thick. With x at 3 either way it is 6 wide, and from 16.5 to 22.5 it is
            // 6 high.
            EXPECT_TRUE(std::fabs(p.z() - 12.0) < 1e-9 || std::fabs(p.z() - 12.5) < 1e-9) << p.z();
        }
        for (const SurfaceVertex& v : pads[static_cast<std::size_t>(6 * k + 1)]->GetOutline())
            EXPECT_NEAR(v.y(), 22.5, 1e-12);
    }
    EXPECT_EQ(shank.GetBody().GetMaterial().Diffuse.r, 0.7f);
}

TEST(tool_geometry_Shanks, TouchTurnsOnlyThePadsGreen) {
    CToolShankEdgeFinder shank(true, 12.0);
    TOOL_INFO r = Record(18, 60, 10);
    shank.Build(r, 0.0);
    // Held by reference, so the checks after each SetTouch see the live mesh. The vertices on the
    // next line are a copy, taken to compare against later.
    const ModelMesh& pads = *shank.GetPads().GetMesh();
    const auto vertices = pads.vertices;
    const auto bodyGeneration = shank.GetMesh()->generation();
    EXPECT_EQ(pads.material.Diffuse.g, 0.2f);

    struct Step {
        bool touching;
        float green;
    };
    // The generation has to grow on every colour change, back to the resting colour included. Each
    // pass therefore compares with the value left by the pass before, not with the first one.
    auto generation = pads.generation();
    for (const Step s : {Step{true, 1.0f}, Step{false, 0.2f}}) {
        shank.SetTouch(s.touching);
        EXPECT_EQ(pads.material.Diffuse.r, 0.0f);
        EXPECT_EQ(pads.material.Diffuse.g, s.green);
        EXPECT_EQ(pads.material.Diffuse.b, 0.0f);
        EXPECT_EQ(shank.GetPads().GetMaterial().Diffuse.g, s.green);
        EXPECT_GT(pads.generation(), generation);
        generation = pads.generation();
    }
    EXPECT_EQ(pads.vertices.size(), vertices.size());
    // An unchanged generation shows that the touch left the body's mesh alone.
    EXPECT_EQ(shank.GetMesh()->generation(), bodyGeneration);

    // Drawn after the body with the same material choice.
    for (const bool setMaterial : {true, false}) {
        RecordingDrawSink sink;
        // The steps above ended with the touch off, so it is switched on again to make the drawn
        // green 1.0.
        shank.SetTouch(true);
        shank.Render(sink, setMaterial);
        const auto meshes = sink.of(Call::Mesh);
        ASSERT_EQ(meshes.size(), 2u);
        EXPECT_EQ(meshes[0].object, shank.GetMesh());
        EXPECT_EQ(meshes[1].object, &pads);
        EXPECT_EQ(sink.of(Call::Material).size(), setMaterial ? 2u : 0u);
        // Without a material call the sink records zero for the colour, although the pads' own
        // material is green at that moment.
        EXPECT_EQ(meshes[1].material.Diffuse.g, setMaterial ? 1.0f : 0.0f);
        EXPECT_TRUE(sink.of(Call::Cull).empty());
    }
}

TEST(tool_geometry_Shanks, EndMillConeAndFiveToothCutterBody) {
    CToolShankEndFaceMill shank(true, 15.0);
    TOOL_INFO r = Record(14, 100, 20);
    shank.Build(r, 0.0);
    const auto& surfaces = shank.GetBody().GetSurfaces();
    // Twelve body surfaces, twenty cone quads and one cap come before the cutter, which puts the
    // cutter at index 33.
    ASSERT_GT(surfaces.size(), kPrismSurfaces + 21);

    // The cone: twenty quads from the body's decagon of radius 15 at 27 to
    // radius 8 at 45, then its cap. Its lower ring runs along the decagon's
    // sides: on their corners or their middles, never outside the body.
    const double apothem = 15.0 * std::cos(std::numbers::pi / 10);
    int corners = 0;
    for (std::size_t m = 0; m < 20; ++m) {
        const SurfaceVertexList& quad = surfaces[kPrismSurfaces + m]->GetOutline();
        EXPECT_NEAR(quad[0].y(), 27.0, 1e-12);
        const double angle = std::atan2(quad[0].z(), quad[0].x());
        // Side middles lie at 18 degrees plus multiples of 36, and this rounds the point's angle
        // to the nearest one. Projected onto that direction, a corner at 0 degrees gives 15 * cos
        // 18 = 14.27, the same as a point on a side's middle, so both just meet the limit.
        const double sideMiddle = std::numbers::pi / 10 + std::round((angle - std::numbers::pi / 10) / (std::numbers::pi / 5)) * (std::numbers::pi / 5);
        EXPECT_LE(Radius(quad[0]) * std::cos(angle - sideMiddle), apothem + 1e-9) << m;
        // Ten of the twenty lower points must be corners. The limit above would also accept points
        // lying well inside the body.
        if (std::fabs(Radius(quad[0]) - 15.0) < 1e-9) ++corners;
        EXPECT_NEAR(Radius(quad[3]), 8.0, 1e-9);
        EXPECT_NEAR(quad[3].y(), 45.0, 1e-12);
    }
    EXPECT_EQ(corners, 10);

    // The cutter: forty points at the land radius 10 or the gullet radius 8,
    // from 45 up by 0.95 of the insert length.
    const std::size_t cutter = kPrismSurfaces + 21;
    const SurfaceVertexList& profile = surfaces[cutter]->GetOutline();
    ASSERT_EQ(profile.size(), 40u);
    // Five teeth with two land points each make ten; the other thirty points lie on the gullet
    // radius.
    int lands = 0;
    for (const SurfaceVertex& v : profile) {
        EXPECT_EQ(v.y(), 45.0);
        const double radius = Radius(v);
        EXPECT_TRUE(std::fabs(radius - 10.0) < 1e-9 || std::fabs(radius - 8.0) < 1e-9) << radius;
        if (std::fabs(radius - 10.0) < 1e-9) ++lands;
    }
    EXPECT_EQ(lands, 10);
    // The insert length is 100 - 45 = 55, and 45 + 0.95 * 55 = 97.25, so the cutter stops short of
    // the tool's full length.
    for (const SurfaceVertex& v : surfaces[cutter + 1]->GetOutline()) EXPECT_NEAR(v.y(), 97.25, 1e-9);
    // The concave end is cut into triangles that cover it.
    EXPECT_GT(surfaces[cutter]->FaceCount(), 30);

    const Extent e = MeshExtent(*shank.GetMesh());
    EXPECT_NEAR(e.maxY, 97.25, 1e-4);
    EXPECT_NEAR(e.maxRadius, 15.0, 1e-4);

    RecordingDrawSink sink;
    shank.Render(sink, true);
    // The cull mode is shared drawing state: after being switched off it has to go back to
    // counter-clockwise, or whatever is drawn next would inherit it.
    const auto culls = sink.of(Call::Cull);
    ASSERT_EQ(culls.size(), 2u);
    EXPECT_EQ(culls[0].cull, D3DCULL_NONE);
    EXPECT_EQ(culls[1].cull, D3DCULL_CCW);
    EXPECT_EQ(sink.records[2].call, Call::Mesh);
}

TEST(tool_geometry_Shanks, EveryTypeGivesFiniteMeshesForOddSizes) {
    // Rounding at a ball's top or an insert's end must not give a NaN, nor
    // may degenerate sizes.
    struct Size {
        double length;
        double diameter;
    };
    for (const unsigned char type : {4, 10, 13, 14, 15, 16, 17, 18}) {
        // The sizes include a length below the diameter (8 and 10), a zero diameter, a very flat
        // tool (1 and 30), nothing at all, and a needle (250 and 0.3).
        for (const Size s : {Size{100, 10}, Size{8, 10}, Size{60, 0}, Size{33.3, 7.77}, Size{1, 30}, Size{0, 0},
                             Size{250, 0.3}}) {
            CTool tool;
            tool.SetToolInfo(Record(type, s.length, s.diameter));
            tool.Place(0);
            SCOPED_TRACE(testing::Message() << int(type) << " " << s.length << " " << s.diameter);
            ASSERT_NE(tool.GetShank(), nullptr);
            for (const ModelMesh* mesh : {tool.GetShankMesh(), tool.GetInsert()->GetMesh()}) {
                // A part may have no mesh to give, and that passes; what is there must be finite.
                if (!mesh) continue;
                for (const ModelVertex& v : mesh->vertices)
                    for (const float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z})
                        ASSERT_TRUE(std::isfinite(f));
                // An index equal to the vertex count would already read past the end of the vertex
                // list.
                for (const std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
            }
        }
    }
}

}  // namespace
