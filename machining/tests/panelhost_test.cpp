// The panel plug-in host over test plug-ins: A and B report control "Mill",
// C "Lathe", D lacks sysPlugin, E only logs that it was loaded.
#include "shell_fixtures.h"

#include "frame/file_dialogs.h"
#include "panelhost/cnc_panel.h"
#include "panelhost/ex_scroll_view.h"
#include "panelhost/plugin_folder.h"
#include "panelhost/plugin_library.h"
#include "panelhost/plugin_menu.h"

#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class panelhost : public ::testing::Test {
protected:
    // The application must exist before a test creates a QMenu or another widget. The log path is
    // set before any plug-in is opened, because a plug-in writes its first line while it is being
    // loaded.
    void SetUp() override {
        shell_test::ensureWidgetsApplication();
        logPath = fs::path(root.path().toStdString()) / "calls.log";
        qputenv("PANELHOST_LOG", QByteArray::fromStdString(logPath.string()));
        // The programs test sets this variable and leaves it set, so each test begins by removing
        // it; otherwise the plug-ins would report an open file.
        qunsetenv("PANELHOST_FILE_OPENED");
        fs::create_directories(plugins);
    }
    void TearDown() override { qunsetenv("PANELHOST_LOG"); }

    // copy_file throws when the target exists, so a test that replaces a plug-in removes the old
    // file first.
    void AddPlugin(const char* built, const std::string& name) { fs::copy_file(built, plugins / name); }
    void AddMillsAndLathe() {
        AddPlugin(PANELHOST_PLUGIN_1, "libA.so");
        AddPlugin(PANELHOST_PLUGIN_2, "libB.so");
        AddPlugin(PANELHOST_PLUGIN_3, "libC.so");
        AddPlugin(PANELHOST_PLUGIN_4, "libD.so");
        AddPlugin(PANELHOST_PLUGIN_1, "libostrelmb.so");
    }
    // Gives an empty list when the file does not exist, as after ClearLog: the stream fails to
    // open and the first getline ends the loop.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void ClearLog() { fs::remove(logPath); }

    QTemporaryDir root;
    // Built from root, so root has to stay declared before it. The folder itself is created in
    // SetUp.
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
        // Popups are entered recursively, so Mill with the one child M2=3002 gives Mill[M2=3002].
        // An action without a menu shows its data as a number, 0 when it has none.
        if (action->menu() != nullptr)
            shape += "[" + MenuShape(*action->menu()) + "]";
        else
            shape += "=" + std::to_string(action->data().toInt());
    }
    return shape;
}

// A offers M1 with two panel types and M2 with none, so M2 is a command itself rather than a
// popup. B also reports Mill and its M3 joins the same popup, while C opens Lathe. The ids run on
// from 3000 in entry order: 3003 is entries[3], B's M3.
TEST_F(panelhost, MenuGroupsVariantsByControlAndSkipsUnusableFiles) {
    AddMillsAndLathe();
    PluginLibrary library;
    QMenu top;
    const std::vector<PluginEntry> entries = EnumeratePlugins(plugins, nullptr, controller, library, top);

    EXPECT_EQ(MenuShape(top), "Mill[M1[1=3000 2=3001] M2=3002 M3[1=3003]] Lathe[L1[1=3004]]");
    ASSERT_EQ(entries.size(), 5u);
    // Each tuple is file, panel, variant. Panels count from 1 and variants from 0; M2 has no panel
    // types and gets panel 0 with variant 1.
    const std::vector<std::tuple<std::string, int, int>> expected = {
        {"libA.so", 1, 0}, {"libA.so", 2, 0}, {"libA.so", 0, 1}, {"libB.so", 1, 0}, {"libC.so", 1, 0}};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(std::tuple(entries[i].file, entries[i].panel, int(entries[i].variant)), expected[i]) << i;
    EXPECT_TRUE(fs::exists(plugins / "libostrelmb.so"));
    // Mill is passed once although two plug-ins report it.
    EXPECT_EQ(controller.Calls(), std::vector<std::string>{"CopySysData(Mill, Lathe)"});
    // Each plug-in is asked in the host's order, and D (refused) is never called.
    const std::vector<std::string> expectedLog = {
        "1 loaded", "1 sysPC2VMC(null)", "1 sysSetMachineControllorInstance(null)", "1 sysPlugin",
        "2 loaded", "2 sysPC2VMC(null)", "2 sysSetMachineControllorInstance(null)", "2 sysPlugin",
        "3 loaded", "3 sysPC2VMC(null)", "3 sysSetMachineControllorInstance(null)", "3 sysPlugin",
        "4 loaded"};
    // The loaded line is written while the library is opened, so D has one although it is refused.
    // No fifth group follows: libostrelmb.so is not even opened.
    EXPECT_EQ(Log(), expectedLog);
}

