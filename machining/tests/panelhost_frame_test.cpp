// The panel host connected to the main frame: the frame's keys and plug-in
// menu reach the test plug-in A.
#include "frame_fixture.h"
#include "plugin_call_log.h"

#include "panelhost/cnc_panel.h"
#include "panelhost/ex_scroll_view.h"
#include "panelhost/frame_connection.h"
#include <QApplication>
#include <QDockWidget>
#include <QTest>

#include <memory>

namespace {

namespace fs = std::filesystem;

// Fixture that loads plug-in A from a temporary folder into the frame's pane, so that a test can
// drive the frame and read from the log which plug-in calls came out.
class panelhost_frame : public shell_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        log = std::make_unique<shell_test::PluginCallLog>(fs::path(root.path().toStdString()) / "calls.log");
        fs::create_directories(plugins);
        fs::copy_file(PANELHOST_PLUGIN_1, plugins / "libA.so");
        // The configuration has to name the plug-in before the panel enumerates and starts it.
        controller.config[L"SYSTEM/system"] = L"libA.so";
        controller.config[L"SYSTEM/panel"] = L"1";
        panel = std::make_unique<CCNCPanel>(controller, plugins, nullptr, nullptr);
        panel->EnumeratePlugins();
        frame->SetPanelWidget(panel->Start(frame->PanelPane()));
        ConnectPanelHost(*frame, *panel);
        // Enumerating and starting the plug-in may log calls too; clearing here leaves a test with
        // only the calls it causes itself.
        log->Clear();
    }
    void TearDown() override {
        // The frame is disconnected while the panel still exists, and the base fixture's teardown
        // comes last because the frame is needed here.
        DisconnectPanelHost(*frame);
        panel.reset();
        log.reset();
        FrameFixture::TearDown();
    }
    std::vector<std::string> Log() const { return log->Lines(); }

    QTemporaryDir root;
    // Initialized from root, so it must stay declared after it.
    fs::path plugins = fs::path(root.path().toStdString()) / "sysdlls";
    std::unique_ptr<shell_test::PluginCallLog> log;
    std::unique_ptr<CCNCPanel> panel;
};

TEST_F(panelhost_frame, KeyOnTheViewReachesThePluginAsKeyDown) {
    frame->show();
    QWindow* view = ShownViewWindow();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_F1);
    // 256 is WM_KEYDOWN and 112 is VK_F1. The click also releases the key, yet a single call is
    // expected, so the release must not reach the plug-in.
    EXPECT_EQ(Log(), std::vector<std::string>{"1 sysDllPreTranslateMessage(256, 112)"});
}

TEST_F(panelhost_frame, PluginMenuEntriesSwitchThroughTheFrame) {
    // Entries of A: 0 M1/1 (running), 1 M1/2, 2 M2.
    frame->OnCommand(cmd::kFirstPluginEntry + 1);
    // The command's offset from kFirstPluginEntry is the entry's index, here 1 for M1/2.
    EXPECT_EQ(panel->CurrentEntry(), 1);
    controller.autoRun = true;
    frame->OnCommand(cmd::kFirstPluginEntry + 2);
    // During an automatic run the command for entry 2 is refused with a message box, and entry 1
    // stays current.
    EXPECT_EQ(panel->CurrentEntry(), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"APP_STOPAUTO"});
    // Both calls come from the first switch. It stays within M1, so only the sub-panel is created
    // anew, and the refused switch adds nothing.
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 sysCreatSubSysPanel(0, 0, 2)", "1 sysGetSubSysPanelInstance"}));
}

TEST_F(panelhost_frame, ThePaneShowsThePluginsWholeWidthAndTheViewFillsItWhenResized) {
    frame->RestoreLayout();
    frame->resize(1600, 900);
    frame->show();
    QDockWidget* pane = frame->PanelPane();
    // 300 is narrower than the plug-in's 640, so FitPanelPane has to widen the pane for the checks
    // below to hold.
    frame->resizeDocks({pane}, {300}, Qt::Horizontal);
    QApplication::processEvents();
    frame->FitPanelPane();
    QApplication::processEvents();
    CExScrollView* view = panel->View();
    ASSERT_EQ(pane->widget(), view);
    // Plug-in A shows no system window: the view is sized 640 x 600, and
    // the pane shows all of its width.
    EXPECT_EQ(view->ScrollSize(), QSize(640, 600));
    EXPECT_GE(view->viewport()->width(), 640);
    // The upper bound leaves less than 60 pixels of slack, so a pane much wider than the plug-in
    // fails as well.
    EXPECT_LT(view->viewport()->width(), 700);

    // One width below and one above 640: the view follows the pane, while the scrolled area keeps
    // the plug-in's size.
    for (const int width : {300, 900}) {
        frame->resizeDocks({pane}, {width}, Qt::Horizontal);
        QApplication::processEvents();
        EXPECT_EQ(view->width(), pane->width()) << width;
        // The 40 pixels allow for what the dock widget itself takes up, such as its title bar.
        EXPECT_GT(view->height(), pane->height() - 40) << width;
        EXPECT_EQ(view->ScrollSize(), QSize(640, 600)) << width;
    }
}

}  // namespace
