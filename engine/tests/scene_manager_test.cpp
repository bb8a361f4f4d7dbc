// The scene on the recording device: the depth and multisample choice,
// device creation and its boxes, camera and light selection, fill and alpha
// modes, and the numbered sounds.
#include "device/call_text.h"
#include "test_waves.h"

#include <engine/d3dx_math.h>
#include <engine/recording_device.h>
#include <engine/render_surface.h>
#include <engine/scene_manager.h>
#include <platform/notifier.h>
#include <testing/recording_sound_backend.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::device::callText;

// Each call gives a new made-up handle, the first being 0x5C001 because the counter is raised
// before it is returned. It names no real window and only serves as the key under which a test
// registers its surface, so two tests in one run never share one.
HWND nextWindow() {
    static std::uintptr_t next = 0x5C000;
    return reinterpret_cast<HWND>(++next);
}

// Holds one scene together with the process-wide pieces it depends on: the device factory, the
// notifier and the registered surface. The constructor puts them in place and the destructor takes
// them out again, so a test only has to set capabilities before it creates the device.
class SceneTest : public ::testing::Test {
protected:
    // The members are all built before this body runs, so the factory and notifier exist when they
    // are handed over. The scene exists by then too, but it asks for a device only in
    // CreateTheD3DDevice, when the recording factory is already in place.
    SceneTest() : window(nextWindow()) {
        SetDeviceFactory(&factory);
        previousNotifier = platform::installNotifier(notifier);
        // The back buffer takes its size from this surface, which is where the 640 by 480 checked
        // below comes from.
        RegisterOffscreenSurface(window, 640, 480);
    }
    ~SceneTest() override {
        // The scene must go while its surface and factory are still registered. Left to member
        // destruction, it would go only after this whole body had run.
        scene.reset();
        UnregisterSurface(window);
        // The notifier is shared by the whole process, so the earlier one is put back for the
        // tests that follow.
        platform::installNotifier(previousNotifier);
        // The registered pointer refers to a member of this fixture and must not outlive it. With
        // null, creation falls back to the OpenGL factory.
        SetDeviceFactory(nullptr);
    }

    // The newest device the factory made, or null if it has made none. callsSinceClear uses the
    // result unchecked, so it needs a created device.
    RecordingDevice* device() { return factory.Devices().empty() ? nullptr : factory.Devices().back(); }

    // Texts come in the order the boxes were asked for, so tests may pick them by index.
    std::vector<std::wstring> boxTexts() const {
        std::vector<std::wstring> texts;
        for (const auto& request : notifier->requests()) texts.push_back(request.text);
        return texts;
    }

    // Calls made after the device was created, as "name(arguments)".
    std::vector<std::string> callsSinceClear() {
        std::vector<std::string> out;
        for (const auto& call : device()->Calls()) out.push_back(call.name + "(" + call.arguments + ")");
        return out;
    }

    // Builds the line expected in the call log. The value passes through callText, and the state
    // is cast to a plain number first, so expected lines are written in one form throughout.
    static std::string renderState(D3DRENDERSTATETYPE state, DWORD value) {
        return "SetRenderState(" + callText(static_cast<unsigned>(state), value) + ")";
    }

    // Declared before the scene and so destroyed after it, which matters because only its address
    // is registered.
    RecordingDeviceFactory factory;
    // Shared with the platform, so the fixture can still read the requests after the scene has
    // made them.
    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    HWND window;
    // Held by pointer so that the destructor can end the scene's life early, before the surface is
    // unregistered.
    std::unique_ptr<CSceneManager> scene = std::make_unique<CSceneManager>();
};

