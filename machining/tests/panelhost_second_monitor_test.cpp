// The panel host with the serial key panel on a desktop of two screens: the
// plug-in lives in its own borderless window on the second screen and moves
// between that window and the pane.
#include "frame_fixture.h"
#include "plugin_call_log.h"
#include "two_screens.h"

#include "frame/command_ids.h"
#include "panelhost/cnc_panel.h"
#include "panelhost/cnc_panel_4vmc.h"
#include "panelhost/ex_scroll_view.h"
#include "panelhost/frame_connection.h"

#include <platform/qt/qt_dispatcher.h>

#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

void Lamp(unsigned char*, unsigned char*, unsigned char*, unsigned char*) {}

// A frame over the fake controller with test plug-in A in sysdlls/ and the
// key panel switched on or off in com/com.ini.
class panelhost_second_monitor : public shell_test::FrameFixture {
protected:
    void SetUp() override {
        shell_test::useTwoOffscreenScreens();
        FrameFixture::SetUp();
        fs::create_directories(plugins);
        fs::copy_file(PANELHOST_PLUGIN_1, plugins / "libA.so");
        controller.config[L"SYSTEM/system"] = L"libA.so";
        controller.config[L"SYSTEM/panel"] = L"1";
        EnableKeyPanel(true);
    }
    void TearDown() override {
        if (panel) DisconnectPanelHost(*frame);
        panel.reset();
        FrameFixture::TearDown();
    }
    void EnableKeyPanel(bool on) const {
        fs::create_directories(root / "com");
        std::ofstream(root / "com" / "com.ini") << "[PARAM]\nENABLECOM=" << (on ? 1 : 0) << "\n";
    }
    // Starts the host as the program does, into the frame's pane.
    void StartHost() {
        panel = std::make_unique<CCNCPanel>(controller, plugins, nullptr, &Lamp);
        panel->EnumeratePlugins();
        if (CExScrollView* view = panel->Start(frame->PanelPane())) frame->SetPanelWidget(view);
        ConnectPanelHost(*frame, *panel);
    }
    std::vector<std::string> Log() const { return log.Lines(); }

    QTemporaryDir folder;
    fs::path root = fs::path(folder.path().toStdString());
    fs::path plugins = root / "sysdlls";
    shell_test::PluginCallLog log{root / "calls.log"};
    std::unique_ptr<CCNCPanel> panel;
};

// The start of plug-in A (variant, host size) after the enumeration left it bound.
std::vector<std::string> StartOfA(int variant, int width, int height, int panelType) {
    const std::string size = std::to_string(variant) + ", " + std::to_string(width) + ", " + std::to_string(height);
    return {"1 sysDestroyDlg",
            "1 sysDestroySubSysPanel",
            "1 loaded",
            "1 sysPC2VMC(lamp)",
            "1 sysSetFont(0)",
            "1 sysSetMachineControllorInstance(controller)",
            "1 sysCreatDlg(0, 0, " + size + ")",
            "1 sysSetCoolantCallBack",
            "1 sysGetSYSInstance",
            "1 sysCreatSubSysPanel(0, 0, " + std::to_string(panelType) + ")",
            "1 sysGetSubSysPanelInstance"};
}

TEST_F(panelhost_second_monitor, KeyPanelStartsThePluginInABlackBorderlessWindowOverTheSecondScreen) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    panel = std::make_unique<CCNCPanel>(controller, plugins, nullptr, &Lamp);
    panel->EnumeratePlugins();
    log.Clear();
    EXPECT_EQ(panel->Start(frame->PanelPane()), nullptr);
    EXPECT_EQ(Log(), StartOfA(0, 1024, 768, 1));
    CCNCPanel4VMC* window = panel->SecondMonitorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(panel->View(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->parentWidget(), frame->PanelPane());
    EXPECT_EQ(window->geometry(), QRect(1280, 0, 1024, 768));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::black));
    ASSERT_NE(window->Handle(), nullptr);
    EXPECT_EQ(platform::qt::objectOf(window->Handle()), window);

    // Enter and Escape leave it open; its mouse input reaches the plug-in.
    QApplication::processEvents();
    log.Clear();
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 sysDllPreTranslateMessage(513, 1)",
                                               "1 sysDllPreTranslateMessage(514, 0)"}));

    // A choice fills the second screen again.
    log.Clear();
    panel->SelectEntry(2);
    EXPECT_EQ(Log(), StartOfA(1, 1024, 768, 0));
    EXPECT_EQ(panel->SecondMonitorWindow(), window);
}

TEST_F(panelhost_second_monitor, WithoutTheKeyPanelThePluginStaysInThePane) {
    EnableKeyPanel(false);
    StartHost();
    EXPECT_EQ(panel->SecondMonitorWindow(), nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(frame->PanelPane()->widget(), panel->View());
}

TEST_F(panelhost_second_monitor, TheDualMonitorCommandMovesThePluginBetweenItsWindowAndThePane) {
    StartHost();
    frame->show();
    frame->RestoreLayout();
    QDockWidget* pane = frame->PanelPane();
    QPointer<CCNCPanel4VMC> window = panel->SecondMonitorWindow();
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(pane->isVisible());
    // Its keys are the frame's: they reach the plug-in as key downs, and
    // Escape does not close it.
    QApplication::processEvents();
    log.Clear();
    QTest::keyPress(window.data(), Qt::Key_Escape);
    EXPECT_EQ(Log(), std::vector<std::string>{"1 sysDllPreTranslateMessage(256, 27)"});
    EXPECT_TRUE(window->isVisible());

    log.Clear();
    frame->OnCommand(cmd::kDualMonitor);
    EXPECT_EQ(Log(), StartOfA(0, 0, 0, 1));
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(pane->isVisible());
    QPointer<CExScrollView> view = panel->View();
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(pane->widget(), view.data());

    log.Clear();
    frame->OnCommand(cmd::kDualMonitor);
    EXPECT_EQ(Log(), StartOfA(0, 1024, 768, 1));
    EXPECT_TRUE(view.isNull());
    EXPECT_FALSE(pane->isVisible());
    window = panel->SecondMonitorWindow();
    ASSERT_FALSE(window.isNull());
    QApplication::processEvents();
    log.Clear();
    QTest::keyPress(window.data(), Qt::Key_F1);
    EXPECT_EQ(Log(), std::vector<std::string>{"1 sysDllPreTranslateMessage(256, 112)"});

    // Asked again where it is already: nothing happens.
    log.Clear();
    panel->MoveToSecondMonitor();
    EXPECT_TRUE(Log().empty());
    frame->SetPanelWidget(panel->MoveIntoPane());
    log.Clear();
    EXPECT_EQ(panel->MoveIntoPane(), nullptr);
    EXPECT_TRUE(Log().empty());
}

TEST_F(panelhost_second_monitor, ADisplayChangeBringsThePluginBackIntoThePane) {
    StartHost();
    frame->show();
    frame->RestoreLayout();
    ASSERT_NE(panel->SecondMonitorWindow(), nullptr);
    frame->OnDisplayChange();
    EXPECT_FALSE(frame->IsDualMonitor());
    EXPECT_EQ(panel->SecondMonitorWindow(), nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(frame->PanelPane()->widget(), panel->View());
    EXPECT_TRUE(frame->PanelPane()->isVisible());
}

}  // namespace
