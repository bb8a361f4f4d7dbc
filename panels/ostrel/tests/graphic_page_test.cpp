// The CUSTOM (graphic) page: its fixed texts in both languages, set once.
#include "system_window_fixture.h"

#include <controllor/messages.h>

#include <map>

namespace {

class GraphicPageTest : public SystemWindowTest {
protected:
    // Takes a snapshot of the ids 1079 to 1092, both ends included, so two moments can be compared
    // with a single map comparison.
    std::map<int, QString> Texts()
    {
        std::map<int, QString> texts;
        for (int id = 1079; id <= 1092; ++id) texts[id] = window->GraphPage().ItemText(id);
        return texts;
    }
};

TEST_F(GraphicPageTest, TextsOfEitherLanguage)
{
    struct Case {
        unsigned char language;
        std::map<int, const char*> texts;
    };
    // Language 1 gives the English texts and 0 the Chinese ones. Together with the fixed table
    // below this covers thirteen of the fourteen ids; 1082 is compared in the snapshots of the
    // next test alone.
    const Case cases[] = {
        {1,
         {{1079, "AXES"},
          {1084, "PANGE      (MAX)"},
          {1086, "PANGE      (MIN)"},
          {1088, "GRAPHIC            70"},
          {1089, "SCALE          K="},
          {1091, "PROGRAM            57600"},
          {1092, "AUTO ERASE       A=           1"}}},
        {0,
         {{1079, "描画面"},
          {1084, "描画范围      (最大值)"},
          {1086, "描画范围      (最小值)"},
          {1088, "画面中心坐标            70"},
          {1089, "倍率          K="},
          {1091, "描画终了单节            57600"},
          {1092, "自动消去       A=           1"}}},
    };
    // The same in both languages, as the template has them.
    const std::map<int, const char*> fixed{
        {1080, "P="},
        {1081, "0"},
        {1083, "(XY=0,YZ=1, ZY=2, XZ=3, XYZ=4, ZXY=5)"},
        {1085, "X=            110000    Y=             200000           Z=               0"},
        {1087, "X=                      0    Y=                       0           Z=      -50000"},
        {1090, "X=               55000   Y=             100000           Z=      -25000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The window is built anew for each language, since a page that exists already keeps the
        // texts it was given.
        Remake(2, c.language);
        for (const auto& [id, text] : c.texts) EXPECT_EQ(window->GraphPage().ItemText(id), QString::fromUtf8(text)) << id;
        for (const auto& [id, text] : fixed) EXPECT_EQ(window->GraphPage().ItemText(id), QString::fromUtf8(text)) << id;
    }
}

TEST_F(GraphicPageTest, NothingChangesTheTextsOnceSet)
{
    // Taken before power-on, so the comparison at the end also covers whatever switching on and
    // opening the page might do to the texts.
    const auto before = Texts();
    PowerOn();
    Click(OstrelSystem::kCustomKey);
    ASSERT_TRUE(window->GraphPage().isVisible());
    EXPECT_EQ(Title(), "PARAM(SETTING)");
    // The language is read once, at initialisation.
    fakeconSetLanguage(0);
    for (int key = 0; key <= 6; ++key) SoftKey(key);
    Send(WM_CON_ACTUAL_FEED, 2000);
    Send(WM_CON_PART_COUNT, 3);
    Send(WM_CON_SEQUENCE_NUMBER, 10);
    int mode = 2;
    window->OnModeChanged(&mode);
    // Power goes off and on while the controller reports the other language. Reopening the page
    // after that would show Chinese texts if the language were read again.
    window->OnPowerOff();
    PowerOn();
    Click(OstrelSystem::kCustomKey);
    EXPECT_EQ(Texts(), before);
}

TEST_F(GraphicPageTest, TemplatePlacesTheTextsRowByRow)
{
    // Template order runs down the page; the number after "P=" stands to its
    // right, aligned right.
    QRect previous;
    QLabel* number = nullptr;
    // The order check needs the labels in the order they were created, which is how Qt keeps
    // children. Raising or lowering a label would move it in that list.
    for (QLabel* label : window->GraphPage().findChildren<QLabel*>()) {
        EXPECT_GT(label->width(), 0);
        // Equal heights are allowed because several labels share a row. The first label is
        // compared with an empty rectangle, whose y is 0.
        EXPECT_GE(label->y(), previous.y());
        if (label->text() == "0")
            number = label;
        previous = label->geometry();
    }
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->alignment() & Qt::AlignRight);
    // Index 1 is the second label in template order, the one with "P=". Its right edge must end
    // before the number begins.
    EXPECT_GT(number->x(), window->GraphPage().findChildren<QLabel*>()[1]->geometry().right());
}

}  // namespace
