/*
 * Creates the library's single instance on first use and takes its two windows down separately.
 */
#include "plugin/tarvisk_app.h"

#include "panel/tarvisk_ctrl.h"
#include "system/tarvisk_sys.h"

#include <panelframe/panel_messages.h>

CTarviskApp& CTarviskApp::Instance()
{
    static CTarviskApp app;
    static const bool started = app.InitInstance();
    (void)started;
    return app;
}

bool CTarviskApp::InitInstance()
{
    panelframe::RegisteredPanelMessages();
    return true;
}

void CTarviskApp::DestroySystemWindow()
{
    // Cleared before the window goes, so threads that read it afterwards find null and not a stale
    // handle.
    systemHandle = nullptr;
    systemWindow.reset();
    // The panel outlives the window it reported to.
    if (operatorPanel) operatorPanel->SetOwner(nullptr);
}

void CTarviskApp::DestroyOperatorPanel()
{
    operatorPanel.reset();
}
