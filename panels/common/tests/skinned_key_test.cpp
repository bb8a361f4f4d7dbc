// The skinned operator-panel key: its label parts, its skin (size and
// outline), the picture loaded from a file through its transparent colour,
// and what a disabled key leaves out.
#include <panelframe/custom_button_st.h>

#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kFace = RGB(111, 141, 141);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Each test gets its own key of 40 x 36, so a picture, skin or label set in one test cannot show
// up in another.
class SkinnedKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A QWidget may only be built once the application object exists, so this has to come
        // before the key is made.
        testing_support::ensureWidgetApplication();
        owned = std::make_unique<CCustomButtonST>();
        owned->resize(40, 36);
    }

    // Pixels of the rendered key that have exactly colour.
    static int CountPixels(const QImage& image, COLORREF colour)
    {
        // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the value is rebuilt
        // channel by channel: kFace is 0x8D8D6F as a COLORREF and 0xFF6F8D8D as a QRgb. The loop
        // masks off the top byte, because alpha must not decide a match.
        const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
        return count;
    }

    // Encodes the image as a BMP file in memory. The format loses nothing, so a test can still
    // look for exact colours after the key has read the file back.
    static std::string Bmp(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes.toStdString();
    }

    // Held by pointer because the fixture's members are built before SetUp runs, too early for a
    // widget held by value.
    std::unique_ptr<CCustomButtonST> owned;
    CCustomButtonST& key() { return *owned; }
};

TEST_F(SkinnedKeyTest, LabelPartsAreCutAtLineFeedsAndColonsAndReplacedOnEachLayout)
{
    struct Case {
        const char* text;
        std::vector<QString> parts;
    };
    // A separator at the end yields an empty last part, and an empty text yields one empty part
    // rather than an empty list.
    const Case cases[] = {
        {"A\nB", {"A", "B"}},
        {"A:B", {"A", "B"}},
        {"SINGLE\nBLOCK", {"SINGLE", "BLOCK"}},
        {"RAPID", {"RAPID"}},
        {"", {""}},
        {"A\nB:C", {"A", "B", "C"}},
        {"A\n", {"A", ""}},
    };
    for (const Case& c : cases) {
        key().setText(QString::fromLatin1(c.text));
        key().SetLabelLayout(1, 1, 0, 1);
        // A second layout must not leave the parts twice.
        key().SetLabelLayout(1, 1, 0, 1);
        const QStringList expected(c.parts.begin(), c.parts.end());
        EXPECT_EQ(key().LabelParts(), expected) << c.text;
    }
}

TEST_F(SkinnedKeyTest, ADisabledKeyShowsNoLabelAndAHiddenLabelIsNotDrawn)
{
    key().setText(QStringLiteral("CYCLE\nSTART"));
    key().SetColors(kWhite, RGB(0, 0, 0));
    // White is the label colour on a black face here, so counting white pixels counts label ink.
    // Blended glyph edges do not match exactly, which is why the check asks only for more than
    // zero.
    key().SetLabelLayout(1, 1, 1, 1);
    EXPECT_GT(CountPixels(key().Render(), kWhite), 0);

    key().setEnabled(false);
    EXPECT_EQ(CountPixels(key().Render(), kWhite), 0);

    key().setEnabled(true);
    // The first argument alone switches the label off: the key is enabled again and the other
    // arguments are unchanged.
    key().SetLabelLayout(0, 1, 1, 1);
    EXPECT_EQ(CountPixels(key().Render(), kWhite), 0);

    // The simple layout draws the whole text, also when enabled only.
    key().SetLabelLayout(1, 0, 1, 1);
    EXPECT_GT(CountPixels(key().Render(), kWhite), 0);
    key().setEnabled(false);
    EXPECT_EQ(CountPixels(key().Render(), kWhite), 0);
}

