// The keypad keys' set-up on the key button: shade, arrow triangles and the
// masked picture loaded from a file.
#include <panelframe/button_st.h>
#include <panelframe/gdi.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>

namespace {

using panelframe::ToQColor;

class KeyButtonSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureWidgetApplication();
        key = std::make_unique<CButtonST>();
        // Client centre (20, 18).
        key->resize(40, 36);
    }

    // Held by pointer so that the key is built in SetUp(), after the application it needs.
    std::unique_ptr<CButtonST> key;
};

TEST_F(KeyButtonSetUp, DarkenColourLowersOnlyTheComponentsThatCanBe) {
    struct Case {
        COLORREF colour, shade;
    };
    // A COLORREF is 0x00BBGGRR. For 0x008D9765 blue 8D and green 97 lose 32 hex and red 65 loses
    // 1E hex, which gives 5B, 65 and 47.
    const Case cases[] = {
        {0x008D9765, 0x005B6547},
        {0x00FAFAFA, 0x00C8C8DC},
        {0, 0},                                   // black stays black
        {RGB(29, 200, 200), RGB(29, 150, 150)},  // red below 30 kept
        {RGB(200, 49, 200), RGB(170, 49, 150)},  // green below 50 kept
        {RGB(200, 200, 49), RGB(170, 150, 49)},  // blue below 50 kept
        {RGB(30, 50, 50), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(CButtonST::DarkenColour(c.colour), c.shade) << std::hex << c.colour;

    // The first colour is the face, and the key's shade comes from it by the same rule.
    key->SetKeyColours(0x008D9765, 0x00FAFAFA);
    EXPECT_EQ(key->GetShadeColor(), 0x005B6547u);
}

TEST_F(KeyButtonSetUp, ArrowTrianglesTurnWithTheDirection) {
    using Points = std::array<POINT, 3>;
    struct Case {
        int direction;
        Points points;
    };
    // The apex is at (20, 12), six above the client centre, and the base lies six below it on row
    // 24, seven to either side.
    const Points up{POINT{27, 24}, POINT{20, 12}, POINT{13, 24}};
    // Directions 1, 2 and 3 point down, right and left. The other values tried, 0 and 9 among
    // them, fall back to the up arrow.
    const Case cases[] = {
        {1, Points{POINT{13, 13}, POINT{20, 23}, POINT{26, 12}}},
        {2, Points{POINT{15, 25}, POINT{25, 18}, POINT{14, 12}}},
        {3, Points{POINT{25, 11}, POINT{15, 18}, POINT{26, 24}}},
        {4, up},
        {0, up},
        {9, up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        key->SetArrowDirection(c.direction);
        // The direction is kept as given: 9 reads back as 9 although the up arrow is used.
        EXPECT_EQ(key->GetArrowDirection(), c.direction);
        // Compared one by one, so the order of the corners counts as well as their places.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(key->ArrowPoints()[i].x, c.points[i].x) << i;
            EXPECT_EQ(key->ArrowPoints()[i].y, c.points[i].y) << i;
        }
    }
}

TEST_F(KeyButtonSetUp, ArrowIsDrawnBlackInsideTheTriangle) {
    key->SetKeyColours(0x00FAFAFA, 0);
    key->SetArrowDirection(1);  // down: apex at (20, 23), base along y 12-13
    const QImage face = key->Render();
    EXPECT_EQ(face.pixelColor(20, 16), QColor(0, 0, 0));
    // Five rows below the apex, so the face must show there.
    EXPECT_EQ(face.pixelColor(20, 28), ToQColor(0x00FAFAFA));
}

TEST_F(KeyButtonSetUp, MaskIsWhiteWhereThePictureHasTheTransparentColour) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    picture.setPixelColor(1, 0, QColor(10, 20, 30));
    // A black pixel that belongs to the picture. It must stay black in the mask, so the mask has
    // to come from the transparent colour and not from the blackened picture.
    picture.setPixelColor(2, 1, QColor(0, 0, 0));
    // Changes the picture it is given as well as returning the mask; both are checked below.
    const QBitmap mask = CButtonST::MakeMaskBitmap(picture, 3, 2, RGB(255, 0, 255));
    ASSERT_FALSE(mask.isNull());
    // The mask has one bit per pixel; converted, it can be compared as plain black and white.
    const QImage bits = mask.toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(bits.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(bits.pixelColor(1, 0), QColor(0, 0, 0));
    EXPECT_EQ(bits.pixelColor(2, 1), QColor(0, 0, 0));
    // The transparent pixels of the picture are black now, the others kept.
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(picture.pixelColor(1, 0), QColor(10, 20, 30));

    // A picture without pixels gives a null mask.
    QImage empty;
    EXPECT_TRUE(CButtonST::MakeMaskBitmap(empty, 0, 0, 0).isNull());
}

TEST_F(KeyButtonSetUp, LoadKeyPictureShowsTheFaceThroughTheTransparentColour) {
    EXPECT_FALSE(key->LoadKeyPicture(QStringLiteral("/nonexistent/key.bmp"), RGB(255, 0, 255)));
    EXPECT_FALSE(key->HasKeyPicture());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    // Only the column with index 2 is blue; the rest has the transparent colour.
    for (int y = 0; y < 4; ++y) picture.setPixelColor(2, y, QColor(0, 0, 255));
    const QString path = folder.filePath(QStringLiteral("up.bmp"));
    // BMP keeps the colours exactly, which matters because the transparent colour is found by
    // comparison.
    ASSERT_TRUE(picture.save(path, "BMP"));

    // The fixture's height of 36 would not fit the positions below, which are for a 40 x 30 key.
    key->resize(40, 30);
    key->SetKeyColours(RGB(111, 141, 141), 0);
    ASSERT_TRUE(key->LoadKeyPicture(path, RGB(255, 0, 255)));
    EXPECT_EQ(key->KeyPictureSize(), QSize(4, 4));
    // Inner square (4, 12) 34 x 32: the picture at (19, 12 - 32 / 6), its
    // third column blue.
    const QImage face = key->Render();
    EXPECT_EQ(face.pixelColor(19, 7), ToQColor(RGB(111, 141, 141)));
    EXPECT_EQ(face.pixelColor(21, 7), QColor(0, 0, 255));
    EXPECT_EQ(face.pixelColor(21, 10), QColor(0, 0, 255));
    // Column 19 + 3 = 22 is the picture's last one, transparent again, so the face shows through.
    EXPECT_EQ(face.pixelColor(22, 7), ToQColor(RGB(111, 141, 141)));

    // A later missing file keeps the picture that was loaded.
    EXPECT_FALSE(key->LoadKeyPicture(folder.filePath(QStringLiteral("gone.bmp")), 0));
    EXPECT_TRUE(key->HasKeyPicture());
}

}  // namespace
