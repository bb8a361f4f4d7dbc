#include <platform/qt/draw_text.h>
#include <platform/qt/fonts.h>

#include <testing/gui_application.h>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <algorithm>

namespace {

using platform::qt::drawText;

// The smallest rectangle holding every pixel with some ink; null when none.
QRect inkBounds(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
    return ink;
}

class DrawTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureGuiApplication(); }

    // Draws text in rect on a transparent 400 x 200 image; returns the ink.
    QRect draw(const QString& text, QRect rect, UINT format, int* height = nullptr) {
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        const int h = drawText(painter, text, rect, format);
        painter.end();
        if (height) *height = h;
        return inkBounds(image);
    }

    QFont font_ = platform::qt::makeFont(L"Arial", -16);
    // The height one laid-out line takes.
    int lineHeight() const {
        return platform::qt::textBounds(font_, QStringLiteral("X"), QRect(0, 0, 100, 100), DT_SINGLELINE).height();
    }
    static bool twoLinesHigh(int height, int line) { return height >= 2 * line - 1 && height <= 2 * line + 2; }
};

TEST_F(DrawTextTest, WordBreakWrapsAtWordsAndOnlyWhenAsked) {
    const QString text = QStringLiteral("spindle speed override");
    // Room for the first two words but not the third.
    const int width = QFontMetrics(font_).horizontalAdvance(QStringLiteral("spindle speed")) + 4;
    const QRect box(10, 10, width, 100);
    int oneLine = 0, wrapped = 0;
    draw(text, box, DT_LEFT, &oneLine);
    const QRect ink = draw(text, box, DT_WORDBREAK, &wrapped);
    EXPECT_EQ(oneLine, lineHeight());
    EXPECT_TRUE(twoLinesHigh(wrapped, lineHeight())) << wrapped;
    EXPECT_LE(ink.right(), box.right());  // the wrapped lines stay inside
    // Line feeds break lines unless the text is a single line.
    int twoLines = 0, single = 0;
    draw(QStringLiteral("X\nY"), QRect(10, 10, 200, 100), 0, &twoLines);
    draw(QStringLiteral("X\nY"), QRect(10, 10, 200, 100), DT_SINGLELINE, &single);
    EXPECT_TRUE(twoLinesHigh(twoLines, lineHeight())) << twoLines;
    EXPECT_EQ(single, lineHeight());
}

TEST_F(DrawTextTest, WordBreakBreaksAWordWiderThanTheLine) {
    // A narrow tab's caption: "Tools" in a box two letters wide comes out as
    // a column of short lines, every letter drawn and inside the box.
    const QRect box(10, 10, QFontMetrics(font_).horizontalAdvance(QStringLiteral("To")) + 1, 190);
    int height = 0;
    const QRect ink = draw(QStringLiteral("Tools"), box, DT_WORDBREAK | DT_CENTER | DT_EXPANDTABS, &height);
    EXPECT_GE(height, 3 * lineHeight() - 1) << height;
    EXPECT_GT(ink.height(), 2 * lineHeight());
    EXPECT_GE(ink.left(), box.left());
    EXPECT_LE(ink.right(), box.right());
    // Between words the break still comes first: "ab cd" in room for "ab c"
    // breaks at the space, not after the c.
    const QRect words(0, 0, QFontMetrics(font_).horizontalAdvance(QStringLiteral("ab c")) + 1, 100);
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font_);
    QRect fitted = words;
    drawText(painter, QStringLiteral("ab cd"), fitted, DT_CALCRECT | DT_WORDBREAK);
    painter.end();
    const QFontMetrics metrics(font_);
    EXPECT_EQ(fitted.width(), std::max(metrics.horizontalAdvance(QStringLiteral("ab")),
                                       metrics.horizontalAdvance(QStringLiteral("cd"))));
    EXPECT_TRUE(twoLinesHigh(fitted.height(), lineHeight())) << fitted.height();
}

