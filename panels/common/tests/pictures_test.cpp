/*
 * Follows pictures from PNG bytes to pixels: decoding from a stream or a numbered resource,
 * centring in a rectangle, sharing a stream between loads, and display in a static control and a
 * button. Most sources are made in memory by PngOf, so the expected colours are known exactly. The
 * resource root is state shared by all loads by number; the button test points it at a temporary
 * folder and puts it back once its pictures are loaded.
 */
#include <panelframe/bitmap_button_ex.h>
#include <panelframe/png_image.h>
#include <panelframe/png_resource.h>
#include <panelframe/png_stream_map.h>
#include <panelframe/static_ex.h>
#include <panelframe/window_pos.h>

#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include "mouse_clicks.h"

#include <QBuffer>

namespace {

class pictures : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ensureWidgetApplication(); }
};

QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The stored bytes of the first pixel as blue, green, red, alpha.
std::array<int, 4> StoredPixel(const QImage& image) {
    // Reads the stored word itself, because QImage::pixel() would convert a premultiplied value
    // back to plain colour. This needs a format with 32 bits per pixel and at least one pixel.
    const QRgb raw = reinterpret_cast<const QRgb*>(image.constScanLine(0))[0];
    return {qBlue(raw), qGreen(raw), qRed(raw), qAlpha(raw)};
}

TEST_F(pictures, AlphaPicturesArePremultipliedOthersKept) {
    QImage withAlpha(2, 1, QImage::Format_ARGB32);
    withAlpha.setPixel(0, 0, qRgba(50, 100, 200, 128));
    withAlpha.setPixel(1, 0, qRgba(255, 255, 255, 0));
    QByteArray bytes = PngOf(withAlpha);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    CPngImage picture;
    QSize size;
    ASSERT_TRUE(picture.LoadFromStream(&stream, &size));
    EXPECT_EQ(size, QSize(2, 1));
    // Colours are scaled by 128 / 255: blue 200 gives 100, green 100 gives 50 and red 50 gives 25.
    // Alpha stays 128.
    EXPECT_EQ(StoredPixel(picture.Picture()), (std::array<int, 4>{100, 50, 25, 128}));
    const QRgb clear = reinterpret_cast<const QRgb*>(picture.Picture().constScanLine(0))[1];
    // White with alpha 0 must become all zero; colour left under a transparent pixel would shine
    // through in premultiplied blending.
    EXPECT_EQ(clear, 0u);

    QImage opaque(1, 1, QImage::Format_RGB888);
    opaque.setPixelColor(0, 0, QColor(50, 100, 200));
    QByteArray opaqueBytes = PngOf(opaque);
    QBuffer opaqueStream(&opaqueBytes);
    opaqueStream.open(QIODevice::ReadOnly);
    // The same object is loaded again, so the earlier alpha picture must be fully replaced. The
    // size argument may be left out.
    ASSERT_TRUE(picture.LoadFromStream(&opaqueStream));
    EXPECT_FALSE(picture.Picture().hasAlphaChannel());
    EXPECT_EQ(picture.Picture().pixelColor(0, 0), QColor(50, 100, 200));
}

TEST_F(pictures, CentredOriginIsNegativeForALargerPicture) {
    struct Case {
        QRect rect;
        QSize size;
        QPoint origin;
    };
    // The origin is the rectangle's corner plus half the spare room. First case: 10 + (100 - 28) /
    // 2 = 46 and 20 + (50 - 28) / 2 = 31. Third case: (10 - 21) / 2 is -5, giving 0, and (10 - 11)
    // / 2 is 0, giving 5.
    const Case cases[] = {
        {QRect(10, 20, 100, 50), QSize(28, 28), QPoint(46, 31)},
        {QRect(0, 0, 10, 10), QSize(28, 28), QPoint(-9, -9)},
        {QRect(5, 5, 10, 10), QSize(21, 11), QPoint(0, 5)},  // -5.5 and -0.5 truncate toward zero
    };
    for (const Case& c : cases) EXPECT_EQ(panelframe::CentredOrigin(c.rect, c.size), c.origin);

    // Drawn at that origin, unclipped and unscaled.
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray bytes = PngOf(red);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    CPngImage picture;
    ASSERT_TRUE(picture.LoadFromStream(&stream));
    QImage target(30, 30, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    picture.Draw(painter, QRect(10, 10, 10, 10));  // origin (5, 5)
    // Painting has to be finished before the target's pixels are read.
    painter.end();
    // A 20 wide picture in a 10 wide rectangle starts at 10 + (10 - 20) / 2 = 5 and so covers 5 to
    // 24. The four points lie just inside and just outside two opposite corners.
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(24, 24), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(4, 4), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::black));
}

