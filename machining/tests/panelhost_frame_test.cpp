// The panel host connected to the main frame: the frame's keys and plug-in
// menu reach the test plug-in A.
#include "frame_fixture.h"

#include "panelhost/cnc_panel.h"
#include "panelhost/ex_scroll_view.h"
#include "panelhost/frame_connection.h"
#include <QTest>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class PanelHostFrame : public shell_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        logPath = fs::path(root.path().toStdString()) / "calls.log";
        qputenv("PANELHOST_LOG", QByteArray::fromStdString(logPath.string()));
        fs::create_directories(plugins);
        fs::copy_file(PANELHOST_PLUGIN_1, plugins / "libA.so");
        controller.config[L"SYSTEM/system"] = L"libA.so";
        controller.config[L"SYSTEM/panel"] = L"1";
        panel = std::make_unique<CCNCPanel>(controller, plugins, nullptr, nullptr);
        panel->EnumeratePlugins();
        frame->SetPanelWidget(panel->Start());
        ConnectPanelHost(*frame, *panel);
        fs::remove(logPath);
    }
    void TearDown() override {
        DisconnectPanelHost(*frame);
        panel.reset();
        qunsetenv("PANELHOST_LOG");
        FrameFixture::TearDown();
    }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    QTemporaryDir root;
    fs::path plugins = fs::path(root.path().toStdString()) / "sysdlls";
    fs::path logPath;
    std::unique_ptr<CCNCPanel> panel;
};

TEST_F(PanelHostFrame, KeyOnTheViewReachesThePluginAsKeyDown) {
    frame->show();
    QWindow* view = ShownViewWindow();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_F1);
    EXPECT_EQ(Log(), std::vector<std::string>{"1 sysDllPreTranslateMessage(256, 112)"});
}

TEST_F(PanelHostFrame, PluginMenuEntriesSwitchThroughTheFrame) {
    // Entries of A: 0 M1/1 (running), 1 M1/2, 2 M2.
    frame->OnCommand(cmd::kFirstPluginEntry + 1);
    EXPECT_EQ(panel->CurrentEntry(), 1);
    controller.autoRun = true;
    frame->OnCommand(cmd::kFirstPluginEntry + 2);
    EXPECT_EQ(panel->CurrentEntry(), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"APP_STOPAUTO"});
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 sysCreatSubSysPanel(0, 0, 2)", "1 sysGetSubSysPanelInstance"}));
}

}  // namespace
