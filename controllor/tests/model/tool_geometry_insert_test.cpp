// The inserts' figures: flute and ball-end sections, and where each kind's
// sections, rings and blocks lie for the sizes a tool would have.
#include "tool_figures.h"

#include <controllor/tool.h>
#include <controllor/tool_insert.h>
#include <model/tools/tool_sections.h>

#include <testing/recording_draw_sink.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using namespace tool_figures;
// Builds inserts of chosen sizes and checks where their vertices lie. The tool's axis is y, with
// the tip at the tool's length; radii and angles are taken in the xz plane. Lofted bodies are read
// back through LoftSections, which splits the quads correctly only when given the body's own
// number of points per ring: 22, 42 or 15 here. Angles are mostly compared through Turned, because
// atan2 jumps at half a turn. The last test places whole tools and records the draw calls of their
// inserts instead.
constexpr double kPi = std::numbers::pi;

// The angle turned from a to b, in (-pi, pi].
double Turned(double from, double to) {
    // remainder gives -pi to pi with both ends possible; the next line folds -pi onto pi, so a
    // half turn has one value. From 0 to -pi gives pi.
    double d = std::remainder(to - from, 2 * kPi);
    if (d <= -kPi) d += 2 * kPi;
    return d;
}

TEST(tool_geometry_Sections, FluteSectionPoints) {
    struct Case {
        double step;
        std::size_t points;
    };
    // Each half turn takes pi / step + 1 points: 10 + 1 twice is 22, and 30 + 1 twice is 62.
    for (const Case c : {Case{kPi / 10, 22}, Case{kPi / 30, 62}}) {
        const SurfaceVertexList s = FluteSection(5.0, 7.0, c.step);
        SCOPED_TRACE(c.points);
        ASSERT_EQ(s.size(), c.points);
        for (const SurfaceVertex& p : s) EXPECT_EQ(p.y(), 7.0);
        // First and last of the first flute's half: on the circle at 0 and pi.
        const std::size_t half = c.points / 2 + 1;
        // With 22 points, half is 12: points 0 to 11, whose two ends also belong to the second
        // flute.
        EXPECT_NEAR(s[0].x(), 5.0, 1e-12);
        EXPECT_NEAR(s[0].z(), 0.0, 1e-12);
        EXPECT_NEAR(s[half - 1].x(), -5.0, 1e-12);
        EXPECT_NEAR(s[half - 1].z(), 0.0, 1e-12);
        // The second flute mirrors the first.
        for (std::size_t m = 1; m + 1 < half; ++m) {
            // Counting back from the end pairs point 1 with 21 and point 10 with 12; x agrees and
            // z changes sign.
            EXPECT_NEAR(s[c.points - m].x(), s[m].x(), 1e-12);
            EXPECT_NEAR(s[c.points - m].z(), -s[m].z(), 1e-12);
        }
    }
    const SurfaceVertexList s = FluteSection(5.0, 0.0, kPi / 10);
    // The middle of the flute, at 81 degrees, dips inside the circle.
    EXPECT_LT(Radius(s[5]), 5.0 - 1.0);
    EXPECT_NEAR(Angle(s[5]), 81.0 * kPi / 180, 0.2);
    // The circle's point at 81 degrees has z = 4.938. Mirrored over the line z = 5 cos 45 = 3.536
    // it comes to 2.133, well inside. Moving it along z alone also changes its angle, hence the
    // wide tolerance above.
    EXPECT_NEAR(s[5].z(), -5.0 * std::sin(81.0 * kPi / 180) + 2 * std::cos(kPi / 4) * 5.0, 1e-12);
}