TEST_F(panelhost, EmptyOrMissingFolderGivesEmptyMenu) {
    for (const fs::path& folder : {plugins, plugins / "missing"}) {
        PluginLibrary library;
        QMenu top;
        EXPECT_TRUE(EnumeratePlugins(folder, nullptr, controller, library, top).empty());
        EXPECT_TRUE(top.actions().isEmpty());
        EXPECT_FALSE(library.IsBound());
    }
    EXPECT_TRUE(controller.Calls().empty());
}

// C is bound first, so the failure with D also shows that a failed Bind drops the earlier library
// and clears its function pointers instead of leaving C usable.
TEST_F(panelhost, BindingRefusesALibraryLackingAnExport) {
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

TEST_F(panelhost, OnlyPlainExistingNamesAreUsable) {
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

// The entries hold panel before variant, the call takes variant before panel. For libA.so, variant
// 0 with panel 2 matches index 1, and variant 1 with panel 0 matches index 2. Panel 7 is not
// offered, so the file's first entry, 0, is taken; a file without entries gives -1.
TEST_F(panelhost, UnofferedChoiceTakesTheFilesFirstEntry) {
    const std::vector<PluginEntry> entries = {{"libA.so", 1, 0}, {"libA.so", 2, 0}, {"libA.so", 0, 1},
                                              {"libC.so", 1, 0}};
    const std::vector<std::tuple<std::string, int, int, int>> cases = {
        {"libA.so", 0, 2, 1}, {"libA.so", 1, 0, 2}, {"libA.so", 300, 2, 0}, {"libA.so", 0, 7, 0},
        {"libC.so", 0, 1, 3}, {"libX.so", 0, 1, -1}};
    for (const auto& [file, variant, panel, index] : cases)
        EXPECT_EQ(FindPluginEntry(entries, file, variant, panel), index) << file << " " << variant << " " << panel;
}

void Lamp(unsigned char*, unsigned char*, unsigned char*, unsigned char*) {}

// The host over plug-ins A, B, C and a copy of A as the fallback, with config.ini [SYSTEM] set per test.
class panelhost_cnc_panel : public panelhost {
protected:
    void SetUp() override {
        panelhost::SetUp();
        AddPlugin(PANELHOST_PLUGIN_1, "libA.so");
        AddPlugin(PANELHOST_PLUGIN_2, "libB.so");
        AddPlugin(PANELHOST_PLUGIN_3, "libC.so");
        AddPlugin(PANELHOST_PLUGIN_1, "libOstrel.so");
        previousNotifier = platform::installNotifier(boxes);
        // The lambda reads chosenPath when it is called, so a test can set the path after SetUp.
        // It captures the fixture, so TearDown has to take it out again.
        previousChooser = SetFileChooser([this](QWidget*, const FileChoice&) { return chosenPath; });
    }
    // The view goes before the panel, and both before the notifier is put back, so a message shown
    // while closing still goes to the recorder. After Stop the two resets do nothing.
    void TearDown() override {
        view.reset();
        panel.reset();
        SetFileChooser(previousChooser);
        platform::installNotifier(previousNotifier);
        panelhost::TearDown();
    }
    void Configure(const std::wstring& system, const std::wstring& panelType, const std::wstring& subSysId) {
        controller.config[L"SYSTEM/system"] = system;
        controller.config[L"SYSTEM/panel"] = panelType;
        controller.config[L"SYSTEM/SubSysID"] = subSysId;
    }
    // Enumeration comes before Start, which picks its entry from the list built there. Start
    // returns a raw pointer that this fixture then owns.
    void StartPanel() {
        panel = std::make_unique<CCNCPanel>(controller, plugins, nullptr, &Lamp);
        panel->EnumeratePlugins();
        view.reset(panel->Start());
    }
    // The host's [SYSTEM] after it ended.
    std::vector<std::string> Stop() {
        // Leaves only the calls made while the view and the panel are destroyed. The qualifier
        // matters: a plain ClearLog here would remove the plug-in log instead.
        fakecon::ClearLog();
        view.reset();
        panel.reset();
        return controller.Calls();
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes->requests()) texts.push_back(platform::wideToUtf8(box.text));
        return texts;
    }

    std::unique_ptr<CCNCPanel> panel;
    std::unique_ptr<CExScrollView> view;
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    FileChooser previousChooser;
    QString chosenPath;
};

std::vector<std::string> WrittenSystem(const std::string& file, int panelType, int subSysId) {
    return {"WriteConfig(SYSTEM, system, " + file + ")", "WriteConfig(SYSTEM, panel, " + std::to_string(panelType) + ")",
            "WriteConfig(SYSTEM, SubSysID, " + std::to_string(subSysId) + ")"};
}

TEST_F(panelhost_cnc_panel, StartCallsThePluginInOrderAndStoresTheChoiceAtTheEnd) {
    Configure(L"libA.so", L"2", L"0");
    panel = std::make_unique<CCNCPanel>(controller, plugins, nullptr, &Lamp);
    panel->EnumeratePlugins();
    ClearLog();
    fakecon::ClearLog();
    view.reset(panel->Start());
    // The enumeration left the last plug-in (the fallback copy) bound.
    const std::vector<std::string> expected = {
        "1 sysDestroyDlg", "1 sysDestroySubSysPanel", "1 loaded", "1 sysPC2VMC(null)", "1 sysSetFont(0)",
        "1 sysSetMachineControllorInstance(controller)", "1 sysCreatDlg(0, 0, 0, 0, 0)", "1 sysSetCoolantCallBack",
        "1 sysGetSYSInstance", "1 sysCreatSubSysPanel(0, 0, 2)", "1 sysGetSubSysPanelInstance"};
    // The two destroy calls go to the library bound so far; only then is libA.so opened and set
    // up. The last number of sysCreatSubSysPanel is the configured panel type 2.
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(controller.Calls(), std::vector<std::string>{"SystemReady"});
    EXPECT_EQ(panel->CurrentEntry(), 1);
    EXPECT_EQ(Stop(), WrittenSystem("libA.so", 2, 0));
}

TEST_F(panelhost_cnc_panel, UnusableConfigurationTakesTheFallbackOrTheFirstEntry) {
    fs::copy_file(PANELHOST_PLUGIN_5, plugins.parent_path() / "outside.so");
    struct Case {
        std::wstring system, panelType, subSysId;
        std::vector<std::string> written;
    };
    // Each row gives system, panel and SubSysID. An unusable file leads to libOstrel.so with panel
    // 2 and variant 0, whatever the other two say. A usable file with a pair it does not offer,
    // such as panel 5 with variant 1, gets its first entry, panel 1 with variant 0. Panel 0 with
    // variant 1 is M2 and is kept.
    const std::vector<Case> cases = {
        {L"gone.so", L"1", L"1", WrittenSystem("libOstrel.so", 2, 0)},
        {L"../outside.so", L"1", L"0", WrittenSystem("libOstrel.so", 2, 0)},
        {L"", L"", L"", WrittenSystem("libOstrel.so", 2, 0)},
        {L"libA.so", L"-3", L"0", WrittenSystem("libA.so", 1, 0)},
        {L"libA.so", L"1", L"300", WrittenSystem("libA.so", 1, 0)},
        {L"libA.so", L"0", L"1", WrittenSystem("libA.so", 0, 1)},
        {L"libA.so", L"5", L"1", WrittenSystem("libA.so", 1, 0)},
    };
    for (const Case& c : cases) {
        ClearLog();
        Configure(c.system, c.panelType, c.subSysId);
        StartPanel();
        EXPECT_TRUE(panel->IsBound());
        EXPECT_EQ(Stop(), c.written) << platform::wideToUtf8(c.system);
        // outside.so is plug-in 5, which logs as soon as it is opened, so a missing line proves
        // that the path was refused before loading.
        for (const std::string& line : Log()) EXPECT_NE(line, "5 loaded");
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(panelhost_cnc_panel, SwitchingReloadsOnlyForAnotherLibraryOrVariant) {
    Configure(L"libA.so", L"1", L"0");
    StartPanel();
    // Entries: 0 A/M1/1, 1 A/M1/2, 2 A/M2, 3 B/M3/1, 4 C/L1/1.
    const std::vector<std::pair<int, std::vector<std::string>>> steps = {
        {0, {}},
        {1, {"1 sysCreatSubSysPanel(0, 0, 2)", "1 sysGetSubSysPanelInstance"}},
        {3,
         {"1 sysDestroyDlg", "1 sysDestroySubSysPanel", "2 loaded", "2 sysPC2VMC(null)", "2 sysSetFont(0)",
          "2 sysSetMachineControllorInstance(controller)", "2 sysCreatDlg(0, 0, 0, 0, 0)", "2 sysSetCoolantCallBack",
          "2 sysGetSYSInstance", "2 sysCreatSubSysPanel(0, 0, 1)", "2 sysGetSubSysPanelInstance"}},
    };
    // Entry 0 is already current and causes no call. Entry 1 differs in the panel type alone, so
    // just the sub-panel is created anew. Entry 3 is in another library, so A's windows are
    // destroyed before B is opened and set up in the order used by Start.
    for (const auto& [entry, expected] : steps) {
        ClearLog();
        panel->SelectEntry(entry);
        EXPECT_EQ(Log(), expected) << entry;
        EXPECT_EQ(panel->CurrentEntry(), entry);
        EXPECT_TRUE(panel->IsCurrentEntry(entry));
    }
    EXPECT_EQ(Stop(), WrittenSystem("libB.so", 1, 0));
}

TEST_F(panelhost_cnc_panel, FailedSwitchLeavesNoPluginAndAPlainView) {
    Configure(L"libA.so", L"1", L"0");
    StartPanel();
    // The file is replaced after the enumeration, so entry 3 still exists but its library now
    // lacks sysPlugin and cannot be bound.
    fs::remove(plugins / "libB.so");
    AddPlugin(PANELHOST_PLUGIN_4, "libB.so");
    panel->SelectEntry(3);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Failed to load system's DLL"});
    EXPECT_FALSE(panel->IsBound());
    EXPECT_EQ(panel->SystemWindow(), nullptr);
    EXPECT_EQ(view->ScrollSize(), QSize(640, 600));
    ClearLog();
    panel->ImportProgram();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    panel->OnKey(press);
    EXPECT_TRUE(Log().empty());
}

TEST_F(panelhost_cnc_panel, ProgramsPassOnlyWhileTheEditorHasOne) {
    Configure(L"libA.so", L"1", L"0");
    StartPanel();
    chosenPath = QString::fromStdString((fs::path(root.path().toStdString()) / "part.cnc").string());
    ClearLog();
    panel->ImportProgram();
    panel->ExportProgram();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"APP_IE_CNC_WARNING", "APP_IE_CNC_WARNING"}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 sysCheckIfFileOpened", "1 sysCheckIfFileOpened"}));
    qputenv("PANELHOST_FILE_OPENED", "1");
    ClearLog();
    panel->ImportProgram();
    panel->ExportProgram();
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 sysCheckIfFileOpened", "1 sysImportCnc", "1 sysCheckIfFileOpened",
                                               "1 sysExprotCnc"}));
}

