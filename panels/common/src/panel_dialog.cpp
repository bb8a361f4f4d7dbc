/*
 * Ties a dialog widget to a window handle whose messages go to WindowProc. Create binds once and
 * then runs OnInitDialog, and the destructor unbinds.
 */
#include <panelframe/panel_dialog.h>

#include <platform/qt/qt_dispatcher.h>

CPanelDialog::CPanelDialog(int templateId) : m_templateId(templateId) {}

CPanelDialog::~CPanelDialog()
{
    // No message reaches the window once the derived parts are gone.
    platform::qt::unbindWindow(this);
}

bool CPanelDialog::Create(int templateId, QWidget* parent)
{
    // A second Create fails and leaves the dialog as it was.
    if (m_handle != nullptr)
        return false;
    m_templateId = templateId;
    if (parent != nullptr)
        setParent(parent);
    m_handle = platform::qt::bindWindow(
        this, [this](UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); });
    // Runs after the binding, so initialisation code can already use m_handle.
    OnInitDialog();
    return true;
}

BOOL CPanelDialog::PreTranslateMessage(platform::MSG*) { return 0; }
void CPanelDialog::OnInitDialog() {}
LRESULT CPanelDialog::WindowProc(UINT, WPARAM, LPARAM) { return 0; }