TEST(tool_geometry_Sections, BallEndSectionHasFourFlutesBetweenCirclePoints) {
    const SurfaceVertexList s = BallEndSection(5.0, 0.3, 2.0);
    // 12 points in the first quarter, both ends included, and 10 in each of the other three.
    ASSERT_EQ(s.size(), 42u);
    // Circle points at 0, 7.5 and 87.5 degrees from the start; the flute
    // runs between 17.5 and 77.5 and dips inside.
    const double deg = kPi / 180;
    for (const auto& [index, angle] : {std::pair{0, 0.0}, {1, 7.5}, {2, 17.5}, {10, 77.5}, {11, 87.5}}) {
        EXPECT_NEAR(Radius(s[index]), 5.0, 1e-9) << index;
        EXPECT_NEAR(Turned(0.3, Angle(s[index])), angle * deg, 1e-9) << index;
    }
    for (int m = 3; m < 10; ++m) EXPECT_LT(Radius(s[m]), 5.0 - 1e-6) << m;
    // Each further quarter repeats points 1 to 10 a quarter turn on.
    for (int q = 1; q < 4; ++q)
        for (int m = 1; m <= 10; ++m) {
            const SurfaceVertex& p = s[static_cast<std::size_t>(11 + (q - 1) * 10 + m)];
            EXPECT_NEAR(Radius(p), Radius(s[m]), 1e-9);
            // Three quarters of a turn lie outside Turned's range and come back as a quarter turn
            // the other way.
            EXPECT_NEAR(Turned(Angle(s[m]), Angle(p)), q == 3 ? -kPi / 2 : q * kPi / 2, 1e-9) << q << " " << m;
        }
}

TEST(tool_geometry_Inserts, DrillSectionsTurnHalfAWayToAFlatEnd) {
    CToolInsertDrill drill(kPi / 10, {0.6f, 0.6f, 0.6f, 1.0f});
    // A length of 100 less a shank of 45 leaves 55 for the insert: ten steps of 5.5, each turning
    // a tenth of pi.
    drill.Build(Record(4, 100, 10, 45), kPi);
    const auto sections = LoftSections(drill.GetBuilder(), 22);
    ASSERT_EQ(sections.size(), 12u);
    for (std::size_t i = 0; i < 11; ++i) {
        ASSERT_EQ(sections[i].size(), 22u);
        EXPECT_NEAR(sections[i][0].y(), 45.0 + 5.5 * double(i), 1e-9) << i;
        EXPECT_NEAR(Radius(sections[i][0]), 5.0, 1e-9);
        EXPECT_NEAR(Turned(0.0, Angle(sections[i][0])), i == 10 ? kPi : i * kPi / 10, 1e-9) << i;
    }
    // The last section lies at the same height as the one before it. The quads between radius 5
    // and radius 0.01 therefore form the flat end.
    EXPECT_NEAR(sections[11][0].y(), 100.0, 1e-9);
    EXPECT_NEAR(Radius(sections[11][0]), 0.01, 1e-12);
    // atan2 may give half a turn as pi or -pi, depending on the sign of a tiny z.
    EXPECT_NEAR(std::fabs(Angle(sections[11][0])), kPi, 1e-9);
    EXPECT_EQ(drill.GetBuilder().GetMaterial().Diffuse.g, 0.6f);
}

TEST(tool_geometry_Inserts, TapThreadAlternatesRadiusEveryStep) {
    CToolInsertTap tap;
    tap.Build(Record(10, 100, 10, 40), kPi);  // insert length 60
    const auto sections = LoftSections(tap.GetBuilder(), 22);
    // Two sections bound the plain part, from 40 to 58, and 60 make the thread.
    ASSERT_EQ(sections.size(), 62u);
    EXPECT_NEAR(sections[0][0].y(), 40.0, 1e-12);
    EXPECT_NEAR(sections[1][0].y(), 58.0, 1e-12);
    EXPECT_NEAR(Radius(sections[1][0]), 5.0, 1e-12);
    for (int i = 0; i < 60; ++i) {
        const SurfaceVertex& p = sections[static_cast<std::size_t>(2 + i)][0];
        // The thread covers the last 42 of the insert in steps of 0.7. Its last section, i = 59,
        // lies at 99.3, one step short of the tip.
        EXPECT_NEAR(p.y(), 58.0 + 0.7 * i, 1e-9) << i;
        EXPECT_NEAR(Radius(p), i % 2 == 0 ? 4.2 : 5.0, 1e-9) << i;
        EXPECT_NEAR(Turned(0.0, Angle(p)), 2.25 * i * kPi / 180, 1e-9) << i;
    }
}

