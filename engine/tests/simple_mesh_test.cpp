// Whole-file meshes drawn subset by subset, and the re-creatable buffer pair.
#include "model_fixtures.h"

#include <engine/mesh.h>
#include <engine/mesh_operations.h>
#include <engine/simple_mesh.h>
#include <engine/vertex_buffer.h>

#include <platform/notifier.h>
#include <testing/temp_dir.h>

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine_test::RecordingDeviceRef;
using engine_test::XFixture;

// Swaps in a recording notifier for the life of the object, so a test can count and read the
// message requests, and puts the former one back on destruction. The member order matters:
// previous is initialised by installing notifier, so notifier must be declared, and thus built,
// first.
struct NotifierScope {
    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previous = platform::installNotifier(notifier);
    ~NotifierScope() { platform::installNotifier(previous); }
};

// The load fails without a single notifier request, unlike a file that cannot be read. A mesh that
// failed to load still answers GetX with 0 and must take a Shutdown.
TEST(SimpleMesh, AFileWithoutMaterialsIsRefusedSilentlyAndHasNoBox) {
    NotifierScope boxes;
    RecordingDeviceRef device;
    CMachineSimpleMesh mesh;
    EXPECT_FALSE(mesh.LoadSimply(XFixture("plain.x").wstring().c_str(), device.device));
    EXPECT_TRUE(boxes.notifier->requests().empty());
    EXPECT_EQ(mesh.GetX(), 0.0f);
    mesh.Shutdown();
}

TEST(SimpleMesh, AFileThatCannotBeReadShowsTheLoadMessage) {
    NotifierScope boxes;
    RecordingDeviceRef device;
    // Each name gets a fresh mesh, and each failed load must add exactly one request; these are
    // the first two of the three counted below.
    for (const char* name : {"missing.x", "truncated.x"}) {
        CMachineSimpleMesh mesh;
        EXPECT_FALSE(mesh.LoadSimply(XFixture(name).wstring().c_str(), device.device));
    }
    // The file itself is readable here; the null device alone makes the load fail and brings the
    // count to 3.
    CMachineSimpleMesh mesh;
    EXPECT_FALSE(mesh.LoadSimply(XFixture("hierarchy.x").wstring().c_str(), nullptr));
    const auto requests = boxes.notifier->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].text, L"装入文件失败");
    EXPECT_EQ(requests[0].caption, L"提示");
}

TEST(SimpleMesh, LoadsTheWholeFileWithASubsetPerMaterialOnBothPaths) {
    for (bool progressive : {true, false}) {
        SCOPED_TRACE(progressive);
        RecordingDeviceRef device;
        CMachineSimpleMesh mesh;
        // The path is chosen before loading, since LoadSimply decides by this setting which of the
        // two meshes it leaves behind.
        mesh.EnablePMesh(progressive);
        ASSERT_TRUE(mesh.LoadSimply(XFixture("hierarchy.x").wstring().c_str(), device.device));
        // Cabinet 2, door 1, spindle 3.
        EXPECT_EQ(mesh.GetMaterialCount(), 6u);
        const Mesh* drawn = progressive ? mesh.GetProgressiveMesh()->GetMesh() : mesh.GetPlainMesh();
        ASSERT_NE(drawn, nullptr);
        // Exactly one of the two is held: with the progressive path on, the plain mesh must be
        // null, and with it off it must exist.
        EXPECT_EQ(progressive, mesh.GetPlainMesh() == nullptr);
        // Placed by the frames: the door's z of 3 moves by -1 and -5.
        D3DXVECTOR3 maximum, minimum;
        // The maximum is the first argument. Both have the same type, so swapping them would still
        // compile.
        ASSERT_TRUE(mesh.GetBBox(maximum, minimum));
        EXPECT_EQ(minimum.x, 10.0f);
        EXPECT_EQ(minimum.z, -5.0f);
        EXPECT_EQ(maximum.z, -3.0f);
        EXPECT_EQ(maximum.y, 9.0f);
        // Drops the calls recorded while loading, so that the six draws counted below, one per
        // material, all come from this render.
        device->ClearCalls();
        mesh.RenderSimpleMesh(device.device);
        EXPECT_EQ(device->CallsNamed("DrawMeshSubset").size(), 6u);
        mesh.Shutdown();
        EXPECT_EQ(mesh.GetPlainMesh(), nullptr);
        EXPECT_EQ(mesh.GetProgressiveMesh(), nullptr);
    }
}

