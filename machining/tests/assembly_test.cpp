// The machine assembly of the shipped models on the recording device, seen
// through the fakecon log.
#include "scene_fixture.h"

#include "scene/tool_panel.h"

#include <engine/d3dx_math.h>
#include <engine/mesh_hierarchy.h>
#include <fakecon/fakecon.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using shell_test::kSceneWindow;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The parenthesis is added before comparing, so "conAddPart" does not also pick up "conAddPart2(".
// The result keeps the order of the log, whatever the order of calls.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           std::initializer_list<const char*> calls) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        for (const char* call : calls)
            if (StartsWith(line, std::string(call) + "(")) found.push_back(line);
    return found;
}

// Formats a box the way the log writes it, so expected lines can be compared as whole strings. %g
// keeps six significant digits, so smaller differences do not show.
std::string Box(const D3DXVECTOR3& maximum, const D3DXVECTOR3& minimum) {
    char text[160];
    std::snprintf(text, sizeof text, "(%g, %g, %g), (%g, %g, %g)", maximum.x, maximum.y, maximum.z, minimum.x,
                  minimum.y, minimum.z);
    return text;
}

// The frames are named once the base fixture is set up; the expected log lines give frames by
// name. MachineFrame searches mesh data 0, the machine, and returns the plain frame type, so tests
// cast it to reach the transforms and the visible flag.
class assembly : public shell_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        NameSceneFrames();
    }
    D3DXFRAME* MachineFrame(const wchar_t* name) { return SearchMesh(scene->GetMeshData(0), name); }
};

// The registration contract, as the controller expects it: assembly, frame, kind.
const std::vector<std::string> kRegistration = {
    "conAddAssembly(6, 0)",
    "conAddPart(6, ToolMagzine, 0, ",
    "conAddPart(6, Arm, 1, ",
    "conAddPart(6, ArmAxis, 2, ",
    "conAddAssembly(4, 0)",
    "conAddPart(4, DoorLeft, 0, ",
    "conAddPart(4, KnobLeft, 1, ",
    "conAddPart(4, glasses1, 2, ",
    "conAddAssembly(5, 0)",
    "conAddPart(5, DoorRight, 0, ",
    "conAddPart(5, KnobRight, 1, ",
    "conAddPart(5, glasses02, 2, ",
    "conAddAssembly(2, 0)",
    "conAddPart(2, MainSpindle, 0, ",
    "conAddPart(2, MainSpindleGuard, 1, ",
    "conAddPart(2, coolant, 2, ",
    "conAddPart(2, coolantnozzle, 3, ",
    "conAddAssembly(1, 0)",
    "conAddPart(1, Worktable, 0, ",
    "conAddPart(1, base, 1, ",
    "conAddPart(1, wt_1, 2, ",
    "conAddPart(1, wt_2, 3, ",
    "conAddPart(1, wt_3, 4, ",
    "conNewPart(y_wt_1, 5, ",
    "conAddSubPart(part1, y_wt_2, 0, ",
    "conAddPart2(1, part1)",
    "conAddAssembly(0, 0)",
    "conAddPart(0, Worktable, 0, ",
    "conNewPart(wt_1, 1, ",
    "conAddSubPart(part2, wt_2, 0, ",
    "conAddPart2(0, part2)",
};

}  // namespace

