// The pictures carried in the library.
#include "core/pictures.h"
#include "options_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Pictures, EveryNumberHasItsPictureAndOthersNone)
{
    // Pixmaps need a running GUI application, and no program folder is built here to set one up.
    options_test::ensureWidgetApplication();
    EXPECT_EQ(options::LoadPicture(128).size(), QSize(32, 32));
    for (int id : {146, 152, 155})
        EXPECT_EQ(options::LoadPicture(id).size(), QSize(16, 16)) << id;
    // A strip is three icons of 32 by 32 side by side.
    for (int id : {143, 159})
        EXPECT_EQ(options::LoadPicture(id).size(), QSize(96, 32)) << id;
    EXPECT_TRUE(options::LoadPicture(999).isNull());
}

TEST(Pictures, StripIconsAreCutOutWithMagentaTransparent)
{
    options_test::ensureWidgetApplication();
    for (int strip : {143, 159}) {
        for (int i = 0; i < 3; ++i) {
            const QImage icon = options::StripIcon(strip, i).toImage();
            ASSERT_EQ(icon.size(), QSize(32, 32)) << strip << " " << i;
            // The corner lies in the magenta ground and must be fully transparent; the point (16,
            // 6) lies in the drawing and must be fully opaque.
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "corner of " << strip << " " << i;
            EXPECT_EQ(qAlpha(icon.pixel(16, 16 - 10)), 255) << "inside of " << strip << " " << i;
        }
        // Valid indexes are 0 to 2; index 3 would begin at x = 96, just past the strip.
        EXPECT_TRUE(options::StripIcon(strip, 3).isNull());
        EXPECT_TRUE(options::StripIcon(strip, -1).isNull());
    }
    // Picture 128 is only 32 wide, so there is no second icon to cut.
    EXPECT_TRUE(options::StripIcon(128, 1).isNull());
}

}  // namespace
