// The generated machine, pendant and tool icon hold the frames the scene and
// the controller look up, placed so that the controller's moves work.
#include "frame_contract.h"
#include "loaded_model.h"

#include <platform/ini.h>
#include <platform/paths.h>

#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace {

namespace fc = frame_contract;
using modeldata_test::Folded;
using modeldata_test::GeneratedModel;
using modeldata_test::LoadedModel;
using modeldata_test::MeshBox;
using modeldata_test::Translation;

void ExpectNoTwoFramesDifferOnlyInCase(LoadedModel& model, std::string_view file) {
    std::map<std::string, std::string> seen;
    for (const D3DXFRAME_EXTENDED* frame : model.Frames()) {
        if (!frame->Name || !*frame->Name) continue;
        const auto [at, added] = seen.emplace(Folded(frame->Name), frame->Name);
        EXPECT_TRUE(added) << file << ": " << frame->Name << " and " << at->second;
    }
}

TEST(frame_contract_Names, EveryModelHoldsItsFramesOnceWhateverTheCase) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    for (const fc::Frame& frame : fc::kMachineFrames) {
        // Each is drawn, hidden, boxed or moved by its own mesh.
        const D3DXFRAME_EXTENDED* found = machine.Find(frame.name);
        ASSERT_NE(found, nullptr) << frame.name;
        EXPECT_NE(found->pMeshContainer, nullptr) << frame.name;
    }
    // The other spellings the program uses find the same frames.
    for (const std::string_view spelling : fc::kMachineSpellings) {
        const D3DXFRAME_EXTENDED* found = machine.Find(spelling);
        ASSERT_NE(found, nullptr) << spelling;
        EXPECT_EQ(Folded(found->Name), Folded(spelling));
    }
    ExpectNoTwoFramesDifferOnlyInCase(machine, fc::kMachineFile);

    LoadedModel pendant(GeneratedModel(fc::kPendantFile));
    for (const fc::PendantFrame& frame : fc::kPendantFrames) EXPECT_NE(pendant.Find(frame.name), nullptr) << frame.name;
    ExpectNoTwoFramesDifferOnlyInCase(pendant, fc::kPendantFile);

    for (const std::string_view file : fc::kViseFiles) {
        LoadedModel vise(GeneratedModel(file));
        EXPECT_NE(vise.Find(fc::kViseBase), nullptr) << file;
        ExpectNoTwoFramesDifferOnlyInCase(vise, file);
    }
    LoadedModel icon(GeneratedModel(fc::kToolIconFile));
    EXPECT_GT(icon.TriangleCount(), 0u);
}

// The controller moves a part by writing its frame's local transform; a
// moved frame below another moved frame would move twice.
TEST(frame_contract_Names, NoMovedFrameHangsBelowAnother) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    std::set<D3DXFRAME_EXTENDED*> moved;
    for (const fc::AssemblyPart& part : fc::kAssemblyParts) moved.insert(&machine.Get(part.frame));
    moved.insert(&machine.Get(fc::kTableSubPart.frame));
    LoadedModel pendant(GeneratedModel(fc::kPendantFile));
    std::set<D3DXFRAME_EXTENDED*> turned;
    for (const fc::PendantFrame& frame : fc::kPendantFrames) {
        if (frame.use != fc::PendantUse::Body) turned.insert(&pendant.Get(frame.name));
    }
    for (const auto* group : {&moved, &turned}) {
        for (D3DXFRAME_EXTENDED* a : *group) {
            for (D3DXFRAME_EXTENDED* b : *group) {
                EXPECT_FALSE(LoadedModel::IsAncestor(a, b)) << a->Name << " above " << b->Name;
            }
        }
    }
}

