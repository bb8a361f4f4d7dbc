/*
 * Checks how Windows face names and GDI heights become Qt fonts. The name table is tested alone
 * through substituteFamily; the other tests go through makeFont and need the GUI application, and
 * some ask Qt's font database which face was really picked.
 */
#include <platform/qt/fonts.h>

#include <testing/gui_application.h>

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

namespace {

using platform::qt::makeFont;
using platform::qt::substituteFamily;

class FontsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureGuiApplication(); }
};

// A plain TEST without the fixture, as looking up a name is expected to work with no GUI
// application.
TEST(FontTableTest, NamedFacesMapToTheBundledFamilies) {
    struct Case {
        const wchar_t* face;
        bool fixedPitch;
        const char* family;
    };
    // Matching ignores letter case and surrounding blanks. A known name wins over the pitch flag,
    // so Courier New is monospaced even with false; the flag decides only for a name not in the
    // table, as the two Some Face rows show.
    const Case cases[] = {
        {L"Verdana", false, "Liberation Sans"},
        {L"arial", false, "Liberation Sans"},
        {L"  MS Shell Dlg ", false, "Liberation Sans"},
        {L"Courier New", false, "Liberation Mono"},
        {L"宋体", false, "WenQuanYi Micro Hei"},
        {L"SimHei", false, "WenQuanYi Micro Hei"},
        {L"微软雅黑", false, "WenQuanYi Micro Hei"},
        {L"STHeiti", false, "WenQuanYi Micro Hei"},
        {L"White Rabbit", false, "DSEG14 Classic"},
        {L"Panel AD Mono", false, "DSEG7 Classic"},
        {L"Some Face", false, "Liberation Sans"},
        {L"Some Face", true, "Liberation Mono"},
        {L"", false, "Liberation Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(substituteFamily(c.face, c.fixedPitch).toStdString(), c.family)
            << QString::fromWCharArray(c.face).toStdString();
}

// The lambda's copy shares its storage with the name it is given, so isMutable answers for the
// original: a QStringLiteral has no heap header and would give false.
TEST_F(FontsTest, FamilyNamesLiveOnTheHeap) {
    // Qt's font caches keep the family names of every font made; a name in a
    // plug-in's read-only data would dangle once the plug-in is unloaded.
    const auto owned = [](const QString& name) { return QString(name).data_ptr().isMutable(); };
    for (const wchar_t* face : {L"Arial", L"Courier New", L"SimSun", L"White Rabbit", L"Panel AD Mono", L"Other"}) {
        EXPECT_TRUE(owned(substituteFamily(face))) << QString::fromWCharArray(face).toStdString();
        for (const QString& family : makeFont(face, -12).families())
            EXPECT_TRUE(owned(family)) << family.toStdString();
    }
}

TEST_F(FontsTest, BundledFacesAreRegisteredAndChosen) {
    // Stops here on failure, since without the registered files the family checks below would say
    // nothing about the mapping.
    ASSERT_TRUE(platform::qt::registerBundledFonts());
    const QStringList families = QFontDatabase::families();
    for (const char* family :
         {"Liberation Sans", "Liberation Mono", "WenQuanYi Micro Hei", "DSEG14 Classic", "DSEG7 Classic", "DejaVu Sans"})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
    // QFontInfo reports the face Qt matched, not the one requested, so a silent fallback to
    // another font shows up here.
    EXPECT_EQ(QFontInfo(makeFont(L"Verdana", -16)).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(makeFont(L"宋体", -14)).family().toStdString(), "WenQuanYi Micro Hei");
}

TEST_F(FontsTest, HeightsFollowTheGdiRule) {
    // Negative: the em in pixels.
    EXPECT_EQ(makeFont(L"Arial", -20).pixelSize(), 20);
    // Positive: the cell (ascent + descent) in pixels.
    for (int cell : {12, 16, 25, 40}) {
        // Pixel sizes are whole numbers, so the cell height can be missed by a fraction; one pixel
        // of difference is allowed.
        const QFontMetricsF metrics(makeFont(L"Verdana", cell));
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), cell, 1.0) << cell;
    }
    // Height 0 asks for a default size. pixelSize() is -1 for a font sized in points, so this also
    // requires a size set in pixels.
    EXPECT_GT(makeFont(L"Arial", 0).pixelSize(), 0);
}

TEST_F(FontsTest, WeightAndItalicAreKept) {
    const QFont bold = makeFont(L"Arial", -16, 700, true);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_TRUE(bold.italic());
    // Weight 0 means no preference in GDI and must come out as normal, not as Qt's thinnest
    // weight.
    EXPECT_EQ(makeFont(L"Arial", -16, 0).weight(), QFont::Normal);
}

TEST_F(FontsTest, ChineseTextFindsItsGlyphsThroughALatinFace) {
    // A Latin face asked for Chinese text falls back to the bundled CJK face.
    const QFont font = makeFont(L"Verdana", -16);
    EXPECT_TRUE(font.families().contains(QStringLiteral("WenQuanYi Micro Hei")));
    // A raw font is one physical face without fallback, so this proves that the CJK face itself
    // has the glyph.
    QRawFont cjk = QRawFont::fromFont(makeFont(L"宋体", -16));
    EXPECT_TRUE(cjk.supportsCharacter(QChar(0x6C38)));  // 永
}

}  // namespace