TEST(tool_geometry_Inserts, BallEndRingsFollowTheSphereToTheTip) {
    CToolInsertBallEndDrill ball;
    ball.Build(Record(16, 100, 10, 55), kPi);
    const auto sections = LoftSections(ball.GetBuilder(), 42);
    ASSERT_EQ(sections.size(), 32u);
    double previousY = 0.0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const SurfaceVertex& p = sections[i][0];
        EXPECT_GT(p.y(), previousY) << i;
        previousY = p.y();
        // The closing section has a radius of 0.01, not the zero that the sphere has at its tip,
        // and is checked below.
        if (i + 1 == sections.size()) break;
        // The first point of a section lies on the section's circle.
        const double over = p.y() - 95.0;
        // The ball's centre is at 100 - 5 = 95. Up to there the radius is the cylinder's; beyond
        // it Pythagoras gives it, so at 98.5 it is sqrt(25 - 12.25) = 3.571.
        const double expected = over <= 0 ? 5.0 : std::sqrt(25.0 - over * over);
        EXPECT_NEAR(Radius(p), expected, 1e-9) << i;
        // The half-way ring keeps the last ring's turn.
        const double turns = double(std::min<std::size_t>(i, 29));
        EXPECT_NEAR(Turned(0.0, Angle(p)), std::remainder(turns * kPi / 50, 2 * kPi), 1e-9) << i;
    }
    // Sections rise by 1.5 from 55: 26 * 1.5 = 39 gives 94. Section 29 lies at 98.5, and half way
    // from there to 100 is 99.25.
    EXPECT_NEAR(sections[26][0].y(), 94.0, 1e-9);    // the last on the cylinder
    EXPECT_NEAR(sections[27][0].y(), 95.5, 1e-9);    // the first on the ball
    EXPECT_NEAR(sections[30][0].y(), 99.25, 1e-9);   // half way from the last ring to the tip
    EXPECT_NEAR(sections[31][0].y(), 100.0, 1e-12);
    EXPECT_NEAR(Radius(sections[31][0]), 0.01, 1e-12);
}

TEST(tool_geometry_Inserts, BoringTipStandsFromTheBarToTheToolRadius) {
    CToolInsertBoring tip;
    tip.Build(Record(15, 100, 10, 45), kPi);
    const ModelMesh& mesh = *tip.GetMesh();
    ASSERT_FALSE(mesh.empty());
    for (const ModelVertex& v : mesh.vertices) {
        // The tip stands on the negative x side, from 3 off the axis out to 5, the radius of a
        // tool of diameter 10.
        EXPECT_GE(v.position.x, -5.0f);
        EXPECT_LE(v.position.x, -3.0f);
        EXPECT_GE(v.position.y, 98.0f);
        EXPECT_LE(v.position.y, 100.0f);
        EXPECT_TRUE(v.position.z == 1.0f || v.position.z == -1.0f);
    }
    const D3DMATERIAL9& m = tip.GetBuilder().GetMaterial();
    EXPECT_EQ(m.Diffuse.r, 1.0f);
    EXPECT_EQ(m.Diffuse.g, 0.9f);
    EXPECT_EQ(m.Diffuse.b, 0.1f);
}

TEST(tool_geometry_Inserts, EdgeFinderBallTouchesTheTip) {
    CToolInsertEdgeFinder ball;
    ball.Build(Record(18, 60, 10, 27), kPi);
    const auto rings = LoftSections(ball.GetBuilder(), 15);
    // 20 rings from 50.5 to 60 in steps of 0.5, and a closing ring of radius 0.05 at the tip.
    ASSERT_EQ(rings.size(), 21u);
    for (std::size_t i = 0; i < 20; ++i) {
        const double y = 50.5 + 0.5 * double(i);
        EXPECT_NEAR(rings[i][0].y(), y, 1e-9) << i;
        const double over = y - 55.0;
        // The tolerance is wider than elsewhere because the root magnifies rounding near the top:
        // an error of 1e-13 under it becomes about 3e-7 in the radius.
        EXPECT_NEAR(Radius(rings[i][0]), std::sqrt(std::max(0.0, 25.0 - over * over)), 1e-6) << i;
        if (i == 19) continue;  // at the top: a ring of no radius
        // Fifteen points are 24 degrees apart. A ring starts one step on, so its last point, not
        // its first, lies at angle 0.
        EXPECT_NEAR(Angle(rings[i][0]), 24.0 * kPi / 180, 1e-9);
        EXPECT_NEAR(Angle(rings[i][14]), 0.0, 1e-9);
    }
    // 50.5 + 9 * 0.5 = 55, the height of the ball's centre, where it is widest.
    EXPECT_NEAR(Radius(rings[9][0]), 5.0, 1e-12);
    EXPECT_NEAR(rings[20][0].y(), 60.0, 1e-12);
    EXPECT_NEAR(Radius(rings[20][0]), 0.05, 1e-12);
}

