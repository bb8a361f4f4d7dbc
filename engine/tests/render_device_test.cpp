// The device's CPU side through the recording device: defaults, setters and
// getters, references held by bindings, resource locks and versions, draw
// validation, scripted loss, and the recording factory.
#include <engine/device_factory.h>
#include <engine/mesh.h>
#include <engine/recording_device.h>

#include "recording_device_ref.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The frame size the viewport tests expect.
struct DeviceRef : engine_test::RecordingDeviceRef {
    // Width and height differ from each other and from the base's 64 x 64, so a swapped or ignored
    // size shows.
    DeviceRef() : RecordingDeviceRef(320, 240) {}
};

TEST(RenderDevice, StartsWithTheDefaultStateAndAFullViewport) {
    DeviceRef device;
    DWORD value = 0;
    const struct {
        D3DRENDERSTATETYPE state;
        DWORD expected;
    } defaults[] = {{D3DRS_ZENABLE, D3DZB_TRUE},        {D3DRS_CULLMODE, D3DCULL_CCW},
                    {D3DRS_FILLMODE, D3DFILL_SOLID},     {D3DRS_LIGHTING, TRUE},
                    {D3DRS_COLORVERTEX, TRUE},           {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
                    {D3DRS_NORMALIZENORMALS, FALSE},     {D3DRS_SRCBLEND, D3DBLEND_ONE},
                    {D3DRS_DESTBLEND, D3DBLEND_ZERO},    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
                    {D3DRS_STENCILMASK, 0xFFFFFFFFu},    {D3DRS_ALPHABLENDENABLE, FALSE}};
    for (const auto& d : defaults) {
        ASSERT_EQ(device->GetRenderState(d.state, &value), S_OK);
        // The loop shares one check among the states, so the message names the one that failed.
        EXPECT_EQ(value, d.expected) << "state " << d.state;
    }
    device->GetTextureStageState(0, D3DTSS_COLOROP, &value);
    // Stage 0 modulates and stage 1 is disabled, so by default texture blending ends after the
    // first stage.
    EXPECT_EQ(value, DWORD(D3DTOP_MODULATE));
    device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, DWORD(D3DTOP_DISABLE));
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 320u);
    EXPECT_EQ(viewport.Height, 240u);
}

TEST(RenderDevice, RecordsEveryCallWithItsArguments) {
    DeviceRef device;
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF2D32AAu, 1.0f, 0);
    const auto calls = device->Calls();
    // Exactly three: creating the device leaves nothing in the record.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "SetRenderState");
    // Enumerators are recorded as plain numbers: D3DRS_CULLMODE is 22 and D3DCULL_NONE is 1.
    EXPECT_EQ(calls[0].arguments, "22, 1");
    EXPECT_EQ(calls[1].arguments, "0, 1, 1");
    EXPECT_EQ(calls[2].name, "Clear");
    // These are the rectangle count, the flags, the colour in hexadecimal, the depth and the
    // stencil value. The null rectangle pointer is left out of the text.
    EXPECT_EQ(calls[2].arguments, "0, 1, 0xFF2D32AA, 1, 0");
    EXPECT_EQ(device->CallsNamed("Clear").size(), 1u);
}

