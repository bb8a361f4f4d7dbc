#pragma once
// The two operator panels of the Ostrel plug-in: type 1 and type 2.
#include <panelframe/control_panel_base.h>

#include <memory>

class OstrelControl : public CControlPanelBase {
public:
    static constexpr int kTemplateId = 139;
    OstrelControl();
};

class OstrelControlTz4 : public CControlPanelBase {
public:
    static constexpr int kTemplateId = 138;
    OstrelControlTz4();
};

// Operator panels are as wide as the system window and this high.
constexpr int kOperatorPanelHeight = 287;

// The panel of panelType (1 or 2), not yet created; null for another type.
std::unique_ptr<CControlPanelBase> MakeOperatorPanel(int panelType);
