// The panel plug-in host over test plug-ins: A and B report control "Mill",
// C "Lathe", D lacks sysPlugin, E only logs that it was loaded.
#include "shell_fixtures.h"

#include "panelhost/plugin_folder.h"
#include "panelhost/plugin_library.h"
#include "panelhost/plugin_menu.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class PanelHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_test::ensureWidgetsApplication();
        logPath = fs::path(root.path().toStdString()) / "calls.log";
        qputenv("PANELHOST_LOG", QByteArray::fromStdString(logPath.string()));
        qunsetenv("PANELHOST_FILE_OPENED");
        fs::create_directories(plugins);
    }
    void TearDown() override { qunsetenv("PANELHOST_LOG"); }

    void AddPlugin(const char* built, const std::string& name) { fs::copy_file(built, plugins / name); }
    void AddMillsAndLathe() {
        AddPlugin(PANELHOST_PLUGIN_1, "libA.so");
        AddPlugin(PANELHOST_PLUGIN_2, "libB.so");
        AddPlugin(PANELHOST_PLUGIN_3, "libC.so");
        AddPlugin(PANELHOST_PLUGIN_4, "libD.so");
        AddPlugin(PANELHOST_PLUGIN_1, "libostrelmb.so");
    }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void ClearLog() { fs::remove(logPath); }

    QTemporaryDir root;
    fs::path plugins = fs::path(root.path().toStdString()) / "sysdlls";
    fs::path logPath;
    shell_test::FakeController controller;
};

// "text=id" for a command item, "text[...]" for a popup.
std::string MenuShape(const QMenu& menu) {
    std::string shape;
    for (const QAction* action : menu.actions()) {
        if (!shape.empty()) shape += " ";
        shape += action->text().toStdString();
        if (action->menu() != nullptr)
            shape += "[" + MenuShape(*action->menu()) + "]";
        else
            shape += "=" + std::to_string(action->data().toInt());
    }
    return shape;
}

TEST_F(PanelHostTest, MenuGroupsVariantsByControlAndSkipsUnusableFiles) {
    AddMillsAndLathe();
    PluginLibrary library;
    QMenu top;
    const std::vector<PluginEntry> entries = EnumeratePlugins(plugins, nullptr, controller, library, top);

    EXPECT_EQ(MenuShape(top), "Mill[M1[1=3000 2=3001] M2=3002 M3[1=3003]] Lathe[L1[1=3004]]");
    ASSERT_EQ(entries.size(), 5u);
    const std::vector<std::tuple<std::string, int, int>> expected = {
        {"libA.so", 1, 0}, {"libA.so", 2, 0}, {"libA.so", 0, 1}, {"libB.so", 1, 0}, {"libC.so", 1, 0}};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(std::tuple(entries[i].file, entries[i].panel, int(entries[i].variant)), expected[i]) << i;
    EXPECT_TRUE(fs::exists(plugins / "libostrelmb.so"));
    EXPECT_EQ(controller.Calls(), std::vector<std::string>{"CopySysData(Mill, Lathe)"});
    // Each plug-in is asked in the host's order, and D (refused) is never called.
    const std::vector<std::string> expectedLog = {
        "1 loaded", "1 sysPC2VMC(null)", "1 sysSetMachineControllorInstance(null)", "1 sysPlugin",
        "2 loaded", "2 sysPC2VMC(null)", "2 sysSetMachineControllorInstance(null)", "2 sysPlugin",
        "3 loaded", "3 sysPC2VMC(null)", "3 sysSetMachineControllorInstance(null)", "3 sysPlugin",
        "4 loaded"};
    EXPECT_EQ(Log(), expectedLog);
}

TEST_F(PanelHostTest, EmptyOrMissingFolderGivesEmptyMenu) {
    for (const fs::path& folder : {plugins, plugins / "missing"}) {
        PluginLibrary library;
        QMenu top;
        EXPECT_TRUE(EnumeratePlugins(folder, nullptr, controller, library, top).empty());
        EXPECT_TRUE(top.actions().isEmpty());
        EXPECT_FALSE(library.IsBound());
    }
    EXPECT_TRUE(controller.Calls().empty());
}

TEST_F(PanelHostTest, BindingRefusesALibraryLackingAnExport) {
    AddPlugin(PANELHOST_PLUGIN_4, "libD.so");
    AddPlugin(PANELHOST_PLUGIN_3, "libC.so");
    PluginLibrary library;
    ASSERT_TRUE(library.Bind(plugins / "libC.so"));
    EXPECT_FALSE(library.Bind(plugins / "libD.so"));
    EXPECT_NE(library.Error().find("sysPlugin"), std::string::npos);
    EXPECT_FALSE(library.IsBound());
    EXPECT_EQ(library.Sys().getChildRect, nullptr);
    EXPECT_FALSE(library.Bind(plugins / "missing.so"));
}

TEST_F(PanelHostTest, OnlyPlainExistingNamesAreUsable) {
    AddPlugin(PANELHOST_PLUGIN_3, "libC.so");
    AddPlugin(PANELHOST_PLUGIN_3, "libOstrelMB.so");
    fs::copy_file(PANELHOST_PLUGIN_5, plugins.parent_path() / "outside.so");
    const std::vector<std::pair<std::string, bool>> cases = {
        {"libC.so", true},         {"gone.so", false}, {"../outside.so", false}, {"", false},
        {"..", false},             {"sub/libC.so", false}, {"LIBOSTRELMB.SO", false},
        {"libOstrelMB.so", false}};
    for (const auto& [name, usable] : cases) EXPECT_EQ(IsUsablePluginFile(plugins, name), usable) << name;
    EXPECT_EQ(PluginFilesIn(plugins), std::vector<std::string>{"libC.so"});
}

TEST_F(PanelHostTest, UnofferedChoiceTakesTheFilesFirstEntry) {
    const std::vector<PluginEntry> entries = {{"libA.so", 1, 0}, {"libA.so", 2, 0}, {"libA.so", 0, 1},
                                              {"libC.so", 1, 0}};
    const std::vector<std::tuple<std::string, int, int, int>> cases = {
        {"libA.so", 0, 2, 1}, {"libA.so", 1, 0, 2}, {"libA.so", 300, 2, 0}, {"libA.so", 0, 7, 0},
        {"libC.so", 0, 1, 3}, {"libX.so", 0, 1, -1}};
    for (const auto& [file, variant, panel, index] : cases)
        EXPECT_EQ(FindPluginEntry(entries, file, variant, panel), index) << file << " " << variant << " " << panel;
}

}  // namespace