// Calls the choice directly, without a scene or a device, so each row depends on nothing but the
// capabilities and the wish for anti-aliasing.
TEST(DepthAndMultisampleChoice, TakesTheFirstDepthFormatAndTheHighestSampleCount) {
    // The first three fields are the input and the rest the expected choice. Support and samples
    // are separate because an adapter may offer multisampling that nobody asked for.
    struct Case {
        std::vector<D3DFORMAT> depths;
        DWORD maxSamples;
        bool wanted;
        bool autoDepth;
        D3DFORMAT depth;
        bool supported;
        D3DMULTISAMPLE_TYPE samples;
    };
    // The order of the offered formats does not matter: D32 is last in the first row and still
    // wins, and D24S8 beats the D24X8 listed before it. D24X4S4 alone counts as no depth format.
    // An offer of 32 samples is cut to 16, and an offer of 1 counts as no support. With 8 offered
    // but not wanted, support is true and the samples stay at none.
    const Case cases[] = {
        {{D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D32}, 0, false, true, D3DFMT_D32, false, D3DMULTISAMPLE_NONE},
        {{D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8}, 0, false, true, D3DFMT_D24S8, false, D3DMULTISAMPLE_NONE},
        {{D3DFMT_D16}, 0, false, true, D3DFMT_D16, false, D3DMULTISAMPLE_NONE},
        {{D3DFMT_D24X4S4}, 0, false, false, D3DFMT_UNKNOWN, false, D3DMULTISAMPLE_NONE},
        {{}, 0, false, false, D3DFMT_UNKNOWN, false, D3DMULTISAMPLE_NONE},
        {{D3DFMT_D24S8}, 8, true, true, D3DFMT_D24S8, true, D3DMULTISAMPLE_8_SAMPLES},
        {{D3DFMT_D24S8}, 8, false, true, D3DFMT_D24S8, true, D3DMULTISAMPLE_NONE},
        {{D3DFMT_D24S8}, 32, true, true, D3DFMT_D24S8, true, D3DMULTISAMPLE_16_SAMPLES},
        {{D3DFMT_D24S8}, 2, true, true, D3DFMT_D24S8, true, D3DMULTISAMPLE_2_SAMPLES},
        {{D3DFMT_D24S8}, 1, true, true, D3DFMT_D24S8, false, D3DMULTISAMPLE_NONE},
    };
    for (const Case& c : cases) {
        DeviceCapabilities capabilities;
        capabilities.depthFormats = c.depths;
        capabilities.maxSamples = c.maxSamples;
        const DepthAndMultisampleChoice choice = ChooseDepthAndMultisample(capabilities, c.wanted);
        SCOPED_TRACE(testing::Message() << "depths " << c.depths.size() << " samples " << c.maxSamples);
        EXPECT_EQ(choice.autoDepthStencil, c.autoDepth);
        EXPECT_EQ(choice.depthFormat, c.depth);
        EXPECT_EQ(choice.antiAliasSupported, c.supported);
        EXPECT_EQ(choice.samples, c.samples);
    }
}

TEST_F(SceneTest, CreatesTheDeviceWithTheChosenDepthAndSamples) {
    // Capabilities and the anti-alias wish must be set before creation, because the present
    // parameters are settled there.
    factory.capabilities.maxSamples = 8;
    scene->EnableAntiAlias(true);
    ASSERT_TRUE(scene->CreateTheD3DDevice(window, false));
    EXPECT_TRUE(scene->m_bDeviceCreated);
    ASSERT_NE(scene->GetDevice(), nullptr);
    EXPECT_EQ(scene->GetDevice(), device());
    const D3DPRESENT_PARAMETERS& parameters = scene->GetDevice()->PresentParameters();
    EXPECT_EQ(parameters.BackBufferWidth, 640u);
    EXPECT_EQ(parameters.BackBufferHeight, 480u);
    EXPECT_EQ(parameters.MultiSampleType, D3DMULTISAMPLE_8_SAMPLES);
    EXPECT_TRUE(parameters.EnableAutoDepthStencil);
    EXPECT_EQ(parameters.AutoDepthStencilFormat, D3DFMT_D24S8);
    EXPECT_TRUE(scene->IsAntiAliasSupport());
    // Possible here because the chosen D24S8 has stencil bits; the tests below take away first the
    // depth format and then the stencil.
    EXPECT_TRUE(scene->m_bShadowVolume);
    EXPECT_TRUE(scene->m_bDepthBias);
    EXPECT_EQ(scene->m_AdapterDesc, L"recording adapter");
    EXPECT_EQ(scene->m_Viewport.Width, 640u);
    EXPECT_EQ(scene->m_Viewport.Height, 480u);
    EXPECT_TRUE(boxTexts().empty());
    DWORD value = 0;
    // Read back from the device rather than from the scene, so this shows the state that drawing
    // would really use.
    scene->GetDevice()->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCULL_CCW));
    scene->GetDevice()->GetRenderState(D3DRS_FILLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DFILL_SOLID));
}

