// The tool record and the tool object: clearing, placing, building by type,
// the world matrix, drawing and emptying.
#include "tool_figures.h"

#include <controllor/tool.h>
#include <engine/d3dx_math.h>
#include <testing/recording_draw_sink.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

namespace {

using testing_support::RecordingDrawSink;
using tool_figures::Record;
using Call = RecordingDrawSink::Call;

D3DXMATRIX Identity() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// All sixteen elements are compared exactly, so a stray rotation or scale fails too, although the
// message prints just the translation row.
void ExpectTranslation(const D3DXMATRIX& m, float x, float y, float z) {
    D3DXMATRIX expected;
    D3DXMatrixTranslation(&expected, x, y, z);
    EXPECT_EQ(m, expected) << m._41 << " " << m._42 << " " << m._43;
}

TEST(tool_record_Info, NewRecordIsZeroToTheLastSpareByte) {
    // Made in memory full of garbage, as a record in a reused buffer would be.
    alignas(TOOL_INFO) unsigned char memory[sizeof(TOOL_INFO)];
    // A non-zero fill is what gives the test its force: a member or spare byte that the
    // constructor skips keeps 0xAB and shows up in memcmp.
    std::memset(memory, 0xAB, sizeof memory);
    // Without parentheses nothing is zeroed ahead of the constructor. Writing TOOL_INFO() could
    // clear the memory first and hide a member that has no initialiser.
    const TOOL_INFO* record = new (memory) TOOL_INFO;  // default-initialised, as `TOOL_INFO r;` is
    const unsigned char zero[sizeof(TOOL_INFO)] = {};
    EXPECT_EQ(std::memcmp(record, zero, sizeof(TOOL_INFO)), 0);
    EXPECT_EQ(record->GetToolNumber(), 0);
}

TEST(tool_record_Info, InsertAngleInRadians) {
    TOOL_INFO r;
    // The field holds degrees and the getter returns radians. The negative case below shows that
    // the sign is kept and not wrapped into a full turn.
    r.T_INSERT_R = 90.0;
    EXPECT_DOUBLE_EQ(r.GetInsertAngle(), std::numbers::pi / 2);
    r.T_INSERT_R = -45.0;
    EXPECT_DOUBLE_EQ(r.GetInsertAngle(), -std::numbers::pi / 4);
}

TEST(tool_record_Info, InsertProfileAtRightAndHalfRightAngle) {
    const double w = 6.0;
    const double b = 20.0;
    const double s55 = std::sin(55.0 * std::numbers::pi / 180);
    const double c55 = std::cos(55.0 * std::numbers::pi / 180);
    const double h = std::sqrt(0.5);  // sin and cos of 45 degrees
    struct Case {
        double angle;
        InsertProfile expected;
    };
    // With w = 6 and b = 20, the right angle expects figures built on 55 degrees: 6 * cos 55 =
    // 3.441, 20 * tan 55 = 28.563 and 6 * sin 55 = 4.915. At 45 degrees they come from w * h =
    // 4.243, and o5 is 20 - 4.243 = 15.757.
    for (const Case& c : {Case{90.0, {0.0, 0.0, w * c55, w, b * std::tan(55.0 * std::numbers::pi / 180), w * s55}},
                          Case{45.0, {-w * h, 0.0, w * h, w * h, b - w * h, w * h}}}) {
        TOOL_INFO r;
        r.T_INSERT_WIDTH = w;
        r.T_W = b;
        r.T_INSERT_R = c.angle;
        const InsertProfile p = CalcInsertProfile(r);
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(p.o1, c.expected.o1, 1e-12);
        EXPECT_NEAR(p.o2, c.expected.o2, 1e-12);
        EXPECT_NEAR(p.o3, c.expected.o3, 1e-12);
        EXPECT_NEAR(p.o4, c.expected.o4, 1e-12);
        EXPECT_NEAR(p.o5, c.expected.o5, 1e-12);
        EXPECT_NEAR(p.o6, c.expected.o6, 1e-12);
    }
}

TEST(tool_record_Info, InsertProfileNeverNaN) {
    // Obtuse and wider-than-possible corners leave no root of a negative.
    for (const double angle : {0.0, 30.0, 135.0, 180.0, 270.0, -90.0}) {
        TOOL_INFO r;
        // So small that its square underflows to zero in a double, yet the width itself is not
        // zero.
        r.T_INSERT_WIDTH = 1e-300;
        r.T_W = 5.0;
        r.T_INSERT_R = angle;
        const InsertProfile p = CalcInsertProfile(r);
        // Only NaN is ruled out here; an infinite value would pass.
        for (const double v : {p.o1, p.o2, p.o3, p.o4, p.o5, p.o6}) EXPECT_FALSE(std::isnan(v)) << angle;
    }
}

TEST(tool_record_Tool, FreshToolDrawsNothing) {
    CTool tool;
    EXPECT_EQ(tool.GetToolNumber(), 0);
    RecordingDrawSink sink;
    tool.Render(sink, Identity(), true);
    // Not even a world matrix is sent, unlike a numbered tool without geometry, which still sends
    // one.
    EXPECT_TRUE(sink.records.empty());

    // Geometry does not make a numberless tool drawn.
    TOOL_INFO r = Record(4, 100, 10);
    // The number is the one thing taken away from a record that otherwise builds and draws. The
    // shank check below proves that the parts exist when Render skips them.
    r.T_TN = 0;
    tool.SetToolInfo(r);
    tool.Place(0);
    ASSERT_NE(tool.GetShank(), nullptr);
    tool.Render(sink, Identity(), true);
    EXPECT_TRUE(sink.records.empty());
}

TEST(tool_record_Tool, PlacingMovesFromWhereTheToolIsAndSetsTheShankLength) {
    CTool tool;
    tool.SetToolInfo(Record(4, 100, 10));
    tool.Place(0);
    ExpectTranslation(tool.GetLocalMatrix(), -12, 0, 0);
    EXPECT_DOUBLE_EQ(tool.GetToolInfo()->ShankLength, 45.0);
    // The same call again shifts the tool by another -12 instead of returning it to -12. Placing
    // is relative, so repeating it is not harmless.
    tool.Place(0);
    ExpectTranslation(tool.GetLocalMatrix(), -24, 0, 0);
}

TEST(tool_record_Tool, BallEndShankLengthFollowsRoomForTheBall) {
    struct Case {
        double length;
        double shank;
    };
    // Length 100 gives 55, where a drill of that length gets 45. Length 8 is less than the ball's
    // diameter of 10, and the shank then ends at 0 and not below.
    for (const Case c : {Case{100, 55}, Case{8, 0}}) {
        CTool tool;
        tool.SetToolInfo(Record(16, c.length, 10));
        tool.Place(0);
        EXPECT_DOUBLE_EQ(tool.GetToolInfo()->ShankLength, c.shank) << c.length;
    }
}

TEST(tool_record_Tool, TypeWithoutGeometryIsPlacedByItsWidth) {
    CTool tool;
    TOOL_INFO r = Record(5, 100, 10);
    r.T_W = 20;
    // A marker value: since no shank is built for this type, nothing may overwrite it, and it must
    // still be 7 after placing.
    r.ShankLength = 7;
    tool.SetToolInfo(r);
    tool.Place(30);
    // Half the width is taken off both ways: 0 - 20 / 2 = -10 along x, and 30 - 20 / 2 = 20 along
    // z.
    EXPECT_DOUBLE_EQ(tool.GetOffsetX(), -10.0);
    EXPECT_DOUBLE_EQ(tool.GetOffsetZ(), 20.0);
    ExpectTranslation(tool.GetLocalMatrix(), -10, 0, 20);
    EXPECT_EQ(tool.GetShank(), nullptr);
    EXPECT_EQ(tool.GetInsert(), nullptr);
    EXPECT_EQ(tool.GetShankMesh(), nullptr);
    EXPECT_DOUBLE_EQ(tool.GetToolInfo()->ShankLength, 7.0);

    RecordingDrawSink sink;
    tool.Render(sink, Identity(), true);
    // The tool has a number, so its world matrix is sent, but there is no part to draw after it.
    ASSERT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(sink.records[0].call, Call::World);
}

TEST(tool_record_Tool, PartsByType) {
    struct Case {
        unsigned char type;
        double arcStep;  // 0: not a drill insert
        float grey;
    };
    const double pi = std::numbers::pi;
    // These three types share both classes and differ only in their figures. A step of pi / 10
    // cuts a half circle into 10 parts, and pi / 30 into 30.
    for (const Case c : {Case{4, pi / 10, 0.6f}, Case{13, pi / 10, 0.6f}, Case{17, pi / 30, 0.4f}}) {
        CTool tool;
        tool.SetToolInfo(Record(c.type, 100, 10));
        tool.Place(0);
        SCOPED_TRACE(int(c.type));
        ASSERT_NE(dynamic_cast<const CToolShankDrill*>(tool.GetShank().get()), nullptr);
        // The static_cast relies on the assertion above, which has already shown that the shank is
        // of this class. No fixed radius means that the body follows the record's diameter.
        EXPECT_FALSE(static_cast<const CToolShankDrill&>(*tool.GetShank()).HasFixedRadius());
        const auto* insert = dynamic_cast<const CToolInsertDrill*>(tool.GetInsert().get());
        ASSERT_NE(insert, nullptr);
        // The dynamic_cast would also accept a class derived from the drill insert, so the exact
        // type is checked as well.
        EXPECT_EQ(typeid(*insert), typeid(CToolInsertDrill));
        EXPECT_DOUBLE_EQ(insert->GetArcStep(), c.arcStep);
        EXPECT_EQ(insert->GetBuilder().GetMaterial().Diffuse.r, c.grey);
        EXPECT_EQ(insert->GetBuilder().GetMaterial().Diffuse.b, c.grey);
    }

    struct Kinds {
        unsigned char type;
        // Kept as references because std::type_info cannot be copied.
        const std::type_info& shank;
        const std::type_info& insert;
    };
    for (const Kinds& k : {Kinds{10, typeid(CToolShankDrill), typeid(CToolInsertTap)},
                           Kinds{14, typeid(CToolShankEndFaceMill), typeid(CToolInsertEndFaceMill)},
                           Kinds{15, typeid(CToolShankBoring), typeid(CToolInsertBoring)},
                           Kinds{16, typeid(CToolShankBallEndDrill), typeid(CToolInsertBallEndDrill)},
                           Kinds{18, typeid(CToolShankEdgeFinder), typeid(CToolInsertEdgeFinder)}}) {
        CTool tool;
        tool.SetToolInfo(Record(k.type, 100, 10));
        tool.Place(0);
        SCOPED_TRACE(int(k.type));
        ASSERT_NE(tool.GetShank(), nullptr);
        ASSERT_NE(tool.GetInsert(), nullptr);
        // typeid reports the dynamic type only for an object, not for a pointer to it, so the
        // parts are dereferenced first.
        const auto& shank = *tool.GetShank();
        const auto& insert = *tool.GetInsert();
        EXPECT_EQ(typeid(shank), k.shank);
        EXPECT_EQ(typeid(insert), k.insert);
        EXPECT_EQ(tool.GetShankMesh(), tool.GetShank()->GetMesh());
    }
}

TEST(tool_record_Tool, WorldLaysAHorizontalToolAlongX) {
    for (const bool horizontal : {false, true}) {
        CTool tool;
        TOOL_INFO r = Record(4, 100, 10);
        r.T_Horizontal = horizontal ? 1 : 0;
        tool.SetToolInfo(r);
        tool.UpdateWorld(Identity());
        const D3DXVECTOR3 axis(0, 1, 0);
        D3DXVECTOR3 turned;
        // A normal is transformed without the translation, so only the turn is measured. The
        // tool's axis +y must come out as -x for a horizontal tool and stay +y otherwise.
        D3DXVec3TransformNormal(&turned, &axis, tool.GetWorldMatrix());
        EXPECT_NEAR(turned.x, horizontal ? -1.0f : 0.0f, 1e-6f);
        EXPECT_NEAR(turned.y, horizontal ? 0.0f : 1.0f, 1e-6f);
        EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
    }
}

TEST(tool_record_Tool, WorldIsLocalThenTurnThenParent) {
    CTool tool;
    tool.SetToolInfo(Record(4, 100, 10));
    tool.SetLocalTranslation(0, 10, 0);
    D3DXMATRIX parent;
    D3DXMatrixTranslation(&parent, 100, 0, 0);
    // SetTurnAngle takes the parent and brings the world matrix up to date itself; no UpdateWorld
    // call follows before the matrix is read.
    tool.SetTurnAngle(parent, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(*tool.GetTurnAngle(), std::numbers::pi / 2);
    // The tool's origin: up 10, turned about x onto +z, then moved along x.
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 placed;
    // The order shows in the result: turning before the local move would leave the origin unturned
    // and put it at (100, 10, 0) instead of (100, 0, 10).
    D3DXVec3TransformCoord(&placed, &origin, tool.GetWorldMatrix());
    EXPECT_NEAR(placed.x, 100.0f, 1e-4f);
    EXPECT_NEAR(placed.y, 0.0f, 1e-4f);
    EXPECT_NEAR(placed.z, 10.0f, 1e-4f);
}

TEST(tool_record_Tool, RenderDrawsShankThenInsertUnderWorldTimesParent) {
    CTool tool;
    tool.SetToolInfo(Record(4, 100, 10));
    tool.Place(0);
    tool.UpdateWorld(Identity());
    D3DXMATRIX parent;
    D3DXMatrixTranslation(&parent, 0, 0, 5);
    D3DXMATRIX expectedWorld;
    // Vectors are rows in D3DX, so the left factor acts first: the tool's own world matrix, then
    // the parent.
    D3DXMatrixMultiply(&expectedWorld, tool.GetWorldMatrix(), &parent);

    for (const bool setMaterial : {true, false}) {
        RecordingDrawSink sink;
        tool.Render(sink, parent, setMaterial);
        std::vector<Call> calls;
        for (const auto& r : sink.records) calls.push_back(r.call);
        std::vector<Call> expected{Call::World};
        if (setMaterial) expected.push_back(Call::Material);
        // The first mesh is the shank, drawn with culling as it was. The two cull calls enclose
        // the insert, whose material is sent even when the caller asks for none.
        for (const Call c : {Call::Mesh, Call::Cull, Call::Material, Call::Mesh, Call::Cull}) expected.push_back(c);
        EXPECT_EQ(calls, expected);
        const auto meshes = sink.of(Call::Mesh);
        ASSERT_EQ(meshes.size(), 2u);
        EXPECT_EQ(meshes[0].object, tool.GetShankMesh());
        EXPECT_EQ(meshes[1].object, tool.GetInsert()->GetMesh());
        EXPECT_EQ(meshes[0].world, expectedWorld);
        // The insert always in its own grey; the shank in its dark grey only when asked.
        EXPECT_EQ(meshes[1].material.Diffuse.r, 0.6f);
        // The sink is new in each pass, so with no material sent before the shank its recorded
        // colour is still zero.
        EXPECT_EQ(meshes[0].material.Diffuse.r, setMaterial ? 0.3f : 0.0f);
        const auto culls = sink.of(Call::Cull);
        EXPECT_EQ(culls[0].cull, D3DCULL_NONE);
        // Culling is back to counter-clockwise as the last call, so the caller gets the usual mode
        // back.
        EXPECT_EQ(culls[1].cull, D3DCULL_CCW);
    }
}

TEST(tool_record_Tool, ClearKeepsStationPlaceRatioTurnAndMatrices) {
    CTool tool;
    TOOL_INFO r = Record(18, 60, 10);
    r.T_SN = 7;
    r.T_PlaceRatio = 1.35;
    // Width and insert angle are given non-zero values, so that the zeros expected after Clear
    // prove that the fields were reset.
    r.T_W = 3;
    r.T_INSERT_R = 45;
    r.T_Feed = 200;
    tool.SetToolInfo(r);
    tool.Place(0);
    tool.SetTurnAngle(Identity(), 0.5);
    tool.SetHighlight(1);
    // Both matrices are copied by value, since the getters show the tool's current state, which
    // Clear might change.
    const D3DXMATRIX local = tool.GetLocalMatrix();
    const D3DXMATRIX world = *tool.GetWorldMatrix();

    // Clear is not the same as assigning a new record: the identity and the sizes go to zero,
    // while the station, the place ratio and the feed stay.
    tool.Clear();
    const TOOL_INFO& cleared = *tool.GetToolInfo();
    EXPECT_EQ(cleared.T_TN, 0);
    EXPECT_EQ(cleared.T_TYPE, 0);
    EXPECT_EQ(cleared.T_L, 0.0);
    EXPECT_EQ(cleared.T_D, 0.0);
    EXPECT_EQ(cleared.T_W, 0.0);
    EXPECT_EQ(cleared.T_INSERT_R, 0.0);
    EXPECT_EQ(cleared.T_SN, 7);
    EXPECT_EQ(cleared.T_PlaceRatio, 1.35);
    EXPECT_EQ(cleared.T_Feed, 200.0);
    EXPECT_EQ(*tool.GetTurnAngle(), 0.5);
    EXPECT_EQ(tool.GetHighlight(), 0);
    EXPECT_EQ(tool.GetOffsetX(), 0.0);
    // The offset is zero again but the local matrix is not reset, so the next Place goes on from
    // the old position.
    EXPECT_EQ(tool.GetLocalMatrix(), local);
    EXPECT_EQ(*tool.GetWorldMatrix(), world);
    EXPECT_EQ(tool.GetShank(), nullptr);
    EXPECT_EQ(tool.GetInsert(), nullptr);
}

TEST(tool_record_Tool, RebuildReplacesTheParts) {
    CTool tool;
    tool.SetToolInfo(Record(4, 100, 10));
    tool.Place(0);
    // Weak pointers watch the parts without keeping them alive; a shared pointer held here would
    // stop them from ever expiring.
    const std::weak_ptr<CToolShank> oldShank = tool.GetShank();
    const std::weak_ptr<CToolInsert> oldInsert = tool.GetInsert();
    TOOL_INFO r = Record(16, 100, 10);
    tool.SetToolInfo(r);
    tool.Place(0);
    // Expired means that the tool held the last reference and has let go of it, so callers must
    // fetch the parts again after each Place.
    EXPECT_TRUE(oldShank.expired());
    EXPECT_TRUE(oldInsert.expired());
    const auto& shank = *tool.GetShank();
    EXPECT_EQ(typeid(shank), typeid(CToolShankBallEndDrill));
}

TEST(tool_record_Tool, StationNumberKeepsTheLowByte) {
    CTool tool;
    // 281 does not fit in a byte: 281 - 256 = 25 is kept, without an error or a clamp to 255.
    tool.SetStationNumber(256 + 25);
    EXPECT_EQ(tool.GetStationNumber(), 25);
    tool.ClearStationNumber();
    EXPECT_EQ(tool.GetStationNumber(), 0);
}

}  // namespace
