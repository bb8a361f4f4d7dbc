#include "panel/tarvisk_ctrl.h"

#include <controllor/con.h>

CTarviskCtrl::CTarviskCtrl() : CControlPanelBase(kTemplateId) {}

void CTarviskCtrl::OnInitDialog()
{
    CControlPanelBase::OnInitDialog();
    conSetControlHwnd(Handle());
}