TEST_F(SceneTest, WithoutADepthFormatTheDeviceHasNoDepthBufferAndNoShadows) {
    // An empty list leaves nothing to choose, so the automatic depth buffer is off, and without a
    // stencil there can be no shadow volumes. Creation itself still succeeds.
    factory.capabilities.depthFormats.clear();
    ASSERT_TRUE(scene->CreateTheD3DDevice(window, false));
    EXPECT_FALSE(scene->GetDevice()->PresentParameters().EnableAutoDepthStencil);
    EXPECT_FALSE(scene->m_bShadowVolume);
    // Offered but not wanted: supported, not applied.
    EXPECT_TRUE(scene->IsAntiAliasSupport());
    EXPECT_EQ(scene->GetDevice()->PresentParameters().MultiSampleType, D3DMULTISAMPLE_NONE);
}

TEST_F(SceneTest, ShadowVolumesNeedAStencilInTheChosenDepthFormat) {
    // D24S8 passes the adapter test, but D32 is chosen and has no stencil.
    factory.capabilities.depthFormats = {D3DFMT_D32, D3DFMT_D24S8};
    ASSERT_TRUE(scene->CreateTheD3DDevice(window, false));
    EXPECT_EQ(scene->GetDevice()->PresentParameters().AutoDepthStencilFormat, D3DFMT_D32);
    EXPECT_FALSE(scene->m_bShadowVolume);
    // The adapter check passes because D24S8 is on offer, yet the flag above is false. Shadow
    // volumes therefore depend on the format actually chosen and not only on this check.
    EXPECT_TRUE(scene->IsDeviceAcceptable(&scene->m_Caps, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true, nullptr));
    // Answers 1 for a format in the offered list and 0 for one that is not, whichever format the
    // device uses.
    EXPECT_EQ(scene->IsDepthFormatOk(D3DFMT_D24S8, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8), 1);
    EXPECT_EQ(scene->IsDepthFormatOk(D3DFMT_D16, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8), 0);
    // The shader version is the only thing changed since the accepted call above, so it alone
    // causes the refusal.
    scene->m_Caps.PixelShaderVersion = D3DPS_VERSION(1, 4);
    EXPECT_FALSE(scene->IsDeviceAcceptable(&scene->m_Caps, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true, nullptr));
}

TEST_F(SceneTest, CheckDisplayModeMatchesTheBitDepth) {
    struct Case {
        D3DFORMAT display;
        D3DFORMAT for16;
        D3DFORMAT for32;
    };
    // The answer is the display's own format if it fits the bit depth asked for, and unknown
    // otherwise. X1R5G5B5 has 15 colour bits but counts as 16. The formats with alpha bits match
    // neither depth, even A8R8G8B8 with its 32 bits.
    const Case cases[] = {
        {D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_UNKNOWN},
        {D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5, D3DFMT_UNKNOWN},
        {D3DFMT_A1R5G5B5, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN},
        {D3DFMT_X4R4G4B4, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN},  // not one of the known display formats
        {D3DFMT_X8R8G8B8, D3DFMT_UNKNOWN, D3DFMT_X8R8G8B8},
        {D3DFMT_A8R8G8B8, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN},
        {D3DFMT_A2R10G10B10, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN},
    };
    for (const Case& c : cases) {
        // The display mode is read again on each check, so one scene can serve all rows, and no
        // device is needed.
        factory.capabilities.displayMode.Format = c.display;
        SCOPED_TRACE(static_cast<unsigned>(c.display));
        EXPECT_EQ(scene->CheckDisplayMode(16), c.for16);
        EXPECT_EQ(scene->CheckDisplayMode(32), c.for32);
        // A depth of 24 matches no row, not even X8R8G8B8 with its 24 colour bits.
        EXPECT_EQ(scene->CheckDisplayMode(24), D3DFMT_UNKNOWN);
    }
}

