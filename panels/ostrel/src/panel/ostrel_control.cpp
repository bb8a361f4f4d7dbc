#include "panel/ostrel_control.h"

OstrelControl::OstrelControl() : CControlPanelBase(kTemplateId)
{
    setObjectName(QStringLiteral("OstrelControl"));
}

OstrelControlTz4::OstrelControlTz4() : CControlPanelBase(kTemplateId)
{
    setObjectName(QStringLiteral("OstrelControlTz4"));
}

std::unique_ptr<CControlPanelBase> MakeOperatorPanel(int panelType)
{
    switch (panelType) {
    case 1: return std::make_unique<OstrelControl>();
    case 2: return std::make_unique<OstrelControlTz4>();
    default: return nullptr;
    }
}

