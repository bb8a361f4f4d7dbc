#include "pages/file_dialog.h"

#include <panelframe/control_id.h>

CWINWelmarcDialog::CWINWelmarcDialog() : CWelmarcPage(322)
{
    m_fileNameLine.setParent(this);
    m_searchLine.setParent(this);
    panelframe::SetControlId(&m_fileNameLine, 845);
    panelframe::SetControlId(&m_searchLine, 850);
}