TEST_F(assembly, ShippedMachineRegistersItsPartsInOrderThenTheViseOnTheTable) {
    // Has to be set before the load, since the check at the end, that no tool is put in the
    // spindle, is for a magazine with laid-out pockets.
    fakecon::SetStationsLaidOut(true);
    LoadShippedScene();
    const auto lines = controller.Calls();
    const auto registration =
        LinesStartingWith(lines, {"conAddAssembly", "conAddPart", "conNewPart", "conAddSubPart", "conAddPart2"});
    // Fatal, because the loop and the fixed rows 13 and 23 below index into the list.
    ASSERT_EQ(registration.size(), kRegistration.size());
    // The expected rows are prefixes. Those that end in a comma leave the box that follows
    // unchecked here.
    for (std::size_t row = 0; row < kRegistration.size(); ++row)
        EXPECT_TRUE(StartsWith(registration[row], kRegistration[row])) << row << ": " << registration[row];

    // Boxes: the frame's box in its parent's coordinates, maximum corner first.
    D3DXVECTOR3 maximum, minimum;
    scene->GetBBox(MachineFrame(L"MainSpindle"), maximum, minimum);
    EXPECT_EQ(registration[13], "conAddPart(2, MainSpindle, 0, " + Box(maximum, minimum) + ")");
    EXPECT_LT(minimum.y, maximum.y);
    scene->GetBBox(MachineFrame(L"y_wt_1"), maximum, minimum);
    EXPECT_EQ(registration[23], "conNewPart(y_wt_1, 5, " + Box(maximum, minimum) + ", 0 -> part1)");

    // After the parts: the vise, moved onto the table (machine X, Y, Z are
    // scene x, z, y), then placed from config.ini.
    const auto afterParts = std::find(lines.begin(), lines.end(), registration.back());
    // The search starts at the last part line, so a clamp base logged before the parts does not
    // count.
    const auto clampBase = std::find_if(afterParts, lines.end(),
                                        [](const std::string& l) { return StartsWith(l, "conAddClampBase(base, 2, "); });
    ASSERT_NE(clampBase, lines.end());
    const D3DXMATRIX& table =
        static_cast<D3DXFRAME_EXTENDED*>(MachineFrame(L"worktable"))->LocalTransformationMatrix;
    char trans[96];
    // A table at scene (10, 20, 30) is expected as conClampTrans(10, 30, 20).
    std::snprintf(trans, sizeof trans, "conClampTrans(%g, %g, %g)", table._41, table._43, table._42);
    const auto clampTrans = std::find(clampBase, lines.end(), std::string(trans));
    ASSERT_NE(clampTrans, lines.end());
    ASSERT_LT(clampTrans + 3, lines.end());
    EXPECT_EQ(*(clampTrans + 1), "conClampPlace(0, 0)");
    EXPECT_EQ(*(clampTrans + 2), "conClampPlace(1, 0)");
    EXPECT_EQ(*(clampTrans + 3), "conClampPlace(2, 0)");
    const auto jaws = LinesStartingWith(lines, {"conAddClampPart"});
    EXPECT_EQ(jaws, (std::vector<std::string>{"conAddClampPart(0, 0)", "conAddClampPart(1, 0)",
                                              "conAddClampPart(2, 0)", "conAddClampPart(3, 0)"}));
    // The hidden frames the frame loop draws itself, and the alarm lamp.
    EXPECT_EQ(scene->lateDrawnFrames.size(), 6u);
    for (const D3DXFRAME_EXTENDED* frame : scene->lateDrawnFrames) EXPECT_FALSE(frame->Visible) << frame->Name;
    EXPECT_NE(scene->alarmLightFrame, nullptr);
    // With a magazine whose pockets were laid out, the spindle stays empty.
    EXPECT_TRUE(LinesStartingWith(lines, {"conPutToolNoMesh"}).empty());
}

