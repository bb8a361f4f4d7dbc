#pragma once
// The Vintrel window over the fake controller, for the tests of its keys
// and notifications: created through the exports on a shown host window,
// with the fake's log and the external panel's lamps to read.
#include "panel_fake_log.h"
#include "plugin/vintrel_app.h"
#include "system/vintrel_sys.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vintrel_test {

inline std::vector<std::string> Log()
{
    return panel_test::FakeLog();
}

// How many log lines start with prefix (a function name with its "(").
inline int Calls(const std::string& prefix)
{
    const auto lines = Log();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(prefix, 0) == 0;
    }));
}

inline bool Logged(const std::string& line)
{
    const auto lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline std::vector<std::string>& Lamps()
{
    static std::vector<std::string> lamps;
    return lamps;
}

inline void RecordLamp(unsigned char* code, unsigned char*, unsigned char*, unsigned char* state)
{
    Lamps().push_back(std::to_string(*code) + ":" + std::to_string(*state));
}

class VintrelWindow : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        fakeconReset();
        Lamps().clear();
        hostWindow = std::make_unique<QWidget>();
        hostWindow->resize(900, 900);
        hostWindow->show();
        hostHandle = platform::qt::bindWindow(hostWindow.get(), nullptr);
        fakeconSetMachineType(1);
        sysSetMachineControllorInstance(nullptr, nullptr);
        int x = 0, y = 0, width = 800, height = 755;
        unsigned char variant = 0;
        sysCreatDlg(&hostHandle, &x, &y, &variant, &width, &height);
        window = static_cast<CVintrelSYS*>(sysGetSYSInstance());
        LayOutGrids();
        fakeconClearLog();
    }
    void TearDown() override
    {
        sysDestroyDlg();
        sysPC2VMC(nullptr);
        sysSetCoolantCallBack(nullptr);
        hostWindow.reset();
    }

    // The POS page's grids with the cells the notifications write.
    void LayOutGrids()
    {
        window->PosPage().SummaryGrid().SetGridLayout(5, 2);
        window->PosPage().InfoGrid().SetGridLayout(4, 4);
        window->PosPage().LargeGrid().SetGridLayout(6, 2);
    }

    // Panel and controller powered (JOG, X1000), log and lamps cleared.
    void PowerOn()
    {
        window->OnPowerOnKey();
        fakeconClearLog();
        Lamps().clear();
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return platform::SendMessage(window->Handle(), message, wParam, lParam);
    }

    void External(unsigned char code, unsigned char state = 1)
    {
        unsigned char raw = 0, extra = 0;
        window->OnExternalKey(&raw, &code, &extra, &state);
    }

    QString KeyIn() const
    {
        QString typed;
        window->InputLine().GetInput(typed);
        return typed;
    }

    std::unique_ptr<QWidget> hostWindow;
    HWND hostHandle = nullptr;
    CVintrelSYS* window = nullptr;
};

}  // namespace vintrel_test
