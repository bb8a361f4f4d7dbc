// Frame hierarchies from hand-written .x files: the file's values, names
// found in any case, hiding, materials and textures, boxes and failures.
#include "model_fixtures.h"

#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/mesh.h>

#include <testing/temp_dir.h>

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using engine_test::RecordingDeviceRef;
using engine_test::XFixture;

// Loads small hand-written .x files into a model backed by a recording device, then checks the
// frame tree, vertex data, materials and logged device calls. Most tests follow one path: load,
// find a frame by name through the two helpers below, then read its mesh container. Tests that
// draw the whole model call FrameMove before Render, because that step works out each frame's
// combined matrix, and clear the call log just before the step they measure. The helpers downcast
// without a check, so they suit frames and containers built by the model's own hierarchy.
D3DXFRAME_EXTENDED* Find(CMachineMesh& model, const wchar_t* name) {
    return static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(model.GetFrame(), name));
}

// The frame must not be null. A frame without a mesh gives null, so a caller that is unsure tests
// the result before reading MeshData.
D3DXMESHCONTAINER_EXTENDED* ContainerOf(D3DXFRAME* frame) {
    return static_cast<D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer);
}

TEST(MachineMesh, KeepsTheFilesPositionsMatricesAndFaceOrder) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    D3DXFRAME* root = model.GetFrame();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name, "Root");
    // Vectors are rows here, so the fourth row holds the translation: (10, 0, -5) for the root.
    // Later tests build on these numbers.
    EXPECT_EQ(root->TransformationMatrix._41, 10.0f);
    EXPECT_EQ(root->TransformationMatrix._42, 0.0f);
    EXPECT_EQ(root->TransformationMatrix._43, -5.0f);
    EXPECT_EQ(root->TransformationMatrix._44, 1.0f);

    D3DXFRAME* door = Find(model, L"door");
    ASSERT_NE(door, nullptr);
    const Mesh* mesh = ContainerOf(door)->MeshData.pMesh;
    ASSERT_EQ(mesh->GetNumFaces(), 1u);
    // Converted into position, normal, one texture pair: the scene declaration's layout.
    EXPECT_EQ(mesh->GetNumBytesPerVertex(), 32u);
    // The third element is the texture pair. Its offset of 24 plus two 4-byte floats gives the
    // 32-byte stride, so the element table and the converted mesh cannot drift apart unnoticed.
    EXPECT_EQ(kSceneVertexElements[2].Offset + 8u, mesh->GetNumBytesPerVertex());
    VertexDeclaration* declaration = nullptr;
    // The device must accept the same element table that the meshes are converted to. The created
    // declaration belongs to the test, which releases it at once.
    ASSERT_EQ(device->CreateVertexDeclaration(kSceneVertexElements, &declaration), S_OK);
    declaration->Release();
    // Corners are read through the index buffer, so the check fixes the winding of the face while
    // leaving the loader free to store the vertices in another order.
    const D3DXVECTOR3 corners[3] = {mesh->GetPosition(mesh->GetIndex(0)), mesh->GetPosition(mesh->GetIndex(1)),
                                    mesh->GetPosition(mesh->GetIndex(2))};
    EXPECT_EQ(corners[0], D3DXVECTOR3(1, 2, 3));
    EXPECT_EQ(corners[1], D3DXVECTOR3(1, 3, 3));
    EXPECT_EQ(corners[2], D3DXVECTOR3(2, 3, 3));

    // Texture coordinates as written: (0, 1) at the first corner of the cabinet.
    const Mesh* cabinet = ContainerOf(Find(model, L"Cabinet"))->MeshData.pMesh;
    float uv[2];
    // 32 is the vertex stride and 24 skips the position and normal, 12 bytes each. The copy takes
    // the two floats that follow.
    std::memcpy(uv, cabinet->VertexData() + cabinet->GetIndex(0) * 32 + 24, 8);
    EXPECT_EQ(uv[0], 0.0f);
    EXPECT_EQ(uv[1], 1.0f);
}

TEST(MachineMesh, OneFileMeshStaysOneContainerWithASubsetPerMaterial) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    const auto* cabinet = ContainerOf(Find(model, L"cabinet"));
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(cabinet->pNextMeshContainer, nullptr);
    EXPECT_EQ(cabinet->NumMaterials, 2u);
    EXPECT_EQ(cabinet->MeshData.pMesh->GetNumFaces(), 2u);
    // The attribute data holds one material index per face: face 0 uses material 0 and face 1 uses
    // material 1. That split is what makes two subsets out of one mesh.
    EXPECT_EQ(cabinet->MeshData.pMesh->AttributeData()[0], 0u);
    EXPECT_EQ(cabinet->MeshData.pMesh->AttributeData()[1], 1u);
    EXPECT_FLOAT_EQ(cabinet->Materials[0].Diffuse.b, 0.7f);
    EXPECT_FLOAT_EQ(cabinet->Materials[0].Power, 20.0f);
    // Ambient is not invented.
    EXPECT_EQ(cabinet->Materials[0].Ambient.r, 0.0f);
}

