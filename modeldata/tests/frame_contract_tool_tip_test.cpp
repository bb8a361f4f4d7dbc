// The magazine set up on the generated machine hangs the spindle's tool
// below the spindle nose, its tip a tool length below the holder, whichever
// order the holder box's corners arrive in.
#include "frame_contract.h"
#include "loaded_model.h"

#include "../../controllor/tests/model/magazine_fixture.h"

#include <gtest/gtest.h>

namespace {

namespace fc = frame_contract;
using modeldata_test::GeneratedModel;
using modeldata_test::LoadedModel;
using modeldata_test::MeshBox;

TEST(frame_contract_ToolTip, TheSpindleToolHangsBelowTheSpindleNoseItsLengthBelowTheHolder) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    const D3DXMATRIX spindleFrame = machine.Get("MainSpindle").TransformationMatrix;
    const D3DXMATRIX disc = machine.Get("ToolMagzine").TransformationMatrix;
    const float spindleNose = spindleFrame._42 + MeshBox(machine.Get("MainSpindle")).minimum.y;
    // The engine's box query answers the maximum first; the scene's set-up
    // has passed the minimum first.
    const modeldata_test::Box holder = MeshBox(machine.Get("Holder"));
    const std::pair<D3DXVECTOR3, D3DXVECTOR3> orders[] = {{holder.maximum, holder.minimum},
                                                          {holder.minimum, holder.maximum}};
    for (const auto& [first, second] : orders) {
        magazine_fixture::FakeLibrary library;
        magazine_fixture::FakeTexts texts;
        magazine_fixture::FakeTextMeshes labels;
        CMachineTurret magazine(library, texts, labels, {});
        magazine.SetMatrix(machine.Get("pocket").TransformationMatrix, machine.Get("Holder").TransformationMatrix,
                           spindleFrame);
        magazine.InitToolStationMesh(fc::kPocketCount, &disc, first, second);
        CTool& tool = library.Add(7);
        const double length = tool.GetToolInfo()->T_L;
        ASSERT_TRUE(magazine.PutTool(25, tool));

        const double tip = magazine.GetSpindleToolTipHeight();
        EXPECT_LT(tip, spindleNose) << "first corner y " << first.y;
        EXPECT_NEAR(tip, magazine.GetSpindleNoseHeight() - length, 1e-3);
        // The tool hangs from the holder's gauge line at the spindle nose, so
        // that its length is what the offsets and the work zero count from
        // and all of it below the holder shows.
        EXPECT_NEAR(magazine.GetSpindleNoseHeight(), spindleFrame._42 + fc::kSpindleNoseY, 1e-3);
        // The tool starts inside the holder, at or below its top.
        const float mount = spindleFrame._42 + fc::kSpindleMountY;
        EXPECT_LE(magazine.GetSpindleToolMatrix()->_42, mount + holder.maximum.y + 1e-3f);
        EXPECT_GE(magazine.GetSpindleToolMatrix()->_42, mount + holder.minimum.y - 1e-3f);
    }
}

}  // namespace
