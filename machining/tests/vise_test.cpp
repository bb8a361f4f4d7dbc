// The vise: its naming convention, its start-up settings, its registration
// in the loaded scene and the clamp dialog's file change.
#include "scene_fixture.h"

#include "app/shell_messages.h"
#include "frame/main_frame.h"
#include "scene/vise.h"

#include <engine/d3dx_math.h>
#include <engine/mesh_hierarchy.h>
#include <fakecon/fakecon.h>

#include <QTemporaryDir>

#include <algorithm>
#include <deque>
#include <fstream>

namespace {

// A frame tree built by hand: names only, no meshes.
class FrameTree {
public:
    // Appends the frame as the last child of parent, so the order of the Add calls is the sibling
    // order that the walk meets. Without a parent the frame stands alone as a root. The returned
    // pointer is valid as long as the tree.
    D3DXFRAME_EXTENDED* Add(const char* name, D3DXFRAME_EXTENDED* parent = nullptr) {
        names_.emplace_back(name);
        frames_.emplace_back();
        D3DXFRAME_EXTENDED* frame = &frames_.back();
        frame->Name = names_.back().data();
        if (parent) {
            // link points at the pointer to be filled, first pFrameFirstChild and then each
            // pFrameSibling, so a first child needs no case of its own.
            D3DXFRAME** link = &parent->pFrameFirstChild;
            while (*link) link = &(*link)->pFrameSibling;
            *link = frame;
        }
        return frame;
    }

private:
    // Deques, because appending to them leaves existing elements where they are. A growing vector
    // would move its elements and break the Name pointers, the links between frames and the
    // pointers held by the tests.
    std::deque<std::string> names_;
    std::deque<D3DXFRAME_EXTENDED> frames_;
};

// Turns an entry into one line of text, so that a whole walk can be compared as a list. A jaw
// entry is described by its number alone, and its frame is not touched.
std::string Describe(const ViseRegistration& entry) {
    switch (entry.call) {
        case ViseRegistration::Call::Base: return std::string("base ") + entry.frame->Name;
        case ViseRegistration::Call::Jaw: return "jaw " + std::to_string(entry.jaw);
        case ViseRegistration::Call::Package:
            return "package " + std::to_string(entry.jaw) + " " + entry.frame->Name + " kind " +
                   std::to_string(entry.kind) + " noLift " + std::to_string(entry.noLift);
    }
    return {};
}

std::vector<std::string> Walked(D3DXFRAME* root) {
    std::vector<std::string> described;
    for (const ViseRegistration& entry : WalkVise(root)) described.push_back(Describe(entry));
    return described;
}

}  // namespace

// The base comes first, then each of the four jaws followed by its packages, even a jaw that has
// none. "base2" adds no second base, and "Left_bolt" lands in no jaw because of its capital
// letter. In "left_holder_noZ", "left" gives jaw 0, "holder" kind 1 and "noZ" noLift 1.
TEST(vise_walk, NamesDecideBaseJawAndPackageKind) {
    FrameTree tree;
    D3DXFRAME_EXTENDED* root = tree.Add("Vise");
    tree.Add("Base", root);
    tree.Add("base2", root);
    tree.Add("left_holder_noZ", root);
    tree.Add("Left_bolt", root);
    tree.Add("support_bolt", root);
    tree.Add("down_bolt", root);
    EXPECT_EQ(Walked(root), (std::vector<std::string>{
                                "base Base",
                                "jaw 0",
                                "package 0 left_holder_noZ kind 1 noLift 1",
                                "jaw 1",
                                "jaw 2",
                                "package 2 support_bolt kind 0 noLift 0",  // "support" holds "up"
                                "jaw 3",
                                "package 3 down_bolt kind 0 noLift 0",
                            }));
}