TEST(SearchMesh, FindsEveryNamedFrameInAnyCaseAndNothingElse) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    // Each row pairs a spelling to search for with the spelling the frame must still carry, so
    // folding case during the search may not alter the stored name.
    const struct {
        const wchar_t* wanted;
        const char* name;
    } cases[] = {{L"DOOR", "door"},           {L"door", "door"},         {L"Root", "Root"},
                 {L"rOOT", "Root"},           {L"CABINET", "Cabinet"},   {L"doorframe", "DoorFrame"},
                 {L"spindlehead", "SpindleHead"}, {L"SPINDLEHEAD", "SpindleHead"}};
    for (const auto& c : cases) {
        D3DXFRAME* found = SearchMesh(model.GetFrame(), c.wanted);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_STREQ(found->Name, c.name);
    }
    EXPECT_EQ(SearchMesh(model.GetFrame(), L"Unknown"), nullptr);
    EXPECT_EQ(SearchMesh(model.GetFrame(), L""), nullptr);
    // A null root counts as an empty tree, so a search in a model that has no frames returns null
    // instead of failing.
    EXPECT_EQ(SearchMesh(nullptr, L"door"), nullptr);
    bool show = false;
    // ShowMesh returns the frame it changed, so null tells the caller that no frame had that name.
    EXPECT_EQ(ShowMesh(model.GetFrame(), L"Unknown", show), nullptr);
}

TEST(SearchMesh, NamesWrittenOnChineseSystemsAreDecodedBeforeComparing) {
    CMeshHierarchy hierarchy;
    D3DXFRAME* root = nullptr;
    D3DXFRAME* spindle = nullptr;
    // The tree is built by hand through the hierarchy allocator, without a file or a device. The
    // test therefore owns the frames and must free them itself.
    ASSERT_EQ(hierarchy.CreateFrame("Root", &root), S_OK);
    // Four bytes must turn into two wide characters. Widening the name byte by byte would give
    // four and the search below would miss it.
    ASSERT_EQ(hierarchy.CreateFrame("\xd6\xf7\xd6\xe1", &spindle), S_OK);  // GB18030 bytes
    root->pFrameFirstChild = spindle;
    EXPECT_EQ(SearchMesh(root, L"\u4e3b\u8f74"), spindle);
    // Longer than 255 characters never matches.
    const std::string longName(256, 'a');
    D3DXFRAME* longFrame = nullptr;
    // The frame's name and the name searched for have equal length and differ in case alone, which
    // a shorter pair would survive. The miss therefore comes from the length limit.
    ASSERT_EQ(hierarchy.CreateFrame(longName.c_str(), &longFrame), S_OK);
    spindle->pFrameSibling = longFrame;
    EXPECT_EQ(SearchMesh(root, std::wstring(256, L'A').c_str()), nullptr);
    // An empty name gives no name at all.
    D3DXFRAME* unnamed = nullptr;
    ASSERT_EQ(hierarchy.CreateFrame("", &unnamed), S_OK);
    EXPECT_EQ(unnamed->Name, nullptr);
    // This frame was never linked into the tree, so destroying the root would not reach it and it
    // needs its own call.
    hierarchy.DestroyFrame(unnamed);
    // The destroy call follows child and sibling links, so it frees the root, its child and the
    // long-named sibling together.
    D3DXFrameDestroy(root, &hierarchy);
}

// Returns the argument text of the recorded subset draws in call order. Comparing two such lists
// shows both which draws happened and whether their order changed.
std::vector<std::string> DrawsOf(RecordingDevice* device) {
    std::vector<std::string> draws;
    for (const auto& call : device->CallsNamed("DrawMeshSubset")) draws.push_back(call.arguments);
    return draws;
}