TEST_F(panelhost_cnc_panel, LampCallbackOnlyWithTheKeyPanelEnabled) {
    Configure(L"libA.so", L"1", L"0");
    for (const char* enable : {"0", "1"}) {
        fs::create_directories(plugins.parent_path() / "com");
        // The temporary stream is closed at the end of this statement, so the whole file is
        // written before StartPanel runs.
        std::ofstream(plugins.parent_path() / "com" / "com.ini") << "[PARAM]\nENABLECOM=" << enable << "\n";
        ClearLog();
        StartPanel();
        const std::string expected = std::string("1 sysPC2VMC(") + (enable[0] == '1' ? "lamp" : "null") + ")";
        const std::vector<std::string> log = Log();
        // A and its copy while enumerating, then the start.
        EXPECT_EQ(std::count(log.begin(), log.end(), expected), 3) << enable;
        EXPECT_EQ(panel->KeyPanelEnabled(), enable[0] == '1');
        Stop();
    }
}

TEST_F(panelhost_cnc_panel, KeyReachesThePluginAsKeyDown) {
    Configure(L"libA.so", L"1", L"0");
    StartPanel();
    ClearLog();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    panel->OnKey(press);
    // 256 is WM_KEYDOWN and 112 is VK_F1: the Qt key is translated to the Windows key code.
    EXPECT_EQ(Log(), std::vector<std::string>{"1 sysDllPreTranslateMessage(256, 112)"});
}