// Builds the machine from an edited copy of the model and expects the magazine assembly to be
// opened but left without parts, with no turret created.
TEST_F(assembly, MachineWithoutMagazineGetsAnEmptyMagazineAssemblyAndToolZeroInTheSpindle) {
    // The shipped machine with its magazine frame renamed.
    std::ifstream in(NCSIM_BIN_DIR "/../models_generated/nm.x");
    ASSERT_TRUE(in) << "the generated machine is missing";
    std::stringstream text;
    text << in.rdbuf();
    std::string model = text.str();
    std::size_t renamed = 0;
    // The trailing space keeps frames with a longer name out, and 18 is the length of the searched
    // text, space included. The new name does not contain the old one, so searching on from the
    // same place comes to an end.
    for (std::size_t at = model.find("Frame ToolMagzine "); at != std::string::npos;
         at = model.find("Frame ToolMagzine ", at)) {
        model.replace(at, 18, "Frame ToolCarousel ");
        ++renamed;
    }
    // One match shows that the edit took place and that no second frame was changed.
    ASSERT_EQ(renamed, 1u);
    const std::string path = dataHome.filePath("no_magazine.x").toStdString();
    // The temporary stream closes the file at the end of the statement, so the model is fully
    // written before BuildMachine reads it.
    std::ofstream(path) << model;

    ASSERT_TRUE(scene->CreateScene(kSceneWindow, false));
    LoadProgress progress;
    {
        // As the loader does it: the engine mutex is held around the build.
        std::unique_lock lock(*scene->GetMutex());
        ASSERT_TRUE(scene->BuildMachine(QString::fromStdString(path).toStdWString().c_str(), progress));
    }
    const auto lines = controller.Calls();
    // The list is compared whole: the other assemblies must be missing too, not just the
    // magazine's parts.
    EXPECT_EQ(LinesStartingWith(lines, {"conAddAssembly", "conAddPart", "conNewPart", "conAddSubPart", "conAddPart2"}),
              std::vector<std::string>{"conAddAssembly(6, 0)"});
    EXPECT_TRUE(LinesStartingWith(lines, {"conTurretCreat"}).empty());
    EXPECT_EQ(LinesStartingWith(lines, {"conPutToolNoMesh"}), std::vector<std::string>{"conPutToolNoMesh(0, 25, 1)"});
    // Together with those two this makes the 26 steps that the loading dialog's range is set to.
    EXPECT_EQ(progress.Steps(), 24);  // the load's first and last steps are LoadScene's
}

TEST_F(assembly, ShowBodyStoresTheSwitchAndHidesTheEightBodyFrames) {
    LoadShippedScene();
    scene->ShowBody(false);
    EXPECT_EQ(controller.ini[L"MODEL/showbody"], 0);
    for (const wchar_t* name :
         {L"Body", L"Bottom", L"DoorLeft", L"KnobLeft", L"DoorRight", L"KnobRight", L"MainspindleGuard", L"Guard"}) {
        const auto* frame = static_cast<D3DXFRAME_EXTENDED*>(MachineFrame(name));
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->Visible);
    }
    // The spindle is not among the body frames; it shows that the switch does not hide the whole
    // machine.
    EXPECT_TRUE(static_cast<D3DXFRAME_EXTENDED*>(MachineFrame(L"MainSpindle"))->Visible);
    scene->ShowBody(true);
    EXPECT_EQ(controller.ini[L"MODEL/showbody"], 1);
    EXPECT_TRUE(static_cast<D3DXFRAME_EXTENDED*>(MachineFrame(L"Body"))->Visible);
}

// No scene is loaded for this. The arguments are length, width, height, radius, shape and quality,
// all different, so a swapped pair would show in the log; inner, segments and split are not among
// them.
TEST_F(assembly, ResetWorkpiecePassesTheDialogValuesInTheStockRecord) {
    scene->ResetWorkpiece(100, 80, 50, 20, 1, 0.5f);
    EXPECT_EQ(LinesStartingWith(controller.Calls(), {"conWPReset"}),
              std::vector<std::string>{"conWPReset(width 80, height 50, length 100, radius 20, inner 0, quality "
                                       "0.5, segments 50 50, split 40, shape 1)"});
}

