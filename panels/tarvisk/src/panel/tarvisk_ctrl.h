#pragma once
// CTarviskCtrl: the Tarvisk operator panel (template 1002), under the system
// window. It registers itself with the controller as the receiver of the
// operator panel's notifications.
#include <panelframe/control_panel_base.h>

class CTarviskCtrl : public CControlPanelBase {
public:
    static constexpr int kTemplateId = 1002;
    static constexpr int kHeight = 365;

    CTarviskCtrl();

protected:
    void OnInitDialog() override;
};