TEST(frame_contract_Pendant, TurnedPartsTurnAboutTheirOwnXAxisTogether) {
    LoadedModel pendant(GeneratedModel(fc::kPendantFile));
    for (const std::string_view name : fc::kCentredOnXAxis) {
        const modeldata_test::Box box = MeshBox(pendant.Get(name));
        EXPECT_NEAR((box.maximum.y + box.minimum.y) / 2, 0.0f, 0.1f) << name;
        EXPECT_NEAR((box.maximum.z + box.minimum.z) / 2, 0.0f, 0.1f) << name;
    }
    // Each part turns about its own origin, so what turns together shares it.
    const std::pair<std::string_view, std::string_view> together[] = {
        {"wheel", "scale"}, {"wheel", "text"}, {"switch1", "point1"}, {"switch2", "point2"}};
    for (const auto& [leader, follower] : together) {
        const D3DXVECTOR3 a = Translation(pendant.Get(leader).TransformationMatrix);
        const D3DXVECTOR3 b = Translation(pendant.Get(follower).TransformationMatrix);
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << follower << " turns about another point than " << leader;
    }
}

// The vise base stands on the table: the scene moves the vise by the
// worktable frame's translation, so the table box's top in the frame's own
// coordinates is where the vise base's bottom is in the vise's.
TEST(frame_contract_Machine, TheWorktableTopIsWhereTheViseStands) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    const float tableTop = MeshBox(machine.Get("Worktable")).maximum.y;
    for (const std::string_view file : fc::kViseFiles) {
        LoadedModel vise(GeneratedModel(file));
        const D3DXFRAME_EXTENDED& base = vise.Get(fc::kViseBase);
        const float bottom = modeldata_test::PlacedBox(base, base.TransformationMatrix).minimum.y;
        EXPECT_NEAR(bottom, tableTop, 0.01f) << file;
    }
    // The table (X and Y) rides on the saddle (Y) below it.
    const D3DXFRAME_EXTENDED& table = machine.Get("worktable");
    const D3DXFRAME_EXTENDED& saddle = machine.Get("base");
    EXPECT_LE(modeldata_test::PlacedBox(saddle, saddle.TransformationMatrix).maximum.y,
              modeldata_test::PlacedBox(table, table.TransformationMatrix).minimum.y + 0.01f);
}

// Pocket k lies at pocket 1 turned about the disc's x axis by (k - 1) steps,
// as the magazine lays them out.
D3DXVECTOR3 PocketPosition(const D3DXVECTOR3& first, const D3DXVECTOR3& centre, int k) {
    const float angle = static_cast<float>(k - 1) * fc::kPocketStepDegrees * 3.14159265f / 180.0f;
    const float dy = first.y - centre.y, dz = first.z - centre.z;
    return {first.x, centre.y + std::cos(angle) * dy - std::sin(angle) * dz,
            centre.z + std::sin(angle) * dy + std::cos(angle) * dz};
}

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST(frame_contract_Machine, ThePocketAtTheChangePositionMeetsTheSpindle) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    const D3DXMATRIX& pocket = machine.Get("pocket").TransformationMatrix;
    const D3DXVECTOR3 first = Translation(pocket);
    const D3DXVECTOR3 centre = Translation(machine.Get("ToolMagzine").TransformationMatrix);
    const D3DXVECTOR3 spindle = Translation(machine.Get("MainSpindle").TransformationMatrix);
    const D3DXVECTOR3 spindleMount{spindle.x, spindle.y + fc::kSpindleMountY, spindle.z};

    // Pocket 13, half a turn from pocket 1, is the one nearest the spindle.
    const D3DXVECTOR3 change = PocketPosition(first, centre, fc::kChangePocket);
    EXPECT_NEAR(change.y - centre.y, -(first.y - centre.y), 0.01f);
    EXPECT_NEAR(change.z - centre.z, -(first.z - centre.z), 0.01f);
    for (int k = 1; k <= fc::kPocketCount; ++k) {
        if (k == fc::kChangePocket) continue;
        EXPECT_GT(Distance(PocketPosition(first, centre, k), spindleMount), Distance(change, spindleMount) + 1.0f) << k;
    }
    // A tool in a pocket lies at the holder's length offset times its place
    // ratio from the disc's axis, where the pockets are; their numbers stand
    // inside them on the disc's face.
    const float radius = std::hypot(first.y - centre.y, first.z - centre.z);
    EXPECT_NEAR(radius, fc::kHolderLengthOffset * fc::kPlaceRatio, 0.01f);
    EXPECT_LT(fc::kNumberCircleRadius, radius);
    EXPECT_GT(MeshBox(machine.Get("ToolMagzine")).maximum.y, fc::kNumberCircleRadius) << "the numbers would be off the disc";
    EXPECT_GT(MeshBox(machine.Get("ToolMagzine")).minimum.x, fc::kNumberOffsetX) << "the numbers would be inside the disc";
    // The holder's gauge line in a pocket meets the top of the tool laid in it.
    EXPECT_NEAR(first.x + fc::kPocketMountX - fc::kHolderGaugeY, centre.x + fc::kHolderSideOffset, 0.01f);

    // A holder lies in a pocket along the disc's axis: the pocket's y axis is
    // the scene's x, so tilting the pocket down by a quarter turn about z
    // stands the holder upright under it, at the spindle holder's height.
    EXPECT_NEAR(pocket._21, 1.0f, 1e-4f);
    EXPECT_NEAR(pocket._22, 0.0f, 1e-4f);
    EXPECT_NEAR(pocket._23, 0.0f, 1e-4f);
    const D3DXVECTOR3 tilted{change.x, change.y + fc::kPocketMountX, change.z};
    EXPECT_NEAR(tilted.y, spindleMount.y, 0.01f);
    // The arm turns halfway between the two holders and swaps them by a half turn.
    for (const char* arm : {"Arm", "ArmAxis"}) {
        const D3DXVECTOR3 pivot = Translation(machine.Get(arm).TransformationMatrix);
        EXPECT_NEAR(pivot.x, (tilted.x + spindleMount.x) / 2, 0.01f) << arm;
        EXPECT_NEAR(pivot.z, (tilted.z + spindleMount.z) / 2, 0.01f) << arm;
        EXPECT_LT(pivot.y, spindleMount.y) << arm << " must grip below the spindle nose";
    }
}