TEST_F(assembly, PendantHangsAtTheRackWithTheAxisKnobOff) {
    LoadShippedScene();
    ASSERT_NE(scene->pendantNode, nullptr);
    EXPECT_FLOAT_EQ(scene->axisKnobAngle, D3DX_PI / 4);
    const auto lines = controller.Calls();
    // A quarter of pi is 0.785398 in the log's six digits; the rate call must be the very next
    // line.
    const auto axis = std::find(lines.begin(), lines.end(), "conOnSelAxis(0.785398)");
    ASSERT_NE(axis, lines.end());
    ASSERT_NE(axis + 1, lines.end());
    EXPECT_EQ(*(axis + 1), "conOnSelIncRate(0)");

    // The knob frames turned by a quarter of pi about their own x axis: y
    // goes towards z, x stays.
    auto* knob = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(scene->GetMeshData(L"wheelhandle"), L"switch1"));
    ASSERT_NE(knob, nullptr);
    const D3DXMATRIX& turned = knob->LocalTransformationMatrix;
    D3DXMATRIX undo;
    // The turn was multiplied on the left, so it works in the knob's own axes before the loaded
    // transform applies. Multiplying the opposite turn on the left cancels it and must give back
    // TransformationMatrix, which still holds the matrix as loaded. The tolerance covers float
    // rounding.
    D3DXMatrixRotationX(&undo, -D3DX_PI / 4);
    D3DXMATRIX original;
    D3DXMatrixMultiply(&original, &undo, &turned);
    const D3DXMATRIX& loaded = knob->TransformationMatrix;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_NEAR(original(row, column), loaded(row, column), 1e-4);

    // The rack offset is in the pendant's translation and world.
    const D3DXMATRIX& rack =
        static_cast<D3DXFRAME_EXTENDED*>(MachineFrame(L"HandleRack"))->LocalTransformationMatrix;
    // With the rack at x 100 and y 200 the pendant hangs at 40 and 230; z is taken over unchanged.
    EXPECT_FLOAT_EQ(scene->pendantNode->matTranslation._41, rack._41 - 60);
    EXPECT_FLOAT_EQ(scene->pendantNode->matTranslation._42, rack._42 + 30);
    EXPECT_FLOAT_EQ(scene->pendantNode->matWorld._43, rack._43);

    // Resetting the view and the pendant gives the same placement every time.
    auto reset = [&] {
        std::unique_lock lock(*scene->GetMutex());
        scene->RotationReset(static_cast<unsigned char>(0));
        scene->ResetPendantPlacement();
        // Returned as a copy, so the second reset does not overwrite the first result.
        return *scene->pendantNode;
    };
    const CMeshInfo first = reset();
    const CMeshInfo second = reset();
    EXPECT_EQ(first.matTranslation, second.matTranslation);
    EXPECT_EQ(first.matWorld, second.matWorld);
    EXPECT_EQ(first.matReserved[0], second.matReserved[0]);
    EXPECT_EQ(first.matReserved[1], second.matReserved[1]);
    // Comparing the two resets alone would also pass if both put the pendant in the same wrong
    // place.
    EXPECT_FLOAT_EQ(first.matWorld._41, rack._41 - 60);
}

TEST_F(assembly, ToolbarhideAtExitHoldsWhetherTheToolPanelWasShown) {
    // 0 hidden; 1 and a missing key shown.
    for (const int stored : {0, 1, -1}) {
        if (stored >= 0)
            controller.ini[L"MODEL/toolbarhide"] = stored;
        else
            controller.ini.erase(L"MODEL/toolbarhide");
        const int shown = stored == 0 ? 0 : 1;
        LoadShippedScene();
        EXPECT_EQ(scene->IsToolPanelShown(), shown == 1) << stored;
        // Removed after the load, so a 1 found below must have been written while the scene was
        // destroyed.
        controller.ini.erase(L"MODEL/toolbarhide");
        // The global pointer is cleared first, so nothing reaches the scene through it during or
        // after its destruction.
        SetTheScene(nullptr);
        scene.reset();  // stores the key as it goes
        EXPECT_EQ(controller.ini[L"MODEL/toolbarhide"], shown) << stored;
        // The fixture needs a live scene again for the next turn, and a new one has to be given
        // the program folder afresh.
        scene = std::make_unique<CDerivedMachineModel>();
        scene->programFolder = controller.ProgramFolder();
        SetTheScene(scene.get());
    }
}
