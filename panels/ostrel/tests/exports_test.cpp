// The plug-in's exports as a host calls them: the descriptor, the system
// window and operator panel life cycle, keys from the serial panel's thread,
// and the exports that need a system window.
#include "running_controller.h"

#include "panel/ostrel_control.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"

#include <panelframe/plain_control.h>
#include <panelframe/plugin_callbacks.h>
#include <panelframe/sysplugin.h>

#include <platform/qt/qt_dispatcher.h>
#include <testing/temp_dir.h>

#include <QPointer>
#include <QThread>
#include <QWidget>

#include <array>
#include <string>
#include <thread>
#include <vector>

namespace {

// The children of parent that are Ts (the windows have no meta-object of
// their own, so Qt's own search cannot tell them apart).
template <typename T>
std::vector<T*> ChildrenOfType(const QWidget& parent)
{
    std::vector<T*> found;
    // findChildren searches all depths, and the cast also accepts classes derived from T. The
    // pointers are borrowed and last only as long as the widgets.
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}

// Starts each test with a running controller, the default layout, machine type 1 and a bare host
// window, then calls the exports with that window's handle as the parent.
class ExportsTest : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        // Layout and machine type are shared plug-in state, and a sized window leaves the layout
        // changed, so both are reset before each test.
        PluginLayout() = ScreenLayout::Defaults();
        Plugin().machineType = 1;
        host = std::make_unique<QWidget>();
        // The exports take a window handle, not a widget. The bound procedure answers 0 to every
        // message, so the host adds no behaviour of its own.
        hostHandle = platform::qt::bindWindow(host.get(), [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    }
    void TearDown() override
    {
        // Panel and system window go before the host. They are its child widgets but belong to the
        // plug-in's smart pointers, so deleting the host first would delete them a second time
        // later.
        sysDestroySubSysPanel();
        sysDestroyDlg();
        host.reset();
        RunningController::TearDown();
    }

    void CreateSystemWindow(unsigned char variant, int width = 0, int height = 0, int x = 0, int y = 0)
    {
        // The export takes its values by address; the by-value parameters give it storage that
        // lasts for the call.
        sysCreatDlg(&hostHandle, &x, &y, &variant, &width, &height);
    }

    // What the system window does when it starts: the control's rules and
    // data for the interpreter.
    static void SwitchToTheMillingControl()
    {
        conSwitchSystem(L"ostrel\\0imd", L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
    }

    // A program in NC buffer 0, as the editor has one open.
    void OpenProgram(const std::string& text)
    {
        // The control's rules are loaded before the file is opened, so they are in place when the
        // program is read.
        SwitchToTheMillingControl();
        const auto file = programs.write("O0001.cnc", text);
        unsigned char isPath = 1;
        unsigned char keep = 0;
        // Folder and file name are passed separately, followed by the program name. A failed
        // ASSERT leaves only this helper, not the test.
        ASSERT_NE(conSysOpenFile(programs.path().wstring().c_str(), L"O0001.cnc", L"O0001", &isPath, &keep), nullptr);
    }

    // A member of the fixture, so the program files stay on disk until TearDown has finished.
    testing_support::TempDir programs{"ostrel-programs"};

    std::unique_ptr<QWidget> host;
    HWND hostHandle = nullptr;
};

struct DescriptorCase {
    unsigned char machineType;
    unsigned char count;
    std::vector<std::wstring> names;
};

TEST_F(ExportsTest, TheDescriptorNamesTheVariantsOfTheMachineType)
{
    const DescriptorCase cases[] = {
        {1, 2, {L"0iMD", L"0iMF"}},
        {0, 2, {L"0iTD", L"0iTF"}},
        {7, 0, {}},  // an unknown machine: only the family's name
    };
    for (const DescriptorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.machineType));
        // The descriptor is built from the machine type at the time of the call, so changing it
        // here is enough; no window is needed.
        Plugin().machineType = c.machineType;
        SysPluginInfo info{};
        sysPlugin(&info);
        EXPECT_EQ(std::wstring(info.name), L"Ostrel");
        ASSERT_EQ(info.count, c.count);
        // Without variants the array pointer must be null, and there is nothing to index or free.
        if (c.count == 0) {
            EXPECT_EQ(info.variants, nullptr);
            continue;
        }
        ASSERT_NE(info.variants, nullptr);
        for (unsigned char i = 0; i < c.count; ++i) {
            EXPECT_EQ(std::wstring(info.variants[i].name), c.names[i]);
            EXPECT_EQ(info.variants[i].panelTypes, 2);
            EXPECT_EQ(info.variants[i].index, i);
        }
        delete[] info.variants;  // as the host frees it
    }
    // A null descriptor has nothing to fill; the call only has to return.
    sysPlugin(nullptr);
}