TEST_F(panelhost_cnc_panel, MouseInputInTheViewReachesThePluginOnceAndKeysDoNot) {
    Configure(L"libA.so", L"1", L"0");
    StartPanel();
    view->resize(300, 200);
    view->show();
    // A plain widget ignores the mouse: Qt passes it on to its parents, the
    // plug-in still gets each press once.
    auto* plain = new QWidget(view->widget());
    plain->setGeometry(10, 10, 40, 40);
    plain->show();
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    QApplication::processEvents();
    ClearLog();
    QTest::mouseClick(plain, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyPress(plain, Qt::Key_F2);
    QTest::keyRelease(plain, Qt::Key_F2);
    // Input to a window outside the view must not be passed on, so only the two clicks on plain
    // are logged: 513 and 514 for the left button down and up, 516 and 517 for the right. The
    // second number is the buttons held, 1 left, 2 right, 0 after release.
    QTest::mouseClick(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyRelease(&elsewhere, Qt::Key_F2);
    QTest::mouseClick(plain, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "1 sysDllPreTranslateMessage(513, 1)", "1 sysDllPreTranslateMessage(514, 0)",
                         "1 sysDllPreTranslateMessage(516, 2)", "1 sysDllPreTranslateMessage(517, 0)"}));
    // Without a plug-in nothing is handed on.
    fs::remove(plugins / "libB.so");
    AddPlugin(PANELHOST_PLUGIN_4, "libB.so");
    panel->SelectEntry(3);
    ClearLog();
    QTest::mouseClick(view->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(Log().empty());
}

}  // namespace