TEST_F(pictures, BuiltInPicturesLoadByResourceId) {
    CPngImage picture;
    QSize size;
    ASSERT_TRUE(picture.LoadFromResource(1214, &size));
    EXPECT_EQ(size, QSize(28, 28));
    EXPECT_EQ(picture.ResourceId(), 1214u);
    ASSERT_TRUE(picture.LoadFromResource(2419, &size));
    EXPECT_EQ(size, QSize(723, 426));

    // A failed load still discards the previous picture.
    EXPECT_FALSE(picture.LoadFromResource(4242));
    EXPECT_TRUE(picture.IsNull());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.ResourceId(), 0u);
    EXPECT_FALSE(picture.LoadFromResource(0));
    EXPECT_FALSE(picture.LoadFromStream(nullptr));

    std::unique_ptr<QIODevice> stream;
    // A missing picture is reported as -1 and leaves the caller's pointer empty.
    EXPECT_EQ(LoadPngResourceStream(panelframe::ResourceRoot(), 4242, &stream), -1);
    EXPECT_EQ(stream, nullptr);
}

TEST_F(pictures, StreamMapSharesOneStreamAmongLoads) {
    CPngStreamMap streams;
    streams.Add(1214);
    // An id without a picture can be added; the failure shows up as a null stream when it is asked
    // for.
    streams.Add(4242);
    EXPECT_EQ(streams.GetStream(4242), nullptr);
    QIODevice* stream = streams.GetStream(1214);
    ASSERT_NE(stream, nullptr);
    // Every button loads from the same stream.
    for (int button = 0; button < 3; ++button) {
        CPngImage picture;
        // The stream is not rewound here between rounds, so a load that began where the last one
        // ended would fail from the second button on.
        ASSERT_TRUE(picture.LoadFromStream(stream)) << button;
        EXPECT_EQ(picture.Width(), 28);
    }
    streams.Add(1214);
    // Adding an id a second time must leave it usable. The stream is fetched anew, and the pointer
    // obtained earlier is not used after that Add.
    EXPECT_NE(streams.GetStream(1214), nullptr);
}

TEST_F(pictures, StaticExBackBufferFollowsTheSize) {
    CStaticEx control;
    EXPECT_TRUE(control.BackBuffer().isNull());
    control.SetWindowPos(4, 6, 120, 40, SWP_NOZORDER);
    EXPECT_EQ(control.BackBuffer().size(), QSize(120, 40));
    EXPECT_EQ(control.size(), QSize(120, 40));
    EXPECT_EQ(control.pos(), QPoint(4, 6));
    EXPECT_EQ(control.BackBuffer().pixelColor(0, 0), QColor(Qt::black));

    // SWP_NOSIZE makes the 300 x 300 count for nothing: the control moves, but neither it nor its
    // back buffer changes size.
    control.SetWindowPos(10, 10, 300, 300, SWP_NOSIZE);
    EXPECT_EQ(control.BackBuffer().size(), QSize(120, 40));
    EXPECT_EQ(control.size(), QSize(120, 40));
    EXPECT_EQ(control.pos(), QPoint(10, 10));
}

TEST_F(pictures, BitmapButtonShowsPressedPictureUntilRelease) {
    testing_support::TempDir folder("panel-pictures");
    QImage released(12, 10, QImage::Format_RGB32);
    released.fill(Qt::green);
    QImage pressed(12, 10, QImage::Format_RGB32);
    pressed.fill(Qt::blue);
    std::filesystem::create_directories(folder.path() / "BITMAP");
    // The files are named by bare number, so the format has to be given; there is no extension to
    // take it from.
    ASSERT_TRUE(released.save(QString::fromStdString((folder.path() / "BITMAP" / "5").string()), "PNG"));
    ASSERT_TRUE(pressed.save(QString::fromStdString((folder.path() / "BITMAP" / "6").string()), "PNG"));
    const QString root = panelframe::ResourceRoot();
    panelframe::SetResourceRoot(QString::fromStdString(folder.path().string()));

    CBitmapButtonEx button;
    button.LoadBitmaps(5, 6);
    button.SizeToContent();
    // Restored as soon as the pictures are loaded, so later tests find the built-in ones. The
    // rendering below works from the loaded pictures.
    panelframe::SetResourceRoot(root);
    EXPECT_EQ(button.size(), QSize(12, 10));
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });

    EXPECT_EQ(button.Render().pixelColor(1, 1), QColor(Qt::green));
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonPress);
    EXPECT_EQ(button.Render().pixelColor(1, 1), QColor(Qt::blue));
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1);
    // Qt sends a double click in place of the second press, so the button has to treat it as a
    // press. The click is counted at the release that follows, which brings the total to 2.
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.Render().pixelColor(1, 1), QColor(Qt::blue));
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.Render().pixelColor(1, 1), QColor(Qt::green));

    // A missing picture leaves the button black.
    CBitmapButtonEx missing;
    missing.LoadBitmaps(4242, 0);
    missing.resize(5, 5);
    EXPECT_EQ(missing.Render().pixelColor(1, 1), QColor(Qt::black));
}

}  // namespace