TEST_F(ExportsTest, TheMachineTypeComesFromTheController)
{
    // Starting from 7 makes the change visible: the 0 checked below can only have come from the
    // controller's parameters.
    Plugin().machineType = 7;
    conGetMachineParams()->machineType = 0;
    EXPECT_EQ(sysSetMachineControllorInstance(nullptr, nullptr), 0);
    EXPECT_EQ(Plugin().machineType, 0);
    // Without a controller the type kept so far stays.
    conQuitControllerThreads();
    conUninitializeController();
    EXPECT_EQ(sysSetMachineControllorInstance(nullptr, nullptr), 0);
}

TEST_F(ExportsTest, AnUnsizedWindowHasTheKeypadLayout)
{
    CreateSystemWindow(0, 0, 0, 10, 20);
    QWidget* window = sysGetSYSInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), host.get());
    // A width and height of zero select the built-in size of 720 by 426; the position is used as
    // given.
    EXPECT_EQ(window->geometry(), QRect(10, 20, 720, 426));
    EXPECT_EQ(PluginLayout().rowHeight, 16);
    EXPECT_FALSE(PluginLayout().hostSized);
    // The host is never shown, so isVisible would be false. isVisibleTo asks whether the window
    // would appear along with its host.
    EXPECT_TRUE(window->isVisibleTo(host.get()));
}

TEST_F(ExportsTest, ASizedWindowIsABareScreenAndLaterWindowsKeepTheSize)
{
    CreateSystemWindow(0, 500, 400);
    // A reference to the shared layout, so the checks after the second window read the current
    // values, not a copy from the first.
    const ScreenLayout& layout = PluginLayout();
    EXPECT_EQ(layout.rowHeight, 32);
    EXPECT_EQ(layout.pageHeight, 240);
    EXPECT_EQ(layout.largeFontHeight, 20);
    EXPECT_EQ(layout.smallFontHeight, 14);
    // The window comes out 150 larger each way than the size asked for: 500 by 400 becomes 650 by
    // 550.
    EXPECT_EQ(sysGetSYSInstance()->size(), QSize(650, 550));

    // Zero no longer means 720 by 426 here, because the layout remembers that the host has set a
    // size.
    CreateSystemWindow(1, 0, 0);
    EXPECT_EQ(sysGetSYSInstance()->size(), QSize(650, 550));
    EXPECT_EQ(layout.rowHeight, 32);
    EXPECT_TRUE(layout.hostSized);
}

TEST_F(ExportsTest, EachVariantGetsItsWindowFolderAndId)
{
    struct Case {
        unsigned char machineType, variant;
        const wchar_t* folder;
        int id;
        bool fSeries;
    };
    // The id is twice the machine type plus the variant: type 1, variant 1 gives 3. Variant 1 also
    // selects the TF window class for both machine types.
    const Case cases[] = {{0, 0, L"ostrel\\td", 0, false},
                          {0, 1, L"ostrel\\tf", 1, true},
                          {1, 0, L"ostrel\\0imd", 2, false},
                          {1, 1, L"ostrel\\mf", 3, true}};
    for (const Case& c : cases) {
        Plugin().machineType = c.machineType;
        CreateSystemWindow(c.variant);
        auto* window = dynamic_cast<OstrelSystem*>(sysGetSYSInstance());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->SystemFolder(), c.folder);
        EXPECT_EQ(window->VariantId(), c.id);
        EXPECT_EQ(dynamic_cast<OstrelSystemTF*>(window) != nullptr, c.fSeries);
    }
}

