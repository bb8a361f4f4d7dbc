#pragma once
// The system window made by its export in a host widget over the fake
// controller, with the helpers its tests share.
#include "tarvisk_host_window.h"

#include "plugin/layout_metrics.h"
#include "plugin/tarvisk_app.h"
#include "system/tarvisk_sys.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/gdi.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <controllor/messages.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <list>
#include <sstream>
#include <string>

namespace tarvisk_test {

inline bool Logged(const std::string& wanted)
{
    std::istringstream text(fakeconLogText());
    for (std::string line; std::getline(text, line);)
        if (line == wanted) return true;
    return false;
}

class TarviskWindow : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        fakeconReset();
        window = OpenTarviskWindow(host, hostHandle);
    }
    void TearDown() override
    {
        sysDestroySubSysPanel();
        sysDestroyDlg();
        host.reset();
    }

    void PowerOn()
    {
        window->OnPowerOn();
    }
    void Click(int id)
    {
        window->Key(id)->click();
    }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return platform::SendMessage(window->Handle(), message, wParam, lParam);
    }
    // A text as the controller's pool hands it out (the fake's conFree
    // leaves it to the test).
    LPARAM Pooled(const wchar_t* text)
    {
        return reinterpret_cast<LPARAM>(pool.emplace_back(text).data());
    }

    std::list<std::wstring> pool;
    std::unique_ptr<QWidget> host;
    HWND hostHandle = nullptr;
    CTarviskSys* window = nullptr;
};

}  // namespace tarvisk_test
