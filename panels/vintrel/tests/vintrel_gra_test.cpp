// The graphic parameter page and the index page over the fake controller:
// fixed texts in fixed places, whatever the language.
#include "pages/gra/vintrel_gra.h"
#include "pages/index/vintrel_index.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <fakecon_panel/fake_panel_controller.h>

#include <controllor/con.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the window directly, without the plug-in exports or a host window. Start is separate from
// SetUp so that a test could prepare the fake first.
class VintrelGra : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        fakeconReset();
    }
    void TearDown() override { window.reset(); }
    void Start()
    {
        window = std::make_unique<CVintrelSYS>(1);
        window->Create(vintrel::kSystemTemplate, nullptr);
        // Before power-on the screen stays hidden and the page keys do nothing, so each test
        // begins with the panel on.
        window->OnPowerOnKey();
    }
    QString StaticText(int index)
    {
        QString text;
        window->GraPage().Static(index).GetText(text);
        return text;
    }

    std::unique_ptr<CVintrelSYS> window;
};

TEST_F(VintrelGra, ThirteenFixedLinesWithOnlyTheValueInverse)
{
    Start();
    CVintrelGra& page = window->GraPage();
    EXPECT_EQ(StaticText(0), QString::fromUtf8("描画面"));
    EXPECT_EQ(StaticText(2), "           0");
    EXPECT_EQ(StaticText(5), "X=     110000    Y=     200000     Z=           0");
    EXPECT_EQ(StaticText(12), QString::fromUtf8("自动消去         A=              1"));
    EXPECT_EQ(page.Static(2).geometry(), QRect(120, 0, 40, 14));
    EXPECT_EQ(page.Static(12).geometry(), QRect(0, 140, 400, 14));
    // Counts every line whose background is not black, so the total confirms that the value is the
    // only inverse one.
    int inverse = 0;
    for (int i = 0; i < CVintrelGra::kStaticCount; ++i) {
        CVintrelBaseStatic& text = page.Static(i);
        const bool isValue = i == 2;
        EXPECT_EQ(text.BackgroundColor(), isValue ? RGB(250, 250, 250) : RGB(0, 0, 0)) << i;
        EXPECT_EQ(text.TextColor(), isValue ? RGB(0, 0, 0) : RGB(250, 250, 250)) << i;
        if (text.BackgroundColor() != RGB(0, 0, 0)) ++inverse;
    }
    EXPECT_EQ(inverse, 1);
}

TEST_F(VintrelGra, EnglishEntryShowsGraphicChineseKeepsTheLegends)
{
    Start();
    // Shown first so that there is something for ShowEntry to hide.
    window->InputLine().show();
    window->GraPage().ShowEntry();
    EXPECT_EQ(window->SoftKeyBar().Label(1), " GRAPHIC ");
    EXPECT_EQ(window->SoftKeyBar().Label(2), "");
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(1));
    // isVisible would also be false if a parent were hidden. isVisibleTo asks about the line
    // itself, relative to the window.
    EXPECT_FALSE(window->InputLine().isVisibleTo(window.get()));

    fakeconSetLanguage(0);
    window->SetPageMenuLabels();
    // In Chinese, entering the page changes the title but leaves the legends, so the second one
    // must equal what the menu put there. In English it was cleared.
    const QString before = window->SoftKeyBar().Label(2);
    window->GraPage().ShowEntry();
    EXPECT_EQ(window->SoftKeyBar().Label(2), before);
    EXPECT_EQ(window->TitleCell(0), QString::fromUtf8("图形参数"));
}

TEST_F(VintrelGra, IndexRowsAreEleventhsOfTheHeight)
{
    Start();
    IndexStatic& index = window->IndexPage().Index();
    ASSERT_EQ(index.size(), QSize(400, 280));
    const auto& rows = index.Rows();
    ASSERT_EQ(rows.size(), 11u);
    // Each edge is row * 280 / 11 rounded down: row 3 gives 76.36, so 76, and row 8 gives 203.6,
    // so 203. Rows therefore differ by a pixel in height, but each starts where the last one ends
    // and the final edge is exactly 280.
    const int edges[] = {0, 25, 50, 76, 101, 127, 152, 178, 203, 229, 254, 280};
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(rows[row].front().top, edges[row]) << row;
        EXPECT_EQ(rows[row].front().bottom, edges[row + 1]) << row;
        // The first eight rows have a 240 wide label and a value cell reaching to 400; the last
        // three are a single cell.
        ASSERT_EQ(rows[row].size(), row < 8 ? 2u : 1u);
        if (row < 8) {
            EXPECT_EQ(rows[row][0].right - rows[row][0].left, 240);
            EXPECT_EQ(rows[row][1].right, 400);
        }
    }
    EXPECT_EQ(rows[0][0].text, QString::fromUtf8("操作方式(F12):"));
    EXPECT_EQ(rows[7][1].text, QString::fromUtf8("◆内 外"));
    EXPECT_EQ(rows[9][0].text, QString::fromUtf8("录入 自动 编辑 单步/手轮 手动 手轮 示教"));
}

TEST_F(VintrelGra, IndexLegendsByLanguage)
{
    Start();
    window->IndexPage().SetSoftKeyLabels();
    EXPECT_EQ(window->SoftKeyBar().Label(3), " SBK ");
    // The same window is used for both languages, so the legends have to follow the setting at
    // each call, not the one at creation.
    fakeconSetLanguage(0);
    window->IndexPage().SetSoftKeyLabels();
    EXPECT_EQ(window->SoftKeyBar().Label(3), QString::fromUtf8(" 单程段 "));
    // The screen itself is the same in either language.
    EXPECT_EQ(window->IndexPage().Index().Rows()[1][1].text, QString::fromUtf8("◆关 开"));
}

}  // namespace
