// The scene's own text object: made with the device, with its 16-pixel font
// and text panel, and released with the scene.
#include "text_test_support.h"

#include "text/text_line_font.h"

#include <engine/recording_device.h>
#include <engine/render_surface.h>
#include <engine/scene_manager.h>

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

namespace {

TEST(SceneTextTest, DeviceCreationMakesTheTextObjectWithItsFontAndPanel) {
    engine_test::ensureTextApplication();
    RecordingDeviceFactory factory;
    SetDeviceFactory(&factory);
    const HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x7E570});
    ASSERT_TRUE(RegisterOffscreenSurface(window, 800, 600));
    {
        CSceneManager scene;
        EXPECT_EQ(scene.m_pText, nullptr);
        ASSERT_TRUE(scene.CreateTheD3DDevice(window, false));
        ASSERT_NE(scene.m_pText, nullptr);
        ASSERT_TRUE(scene.m_pText->HasFont());
        const QFont& font = scene.m_pText->GetFont()->Font();
        EXPECT_EQ(QFontInfo(font).family().toStdString(), "Liberation Sans");
        const QFontMetrics metrics(font);
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), 16, 1);
        // The panel was asked for: a line drawn on it brings its panel along.
        scene.m_pText->Resize(800, 600);
        factory.Devices().back()->ClearCalls();
        scene.m_pText->DrawTextLine(L"tip", RECT{100, 50, 300, 70}, 0, 0xFF000000);
        EXPECT_EQ(factory.Devices().back()->CallsNamed("DrawPrimitive").size(), 3u);
    }
    UnregisterSurface(window);
    SetDeviceFactory(nullptr);
}

}  // namespace