TEST(RenderDevice, RejectsOutOfRangeStatesAndNullRecords) {
    DeviceRef device;
    // The count itself is the first value past the valid range, so this and the next call test the
    // limit exactly.
    EXPECT_EQ(device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(kRenderStateCount), 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTextureStageState(kTextureStageCount, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetLight(kMaxActiveLights, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTransform(D3DTS_WORLD, nullptr), D3DERR_INVALIDCALL);
    // Stream 1 is refused even for unbinding with a null buffer; the other tests bind on stream 0.
    EXPECT_EQ(device->SetStreamSource(1, nullptr, 0, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetFVF(0x004 /* pre-transformed positions */), D3DERR_INVALIDCALL);
    D3DLIGHT9 light;
    // Reading a light that was neither set nor enabled is an error and yields no default; the next
    // test shows that enabling creates one.
    EXPECT_EQ(device->GetLight(0, &light), D3DERR_INVALIDCALL);  // never set
}

TEST(RenderDevice, EnablingAnUnsetLightGivesTheDefaultLight) {
    DeviceRef device;
    // Slot 3 has not been set, so enabling it must fill it first: a white directional light that
    // shines along +z.
    ASSERT_EQ(device->LightEnable(3, TRUE), S_OK);
    D3DLIGHT9 light;
    ASSERT_EQ(device->GetLight(3, &light), S_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(light.Diffuse.r, 1.0f);
    EXPECT_EQ(light.Direction.z, 1.0f);
}

TEST(RenderDevice, BindingsHoldReferencesUntilUnbound) {
    DeviceRef device;
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(48, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), S_OK);
    Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), S_OK);
    // The stride of 12 is one position of three floats.
    device->SetStreamSource(0, vb, 0, 12);
    device->SetTexture(0, texture);
    // AddRef returns the new count, which makes it a way to read the count; the Release below
    // takes this extra reference back.
    EXPECT_EQ(vb->AddRef(), 3u);  // ours, the binding's and this one
    vb->Release();
    Texture* got = nullptr;
    device->GetTexture(0, &got);
    EXPECT_EQ(got, texture);
    // GetTexture adds a reference for its caller. The count was 3 (the creator's, the binding's,
    // this one), and releasing it leaves 2.
    EXPECT_EQ(got->Release(), 2u);
    // Both bindings must go before the final releases, or the counts below would end at 1 and not
    // at 0.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetTexture(0, nullptr);
    EXPECT_EQ(vb->Release(), 0u);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST(RenderDevice, ReleasingTheDeviceDropsItsBindings) {
    VertexBuffer* vb = nullptr;
    {
        // The inner scope ends the device's life before the buffer's, with the buffer still bound.
        DeviceRef device;
        ASSERT_EQ(device->CreateVertexBuffer(48, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), S_OK);
        device->SetStreamSource(0, vb, 0, 12);
    }
    EXPECT_EQ(vb->Release(), 0u);  // the device's reference went with it; the buffer outlives the device
}

TEST(RenderDevice, LocksCheckTheirRangeAndCountChanges) {
    DeviceRef device;
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, D3DFVF_XYZ, D3DPOOL_DEFAULT, &vb), S_OK);
    void* data = nullptr;
    const auto version = vb->Version();
    // 60 + 8 = 68 runs past the 64 bytes, so the lock is refused and the buffer stays unlocked.
    EXPECT_EQ(vb->Lock(60, 8, &data, 0), D3DERR_INVALIDCALL);
    // 16 + 48 = 64 ends exactly at the buffer's end, which is still allowed.
    EXPECT_EQ(vb->Lock(16, 48, &data, D3DLOCK_DISCARD), S_OK);
    // The pointer handed out already includes the offset, so writing starts at its first byte.
    EXPECT_EQ(static_cast<unsigned char*>(data) - vb->Data(), 16);
    std::memset(data, 0xAB, 48);
    EXPECT_EQ(vb->Version(), version);  // not yet: only the unlock publishes
    vb->Unlock();
    EXPECT_GT(vb->Version(), version);
    const auto afterWrite = vb->Version();
    // Offset and size of zero lock the whole buffer. A read-only lock leaves the version alone, so
    // whoever compares versions sees no change.
    vb->Lock(0, 0, &data, D3DLOCK_READONLY);
    vb->Unlock();
    EXPECT_EQ(vb->Version(), afterWrite);
    EXPECT_EQ(vb->Unlock(), D3DERR_INVALIDCALL);  // not locked
    vb->Release();
}

TEST(RenderDevice, CreationRejectsWhatTheDeviceCannotHold) {
    DeviceRef device;
    // Starts as a non-null value that is never dereferenced, to show that a failed creation writes
    // null to the output.
    VertexBuffer* vb = reinterpret_cast<VertexBuffer*>(1);
    EXPECT_EQ(device->CreateVertexBuffer(0, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), D3DERR_INVALIDCALL);
    EXPECT_EQ(vb, nullptr);
    IndexBuffer* ib = nullptr;
    // Twelve bytes would be a fine size; it is the colour format that cannot describe indices.
    EXPECT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &ib), D3DERR_INVALIDCALL);
    Texture* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    // Zero levels asks for the full chain, each level half the one before and no side below 1.
    ASSERT_EQ(device->CreateTexture(8, 2, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), S_OK);
    EXPECT_EQ(texture->GetLevelCount(), 4u);  // 8x2, 4x1, 2x1, 1x1
    D3DLOCKED_RECT locked;
    // Level 1 exists in this texture, yet locking it is refused.
    EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    // The right edge of 9 is one past the width of 8; the other edges fit.
    RECT outside{0, 0, 9, 2};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    texture->Release();
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {1, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0}, D3DDECL_END()};
    VertexDeclaration* declaration = nullptr;
    EXPECT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3DERR_INVALIDCALL);  // second stream
}

