#include "plugin/plugin_state.h"

#include <panelframe/control_panel_base.h>
#include <panelframe/panel_messages.h>
#include <panelframe/system_base.h>

namespace {

// The controls' messages are registered when the library loads.
[[maybe_unused]] const panelframe::PanelMessages& g_panelMessages = panelframe::RegisteredPanelMessages();

}  // namespace

PluginState& Plugin()
{
    static PluginState state;
    return state;
}

void DestroySystemWindow()
{
    PluginState& plugin = Plugin();
    plugin.systemHandle = nullptr;
    // The operator panel reports to its system window: never to a gone one.
    if (plugin.operatorPanel)
        plugin.operatorPanel->SetOwner(nullptr);
    plugin.systemWindow.reset();
}

void DestroyOperatorPanel()
{
    Plugin().operatorPanel.reset();
}