TEST_F(SceneTest, AFailedCreationShowsTheNotAvailableTextAndReturnsFalse) {
    // The factory now refuses with this code, and the scene must stay without a device instead of
    // keeping a half-made one.
    factory.createResult = D3DERR_NOTAVAILABLE;
    EXPECT_FALSE(scene->CreateTheD3DDevice(window, false));
    EXPECT_FALSE(scene->m_bDeviceCreated);
    EXPECT_EQ(scene->GetDevice(), nullptr);
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with this. The later pieces are searched for anywhere.
    EXPECT_EQ(texts[0].rfind(L"CreateDevice:This device does not support the queried technique.\n\n请开启显卡硬件加速,\n", 0),
              0u);
    EXPECT_NE(texts[0].find(L"\n\nPlease enable Hardware Acceleration,\n"), std::wstring::npos);
    EXPECT_NE(texts[0].find(L"select \"Full\" ,enable \"Enable writing combining\" ,click OK .\n"), std::wstring::npos);
    EXPECT_TRUE(notifier->requests()[0].caption.empty());
    // Nothing to draw with: the selections do nothing.
    scene->SelCamera(0);
    scene->Sel2DCamera();
    // Unlike the selections, which return quietly, Reset reports the absent device to its caller.
    EXPECT_EQ(scene->Reset(), D3DERR_INVALIDCALL);
}

TEST_F(SceneTest, WithoutOpenGLTheDeviceIsNotAvailable) {
    // This test program starts no GUI application, so the OpenGL factory
    // finds no context.
    SetDeviceFactory(nullptr);
    EXPECT_FALSE(scene->CreateTheD3DDevice(window, false));
    EXPECT_EQ(scene->GetDevice(), nullptr);
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind(L"CreateDevice:This device does not support the queried technique.", 0), 0u);
}

// No device is created here: the box text is built from the given name and result code alone.
TEST_F(SceneTest, ErrorBoxTextsByResult) {
    scene->DisplayErrorMessage(L"Present", D3DERR_DEVICELOST);
    scene->DisplayErrorMessage(L"DrawPrimitive", D3DERR_INVALIDCALL);
    scene->DisplayErrorMessage(L"CreateTexture", D3DERR_OUTOFVIDEOMEMORY);
    scene->DisplayErrorMessage(L"Lock", E_FAIL);
    scene->DisplayErrorMessage(L"CreateDevice", D3DERR_NOTAVAILABLE);
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], L"Present:Device lost");
    EXPECT_EQ(texts[1], L"DrawPrimitive:Invalid Call");
    EXPECT_EQ(texts[2], L"CreateTexture:Out of video memory");
    // A code without wording of its own is shown as eight hexadecimal digits; E_FAIL is
    // 0x80004005.
    EXPECT_EQ(texts[3], L"Lock:0x80004005");
    EXPECT_EQ(texts[4].rfind(L"CreateDevice:This device does not support the queried technique.", 0), 0u);
    // The long advice belongs to the result code, as it appears here without any creation being
    // tried.
    EXPECT_NE(texts[4].find(L"Troubleshoot,enable Hardware acceleration."), std::wstring::npos);
}