TEST(SimpleMesh, TextureBindingDependsOnThePath) {
    testing_support::TempDir folder("xsimple");
    // The model is copied to a folder of its own so that panel.png can be put beside it; material
    // 1 then gets a texture while material 2 stays without one.
    std::filesystem::copy_file(XFixture("hierarchy.x"), folder.path() / "hierarchy.x");
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(0xFF00FF00u);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder.path() / "panel.png").string())));
    for (bool progressive : {true, false}) {
        SCOPED_TRACE(progressive);
        RecordingDeviceRef device;
        CMachineSimpleMesh mesh;
        mesh.EnablePMesh(progressive);
        ASSERT_TRUE(mesh.LoadSimply((folder.path() / "hierarchy.x").wstring().c_str(), device.device));
        ASSERT_NE(mesh.GetTexture(1), nullptr);
        EXPECT_EQ(mesh.GetTexture(2), nullptr);
        device->ClearCalls();
        mesh.RenderSimpleMesh(device.device);
        // Progressive: untextured materials keep what is bound; plain: they unbind it.
        const size_t binds = device->CallsNamed("SetTexture").size();
        // Of the six materials two have a texture. The progressive path calls SetTexture for those
        // two only, the plain path once for each material, with null for the other four.
        EXPECT_EQ(binds, progressive ? 2u : 6u);
        mesh.Shutdown();
    }
}

TEST(SimpleMesh, ToolBoxSizeIsTheExtentAlongEachAxis) {
    Mesh* quad = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_MANAGED, D3DFVF_XYZ, nullptr, &quad), S_OK);
    D3DXVECTOR3* positions = nullptr;
    // A D3DFVF_XYZ vertex is three floats, 12 bytes, the same as D3DXVECTOR3, which is why the
    // buffer can be indexed as an array of vectors. The pointer is good only until the unlock.
    quad->LockVertexBuffer(0, reinterpret_cast<void**>(&positions));
    positions[0] = D3DXVECTOR3(-10, 0, 1);
    positions[1] = D3DXVECTOR3(30, 2, 1);
    positions[2] = D3DXVECTOR3(0, -3, 4);
    quad->UnlockVertexBuffer();
    // Declared before tool and so destroyed after it: the mesh hands back this very address below,
    // so it keeps the pointer and not a copy.
    D3DMATERIAL9 material;
    CMachineSimpleMesh tool(ProgressiveMesh::Create(quad), 1, &material);
    // Each size is the largest minus the smallest coordinate: x is 30 - (-10) = 40, y is 2 - (-3)
    // = 5 and z is 4 - 1 = 3.
    EXPECT_EQ(tool.GetX(), 40.0f);
    EXPECT_EQ(tool.GetY(), 5.0f);
    EXPECT_EQ(tool.GetZ(), 3.0f);
    EXPECT_EQ(tool.GetMaterials(), &material);
    tool.Shutdown();
}

TEST(SimpleMesh, DrawsAgainAfterALostDevice) {
    RecordingDeviceRef device;
    CMachineSimpleMesh mesh;
    ASSERT_TRUE(mesh.LoadSimply(XFixture("hierarchy.x").wstring().c_str(), device.device));
    // No other call comes between the loss and the render, so the next render alone has to bring
    // back all six draws.
    mesh.LostDevice();
    device->ClearCalls();
    mesh.RenderSimpleMesh(device.device);
    EXPECT_EQ(device->CallsNamed("DrawMeshSubset").size(), 6u);
    mesh.Shutdown();
}

TEST(SimpleMesh, AFailedFullDetailBuildKeepsThePlainMeshOnScreen) {
    RecordingDeviceRef device;
    // One face whose corners all weld into one point: nothing survives the clean-up.
    Mesh* flat = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_MANAGED, D3DFVF_XYZ, nullptr, &flat), S_OK);
    D3DMATERIAL9 material;
    CMachineSimpleMesh mesh;
    mesh.AddTool(flat, 1, &material);
    // A result of 0 reports the failure. The mesh given to AddTool must stay in place and no
    // progressive mesh may be left half set, because rendering then falls back to the plain one,
    // with one draw for its one material.
    EXPECT_EQ(mesh.GeneratePMesh(device.device, flat, nullptr), 0);
    EXPECT_EQ(mesh.GetPlainMesh(), flat);
    EXPECT_EQ(mesh.GetProgressiveMesh(), nullptr);
    device->ClearCalls();
    mesh.RenderSimpleMesh(device.device);
    EXPECT_EQ(device->CallsNamed("DrawMeshSubset").size(), 1u);
    mesh.Shutdown();
}