TEST(ShowMesh, HidesOnlyTheFramesOwnDraws) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The three renders below share this one FrameMove, so any difference between their draw lists
    // comes from the visibility flag and not from moved frames.
    model.FrameMove(0.0f, &identity, identity, identity);
    device->ClearCalls();
    model.Render(false);
    const std::vector<std::string> all = DrawsOf(device.device);
    ASSERT_EQ(all.size(), 6u);  // cabinet 2, door 1, spindle 3

    device->ClearCalls();
    bool hide = false;
    D3DXFRAME* cabinet = ShowMesh(model.GetFrame(), L"CABINET", hide);
    ASSERT_NE(cabinet, nullptr);
    EXPECT_FALSE(static_cast<D3DXFRAME_EXTENDED*>(cabinet)->Visible);
    model.Render(false);
    const std::vector<std::string> hidden = DrawsOf(device.device);
    std::vector<std::string> expected = all;
    expected.erase(expected.begin(), expected.begin() + 2);  // the cabinet's two subsets come first
    // Four of the six draws must remain, with the same arguments and in the same order. Hiding a
    // frame that also removed another frame's draws would shorten the list further.
    EXPECT_EQ(hidden, expected);

    bool show = true;
    ShowMesh(model.GetFrame(), L"cabinet", show);
    device->ClearCalls();
    model.Render(false);
    EXPECT_EQ(DrawsOf(device.device), all);
}

TEST(MachineMesh, DrawsEachFrameAtItsCombinedMatrix) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 0, 100, 0);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    model.FrameMove(0.0f, &world, identity, identity);
    const auto* door = Find(model, L"door");
    // The root's translation (10, 0, -5) meets the world's (0, 100, 0) and the frames below the
    // root add -1 in z, which gives (10, 100, -6).
    EXPECT_EQ(door->CombinedTransformationMatrix._41, 10.0f);
    EXPECT_EQ(door->CombinedTransformationMatrix._42, 100.0f);
    EXPECT_EQ(door->CombinedTransformationMatrix._43, -6.0f);

    // A moved part is drawn where its local matrix puts it.
    D3DXMatrixTranslation(&Find(model, L"SpindleHead")->LocalTransformationMatrix, 0, 0, 3);
    model.FrameMove(0.0f, &world, identity, identity);
    EXPECT_EQ(Find(model, L"SpindleHead")->CombinedTransformationMatrix._43, -2.0f);
}

TEST(MachineMesh, MeshWithoutNormalsOrMaterialsGetsUnitNormalsAndGrey) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("plain.x").wstring().c_str()));
    const auto* container = ContainerOf(Find(model, L"plate"));
    ASSERT_NE(container, nullptr);
    const Mesh* mesh = container->MeshData.pMesh;
    for (DWORD v = 0; v < mesh->GetNumVertices(); ++v) {
        float n[3];
        // The normal lies 12 bytes into each 32-byte vertex, after the position, and is three
        // floats long.
        std::memcpy(n, mesh->VertexData() + v * 32 + 12, 12);
        EXPECT_EQ(n[0], 0.0f);
        EXPECT_EQ(n[1], 0.0f);
        EXPECT_FLOAT_EQ(n[2], -1.0f);
    }
    // A mesh without materials still gets one, so its single subset has something to be drawn
    // with.
    ASSERT_EQ(container->NumMaterials, 1u);
    const D3DMATERIAL9& grey = container->Materials[0];
    EXPECT_EQ(grey.Diffuse.r, 0.5f);
    EXPECT_EQ(grey.Diffuse.g, 0.5f);
    EXPECT_EQ(grey.Diffuse.b, 0.5f);
    EXPECT_EQ(grey.Diffuse.a, 0.0f);
    EXPECT_EQ(grey.Specular.r, 0.5f);
    EXPECT_EQ(grey.Specular.a, 0.0f);
    EXPECT_EQ(container->Textures[0], nullptr);

    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    model.FrameMove(0.0f, &identity, identity, identity);
    device->ClearCalls();
    model.Render(false);
    D3DMATERIAL9 used;
    // Reads back the material last set on the device. It shows that drawing passes the default on
    // unchanged, including its zero alpha.
    device->GetMaterial(&used);
    EXPECT_EQ(used.Diffuse.r, 0.5f);
    EXPECT_EQ(used.Diffuse.a, 0.0f);
}

TEST(MachineMesh, TexturesAreLookedUpInsideTheModelsFolderOnly) {
    testing_support::TempDir outer("xtextures");
    const auto folder = outer.path() / "model";
    std::filesystem::create_directories(folder);
    // The model is copied into a subfolder so that one picture can lie beside it and another one
    // level above, outside the folder that may be searched.
    std::filesystem::copy_file(XFixture("hierarchy.x"), folder / "hierarchy.x");
    // Width and height differ, so the size check further down would also notice swapped
    // dimensions.
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(0xFF336699u);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "panel.png").string())));
    // Both exist, but one leaves the folder and the other is absolute.
    ASSERT_TRUE(picture.save(QString::fromStdString((outer.path() / "outside.png").string())));
    ASSERT_TRUE(picture.save("/tmp/xfixture-absolute.png"));

    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    const bool loaded = model.Load((folder / "hierarchy.x").wstring().c_str());
    // The picture outside the temporary folder is removed before the load result is asserted. A
    // failed assertion leaves the test at once and would otherwise leave the file behind.
    std::filesystem::remove("/tmp/xfixture-absolute.png");
    ASSERT_TRUE(loaded);
    const auto* spindle = ContainerOf(Find(model, L"SpindleHead"));
    ASSERT_EQ(spindle->NumMaterials, 3u);
    ASSERT_NE(spindle->Textures[0], nullptr);  // "textures\panel.png" found by its bare name
    D3DSURFACE_DESC desc{};
    spindle->Textures[0]->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);
    // Both refused pictures existed during the load, so these null slots come from where the paths
    // point and not from absent files.
    EXPECT_EQ(spindle->Textures[1], nullptr);  // "../outside.png"
    EXPECT_EQ(spindle->Textures[2], nullptr);  // absolute
    const auto* cabinet = ContainerOf(Find(model, L"Cabinet"));
    EXPECT_EQ(cabinet->Textures[0], nullptr);
    EXPECT_NE(cabinet->Textures[1], nullptr);
}