TEST_F(DrawTextTest, AlignmentFlagsPlaceTheLine) {
    const QRect box(50, 20, 300, 100);
    const QString text = QStringLiteral("HHH");
    const QRect left = draw(text, box, DT_LEFT);
    const QRect centre = draw(text, box, DT_CENTER);
    const QRect right = draw(text, box, DT_RIGHT);
    EXPECT_LE(std::abs(left.left() - box.left()), 2);
    EXPECT_LE(std::abs(right.right() - box.right()), 2);
    EXPECT_LE(std::abs(centre.center().x() - box.center().x()), 2);
    // Vertical placement needs a single line; otherwise the text stays on top.
    const QRect top = draw(text, box, DT_VCENTER);
    const QRect middle = draw(text, box, DT_SINGLELINE | DT_VCENTER);
    const QRect bottom = draw(text, box, DT_SINGLELINE | DT_BOTTOM);
    EXPECT_LT(top.bottom(), box.top() + lineHeight());
    EXPECT_LE(std::abs(middle.center().y() - box.center().y()), 4);
    EXPECT_GT(bottom.top(), box.bottom() - lineHeight());
}

TEST_F(DrawTextTest, ClippingUnlessNoClip) {
    const QRect narrow(10, 10, 20, 30);
    const QString text = QStringLiteral("a long line of text");
    EXPECT_LE(draw(text, narrow, 0).right(), narrow.right());
    EXPECT_GT(draw(text, narrow, DT_NOCLIP).right(), narrow.right() + 50);
}

TEST_F(DrawTextTest, EndEllipsisShortensOnlyWhatDoesNotFit) {
    const QRect narrow(10, 10, 60, 30);
    const QString text = QStringLiteral("a long line of text");
    const UINT format = DT_SINGLELINE | DT_END_ELLIPSIS;
    const QRect elided = platform::qt::textBounds(font_, text, narrow, format);
    EXPECT_LE(elided.width(), narrow.width());
    EXPECT_GT(elided.width(), narrow.width() / 2);
    EXPECT_GT(platform::qt::textBounds(font_, text, narrow, DT_SINGLELINE).width(), narrow.width());
    // A text that fits is drawn as it is.
    const QString shortText = QStringLiteral("ab");
    EXPECT_EQ(draw(shortText, narrow, format), draw(shortText, narrow, DT_SINGLELINE));
    // Each line of a multi-line text is shortened on its own.
    int height = 0;
    const QRect lines = draw(text + QStringLiteral("\n") + text, QRect(10, 10, 60, 100), DT_END_ELLIPSIS, &height);
    EXPECT_LE(lines.right(), 10 + 60);
    EXPECT_TRUE(twoLinesHigh(height, lineHeight())) << height;
}

TEST_F(DrawTextTest, CalcRectFitsWithoutDrawing) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font_);
    painter.setPen(Qt::white);
    QRect rect(5, 7, 1000, 0);
    const int height = drawText(painter, QStringLiteral("Feed 100%"), rect, DT_CALCRECT | DT_SINGLELINE);
    QRect wrapped(5, 7, 60, 0);
    const int wrappedHeight =
        drawText(painter, QStringLiteral("Feed rate override"), wrapped, DT_CALCRECT | DT_WORDBREAK);
    QRect empty(5, 7, 60, 40);
    EXPECT_EQ(drawText(painter, QString(), empty, DT_CALCRECT), 0);
    painter.end();
    EXPECT_TRUE(inkBounds(image).isNull());
    EXPECT_EQ(rect.topLeft(), QPoint(5, 7));
    EXPECT_EQ(rect.width(), QFontMetrics(font_).horizontalAdvance(QStringLiteral("Feed 100%")));
    EXPECT_EQ(height, lineHeight());
    EXPECT_EQ(rect.height(), height);
    EXPECT_GE(wrappedHeight, 2 * lineHeight() - 1);
    EXPECT_LE(wrapped.width(), 60);
    EXPECT_EQ(empty.size(), QSize(0, 0));
}

TEST_F(DrawTextTest, TabsExpandOnlyWhenAsked) {
    const QRect box(0, 0, 400, 50);
    const QString text = QStringLiteral("A\tB");
    const int expanded = draw(text, box, DT_EXPANDTABS).width();
    EXPECT_GT(expanded, draw(QStringLiteral("A B"), box, 0).width() + 10);
}

}  // namespace
