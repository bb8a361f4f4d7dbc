// The operator panel's pictures as the module carries them: every id the
// panel loads is there at the size the panel's layout and click test assume,
// and each knob position, lamp state and button look is its own picture.
#include <panelframe/png_resource.h>

#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

QImage Picture(UINT id) { return QImage(panelframe::ResourcePath(QStringLiteral(":/ostrel"), id, "BITMAP")); }

struct PictureGroup {
    const char* name;
    UINT first, last;
    int width, height;
};

const PictureGroup kGroups[] = {
    {"round buttons", 2114, 2121, 46, 35}, {"key switch", 2314, 2315, 36, 31}, {"emergency stop", 2316, 2317, 70, 74},
    {"feed knob", 2318, 2338, 151, 118},   {"spindle knob", 2339, 2346, 113, 82}, {"mode knob", 2347, 2354, 120, 86},
    {"axis knob", 2355, 2358, 88, 86},     {"rapid knob", 2359, 2362, 88, 86},   {"lamps", 2371, 2372, 9, 9},
};

TEST(OperatorPictures, EveryPictureIsThereAtItsSize) {
    for (const PictureGroup& group : kGroups) {
        for (UINT id = group.first; id <= group.last; ++id) {
            const QImage picture = Picture(id);
            ASSERT_FALSE(picture.isNull()) << group.name << " " << id;
            EXPECT_EQ(picture.size(), QSize(group.width, group.height)) << group.name << " " << id;
        }
    }
}

TEST(OperatorPictures, EachPositionAndStateLooksDifferent) {
    for (const PictureGroup& group : kGroups) {
        std::set<std::string> seen;
        for (UINT id = group.first; id <= group.last; ++id) {
            const QImage picture = Picture(id).convertToFormat(QImage::Format_ARGB32);
            const std::string bytes(reinterpret_cast<const char*>(picture.constBits()),
                                    static_cast<size_t>(picture.sizeInBytes()));
            EXPECT_TRUE(seen.insert(bytes).second) << group.name << " " << id << " repeats an earlier picture";
        }
    }
}

TEST(OperatorPictures, PicturesAreOpaqueOnThePanelColour) {
    // The panel shows them as they are: their corners must be its own slate blue.
    for (const PictureGroup& group : kGroups) {
        const QImage picture = Picture(group.first);
        ASSERT_FALSE(picture.isNull()) << group.name;
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(64, 81, 97)) << group.name;
    }
}

}  // namespace