TEST_F(ExportsTest, ASecondWindowReplacesTheFirstAndABadVariantLeavesNone)
{
    CreateSystemWindow(0);
    // A QPointer turns null when its widget is destroyed, so the test can tell that the window is
    // gone without touching freed memory.
    QPointer<QWidget> first = sysGetSYSInstance();
    ASSERT_FALSE(first.isNull());
    CreateSystemWindow(1);
    EXPECT_TRUE(first.isNull());
    QPointer<QWidget> second = sysGetSYSInstance();
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(ChildrenOfType<OstrelSystem>(*host).size(), 1u);

    // The current window is destroyed even though variant 5 creates no successor, so callers must
    // expect a null instance after a bad variant.
    CreateSystemWindow(5);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(sysGetSYSInstance(), nullptr);

    Plugin().machineType = 7;
    // Variant 0 exists for types 0 and 1, but an unknown machine type gets no window at all.
    CreateSystemWindow(0);
    EXPECT_EQ(sysGetSYSInstance(), nullptr);
}

TEST_F(ExportsTest, ANewOperatorPanelStandsBeforeTheOldOneGoes)
{
    CreateSystemWindow(0);
    sysCreatSubSysPanel(hostHandle, 5, 430, 0, 0, 1);
    auto* first = dynamic_cast<OstrelControl*>(sysGetSubSysPanelInstance());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOwner(), dynamic_cast<CSystemBase*>(sysGetSYSInstance()));
    // As with the system window, zeros for the size select a built-in one, here 720 by 287.
    EXPECT_EQ(first->geometry(), QRect(5, 430, 720, 287));

    bool replacementShown = false;
    // The signal fires while the old panel is being destroyed, the one moment at which the order
    // can be seen. The flag starts false, so it also fails if the old panel never goes.
    QObject::connect(first, &QObject::destroyed, [&] {
        const auto replacements = ChildrenOfType<OstrelControlTz4>(*host);
        replacementShown = replacements.size() == 1 && replacements[0]->isVisibleTo(host.get()) &&
                           replacements[0]->geometry() == QRect(5, 430, 720, 287);
    });
    sysCreatSubSysPanel(hostHandle, 5, 430, 0, 0, 2);
    EXPECT_TRUE(replacementShown);
    QWidget* second = sysGetSubSysPanelInstance();
    EXPECT_NE(dynamic_cast<OstrelControlTz4*>(second), nullptr);

    // Another type creates nothing and keeps the panel.
    sysCreatSubSysPanel(hostHandle, 0, 0, 0, 0, 3);
    EXPECT_EQ(sysGetSubSysPanelInstance(), second);

    sysDestroySubSysPanel();
    EXPECT_EQ(sysGetSubSysPanelInstance(), nullptr);
    // Searching the host shows that the panels were deleted and not merely forgotten by the
    // plug-in.
    EXPECT_TRUE(ChildrenOfType<CControlPanelBase>(*host).empty());
}

TEST_F(ExportsTest, ThePanelNeverReportsToAGoneSystemWindow)
{
    CreateSystemWindow(0);
    sysCreatSubSysPanel(hostHandle, 0, 0, 0, 0, 1);
    auto* panel = dynamic_cast<CControlPanelBase*>(sysGetSubSysPanelInstance());
    ASSERT_NE(panel, nullptr);
    // Replacing the system window destroys the panel's owner, so the panel has to be handed the
    // new window or it would keep a dangling pointer.
    CreateSystemWindow(1);
    EXPECT_EQ(panel->GetOwner(), dynamic_cast<CSystemBase*>(sysGetSYSInstance()));
    sysDestroyDlg();
    // With no window left the owner becomes null, which the panel's key operations must accept.
    EXPECT_EQ(panel->GetOwner(), nullptr);
    EXPECT_TRUE(panel->SelectJogMode());  // nobody to tell, nothing to crash on
}