// Frame c is a child of a, and b is a's sibling. The expected order is a, b, c; a walk that went
// down first would give a, c, b.
TEST(vise_walk, SiblingsAreVisitedBeforeChildren) {
    FrameTree tree;
    D3DXFRAME_EXTENDED* root = tree.Add("Vise");
    D3DXFRAME_EXTENDED* first = tree.Add("left_bolt_a", root);
    tree.Add("left_bolt_c", first);
    tree.Add("left_bolt_b", root);
    const auto walked = Walked(root);
    // With no base in the tree, entry 0 is the line "jaw 0" and entries 1 to 3 are its packages.
    const std::vector<std::string> jaw0(walked.begin() + 1, walked.begin() + 4);
    EXPECT_EQ(jaw0, (std::vector<std::string>{"package 0 left_bolt_a kind 0 noLift 0",
                                              "package 0 left_bolt_b kind 0 noLift 0",
                                              "package 0 left_bolt_c kind 0 noLift 0"}));
}

// A walk that called itself for each sibling would nest 200000 calls deep here. The vector gets
// its full size at once, so the sibling pointers into it stay valid.
TEST(vise_walk, LongSiblingChainsDoNotExhaustTheStack) {
    std::vector<D3DXFRAME_EXTENDED> chain(200000);
    char name[] = "plate";
    for (std::size_t index = 0; index < chain.size(); ++index) {
        chain[index].Name = name;
        if (index + 1 < chain.size()) chain[index].pFrameSibling = &chain[index + 1];
    }
    EXPECT_EQ(WalkVise(&chain[0]).size(), 4u);  // the four jaws, nothing else
}

TEST(vise_walk, FrameWithoutMeshTakesItsFirstChildsBoxMovedByTheChild) {
    // The shipped vise's root frame has no mesh; its first child "base" has
    // one, placed 20 up. Renamed so that the walk registers the root.
    std::ifstream in(NCSIM_BIN_DIR "/res/vise_small.x");
    ASSERT_TRUE(in);
    std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string rootFrame = "Frame Vise {";
    ASSERT_EQ(model.rfind(rootFrame, 64), model.find(rootFrame));
    // The new name holds "up", which makes the root a package of jaw 2, while the geometry stays
    // as shipped.
    model.replace(model.find(rootFrame), rootFrame.size(), "Frame up_bolt_group {");
    QTemporaryDir folder;
    const std::string path = folder.filePath("renamed.x").toStdString();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loader opens it.
    std::ofstream(path) << model;

    CMeshHierarchy allocator;
    D3DXFRAME* root = nullptr;
    ASSERT_EQ(D3DXLoadMeshHierarchyFromXW(QString::fromStdString(path).toStdWString().c_str(), 0, nullptr,
                                          &allocator, nullptr, &root, nullptr),
              S_OK);
    // As the scene's loader does: the local transforms start as loaded.
    for (D3DXFRAME* frame = root; frame; frame = frame->pFrameFirstChild) {
        // Takes in the whole sibling chain of a level before the outer loop goes down through the
        // first child.
        for (D3DXFRAME* sibling = frame; sibling; sibling = sibling->pFrameSibling) {
            auto* extended = static_cast<D3DXFRAME_EXTENDED*>(sibling);
            extended->LocalTransformationMatrix = extended->TransformationMatrix;
        }
    }
    const auto walked = WalkVise(root);
    // Searched for by address, as the walk may list other frames of the model besides the root.
    const auto group = std::find_if(walked.begin(), walked.end(), [root](const ViseRegistration& entry) {
        return entry.frame == static_cast<D3DXFRAME_EXTENDED*>(root);
    });
    ASSERT_NE(group, walked.end());
    EXPECT_EQ(group->jaw, 2);
    D3DXVECTOR3 baseMaximum, baseMinimum;
    ASSERT_TRUE(static_cast<D3DXFRAME_EXTENDED*>(root->pFrameFirstChild)->GetBBox(baseMaximum, baseMinimum));
    // The child's box is in its own coordinates, so its offset of 20 has to be added: a child
    // reaching from 0 to 10 in y would give the root 20 to 30.
    EXPECT_EQ(group->maximum, baseMaximum + D3DXVECTOR3(0, 20, 0));
    EXPECT_EQ(group->minimum, baseMinimum + D3DXVECTOR3(0, 20, 0));
    // Freed through the same allocator that created the frames.
    D3DXFrameDestroy(root, &allocator);
}

