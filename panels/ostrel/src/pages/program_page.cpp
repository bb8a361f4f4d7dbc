#include "pages/program_page.h"

CPagePrg::CPagePrg() : CPagePrg(kTemplateId) {}

CPagePrg::CPagePrg(int templateId) : OstrelScreenPage(templateId, kPageProgram), m_view(this)
{
    m_view.setObjectName(QString::number(kProgramViewId));
}

CPagePrgF::CPagePrgF() : CPagePrg(kTemplateId) {}
