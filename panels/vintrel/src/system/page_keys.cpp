// The page keys of the MDI keypad and the page menu's legends.
#include "system/panel_texts.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>

// Hides the other pages before showing the current one. With panel power off no page counts as
// current, so all are hidden, while m_currentPage is kept and comes back at the next power-on.
void CVintrelSYS::ShowPage()
{
    CVintrelPage* shown = m_panelPower ? PageFor(m_currentPage) : nullptr;
    for (int page = 1; page <= 7; ++page) {
        CVintrelPage* dialog = PageFor(page);
        if (dialog != nullptr && dialog != shown) dialog->hide();
    }
    if (shown != nullptr) shown->show();
}

void CVintrelSYS::SetSoftKeyLegends(const std::array<const char*, 5>& english, const std::array<const char*, 5>& chinese)
{
    const std::array<const char*, 5>& legends = vintrel::EnglishTexts() ? english : chinese;
    m_softKeys.SetLabels(QString::fromUtf8(legends[0]), QString::fromUtf8(legends[1]),
                          QString::fromUtf8(legends[2]), QString::fromUtf8(legends[3]),
                          QString::fromUtf8(legends[4]));
}

// A menu level other than 0 or 1 keeps the legends already there; the highlights are cleared in
// either case.
void CVintrelSYS::SetPageMenuLabels()
{
    if (m_pageMenuLevel == 0)
        SetSoftKeyLegends({" POS ", " PRG ", " OFT ", " PAR ", " DGN "}, {" 位置 ", " 程序 ", " 偏置 ", " 参数 ", " 诊断 "});
    else if (m_pageMenuLevel == 1)
        SetSoftKeyLegends({" ALM ", " GRA ", " SET ", " MAC ", " IND "}, {" 报警 ", " 图形 ", " 设置 ", " 机床 ", " 索引 "});
    m_softKeys.SetHighlights(0, 0, 0, 0);
}

// The common path of the page keys, ignored while the panel is off. The steps run before ShowPage,
// so a page has its view and legends set by the time it appears.
void CVintrelSYS::SwitchPage(int page, const std::function<void()>& steps)
{
    if (!m_panelPower) return;
    m_currentPage = page;
    steps();
    m_pageMenuFlag = 0;
    ShowPage();
}

void CVintrelSYS::OnPosKey()
{
    SwitchPage(1, [this] {
        m_pos.m_view = 3;
        conSetPosDisplayMode(5);
    });
}

void CVintrelSYS::OnPrgKey()
{
    // Pressing PRG on the PRG page does nothing; going on would put m_view back to 0 and lose the
    // view that OpenProgram had set.
    if (m_currentPage == 2) return;
    SwitchPage(2, [this] {
        m_prg.m_view = 0;
        conSetPosDisplayMode(5);
        m_softKeys.SetHighlights(0, 1, 0, 0);
    });
}

void CVintrelSYS::OnOftKey()
{
    SwitchPage(3, [this] {
        SetSoftKeyLegends({" OFT ", " MACRO ", " MACRO ", "", ""}, {" 偏置 ", " 宏变量 ", " 宏变量 ", "", ""});
    });
}

void CVintrelSYS::OnParKey()
{
    SwitchPage(4, [this] { SetSoftKeyLegends({" PAR ", " GRA ", "", "", ""}, {" 参数 ", " 图形 ", "", "", ""}); });
}

void CVintrelSYS::OnGraKey()
{
    SwitchPage(5, [this] { SetSoftKeyLegends({" GRAPHIC ", "", "", "", ""}, {" 图形参数 ", "", "", "", ""}); });
}

void CVintrelSYS::OnSetKey()
{
    // m_subView is set to 3 at the end, so the input line is shown and cleared from the second
    // press on, for as long as the value is not put back to 0.
    SwitchPage(6, [this] {
        SetSoftKeyLegends({" SET1 ", " SET2 ", " WORK. ", "", ""}, {" 设置1 ", " 设置2 ", " 坐标系 ", "", ""});
        // The first press only chooses the work coordinates.
        if (m_set->m_subView != 0) {
            m_inputLine.show();
            m_inputLine.Clear();
            conSetPosDisplayMode(5);
        }
        m_set->m_subView = 3;
    });
}

void CVintrelSYS::OnIndKey()
{
    // The index page takes no typed input here, so the line left by another page is hidden.
    SwitchPage(7, [this] { m_inputLine.hide(); });
}