TEST(vise_settings, MissingPositionsAreZeroAndNumbersEndAtTheirFirstNonDigit) {
    QTemporaryDir folder;
    const std::string config = folder.filePath("config.ini").toStdString();
    std::ofstream(config) << "[CLAMP]\nclamp=vise_small.x\n";
    ClampSettings settings = ReadClampSettings(config);
    EXPECT_EQ(settings.position[0], 0.0f);
    EXPECT_EQ(settings.position[1], 0.0f);
    EXPECT_EQ(settings.position[2], 0.0f);
    EXPECT_EQ(settings.file, L"vise_small.x");
    // Opening the stream again empties the file, so the clamp line is gone. "12.5mm" is read up to
    // the first m as 12.5, and "mm" has no digits and gives 0.
    std::ofstream(config) << "[CLAMP]\nposx=12.5mm\nposy=-3\nposz=mm\n";
    settings = ReadClampSettings(config);
    EXPECT_EQ(settings.position[0], 12.5f);
    EXPECT_EQ(settings.position[1], -3.0f);
    EXPECT_EQ(settings.position[2], 0.0f);
}

TEST(vise_settings, OnlyPlainFileNamesAreVises) {
    for (const wchar_t* name : {L"vise_small.x", L"my vise.x"}) EXPECT_TRUE(IsPlainFileName(name)) << name;
    // Covers the empty name, the two dot names and paths with either separator, since a backslash
    // has to be refused here even though it is an ordinary character in a Linux file name.
    for (const wchar_t* name : {L"", L".", L"..", L"..\\x.x", L"../x.x", L"sub/x.x", L"/etc/x.x", L"C:\\x.x"})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
}

namespace {

class vise_scene : public shell_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        NameSceneFrames();
    }
    // Looks only at the direct children of the machine node and gives null when no vise is loaded.
    // A reload replaces the node, so fetch it again afterwards.
    CMeshInfo* ClampNode() {
        for (CMeshInfo* node = scene->machineNode->pFirstChild; node; node = node->pNextSibling)
            if (node->HasName(L"clamp")) return node;
        return nullptr;
    }
};

}  // namespace

TEST_F(vise_scene, ReloadRefusesANameWithAFolder) {
    LoadShippedScene();
    CMeshInfo* before = ClampNode();
    ASSERT_NE(before, nullptr);
    fakecon::ClearLog();
    // The second name ends in a vise that loads when given plainly, so it is the folder part that
    // gets it refused.
    scene->ReloadClamp(L"..\\x.x");
    scene->ReloadClamp(L"../res/vise_large.x");
    // No controller call and the same node: the refusal has to come before anything of the old
    // vise is cleared.
    EXPECT_TRUE(controller.Calls().empty());
    EXPECT_EQ(ClampNode(), before);
}