TEST(MachineMesh, MissingTexturesLeaveMaterialsUntextured) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    const auto* spindle = ContainerOf(Find(model, L"SpindleHead"));
    // The load above succeeded with no picture found. The texture array still has a slot for each
    // material, set to null.
    for (DWORD i = 0; i < spindle->NumMaterials; ++i) EXPECT_EQ(spindle->Textures[i], nullptr);
}

TEST(MachineMesh, BadFilesFailToLoadAndLeaveNothing) {
    RecordingDeviceRef device;
    for (const char* name : {"truncated.x", "missing.x"}) {
        // Each file gets a fresh model, so the null root is the result of that failed load alone.
        CMachineMesh model(device.device);
        EXPECT_FALSE(model.Load(XFixture(name).wstring().c_str())) << name;
        EXPECT_EQ(model.GetFrame(), nullptr);
    }
}

TEST(FrameBox, GivesMaximumThenMinimumOrLeavesBothUntouched) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    D3DXVECTOR3 first(7, 7, 7), second(8, 8, 8);
    // DoorFrame has no box to give. The starting values 7 and 8 differ from each other and from
    // any real result, so a write to either output would show.
    EXPECT_FALSE(Find(model, L"DoorFrame")->GetBBox(first, second));
    EXPECT_EQ(first, D3DXVECTOR3(7, 7, 7));
    EXPECT_EQ(second, D3DXVECTOR3(8, 8, 8));
    ASSERT_TRUE(Find(model, L"door")->GetBBox(first, second));
    // The first output is the maximum and the second the minimum. Corners (1, 2, 3), (1, 3, 3) and
    // (2, 3, 3) give (2, 3, 3) and (1, 2, 3): mesh coordinates, without the frame's translation.
    EXPECT_EQ(first, D3DXVECTOR3(2, 3, 3));
    EXPECT_EQ(second, D3DXVECTOR3(1, 2, 3));
    const BOUNDINGBOX none = GetBoundingBox(nullptr);
    EXPECT_EQ(none.minimum, D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(none.maximum, D3DXVECTOR3(0, 0, 0));
}

TEST(FrameDraw, DrawsSubsetZeroWithTheFirstMaterialAtLocalTimesWorld) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("hierarchy.x").wstring().c_str()));
    D3DXFRAME_EXTENDED* spindle = Find(model, L"SpindleHead");
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 1, 0, 0);
    device->ClearCalls();
    RenderDevice* renderer = device.device;
    // This path needs no FrameMove and ignores the parents. The spindle has three materials, yet
    // one draw is made and no texture is set.
    spindle->DrawMesh(renderer, world);
    EXPECT_EQ(device->CallsNamed("DrawMeshSubset").size(), 1u);
    EXPECT_TRUE(device->CallsNamed("SetTexture").empty());
    D3DXMATRIX placed;
    device->GetTransform(D3DTS_WORLD, &placed);
    // x = 1 comes from the world matrix and y = 8 from the frame's local one. Including the root
    // would have made x 11.
    EXPECT_EQ(placed._41, 1.0f);
    EXPECT_EQ(placed._42, 8.0f);
}

TEST(MachineMesh, CameraStartsThreeRadiiInFront) {
    RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(XFixture("plain.x").wstring().c_str()));
    EXPECT_FLOAT_EQ(model.GetSphereCentre().x, 10.0f);
    const D3DXVECTOR3 eye = model.GetInitialCameraPosition();
    // The sphere's centre lies at x = 10 but the eye stays at x = 0, so the start position does
    // not follow the centre sideways. Only its distance depends on the radius.
    EXPECT_EQ(eye.x, 0.0f);
    EXPECT_FLOAT_EQ(eye.y, 0.5f);
    EXPECT_FLOAT_EQ(eye.z, -3.0f * model.GetSphereRadius());
}

}  // namespace