// Adds a device, two lights and two cameras, and starts each test with an empty call log.
class SceneWithDevice : public SceneTest {
protected:
    SceneWithDevice() {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is reported but does not stop the set-up.
        EXPECT_TRUE(scene->CreateTheD3DDevice(window, false));
        D3DLIGHT9 light;
        light.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
        light.Direction = {0.0f, 0.0f, 1.0f};
        scene->CreateLight(light);
        // The same light object is changed and passed again. The first light must keep its own
        // direction, which a test below checks.
        light.Direction = {1.0f, 0.0f, 0.0f};
        scene->CreateLight(light);
        scene->CreateCamera({0.0f, 0.0f, -50.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0f, 3000.0f, false, 0,
                            0);
        // Differs from the first camera in place and in depth range, so choosing the wrong one
        // shows up as different matrices.
        scene->CreateCamera({0.0f, 10.0f, -80.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2.0f, 1000.0f, true, 0,
                            0);
        // Drops what creation and set-up logged, so the tests can compare the whole log with their
        // own calls.
        device()->ClearCalls();
    }

    std::string transform(D3DTRANSFORMSTATETYPE which, const D3DXMATRIX& matrix) {
        return "SetTransform(" + callText(static_cast<unsigned>(which), matrix) + ")";
    }
    // What SelCamera sends for the lights: each one is set and then enabled, in index order, and
    // lighting is switched on last. The 2 matches the lights made in the constructor.
    std::vector<std::string> lightCalls() {
        std::vector<std::string> out;
        for (DWORD i = 0; i < 2; ++i) {
            out.push_back("SetLight(" + callText(i, scene->m_Lights[i]) + ")");
            out.push_back("LightEnable(" + callText(i, TRUE) + ")");
        }
        out.push_back(renderState(D3DRS_LIGHTING, TRUE));
        return out;
    }
};

TEST_F(SceneWithDevice, SelCameraSetsTheCameraTheFrameStatesAndEveryLight) {
    scene->SelCamera(1);
    const _CAMERA& camera = scene->GetCamera(1);
    // The full list is compared, so an extra, absent or reordered call fails the test.
    std::vector<std::string> expected = {
        transform(D3DTS_PROJECTION, camera.projection),
        transform(D3DTS_VIEW, camera.view),
        renderState(D3DRS_ZENABLE, TRUE),
        renderState(D3DRS_NORMALIZENORMALS, TRUE),
        renderState(D3DRS_ALPHABLENDENABLE, FALSE),
    };
    for (const auto& call : lightCalls()) expected.push_back(call);
    EXPECT_EQ(callsSinceClear(), expected);

    device()->ClearCalls();
    // SelCamera reads this flag each time it is called. When set, the two blend factors follow the
    // enabling call; when clear, blending is only switched off.
    scene->m_bAlphaMode = true;
    scene->SelCamera(0);
    const _CAMERA& first = scene->GetCamera(0);
    expected = {
        transform(D3DTS_PROJECTION, first.projection),
        transform(D3DTS_VIEW, first.view),
        renderState(D3DRS_ZENABLE, TRUE),
        renderState(D3DRS_NORMALIZENORMALS, TRUE),
        renderState(D3DRS_ALPHABLENDENABLE, TRUE),
        renderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR),
        renderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR),
    };
    for (const auto& call : lightCalls()) expected.push_back(call);
    EXPECT_EQ(callsSinceClear(), expected);

    // A camera that does not exist changes nothing.
    device()->ClearCalls();
    // One index is past the two cameras and the other is below zero, so both ends of the range are
    // covered.
    scene->SelCamera(7);
    scene->SelCamera(-1);
    EXPECT_TRUE(device()->Calls().empty());
}

TEST_F(SceneWithDevice, Sel2DCameraUsesTheOrthographicMatricesWithoutDepthAndLighting) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    scene->Sel2DCamera();
    // The world matrix is reset as well, or the transform of the last mesh drawn would still move
    // the flat drawing. Depth and lighting stay off until something such as SelCamera turns them
    // on.
    const std::vector<std::string> expected = {
        transform(D3DTS_PROJECTION, *scene->m_Camera.GetOrthoMatrix()),
        transform(D3DTS_VIEW, *scene->m_Camera.GetOViewMatrix()),
        transform(D3DTS_WORLD, identity),
        renderState(D3DRS_ZENABLE, FALSE),
        renderState(D3DRS_LIGHTING, FALSE),
    };
    EXPECT_EQ(callsSinceClear(), expected);
}

TEST_F(SceneWithDevice, WireframeSwitchesLightingOffUntilTheNextSelCamera) {
    DWORD value = 0;
    // Switches lighting on first, so the FALSE read further down must come from SelFillMode.
    scene->SelCamera(0);
    scene->SelFillMode(true);
    scene->GetDevice()->GetRenderState(D3DRS_FILLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DFILL_WIREFRAME));
    scene->SelFillMode(false);
    scene->GetDevice()->GetRenderState(D3DRS_FILLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DFILL_SOLID));
    // Going back to solid restores the fill mode but not the lighting. Whatever is drawn before
    // the next SelCamera is therefore unlit.
    scene->GetDevice()->GetRenderState(D3DRS_LIGHTING, &value);
    EXPECT_EQ(value, static_cast<DWORD>(FALSE));
    scene->SelCamera(0);
    scene->GetDevice()->GetRenderState(D3DRS_LIGHTING, &value);
    EXPECT_EQ(value, static_cast<DWORD>(TRUE));
}