TEST_F(ExportsTest, APanelWithoutSystemWindowHasNoOwner)
{
    // The panel may be created first or alone; its owner is then null.
    sysCreatSubSysPanel(hostHandle, 0, 0, 0, 0, 2);
    auto* panel = dynamic_cast<CControlPanelBase*>(sysGetSubSysPanelInstance());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetOwner(), nullptr);
}

// Stands in the plug-in's system window to record the keys that reach it.
class KeyRecordingSystem : public OstrelSystem {
public:
    KeyRecordingSystem() : OstrelSystem(L"ostrel\\0imd", 2, 0) {}
    void OnExternalKey(unsigned char*, unsigned char* keyCode, unsigned char*, unsigned char* state) override
    {
        // The bytes are copied out here, because the pointers need not stay valid after the call.
        keys.push_back({*keyCode, *state});
        // Once a key has arrived on another thread the flag stays false, whatever comes later.
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    std::vector<std::array<unsigned char, 2>> keys;
    bool onGuiThread = true;
};

TEST_F(ExportsTest, AKeyFromTheSerialThreadIsCopiedAndRunsOnTheGuiThread)
{
    auto window = std::make_unique<KeyRecordingSystem>();
    // The reference is taken before the move. Ownership passes to the plug-in, but the object
    // stays where it is.
    KeyRecordingSystem& recorder = *window;
    recorder.Create(OstrelSystem::kTemplateId, host.get());
    // A window put in by hand bypasses sysCreatDlg, so the test fills in both handle and pointer.
    // The handle is read after Create has made the window.
    Plugin().systemHandle = recorder.Handle();
    Plugin().systemWindow = std::move(window);

    std::thread serial([] {
        unsigned char raw = 0xAA, code = 90, extra = 0, state = 1;
        sysVMC2PC(&raw, &code, &extra, &state);
        // The key frame is reused at once for the next key.
        code = 0;
        state = 0;
    });
    serial.join();  // sysVMC2PC returned without the GUI thread running
    // The key is still queued. By now the sender's bytes are zero, so the {90, 1} seen after Spin
    // proves they were copied.
    EXPECT_TRUE(recorder.keys.empty());
    Spin();
    EXPECT_EQ(recorder.keys, (std::vector<std::array<unsigned char, 2>>{{90, 1}}));
    EXPECT_TRUE(recorder.onGuiThread);

    // On the GUI thread the key runs at once.
    unsigned char code = 101, state = 0;
    // The first and third bytes may be null. No Spin follows, so the key has to be recorded before
    // the call returns.
    sysVMC2PC(nullptr, &code, nullptr, &state);
    EXPECT_EQ(recorder.keys.back(), (std::array<unsigned char, 2>{101, 0}));
}

TEST_F(ExportsTest, WithoutASystemWindowTheForwardingExportsDoNothing)
{
    unsigned char code = 90, state = 1;
    sysVMC2PC(nullptr, &code, nullptr, &state);
    // The same key from another thread takes the queued path; Spin then gives anything queued a
    // chance to run.
    std::thread serial([&] { sysVMC2PC(nullptr, &code, nullptr, &state); });
    serial.join();
    Spin();
    EXPECT_FALSE(sysCheckIfFileOpened());
    int left = 1, top = 2, right = 3, bottom = 4;
    sysGetChildRect(&left, &top, &right, &bottom);
    // The four outputs keep the caller's values, so a caller cannot tell from them that there was
    // no window.
    EXPECT_EQ((std::array<int, 4>{left, top, right, bottom}), (std::array<int, 4>{1, 2, 3, 4}));
    platform::MSG message{hostHandle, WM_KEYDOWN, VK_RETURN, 1};
    EXPECT_EQ(sysDllPreTranslateMessage(&message), 0);
    EXPECT_EQ(sysDllPreTranslateMessage(nullptr), 0);
    sysImportCnc(L"/tmp/O0001.cnc", L"O0001.cnc");
    EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(ExportsTest, ImportWithoutAProgramViewWarnsAndReadsNothing)
{
    CreateSystemWindow(0);
    // The path does not exist, yet the only message is the one about switching: the program view
    // is checked before the file is looked for.
    sysImportCnc(L"/nowhere/O0001.cnc", L"O0001.cnc");
    ASSERT_EQ(boxes->requests().size(), 1u);
    // The expected text is looked up by the same key, so the check does not depend on the
    // language.
    EXPECT_EQ(boxes->requests()[0].text, std::wstring(conSysLoadLanString2(L"APP_WARNING_SWITCH")));
}

// A system window with a program open in its editor.
class EditingSystem : public OstrelSystem {
public:
    EditingSystem() : OstrelSystem(L"ostrel\\0imd", 2, 0) {}
    // A view that is not null is what lets the import go ahead, unlike the plain window in the
    // test above.
    QWidget* GetProgramView() override { return &view; }
    void GetCurrentProgram(std::wstring& path, std::wstring& name) override
    {
        path = L"O0001";
        name = L"O0001";
    }
    // Keeps only the pointers; the tests count the loads and do not read the tables.
    void LoadProgramTable(ProgramWordTable* table) override { loaded.push_back(table); }

    QWidget view;
    std::vector<ProgramWordTable*> loaded;
};

TEST_F(ExportsTest, ImportReadsTheFileFromItsFolderIntoTheOpenProgram)
{
    OpenProgram("O0001\nG00 X0\nM30\n");
    auto window = std::make_unique<EditingSystem>();
    EditingSystem& editor = *window;
    editor.Create(OstrelSystem::kTemplateId, host.get());
    Plugin().systemWindow = std::move(window);
    const testing_support::TempDir folder("ostrel-import");
    const auto file = folder.write("O0123.cnc", "O0123\nG01 X5\nM30\n");

    // The export receives the full path and the name, and takes the folder from the path.
    sysImportCnc(file.wstring().c_str(), L"O0123.cnc");
    ASSERT_EQ(editor.loaded.size(), 1u);
    EXPECT_NE(editor.loaded[0], nullptr);
    EXPECT_TRUE(boxes->requests().empty());

    // A bare name has no folder: no file is found there, and the import ends
    // without touching the open program.
    sysImportCnc(L"O0123.cnc", L"O0123.cnc");
    EXPECT_EQ(editor.loaded.size(), 1u);
    EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(ExportsTest, ExportWritesToTheWholePathHoweverLong)
{
    OpenProgram("O0001\nG01 X12.5\nM30\n");
    const testing_support::TempDir folder("ostrel-export");
    // Six folder names of 200 characters plus separators add 1206 characters, while each name
    // stays below the usual limit of 255. A fixed path buffer of a common size would cut this path
    // short.
    std::filesystem::path target = folder.path();
    for (int i = 0; i < 6; ++i)
        target /= std::string(200, static_cast<char>('a' + i));
    std::filesystem::create_directories(target);
    target /= "O0001.cnc";
    ASSERT_GT(target.native().size(), 1100u);

    sysExprotCnc(target.wstring().c_str());
    EXPECT_TRUE(std::filesystem::is_regular_file(target));
    EXPECT_NE(testing_support::TempDir::read(target).find("X12.5"), std::string::npos);
    // A null path has to be accepted and writes nothing.
    sysExprotCnc(nullptr);
}

TEST_F(ExportsTest, TheCallbacksAreKeptAndGivenBack)
{
    // Lambdas without captures convert to plain function pointers, so the stored callback can be
    // compared by identity.
    const PanelLampCallback lamp = [](unsigned char*, unsigned char*, unsigned char*, unsigned char*) {};
    const CoolantCallback coolant = [](int) {};
    EXPECT_EQ(sysPC2VMC(lamp), lamp);
    EXPECT_EQ(panelframe::LampCallback(), lamp);
    EXPECT_EQ(sysSetCoolantCallBack(coolant), coolant);
    EXPECT_EQ(panelframe::CoolantNotifier(), coolant);
    // The return value is the callback now in force, not the previous one; clearing it therefore
    // returns null.
    EXPECT_EQ(sysPC2VMC(nullptr), nullptr);
    EXPECT_EQ(panelframe::LampCallback(), nullptr);
    // The callback is shared plug-in state and is cleared so that later tests do not call into
    // this one.
    sysSetCoolantCallBack(nullptr);
}

}  // namespace
