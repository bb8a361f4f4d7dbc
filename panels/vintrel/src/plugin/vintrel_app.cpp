/*
 * Creates the library's one application object and runs its start-up once, on the first call of
 * Instance.
 */
#include "plugin/vintrel_app.h"

#include "system/vintrel_sys.h"

#include <panelframe/panel_messages.h>
#include <panelframe/png_resource.h>

CVintrelApp& CVintrelApp::Instance()
{
    static CVintrelApp app;
    static const bool started = app.InitInstance();
    (void)started;
    return app;
}

bool CVintrelApp::InitInstance()
{
    panelframe::RegisteredPanelMessages();
    panelframe::SetResourceRoot(QStringLiteral(":/vintrel"));
    return true;
}

void CVintrelApp::DestroySystemWindow()
{
    // Cleared before the window goes, so a thread loading it from here on gets null.
    systemHandle = nullptr;
    systemWindow.reset();
}
