/*
 * Starts the library's one instance on first use, its set-up running once, and takes the window
 * down on request.
 */
#include "plugin/welmarc_app.h"

#include "system/welmarc_system.h"

#include <panelframe/panel_messages.h>
#include <panelframe/png_resource.h>

CWelmarcApp& CWelmarcApp::Instance()
{
    static CWelmarcApp app;
    static const bool started = app.InitInstance();
    (void)started;
    return app;
}

bool CWelmarcApp::InitInstance()
{
    panelframe::RegisteredPanelMessages();
    panelframe::SetResourceRoot(QStringLiteral(":/welmarc"));
    return true;
}

void CWelmarcApp::DestroySystemWindow()
{
    // Cleared first, so other threads reading it from here on get null.
    systemHandle = nullptr;
    systemWindow.reset();
}