TEST(OptimizeMesh, WeldsDuplicatesAndDropsFacesThatCollapse) {
    // Two triangles sharing an edge by duplicated corners, and one whose
    // corners weld into one edge.
    Mesh* mesh = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(3, 9, D3DXMESH_MANAGED, D3DFVF_XYZ, nullptr, &mesh), S_OK);
    D3DXVECTOR3* p = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&p));
    // Corners 0 and 3 coincide, as do 2 and 4, and 6 and 7. Welding leaves the first two triangles
    // on corners 0, 1, 2 and 5, while the third has only two distinct corners left and is dropped.
    const D3DXVECTOR3 values[9] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0},
                                   {1, 0, 0}, {5, 5, 5}, {5, 5, 5}, {6, 5, 5}};
    std::copy(values, values + 9, p);
    mesh->UnlockVertexBuffer();
    std::uint16_t* indices = nullptr;
    mesh->LockIndexBuffer(0, reinterpret_cast<void**>(&indices));
    // The mesh was created without D3DXMESH_32BIT, so its indices are 16 bits wide and must be
    // written through a 16-bit pointer.
    for (std::uint16_t i = 0; i < 9; ++i) indices[i] = i;
    mesh->UnlockIndexBuffer();
    Mesh* welded = nullptr;
    ASSERT_EQ(OptimizeMesh(mesh, true, &welded), S_OK);
    EXPECT_EQ(welded->GetNumFaces(), 2u);
    // Nine vertices become four: the points at x 5 and 6 go too, since no remaining face uses
    // them.
    EXPECT_EQ(welded->GetNumVertices(), 4u);
    Mesh* kept = nullptr;
    // Runs on the same source after the welding call, so three faces here also show that the first
    // call left its input as it was. With false the collapsing face is kept.
    ASSERT_EQ(OptimizeMesh(mesh, false, &kept), S_OK);
    EXPECT_EQ(kept->GetNumFaces(), 3u);
    welded->Release();
    kept->Release();
    mesh->Release();
}

// Members are destroyed in reverse order, so the buffers go before the device they were created
// on.
struct Buffers {
    RecordingDeviceRef device;
    CModelVertextBuf buffers;
};

TEST(ModelVertexBuf, RefusesEmptyOrSizelessVertexBuffers) {
    Buffers b;
    // The three refusals are a vertex count of 0, a format of 0, which has no vertex size, and a
    // null device. None may leave a buffer behind.
    EXPECT_FALSE(b.buffers.CreateVB(b.device.device, 0, D3DFVF_XYZ, 0, D3DPOOL_MANAGED));
    EXPECT_FALSE(b.buffers.CreateVB(b.device.device, 4, 0, 0, D3DPOOL_MANAGED));
    EXPECT_FALSE(b.buffers.CreateVB(nullptr, 4, D3DFVF_XYZ, 0, D3DPOOL_MANAGED));
    EXPECT_EQ(b.buffers.GetVB(), nullptr);
    ASSERT_TRUE(b.buffers.CreateVB(b.device.device, 4, D3DFVF_XYZ | D3DFVF_DIFFUSE, 0, D3DPOOL_MANAGED));
    // Position takes 12 bytes and the diffuse colour 4, so four vertices need 4 x 16 = 64.
    EXPECT_EQ(b.buffers.GetVB()->SizeInBytes(), 64u);
}

TEST(ModelVertexBuf, LockFlagsReachOnlyDynamicBuffers) {
    for (DWORD usage : {DWORD{0}, D3DUSAGE_DYNAMIC}) {
        Buffers b;
        ASSERT_TRUE(b.buffers.CreateVB(b.device.device, 4, D3DFVF_XYZ, usage, D3DPOOL_DEFAULT));
        const auto before = b.buffers.GetVB()->Version();
        void* data = nullptr;
        // A read-only lock changes nothing, unless the flag is dropped.
        ASSERT_TRUE(b.buffers.LockVB(1, 2, &data, D3DLOCK_READONLY));
        // The first argument counts vertices, not bytes: starting at vertex 1 with a 12-byte
        // vertex gives offset 12.
        EXPECT_EQ(data, b.buffers.GetVB()->Data() + 12);
        b.buffers.UnlockVB();
        // For usage 0 the read-only flag is dropped, the lock counts as a write and the version
        // moves on. For a dynamic buffer the flag arrives and the version stays.
        EXPECT_EQ(b.buffers.GetVB()->Version() == before, usage == D3DUSAGE_DYNAMIC);
    }
}

