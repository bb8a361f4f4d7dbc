// The engine's own pictures, compiled in as resources by number.
#include "recording_device_ref.h"
#include "resources/engine_resources.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace engine::resources;

// Checks that resource numbers lead to pictures, cursors and textures, and that numbers which do
// not fit lead to none. Pictures are converted to ARGB32 before their pixels are read, so every
// comparison runs on one 32-bit layout. The texture test takes the loaded picture as its
// reference, so it checks the copying and not the drawing.
TEST(EngineResources, TheSixButtonPicturesAreOpaqueDistinct14By14Pictures) {
    std::set<QByteArray> seen;
    for (int resource : {kCloseButton, kUncheckedBox, kCheckedBox, kCloseButtonHover, kUncheckedBoxHover,
                         kCheckedBoxHover}) {
        const QImage picture = LoadPicture(resource).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull()) << resource;
        EXPECT_EQ(picture.size(), QSize(14, 14)) << resource;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) EXPECT_EQ(qAlpha(picture.pixel(x, y)), 255) << resource;
        // The bytes are copied, so the set can outlive the picture. A row is 14 x 4 = 56 bytes
        // without padding, so equal pictures always give equal bytes.
        const QByteArray texels(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        EXPECT_TRUE(seen.insert(texels).second) << resource << " looks like another picture";
    }
}

TEST(EngineResources, TheDragCursorHasItsHotSpotOnTheDrawing) {
    const auto cursor = LoadCursorPicture(kDragCursor);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->image.size(), QSize(32, 32));
    EXPECT_GT(qAlpha(cursor->image.pixel(cursor->hotX, cursor->hotY)), 0);
    EXPECT_EQ(qAlpha(cursor->image.pixel(0, 0)), 0);  // transparent around the drawing
}

TEST(EngineResources, UnknownNumbersGiveNothing) {
    engine_test::RecordingDeviceRef device;
    // A non-null start value shows that the failing call itself clears the pointer; it is never
    // dereferenced.
    Texture* texture = reinterpret_cast<Texture*>(0x1);
    EXPECT_EQ(CreateTextureFromResource(device.device, 108, &texture), E_FAIL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_FALSE(LoadCursorPicture(108).has_value());
    EXPECT_FALSE(LoadCursorPicture(kCloseButton).has_value());  // a picture without a hot spot
    EXPECT_TRUE(LoadPicture(110).isNull());
}

TEST(EngineResources, ATextureFromAResourceHoldsThePicture) {
    engine_test::RecordingDeviceRef device;
    Texture* texture = nullptr;
    ASSERT_EQ(CreateTextureFromResource(device.device, kCheckedBox, &texture), S_OK);
    const QImage picture = LoadPicture(kCheckedBox).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(texture->Width(), 14u);
    ASSERT_EQ(texture->Height(), 14u);
    // The index y * 14 + x needs rows exactly 14 texels long, which the size checks above ensure.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) EXPECT_EQ(texture->Texels()[y * 14 + x], picture.pixel(x, y));
    texture->Release();
}

}  // namespace