TEST_F(vise_scene, ReloadReplacesTheNodeAndItsRegistrationKeepingThePlacement) {
    LoadShippedScene();
    CMeshInfo* old = ClampNode();
    ASSERT_NE(old, nullptr);
    // Four different translations, so that a matrix lost or swapped with another would show.
    D3DXMatrixTranslation(&old->matReserved[0], 1, 2, 3);
    D3DXMatrixTranslation(&old->matReserved[1], 4, 5, 6);
    D3DXMatrixTranslation(&old->matDragRotation, 7, 8, 9);
    D3DXMatrixTranslation(&old->matDragTranslation, 10, 11, 12);
    // Copied before the reload, because old must not be used once its node has been replaced.
    const D3DXMATRIX reserved0 = old->matReserved[0], reserved1 = old->matReserved[1],
                     dragRotation = old->matDragRotation, dragTranslation = old->matDragTranslation;
    // Drops the calls made while the scene loaded, so the first line below belongs to the reload.
    fakecon::ClearLog();
    scene->ReloadClamp(L"vise_large.x");

    CMeshInfo* node = ClampNode();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->pMesh, nullptr);
    EXPECT_EQ(node->matReserved[0], reserved0);
    EXPECT_EQ(node->matReserved[1], reserved1);
    EXPECT_EQ(node->matDragRotation, dragRotation);
    EXPECT_EQ(node->matDragTranslation, dragTranslation);

    const auto lines = controller.Calls();
    // Guards the fixed positions read below: the first two lines and the last two.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "conClampClear()");
    EXPECT_EQ(lines[1].rfind("conAddClampBase(base, 2, ", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back(), "conClampLoad()");
    EXPECT_EQ(lines[lines.size() - 2].rfind("conClampTrans(", 0), 0u);
    // The new vise's frames are the ones registered: its holder box is the
    // large vise's, not the small one's.
    const D3DXFRAME* holder = SearchMesh(scene->GetMeshData(L"clamp"), L"left_holder");
    ASSERT_NE(holder, nullptr);
    D3DXVECTOR3 maximum, minimum;
    ViseFrameBox(holder, maximum, minimum);
    char expected[160];
    // The name decides the fixed numbers: "left" is jaw 0, "holder" is kind 1, and without "noZ"
    // noLift is 0. The box is given with its maximum before its minimum.
    std::snprintf(expected, sizeof expected, "conAddClampPackage(0, left_holder, 1, (%g, %g, %g), (%g, %g, %g), 0)",
                  maximum.x, maximum.y, maximum.z, minimum.x, minimum.y, minimum.z);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(expected)), lines.end()) << expected;
}

TEST_F(vise_scene, MainFrameHandsTheClampMessagesToTheScene) {
    LoadShippedScene();
    fakecon::ClearLog();
    CMainFrame::OnFrameMessage(WM_CLAMP_PLACE, 1, -37);
    CMainFrame::OnFrameMessage(WM_CLAMP_LOAD, 0, reinterpret_cast<LPARAM>(L"..\\x.x"));
    // The refused name in the second message adds no call, so the placement stands alone, with its
    // negative value intact.
    EXPECT_EQ(controller.Calls(), std::vector<std::string>{"conClampPlace(1, -37)"});
    // The message carries only the address of the text, so the string has to outlive the call.
    const std::wstring name = L"vise_large.x";
    CMainFrame::OnFrameMessage(WM_CLAMP_LOAD, 0, reinterpret_cast<LPARAM>(name.c_str()));
    EXPECT_EQ(controller.Calls().back(), "conClampLoad()");
}

TEST_F(vise_scene, StartUpViseNamedWithAFolderStaysEmpty) {
    ASSERT_TRUE(scene->CreateScene(shell_test::kSceneWindow, false));
    QTemporaryDir folder;
    std::ofstream(folder.filePath("config.ini").toStdString()) << "[CLAMP]\nclamp=../res/vise_small.x\n";
    // Set before BuildMachine, so that the start-up settings come from the config.ini written
    // above.
    scene->programFolder = folder.path().toStdWString();
    LoadProgress progress;
    {
        // Held for the build alone and released before the results are examined.
        std::unique_lock lock(*scene->GetMutex());
        ASSERT_TRUE(scene->BuildMachine(QString(NCSIM_BIN_DIR "/../models_generated/nm.x").toStdWString().c_str(),
                                        progress));
    }
    EXPECT_EQ(ClampNode(), nullptr);
    const auto lines = controller.Calls();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("conAddClampBase", 0) == 0 || line.rfind("conAddClampPackage", 0) == 0;
    }));
    // These four calls go out although no vise was loaded, just as WalkVise gives its four jaw
    // entries when no frame matches.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("conAddClampPart(", 0) == 0; }),
              4);
}