TEST(ModelVertexBuf, LocksTheWholeIndexBufferForZeroAndZero) {
    Buffers b;
    void* data = nullptr;
    // Locking before any index buffer exists has to fail, not hand out a pointer.
    EXPECT_FALSE(b.buffers.LockIB(0, 0, &data, 0));
    ASSERT_TRUE(b.buffers.CreateVB(b.device.device, 4, D3DFVF_XYZ, 0, D3DPOOL_MANAGED));
    // The null device is accepted because the device given to CreateVB just before is remembered;
    // the order of the two calls matters here.
    ASSERT_TRUE(b.buffers.CreateIB(nullptr, 6, true, 0, D3DPOOL_MANAGED));
    ASSERT_TRUE(b.buffers.LockIB(0, 0, &data, 0));
    EXPECT_EQ(data, b.buffers.GetIB()->Data());
    b.buffers.UnlockIB();
    // The third argument of CreateIB asked for 32-bit indices, so six of them take 6 x 4 = 24
    // bytes.
    EXPECT_EQ(b.buffers.GetIB()->SizeInBytes(), 24u);
    // The range would end at 28, past the end of the 24-byte buffer, so it is refused.
    EXPECT_FALSE(b.buffers.LockIB(20, 8, &data, 0));
}

TEST(ModelVertexBuf, ResetRecreatesWhatWasRemembered) {
    Buffers b;
    // An index buffer alone, made before any vertex buffer, on the device it is given.
    ASSERT_TRUE(b.buffers.CreateIB(b.device.device, 3, false, 0, D3DPOOL_DEFAULT));
    b.buffers.onLostDevice();
    EXPECT_EQ(b.buffers.GetIB(), nullptr);
    b.buffers.onResetDevice();
    ASSERT_NE(b.buffers.GetIB(), nullptr);
    EXPECT_EQ(b.buffers.GetIB()->Format(), D3DFMT_INDEX16);
    // Only what was created before is made again; no vertex buffer had been asked for, so none
    // appears.
    EXPECT_EQ(b.buffers.GetVB(), nullptr);

    ASSERT_TRUE(b.buffers.CreateVB(b.device.device, 3, D3DFVF_XYZ | D3DFVF_NORMAL, D3DUSAGE_DYNAMIC, D3DPOOL_DEFAULT));
    // ShutDown does not forget the creation arguments: a reset after it must still give a vertex
    // buffer of the same size, usage and pool.
    b.buffers.ShutDown();
    b.buffers.onResetDevice();
    ASSERT_NE(b.buffers.GetVB(), nullptr);
    // Position and normal take 12 bytes each, so three vertices need 3 x 24 = 72.
    EXPECT_EQ(b.buffers.GetVB()->SizeInBytes(), 72u);
    EXPECT_EQ(b.buffers.GetVB()->Usage(), D3DUSAGE_DYNAMIC);
    EXPECT_EQ(b.buffers.GetVB()->Pool(), D3DPOOL_DEFAULT);
}

TEST(ModelVertexBuf, DrawsFromTheBoundStream) {
    Buffers b;
    ASSERT_TRUE(b.buffers.CreateVB(b.device.device, 6, D3DFVF_XYZ, 0, D3DPOOL_MANAGED));
    ASSERT_TRUE(b.buffers.CreateIB(b.device.device, 6, false, 0, D3DPOOL_MANAGED));
    // Stream binds the buffers and their stride, and the draws below rely on that, so it has to
    // come first.
    b.buffers.Stream(b.device.device);
    EXPECT_EQ(b.device->State().streamStride, 12u);
    // Two triangles of a list use 2 x 3 = 6 vertices, exactly what the buffer holds.
    EXPECT_TRUE(b.buffers.Render(b.device.device, 0, 2, D3DPT_TRIANGLELIST));
    EXPECT_TRUE(b.buffers.RenderIndexed(b.device.device, 6, 0, 2, D3DPT_TRIANGLELIST));
    EXPECT_EQ(b.device->CallsNamed("DrawPrimitive").size(), 1u);
    EXPECT_EQ(b.device->CallsNamed("DrawIndexedPrimitive").size(), 1u);
}

}  // namespace
