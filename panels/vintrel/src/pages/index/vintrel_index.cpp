/*
 * Sets up the index page around one IndexStatic, which does all the drawing, and supplies the
 * page's soft key legends in English and Chinese.
 */
#include "pages/index/vintrel_index.h"

#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>

CVintrelIndex::CVintrelIndex() : CVintrelPage(vintrel::kIndexTemplate), m_index(this)
{
    panelframe::SetControlId(&m_index, 1097);
    m_index.setObjectName(QStringLiteral("IndexStatic"));
}

void CVintrelIndex::OnInitDialog()
{
    CVintrelPage::OnInitDialog();
    UseBlackBackground();
    m_index.SetDisplayFont(PanelFont());
    m_index.setGeometry(0, 0, 400, 280);
    // Cells are cut from the widget's current size, so this has to follow setGeometry.
    m_index.BuildCells();
    m_index.SetColors(RGB(0, 0, 0), RGB(250, 250, 250));
    m_index.show();
}

void CVintrelIndex::SetSoftKeyLabels()
{
    // Without an owner window there is no soft key bar to label.
    if (Owner() != nullptr)
        Owner()->SetSoftKeyLegends({" - ", " + ", " SBK ", " REF ", " DRY "},
                                   {" 方式- ", " 方式+ ", " 单程段 ", " 回零 ", " 空运行 "});
}