TEST(tool_geometry_Inserts, FiveEndMillInsertsAtTheTip) {
    CToolInsertEndFaceMill inserts;
    inserts.Build(Record(14, 100, 20, 45), kPi);
    const auto& surfaces = inserts.GetBuilder().GetSurfaces();
    ASSERT_EQ(surfaces.size(), 5u * 6u);  // bottom, top and four sides each
    for (int k = 0; k < 5; ++k) {
        const SurfaceVertexList& bottom = surfaces[static_cast<std::size_t>(6 * k)]->GetOutline();
        const SurfaceVertexList& top = surfaces[static_cast<std::size_t>(6 * k + 1)]->GetOutline();
        ASSERT_EQ(bottom.size(), 4u);
        SCOPED_TRACE(k);
        for (std::size_t m = 0; m < 4; ++m) {
            EXPECT_NEAR(bottom[m].y(), 100.0, 1e-12);
            // The tip is at the large end of y, so an insert's top has the smaller y: a quarter of
            // the insert length of 55 back from 100, which is 86.25.
            EXPECT_NEAR(top[m].y(), 100.0 - 0.25 * 55.0, 1e-12);
            // Turned back by k fifths, every insert is the first one.
            SurfaceVertex p = bottom[m];
            // Turns this copy in place; the outline itself is const. One fifth is 72 degrees.
            p.RotateY(k * 2 * kPi / 5);
            EXPECT_GE(p.x(), -1.0 - 1e-9);
            EXPECT_LE(p.x(), 1e-9);
            EXPECT_GE(p.z(), 8.0 - 1e-9);
            EXPECT_LE(p.z(), 10.0 + 1e-9);
        }
    }
    EXPECT_EQ(inserts.GetBuilder().GetMaterial().Diffuse.g, 0.9f);
}

TEST(tool_geometry_Inserts, OpenBodiesAndTheTipDrawTwoSidedInTheirOwnMaterial) {
    using testing_support::RecordingDrawSink;
    using Call = RecordingDrawSink::Call;
    struct Case {
        unsigned char type;
        bool twoSided;
    };
    for (const Case c : {Case{4, true}, Case{10, true}, Case{16, true}, Case{15, true}, Case{17, true},
                         Case{14, false}, Case{18, false}}) {
        CTool tool;
        tool.SetToolInfo(Record(c.type, 100, 10));
        tool.Place(0);
        RecordingDrawSink sink;
        tool.GetInsert()->Render(sink);
        std::vector<Call> calls;
        for (const auto& r : sink.records) calls.push_back(r.call);
        // A two-sided body switches culling off before its mesh and must set it back afterwards,
        // or whatever is drawn next would inherit the state.
        const std::vector<Call> expected = c.twoSided
                                               ? std::vector<Call>{Call::Cull, Call::Material, Call::Mesh, Call::Cull}
                                               : std::vector<Call>{Call::Material, Call::Mesh};
        EXPECT_EQ(calls, expected) << int(c.type);
        // A failed EXPECT_EQ lets the test run on, so the size is checked again before records 0
        // and 3 are read.
        if (c.twoSided && sink.records.size() == 4) {
            EXPECT_EQ(sink.records[0].cull, D3DCULL_NONE);
            EXPECT_EQ(sink.records[3].cull, D3DCULL_CCW);
        }
        const auto meshes = sink.of(Call::Mesh);
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0].material.Diffuse.r, tool.GetInsert()->GetBuilder().GetMaterial().Diffuse.r);
        EXPECT_EQ(meshes[0].object, tool.GetInsert()->GetMesh());
    }
}

}  // namespace
