// The pocket labels the engine makes for the magazine.
#include "model/magazine/device_text_mesh_factory.h"

#include <engine/machine_texts.h>
#include <engine/mesh.h>
#include <engine/recording_device.h>
#include <testing/gui_application.h>

#include <gtest/gtest.h>

namespace {

// Label meshes are built from the glyph outlines of the text, so face counts can be compared
// without knowing the font.
TEST(magazine_Labels, NumbersBecomeTextMeshesWithTheGivenMaterial) {
    testing_support::ensureGuiApplication();
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    RecordingDeviceFactory devices;
    RecordingDevice* device = RecordingDevice::Create(devices.capabilities.caps, parameters);
    ASSERT_NE(device, nullptr);
    {
        // The inner block destroys the factory and both labels before the device is released at
        // the end.
        DeviceTextMeshFactory factory(device);
        D3DMATERIAL9 material{};
        // The unusual alpha marks the material, so finding it on the label shows that it was
        // passed on.
        material.Diffuse.a = 0.5f;
        const auto one = factory.MakeTextMesh(L"1", material);
        const auto twelve = factory.MakeTextMesh(L"12", material);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(twelve, nullptr);
        // The later face counts read through this pointer, so a missing mesh must end the test
        // here.
        ASSERT_NE(one->GetTextMesh(), nullptr);
        EXPECT_FLOAT_EQ(one->GetMaterial().Diffuse.a, 0.5f);
        // Two digits carry more outline than one.
        EXPECT_GT(twelve->GetTextMesh()->GetNumFaces(), one->GetTextMesh()->GetNumFaces());
        // Nothing to draw, no label.
        EXPECT_EQ(factory.MakeTextMesh(L"", material), nullptr);
    }
    device->Release();
}

}  // namespace
