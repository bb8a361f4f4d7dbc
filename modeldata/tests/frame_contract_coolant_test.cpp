// The coolant nozzle points the way the scene sends the jet: the jet leaves
// the nozzle's tip along its axis and runs down past the tool.
#include "frame_contract.h"
#include "loaded_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace fc = frame_contract;
using modeldata_test::FaceCorners;
using modeldata_test::GeneratedModel;
using modeldata_test::LoadedModel;
using modeldata_test::MeshBox;
using modeldata_test::Translation;

// How far a point lies from the line through the origin along a unit direction.
float OffAxis(const D3DXVECTOR3& point, const D3DXVECTOR3& origin, const D3DXVECTOR3& along) {
    const D3DXVECTOR3 d = point - origin;
    const float s = D3DXVec3Dot(&d, &along);
    const D3DXVECTOR3 off = d - s * along;
    return D3DXVec3Length(&off);
}

TEST(frame_contract_Coolant, TheJetLeavesTheNozzleTipAlongItsAxisAndRunsDownPastTheTool) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    const D3DXFRAME_EXTENDED& nozzle = machine.Get("coolantnozzle");
    const D3DXMATRIX& frame = nozzle.TransformationMatrix;

    // The scene: the frame's +y tilted about z, turned with the frame; the
    // start offset in the machine's axes.
    D3DXMATRIX tilt;
    D3DXMatrixRotationZ(&tilt, fc::kCoolantJetTiltDegrees * 3.14159265f / 180.0f);
    const D3DXVECTOR3 up{0, 1, 0};
    D3DXVECTOR3 tilted, jet;
    D3DXVec3TransformNormal(&tilted, &up, &tilt);
    D3DXVec3TransformNormal(&jet, &tilted, &frame);
    D3DXVec3Normalize(&jet, &jet);
    const D3DXVECTOR3 origin = Translation(frame);
    const D3DXVECTOR3 start{origin.x + fc::kCoolantJetOffset[0], origin.y + fc::kCoolantJetOffset[1],
                            origin.z + fc::kCoolantJetOffset[2]};

    // The nozzle lies behind the start along the jet, round the jet's line,
    // and its foremost corners (the tip) surround the start.
    const std::vector<D3DXVECTOR3> corners = FaceCorners(nozzle, frame);
    ASSERT_FALSE(corners.empty());
    float foremost = -1e9f;
    D3DXVECTOR3 centre{0, 0, 0};
    for (const D3DXVECTOR3& corner : corners) {
        const D3DXVECTOR3 d = corner - start;
        foremost = std::max(foremost, D3DXVec3Dot(&d, &jet));
        centre += corner;
    }
    centre *= 1.0f / static_cast<float>(corners.size());
    EXPECT_NEAR(foremost, 0.0f, 0.5f) << "the tip is not where the jet starts";
    EXPECT_LT(OffAxis(centre, start, jet), 0.5f) << "the nozzle's axis is not the jet's";
    const D3DXVECTOR3 toCentre = centre - start;
    EXPECT_LT(D3DXVec3Dot(&toCentre, &jet), -10.0f) << "the nozzle lies in front of its jet";

    // The jet runs down and passes the spindle axis below the holder's nose,
    // where the tool is, within the tool's reach.
    EXPECT_LT(jet.y, -0.5f);
    const D3DXVECTOR3 spindle = Translation(machine.Get("MainSpindle").TransformationMatrix);
    const float holderNose = spindle.y + fc::kSpindleMountY + MeshBox(machine.Get("Holder")).minimum.y;
    const float horizontal = std::hypot(jet.x, jet.z);
    const float s = ((spindle.x - start.x) * jet.x + (spindle.z - start.z) * jet.z) / (horizontal * horizontal);
    const float passX = start.x + s * jet.x, passY = start.y + s * jet.y, passZ = start.z + s * jet.z;
    EXPECT_LT(std::hypot(passX - spindle.x, passZ - spindle.z), 15.0f);
    EXPECT_LT(passY, holderNose);
    EXPECT_GT(passY, holderNose - 150.0f);
}

}  // namespace