TEST_F(SceneWithDevice, AlphaModeSwitchesBlendingWithoutChangingTheFlag) {
    scene->SelAlphaMode(true);
    scene->SelAlphaMode(false);
    // Switching off sends a single call and leaves the blend factors as they were.
    const std::vector<std::string> expected = {
        renderState(D3DRS_ALPHABLENDENABLE, TRUE),
        renderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR),
        renderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR),
        renderState(D3DRS_ALPHABLENDENABLE, FALSE),
    };
    EXPECT_EQ(callsSinceClear(), expected);
    // SelCamera goes by this flag, so a blend mode set through SelAlphaMode lasts only until the
    // next camera selection.
    EXPECT_FALSE(scene->m_bAlphaMode);
}

TEST_F(SceneWithDevice, LightsAreKeptInOrderAndAMissingOneIsZero) {
    // Still the z direction, although the set-up changed its light object after passing it: the
    // scene keeps its own copy.
    EXPECT_FLOAT_EQ(scene->GetLight(0).Direction.z, 1.0f);
    EXPECT_FLOAT_EQ(scene->GetLight(1).Direction.x, 1.0f);
    // Only lights 0 and 1 exist. The answer is a zeroed light rather than an error, so a caller
    // cannot tell it from a light that was stored as zero.
    const D3DLIGHT9 missing = scene->GetLight(2);
    EXPECT_EQ(missing.Diffuse.r, 0.0f);
    EXPECT_EQ(missing.Direction.x, 0.0f);
    EXPECT_EQ(missing.Direction.z, 0.0f);
}

// Sounds need neither a window nor a graphics device, so this fixture sets up only a sound backend
// and a wave file.
class SceneSounds : public ::testing::Test {
protected:
    SceneSounds() {
        // Must come before the first CreateSound, so that the sounds are made on the recording
        // backend.
        scene.m_SoundManager.Init(backend);
        wave = folder.write("sound.wav", engine_test::MakeWave(engine_test::TestWave().Frames(1000)));
    }

    std::vector<std::string> log() const { return backend->Log(); }

    testing_support::TempDir folder{"engine-scene-sounds"};
    std::filesystem::path wave;
    std::shared_ptr<testing_support::RecordingSoundBackend> backend =
        std::make_shared<testing_support::RecordingSoundBackend>();
    // Declared last and so destroyed first, while the backend and the folder still exist.
    CSceneManager scene;
};

TEST_F(SceneSounds, AMissingFileStillTakesItsNumberAndPlaysNothing) {
    // Callers address sounds by the order of creation. The failed one keeps number 0 and the good
    // file becomes number 1, so later numbers do not shift.
    scene.CreateSound((folder.path() / "missing.wav").wstring().c_str(), 0);
    scene.CreateSound(wave.wstring().c_str(), 0);
    ASSERT_EQ(scene.m_Sounds.size(), 2u);
    // Creating the sounds may log calls too, and the check below is about playing only.
    backend->Clear();
    scene.sdPlay(0, true);
    scene.sdPlay(9, true);
    scene.sdPlay(-1, true);
    scene.SetVolume(9, -100);
    EXPECT_TRUE(log().empty());
    scene.sdPlay(1, true);
    // Shows that the log does record playing, which gives the empty log above its meaning.
    EXPECT_FALSE(log().empty());
    EXPECT_TRUE(scene.m_Sounds[1].IsPlaying());
}

TEST_F(SceneSounds, WhileSoundIsOffOnlyTheWantedSoundsStartWhenItComesBack) {
    // Looping sounds do not run out by themselves, so a stopped one was stopped by the scene.
    for (int i = 0; i < 3; ++i) scene.CreateSound(wave.wstring().c_str(), DSBPLAY_LOOPING);
    scene.EnableSound(false);
    EXPECT_FALSE(scene.IsSoundEnable());
    // While sound is off, sdPlay only notes the wish. Sound 0 stays wanted, sound 1 is never asked
    // for, and the wish for sound 2 is withdrawn again.
    scene.sdPlay(0, true);
    scene.sdPlay(2, true);
    scene.sdPlay(2, false);
    for (auto& sound : scene.m_Sounds) EXPECT_FALSE(sound.IsPlaying());
    scene.EnableSound(true);
    EXPECT_TRUE(scene.m_Sounds[0].IsPlaying());
    EXPECT_FALSE(scene.m_Sounds[1].IsPlaying());
    EXPECT_FALSE(scene.m_Sounds[2].IsPlaying());
    // Switching off pauses what plays.
    scene.EnableSound(false);
    EXPECT_FALSE(scene.m_Sounds[0].IsPlaying());
}

}  // namespace
