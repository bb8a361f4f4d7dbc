// The geometry of the imitated screen, unsized and sized by the host.
#include "plugin/screen_layout.h"

#include <gtest/gtest.h>

namespace {

// The defaults keep the same split as a sized screen: the page gets the screen height less five
// rows, here 290 - 5 * 16 = 210.
TEST(ScreenLayoutTest, DefaultsFitTheWindowWithKeypad)
{
    const ScreenLayout layout = ScreenLayout::Defaults();
    EXPECT_EQ(layout.screenWidth, 325);
    EXPECT_EQ(layout.screenHeight, 290);
    EXPECT_EQ(layout.screenLeft, 50);
    EXPECT_EQ(layout.screenTop, 45);
    EXPECT_EQ(layout.rowHeight, 16);
    EXPECT_EQ(layout.pageHeight, 210);
    EXPECT_EQ(layout.largeFontHeight, 14);
    EXPECT_EQ(layout.smallFontHeight, 12);
    EXPECT_EQ(layout.windowWidth, 720);
    EXPECT_EQ(layout.windowHeight, 426);
    EXPECT_FALSE(layout.hostSized);
}

// One host size and what it must give: the row and page heights, then the two font heights.
struct SizedCase {
    int width, height;
    int row, page, large, small;
};

TEST(ScreenLayoutTest, AHostSizeGivesABareScreenOfThatSize)
{
    // In each of these cases the page is the height less five rows: 400 - 5 * 32 = 240, 480 - 5 *
    // 38 = 290, and 12 - 5 * 0 = 12.
    const SizedCase cases[] = {
        {500, 400, 32, 240, 20, 14},
        {640, 480, 38, 290, 24, 17},
        {100, 12, 0, 12, 0, 0},  // too small for a row: the page takes it all
    };
    for (const SizedCase& c : cases) {
        // Each case starts from fresh defaults, so no value can be left over from the size before
        // it.
        ScreenLayout layout = ScreenLayout::Defaults();
        ASSERT_TRUE(layout.ApplyHostSize(c.width, c.height));
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(layout.screenWidth, c.width);
        EXPECT_EQ(layout.screenHeight, c.height);
        EXPECT_EQ(layout.screenLeft, 0);
        EXPECT_EQ(layout.screenTop, 0);
        EXPECT_EQ(layout.rowHeight, c.row);
        EXPECT_EQ(layout.pageHeight, c.page);
        EXPECT_EQ(layout.largeFontHeight, c.large);
        EXPECT_EQ(layout.smallFontHeight, c.small);
        EXPECT_EQ(layout.windowWidth, c.width + 150);
        EXPECT_EQ(layout.windowHeight, c.height + 150);
        EXPECT_TRUE(layout.hostSized);
    }
}

// Both sides must be positive. A refused size returns false and keeps the last accepted one, not
// the defaults: the width stays 500 + 150 = 650. One layout serves all the pairs, so a change made
// by any of them would show.
TEST(ScreenLayoutTest, NoSizeChangesNothing)
{
    ScreenLayout layout = ScreenLayout::Defaults();
    ASSERT_TRUE(layout.ApplyHostSize(500, 400));
    for (const auto& [width, height] : {std::pair{0, 0}, {500, 0}, {0, 400}, {-500, 400}, {500, -1}}) {
        EXPECT_FALSE(layout.ApplyHostSize(width, height));
        EXPECT_EQ(layout.windowWidth, 650);
        EXPECT_EQ(layout.rowHeight, 32);
        EXPECT_TRUE(layout.hostSized);
    }
}

}  // namespace
