/*
 * Each test starts with a visible 900 by 900 widget bound to a window handle, default metrics and
 * a reset controller. SetUp does not build the panel: the test calls Create, which goes through
 * the sys exports and returns the instance they hold. Metrics and notifier outlive a single test,
 * so TearDown puts both back.
 */
#pragma once
// A host window, the fake controller and a recording notifier for tests that
// create the Welmarc window through the plug-in's exports.
#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/sysplugin.h>

#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

class WelmarcHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        previousNotifier = platform::installNotifier(notifier);
        fakeconReset();
        PluginMetrics() = WelmarcMetrics::Defaults();
        hostWindow = std::make_unique<QWidget>();
        hostWindow->resize(900, 900);
        hostWindow->show();
        hostHandle = platform::qt::bindWindow(hostWindow.get(), nullptr);
    }
    void TearDown() override
    {
        // The dialog is destroyed before the host widget whose handle it was created with, and
        // while the recording notifier is still installed.
        sysDestroyDlg();
        hostWindow.reset();
        platform::installNotifier(previousNotifier);
        PluginMetrics() = WelmarcMetrics::Defaults();
    }

    WelmarcSystem& Create(unsigned char machineType = 1, int width = 0, int height = 0, int x = 0, int y = 0)
    {
        fakeconSetMachineType(machineType);
        sysSetMachineControllorInstance(nullptr, nullptr);
        unsigned char variant = 0;
        sysCreatDlg(&hostHandle, &x, &y, &variant, &width, &height);
        return *static_cast<WelmarcSystem*>(sysGetSYSInstance());
    }

    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    std::unique_ptr<QWidget> hostWindow;
    HWND hostHandle = nullptr;
};
