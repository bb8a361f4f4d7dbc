/*
 * Runs the SYSTEM page as a thin layer over its parameter grid: OnInitDialog sizes, builds and
 * colours the grid, and INPUT copies the key-in line into the cursor cell. The return and next
 * keys only swap the soft-key labels. These three keys reach the strip and the key-in line through
 * Owner(), and do nothing while it is null.
 */
#include "pages/param_page.h"

#include "pages/page_background.h"
#include "pages/page_texts.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <panelframe/control_id.h>
#include <panelframe/input_ctrl.h>

namespace {

constexpr int kGridId = 1082;

constexpr SoftKeyLabels kPageLabels{{" PARA ", " DGNOS ", "  PMC  ", "SYSTEM", " (OPRT) "},
                             {" 参数 ", " 诊断 ", "  PMC  ", "系统", " (操作) "}};
constexpr SoftKeyLabels kOperationLabels{{"SEARCH", "(ON:1)", "(OFF:0)", "+INPUT", "INPUT"},
                                  {"搜索", "(ON:1)", "(OFF:0)", "+输入", "输入"}};

void ShowLabels(OstrelSystem* owner, const SoftKeyLabels& labels)
{
    if (owner == nullptr)
        return;
    ShowSoftKeyLabels(owner->StatusStrip(), owner->IsChinese(), labels);
    // Key 1 stays lit for both label sets.
    owner->StatusStrip().SetSoftKeyHighlights(1, 0, 0, 0, 0);
}

}  // namespace

CPageSystem::CPageSystem() : OstrelScreenPage(kTemplateId, kPageSystem), m_grid(this)
{
    panelframe::SetControlId(&m_grid, kGridId);
}

void CPageSystem::OnInitDialog()
{
    const ScreenLayout& layout = PluginLayout();
    m_grid.setGeometry(0, 0, layout.screenWidth, layout.pageHeight);
    m_grid.BuildCells();
    m_grid.SetFont(&PluginScreenFonts().arial);
    m_grid.SetColors(ostrel::kPageBackground, RGB(0, 0, 0));
    m_grid.SetRowColors(RGB(255, 255, 255), RGB(0, 0, 0));
    m_grid.SetCursorColors(RGB(255, 255, 0), RGB(0, 0, 0));
}

void CPageSystem::paintEvent(QPaintEvent*)
{
    ostrel::PaintPageBackground(*this);
}

void CPageSystem::OnReturnKey() { ShowLabels(Owner(), kPageLabels); }

void CPageSystem::OnNextKey() { ShowLabels(Owner(), kOperationLabels); }

void CPageSystem::OnInputKey()
{
    CInputCtrl* line = Owner() != nullptr ? Owner()->GetKeyInLine() : nullptr;
    if (line == nullptr)
        return;
    QString typed;
    // The text has to be taken before the line is cleared below. An empty line is passed on as
    // well.
    line->GetInput(typed);
    m_grid.SetCursorText(typed);
    Owner()->ClearKeyInLine();
}
