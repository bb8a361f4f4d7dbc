/*
 * Builds a page of fixed texts from one table of positions and strings. The constructor attaches
 * the statics and numbers them, OnInitDialog places and fills them, and ShowEntry adjusts the
 * surrounding window when the page is chosen. The numbers shown are part of the strings, so
 * nothing on the page is read from the controller.
 */
#include "pages/gra/vintrel_gra.h"

#include "system/panel_texts.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(250, 250, 250);

struct GraLine {
    int x, y, width;
    bool inverse;
    const char* text;
};

// The runs of spaces line the numbers up in the fixed-width screen.
constexpr GraLine kLines[CVintrelGra::kStaticCount] = {
    {0, 0, 40, false, "描画面"},
    {70, 0, 20, false, "P="},
    {120, 0, 40, true, "           0"},
    {0, 14, 400, false, "(XY=0,YZ=1,ZY=2,XZ=3,XYZ=4,ZXY=5)"},
    {0, 28, 400, false, "描画范围      (最大值)"},
    {0, 42, 400, false, "X=     110000    Y=     200000     Z=           0"},
    {0, 56, 400, false, "描画范围      (最小值)"},
    {0, 70, 400, false, "X=               0    Y=               0     Z=  -50000"},
    {0, 84, 400, false, "倍率                  K=             70"},
    {0, 98, 400, false, "画面中心坐标"},
    {0, 112, 400, false, "X=       55000    Y=     100000     Z=  -25000"},
    {0, 126, 400, false, "描画终了单节           57600"},
    {0, 140, 400, false, "自动消去         A=              1"},
};

}  // namespace

CVintrelGra::CVintrelGra() : CVintrelPage(vintrel::kGraTemplate)
{
    for (int i = 0; i < kStaticCount; ++i) {
        // The statics are members of this page, so the parent link serves display only; as members
        // they are destroyed before the base class and detach themselves.
        Static(i).setParent(this);
        // Ids run from 1084 to 1096, in table order.
        panelframe::SetControlId(&Static(i), kFirstControl + i);
    }
}

void CVintrelGra::OnInitDialog()
{
    CVintrelPage::OnInitDialog();
    UseBlackBackground();
    for (int i = 0; i < kStaticCount; ++i) {
        const GraLine& line = kLines[i];
        CVintrelBaseStatic& text = Static(i);
        text.setGeometry(line.x, line.y, line.width, 14);
        // An inverse line swaps the two colours; only the box beside "P=" uses it.
        text.SetColors(line.inverse ? kWhite : kBlack, line.inverse ? kBlack : kWhite);
        text.SetFont(PanelFont());
        text.SetText(QString::fromUtf8(line.text));
        text.show();
    }
}

// Without an owner there is no input line or soft key bar to adjust. English texts replace the
// soft key labels, while the other language only sets title cell 0.
void CVintrelGra::ShowEntry()
{
    if (Owner() == nullptr) return;
    Owner()->InputLine().hide();
    Owner()->SoftKeyBar().SetHighlights(1, 0, 0, 0);
    if (vintrel::EnglishTexts()) Owner()->SoftKeyBar().SetLabels(QStringLiteral(" GRAPHIC "), {}, {}, {}, {});
    else Owner()->SetTitleCell(0, QString::fromUtf8("图形参数"));
}