TEST(RenderDevice, DrawsNeedAVertexSourceAndAPrimitive) {
    DeviceRef device;
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);  // nothing bound
    VertexBuffer* vb = nullptr;
    // 36 bytes hold three positions of 12 bytes, just enough for one triangle.
    device->CreateVertexBuffer(36, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb);
    device->SetStreamSource(0, vb, 0, 12);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);  // no format
    // With the buffer already bound, the vertex format was the last thing lacking, so the same
    // draw call now succeeds.
    device->SetFVF(D3DFVF_XYZ);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), S_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3DERR_INVALIDCALL);  // no indices
    EXPECT_EQ(device->DrawMeshSubset(nullptr, 0), D3DERR_INVALIDCALL);
    device->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
    // The rejected draws are recorded too: three failures and one success make four. The indexed
    // and mesh draws go under other names.
    EXPECT_EQ(device->CallsNamed("DrawPrimitive").size(), 4u);
}

TEST(RenderDevice, ScriptedLossAndResetRestoreTheDefaults) {
    DeviceRef device;
    // Each scripted result is used up by one call; once the list is empty, Present succeeds again.
    device->ScriptPresent({D3DERR_DEVICELOST});
    device->ScriptCooperativeLevel({D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET});
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Moves one state off its default, so that the reset has something to restore.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    D3DPRESENT_PARAMETERS parameters = device->PresentParameters();
    parameters.BackBufferWidth = 100;
    parameters.BackBufferHeight = 50;
    // A reset that fails must not take over the new size, so the width checked below is still 320.
    device->SetResetResult(D3DERR_DEVICELOST);
    EXPECT_EQ(device->Reset(&parameters), D3DERR_DEVICELOST);
    EXPECT_EQ(device->PresentParameters().BackBufferWidth, 320u);
    device->SetResetResult(S_OK);
    EXPECT_EQ(device->Reset(&parameters), S_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), S_OK);
    DWORD lighting = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, DWORD(TRUE));
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    // The viewport was not set by hand: a successful reset makes it cover the new back buffer.
    EXPECT_EQ(viewport.Width, 100u);
    EXPECT_EQ(viewport.Height, 50u);
}

TEST(DeviceFactory, RecordingFactoryAnswersFromItsCapabilitiesAndCanFail) {
    RecordingDeviceFactory factory;
    // Installs a local object for the whole process, so it must be taken out again before this
    // test returns.
    SetDeviceFactory(&factory);
    DeviceFactory& current = CurrentDeviceFactory();
    EXPECT_EQ(&current, &factory);
    EXPECT_EQ(current.CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                        D3DFMT_D24S8),
              S_OK);
    EXPECT_EQ(current.CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                        D3DFMT_D32),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(current.CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D16), S_OK);
    DWORD quality = 0;
    EXPECT_EQ(current.CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_D24S8, TRUE, D3DMULTISAMPLE_4_SAMPLES,
                                                 &quality),
              S_OK);
    // This is the number of quality levels, so 1 means that level 0 is the one to ask for.
    EXPECT_EQ(quality, 1u);
    EXPECT_EQ(current.CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_D24S8, TRUE, D3DMULTISAMPLE_8_SAMPLES,
                                                 &quality),
              D3DERR_NOTAVAILABLE);
    D3DCAPS9 caps;
    EXPECT_EQ(current.GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);

    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 32;
    RenderDevice* device = nullptr;
    // The result is read at each CreateDevice call, so one factory can first fail and then
    // succeed.
    factory.createResult = D3DERR_NOTAVAILABLE;
    EXPECT_EQ(current.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device, nullptr);
    factory.createResult = S_OK;
    ASSERT_EQ(current.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device), S_OK);
    ASSERT_EQ(factory.Devices().size(), 1u);
    EXPECT_EQ(factory.Devices()[0], device);
    // Both attempts are counted, while Devices() holds just the one that succeeded.
    EXPECT_EQ(factory.CreateCalls().size(), 2u);
    device->Release();
    // Without this, CurrentDeviceFactory would go on referring to an object that ends with this
    // scope.
    SetDeviceFactory(nullptr);
}

}  // namespace