TEST_F(SkinnedKeyTest, TheSkinFixesTheSizeAndCutsTheMagentaOutOfTheOutline)
{
    QImage released(30, 20, QImage::Format_RGB32);
    released.fill(QColor(90, 90, 90));
    released.setPixel(0, 0, qRgb(255, 0, 255));
    // The fill below also wipes the copied magenta corner, so the hole expected in the mask can
    // only come from the released face.
    QImage pressed = released;
    pressed.fill(QColor(60, 60, 60));
    key().resize(80, 50);  // the template's size
    key().SetSkinImages(released, pressed, 0, kFace, kWhite);
    EXPECT_EQ(key().size(), QSize(30, 20));
    EXPECT_TRUE(key().HasSkin());
    EXPECT_FALSE(key().mask().contains(QPoint(0, 0)));
    // The neighbour of the magenta pixel stays inside, so the outline is cut pixel by pixel and
    // not by a whole row or corner.
    EXPECT_TRUE(key().mask().contains(QPoint(1, 0)));
    EXPECT_TRUE(key().mask().contains(QPoint(29, 19)));
    // The released face is what a key at rest shows.
    EXPECT_EQ(key().Render().pixel(10, 10) & 0xFFFFFF, qRgb(90, 90, 90) & 0xFFFFFF);

    // A missing face leaves the key as it was.
    key().SetSkinImages(QImage(), QImage(), 0, kFace, kWhite);
    EXPECT_EQ(key().size(), QSize(30, 20));
}

TEST_F(SkinnedKeyTest, AFilePictureShowsTheFaceThroughItsTransparentColour)
{
    const testing_support::TempDir folder("skinned-key");
    QImage picture(10, 6, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    // One row of 10 pixels gets a colour used neither by the face nor by the label. Of the 60
    // pixels, the other 50 are transparent and must show the face.
    for (int x = 0; x < 10; ++x) picture.setPixel(x, 3, qRgb(20, 24, 28));
    const auto file = folder.write("pic.bmp", Bmp(picture));

    key().SetColors(kWhite, kFace);
    key().SetFaceOffsets(-3, 0);
    ASSERT_TRUE(key().LoadIconFile(file.wstring(), kMagenta));
    EXPECT_TRUE(key().HasPicture());
    const QImage shown = key().Render();
    EXPECT_EQ(CountPixels(shown, kMagenta), 0);
    EXPECT_EQ(CountPixels(shown, RGB(20, 24, 28)), 10);

    // A file that is not there leaves the picture as it was; no crash.
    EXPECT_FALSE(key().LoadIconFile((folder.path() / "none.bmp").wstring(), kMagenta));
    EXPECT_TRUE(key().HasPicture());
    // A key that never had a picture must stay without one after a failed load, and must still
    // render.
    CCustomButtonST plain;
    plain.resize(40, 36);
    EXPECT_FALSE(plain.LoadIconFile((folder.path() / "none.bmp").wstring(), kMagenta));
    EXPECT_FALSE(plain.HasPicture());
    EXPECT_FALSE(plain.Render().isNull());
}

TEST_F(SkinnedKeyTest, TheMaskIsWhiteWhereThePictureWasTransparentWhichTurnsBlack)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 255));
    // This pixel is one step of blue away from the transparent colour. It must count as opaque, so
    // the match has no tolerance.
    image.setPixel(1, 0, qRgb(255, 0, 254));
    image.setPixel(2, 0, qRgb(0, 0, 0));
    // CreateMask also changes the image passed in. White in the mask with black in the picture is
    // the pair needed to AND the mask onto a background and then OR the picture over it.
    const QImage mask = CCustomButtonST::CreateMask(image, kMagenta);
    EXPECT_EQ(mask.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(mask.pixel(1, 0) & 0xFFFFFF, 0u);
    // A pixel that was black from the start stays opaque, so black in the picture alone does not
    // mean transparent.
    EXPECT_EQ(mask.pixel(2, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, qRgb(255, 0, 254) & 0xFFFFFF);
}

TEST_F(SkinnedKeyTest, TheLampFollowsTheStateAndPressModesAreTheKeyButtonsOnes)
{
    key().SetLamp(1, 2, 32, 1, 0);
    key().SetLampColors(RGB(0, 255, 0), RGB(190, 187, 179));
    // Label and face get colours other than the two lamp colours, so the counts below see the lamp
    // alone: the second lamp colour at rest, the first once the state is 1.
    key().SetColors(RGB(0, 0, 0), kFace);
    EXPECT_EQ(CountPixels(key().Render(), RGB(0, 255, 0)), 0);
    EXPECT_GT(CountPixels(key().Render(), RGB(190, 187, 179)), 0);
    key().SetState(1);
    EXPECT_GT(CountPixels(key().Render(), RGB(0, 255, 0)), 0);
    EXPECT_EQ(CountPixels(key().Render(), RGB(190, 187, 179)), 0);
    // The press mode read back equals the second argument given to SetLamp.
    EXPECT_EQ(key().GetPressMode(), 2);
}

}  // namespace