TEST(frame_contract_Machine, DetailedEnoughForTheFrameBenchmark) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    EXPECT_GE(machine.TriangleCount(), fc::kMachineMinimumTriangles);
}

std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        files[std::filesystem::relative(entry.path(), folder).string()] = *platform::readFileBytes(entry.path());
    }
    return files;
}

TEST(frame_contract_Models, TheGeneratorWritesTheSameBytesEveryRun) {
    testing_support::TempDir first("modelgen-a"), second("modelgen-b");
    for (const auto* folder : {&first, &second}) {
        const std::string command = std::string(NCSIM_BIN_DIR) + "/modelgen " + folder->path().string();
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    const auto files = FilesBelow(first.path());
    EXPECT_EQ(files, FilesBelow(second.path()));
    // The build installed the same files.
    EXPECT_EQ(files.at(std::string(fc::kMachineFile)), *platform::readFileBytes(GeneratedModel(fc::kMachineFile)));
    for (const std::string_view file : {fc::kToolIconFile, fc::kViseFiles[0], fc::kViseFiles[1]}) {
        const auto installed = platform::readFileBytes(std::filesystem::path(NCSIM_BIN_DIR) / std::string(file));
        ASSERT_TRUE(installed.has_value()) << file;
        EXPECT_EQ(*installed, files.at(std::string(file))) << file;
    }
}

TEST(frame_contract_Models, TheDefaultConfigurationFitsTheModels) {
    const std::filesystem::path config = std::filesystem::path(NCSIM_BIN_DIR) / "config.ini";
    const std::wstring clamp = platform::getProfileString(config, L"CLAMP", L"clamp");
    ASSERT_FALSE(clamp.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(platform::nativePath(L"res\\" + clamp, NCSIM_BIN_DIR)));
    // The machine was laid out for the default machine's travels.
    const std::wstring machine = platform::getProfileString(config, L"MACHINE", L"name");
    EXPECT_EQ(platform::getProfileInt(config, machine, L"xmax", 0), static_cast<int>(fc::kTravelX));
    EXPECT_EQ(platform::getProfileInt(config, machine, L"ymax", 0), static_cast<int>(fc::kTravelY));
    EXPECT_EQ(platform::getProfileInt(config, machine, L"zmax", 0), static_cast<int>(fc::kTravelZ));
    // The magazine lays out as many pockets as the disc carries: its tools
    // turn by as much as its pockets are apart.
    EXPECT_EQ(platform::getProfileInt(config, machine, L"tools", 0), fc::kPocketCount);
}

}  // namespace
