// The exports that create, destroy and feed the system window and the
// operator panel.
#include "panel/ostrel_control.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "plugin/variants.h"
#include "system/ostrel_system.h"

#include <panelframe/plain_control.h>
#include <panelframe/external_key_forward.h>
#include <panelframe/sysplugin.h>

#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>


#include <memory>

namespace {

// Yields null when the handle's object is not a widget; a window created with that parent becomes
// a top-level one.
QWidget* WidgetOf(HWND window)
{
    return qobject_cast<QWidget*>(platform::qt::objectOf(window));
}

std::unique_ptr<OstrelSystem> MakeSystemWindow(const OstrelVariant& variant)
{
    if (variant.fSeries)
        return std::make_unique<OstrelSystemTF>(variant.systemFolder, variant.variantId, 0);
    return std::make_unique<OstrelSystem>(variant.systemFolder, variant.variantId, 0);
}

}  // namespace

extern "C" {

// Replaces the system window. The old one is destroyed before the variant is looked up, so a null
// or unknown variant leaves no window at all.
SYSPLUGIN_API void sysCreatDlg(HWND* parent, int* x, int* y, unsigned char* variant, int* width, int* height)
{
    // The host's size must reach the layout first, because the geometry below is read from it.
    // Both pointers are needed; with one missing, the layout stays as it is.
    const bool sized = width != nullptr && height != nullptr && PluginLayout().ApplyHostSize(*width, *height);
    DestroySystemWindow();
    const std::optional<OstrelVariant> chosen =
        variant != nullptr ? ChooseVariant(Plugin().machineType, *variant) : std::nullopt;
    if (!chosen)
        return;
    PluginState& plugin = Plugin();
    // Stored before Create, so code that runs during creation and asks Plugin() already finds the
    // new window. Its handle is recorded only further down.
    plugin.systemWindow = MakeSystemWindow(*chosen);
    CSystemBase& window = *plugin.systemWindow;
    window.Create(OstrelSystem::kTemplateId, parent != nullptr ? WidgetOf(*parent) : nullptr);
    const ScreenLayout& layout = PluginLayout();
    window.setGeometry(x != nullptr ? *x : 0, y != nullptr ? *y : 0, layout.windowWidth, layout.windowHeight);
    window.show();
    plugin.systemHandle = window.Handle();
    // An operator panel that outlived the previous window reports to this one.
    if (plugin.operatorPanel)
        plugin.operatorPanel->SetOwner(&window);
    platform::SendMessage(window.Handle(), WM_FONTCHANGE, 0, 0);
    // A host that sizes the screen shows it bare, without keypad and keys.
    if (sized)
        panelframe::HidePlainControls(&window);
}

// The plug-in keeps ownership. The pointer is null without a window and dangles after
// sysDestroyDlg or the next sysCreatDlg.
SYSPLUGIN_API QWidget* sysGetSYSInstance()
{
    return Plugin().systemWindow.get();
}

// The host's width and height are ignored; the size comes from the layout and
// kOperatorPanelHeight. An unknown panel type leaves the current panel standing.
SYSPLUGIN_API void sysCreatSubSysPanel(HWND parent, int x, int y, int, int, int panelType)
{
    std::unique_ptr<CControlPanelBase> panel = MakeOperatorPanel(panelType);
    if (!panel)
        return;
    PluginState& plugin = Plugin();
    // The owner may be null here, as the panel can be created first; sysCreatDlg then sets it.
    panel->SetOwner(plugin.systemWindow.get());
    panel->Create(panel->GetTemplateId(), WidgetOf(parent));
    panel->setGeometry(x, y, PluginLayout().windowWidth, kOperatorPanelHeight);
    panel->show();
    // The old panel goes only once the new one stands in its place.
    DestroyOperatorPanel();
    // Paints at once instead of waiting for the event loop, so the area the old panel held is
    // filled before the call returns.
    panel->repaint();
    plugin.operatorPanel = std::move(panel);
}

SYSPLUGIN_API QWidget* sysGetSubSysPanelInstance()
{
    return Plugin().operatorPanel.get();
}

SYSPLUGIN_API void sysDestroyDlg()
{
    DestroySystemWindow();
}

SYSPLUGIN_API void sysDestroySubSysPanel()
{
    DestroyOperatorPanel();
}

// The operator panel sees the message first, but its answer is dropped: only the system window
// decides the result, and without one it is 0.
SYSPLUGIN_API BOOL sysDllPreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr)
        return 0;
    PluginState& plugin = Plugin();
    if (plugin.operatorPanel)
        plugin.operatorPanel->PreTranslateMessage(message);
    return plugin.systemWindow ? plugin.systemWindow->PreTranslateMessage(message) : 0;
}

SYSPLUGIN_API void sysVMC2PC(unsigned char* raw, unsigned char* keyCode, unsigned char* extra, unsigned char* state)
{
    panelframe::ForwardExternalKey(Plugin().systemWindow.get(), Plugin().systemHandle.load(), raw, keyCode, extra, state);
}

SYSPLUGIN_API bool sysCheckIfFileOpened()
{
    CSystemBase* window = Plugin().systemWindow.get();
    return window != nullptr && window->IsProgramOpenForEdit();
}

// Without a system window the four outputs are left untouched, so the caller should set them
// beforehand.
SYSPLUGIN_API void sysGetChildRect(int* left, int* top, int* right, int* bottom)
{
    if (CSystemBase* window = Plugin().systemWindow.get())
        window->GetScreenRect(left, top, right, bottom);
}

}  // extern "C"
