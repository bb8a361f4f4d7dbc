// The exports over the fake controller: the descriptor, the window sized by
// the host, the operator panel replaced, and program import and export.
#include "panel/tarvisk_ctrl.h"
#include "plugin/import_program.h"
#include "plugin/layout_metrics.h"
#include "system/tarvisk_sys.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/gdi.h>
#include <panelframe/sysplugin.h>

#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <fstream>

namespace {

// Drives the exported functions against a fake controller whose log shows which calls reached it.
// Each test starts with a reset controller, default layout metrics and a visible 900x900 host, and
// opens the window through Create. TearDown removes the panel and the window while their host
// still exists, then puts the previous notifier back. The metrics and the notifier are shared by
// the whole process, which is why they are reset or restored around every test.
class TarviskExports : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        testing_support::ensureWidgetApplication();
        previousNotifier = platform::installNotifier(notifier);
        fakeconReset();
        // A host-sized test changes these shared metrics, and the next test would inherit them
        // without this reset.
        LayoutMetrics() = TarviskLayoutMetrics{};
        host = std::make_unique<QWidget>();
        host->resize(900, 900);
        host->show();
        hostHandle = platform::qt::bindWindow(host.get(), nullptr);
    }
    void TearDown() override
    {
        sysDestroySubSysPanel();
        sysDestroyDlg();
        host.reset();
        platform::installNotifier(previousNotifier);
    }
    // Opens the window at 3,4, which the geometry checks below rely on. Zero sizes ask for the
    // default layout, and the result is null when no window exists.
    CTarviskSys* Create(int width, int height)
    {
        int x = 3, y = 4;
        unsigned char variant = 0;
        sysCreatDlg(&hostHandle, &x, &y, &variant, &width, &height);
        return static_cast<CTarviskSys*>(sysGetSYSInstance());
    }

    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    std::unique_ptr<QWidget> host;
    HWND hostHandle = nullptr;
};

TEST_F(TarviskExports, DescriptorIsOneModelWithOnePanelOnBothMachines)
{
    // The machine type must come back unchanged, while the descriptor stays the same for both
    // types.
    for (unsigned char type : {1, 0}) {
        fakeconSetMachineType(type);
        EXPECT_EQ(sysSetMachineControllorInstance(nullptr, nullptr), type);
        SysPluginInfo info{};
        sysPlugin(&info);
        EXPECT_EQ(std::wstring(info.name), L"TARVISK");
        ASSERT_EQ(info.count, 1);
        EXPECT_EQ(std::wstring(info.variants[0].name), L"E68M");
        EXPECT_EQ(info.variants[0].panelTypes, 1);
        // The variants array is handed over to the caller, who has to free it with delete[].
        delete[] info.variants;
    }
}

TEST_F(TarviskExports, ForwardingExportsDoNothingWithoutAWindow)
{
    // The 7 is a marker: with no window the call must leave the caller's values untouched.
    int left = 7, top = 7, right = 7, bottom = 7;
    sysGetChildRect(&left, &top, &right, &bottom);
    EXPECT_EQ(left, 7);
    EXPECT_FALSE(sysCheckIfFileOpened());
    platform::MSG message{};
    EXPECT_EQ(sysDllPreTranslateMessage(&message), 0);
    sysImportCnc(L"/tmp/x.cnc", L"x.cnc");
    sysExprotCnc(L"/tmp/y.cnc");
    EXPECT_EQ(sysGetSYSInstance(), nullptr);
}

TEST_F(TarviskExports, HostSizedScreenHidesTheKeys)
{
    CTarviskSys* window = Create(404, 600);
    ASSERT_NE(window, nullptr);
    // The position is the one Create passes; 554x750 is the window size worked out for a 404x600
    // screen.
    EXPECT_EQ(window->geometry(), QRect(3, 4, 554, 750));
    EXPECT_EQ(window->ScreenRect(), (RECT{0, 0, 404, 600}));
    EXPECT_FALSE(window->Key(1000)->isVisible());
    // A later call without a size keeps the sized metrics.
    window = Create(0, 600);
    EXPECT_EQ(window->geometry(), QRect(3, 4, 554, 750));
}

TEST_F(TarviskExports, SecondCreateReplacesTheWindow)
{
    // QPointer turns null when its widget is deleted, so it can show that the first window is gone
    // where a plain pointer would dangle.
    QPointer<QWidget> first = Create(0, 0);
    QPointer<QWidget> second = Create(0, 0);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
}

TEST_F(TarviskExports, SubPanelIsReplacedAfterTheNewOneShows)
{
    Create(0, 0);
    sysCreatSubSysPanel(hostHandle, 0, 380, 0, 0, 1);
    QPointer<QWidget> first = sysGetSubSysPanelInstance();
    ASSERT_FALSE(first.isNull());
    // The panel sits at y 380, directly below a default window of that height.
    EXPECT_EQ(first->geometry(), QRect(0, 380, 695, 365));
    EXPECT_TRUE(first->isVisible());
    // The order of showing and deleting cannot be read from the end state, so event filters record
    // it while the call runs.
    bool firstAliveWhenSecondShown = false;
    struct ShowWatch : QObject {
        QPointer<QWidget>* first;
        bool* seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Notes at the moment of showing whether the first panel still exists. Returning false
            // below lets the event go on to the widget.
            if (event->type() == QEvent::Show) *seen = !first->isNull();
            return false;
        }
    } watch;
    watch.first = &first;
    watch.seen = &firstAliveWhenSecondShown;
    // Every new child of the host is watched; the second panel is one.
    struct ChildWatch : QObject {
        QObject* watch;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The new panel cannot be watched beforehand, as it is created inside the call. The
            // host's ChildAdded event comes before the panel is shown, early enough to attach the
            // filter.
            if (event->type() == QEvent::ChildAdded)
                static_cast<QChildEvent*>(event)->child()->installEventFilter(watch);
            return false;
        }
    } children;
    children.watch = &watch;
    host->installEventFilter(&children);
    sysCreatSubSysPanel(hostHandle, 0, 380, 0, 0, 2);
    host->removeEventFilter(&children);
    EXPECT_TRUE(firstAliveWhenSecondShown);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(sysGetSubSysPanelInstance(), nullptr);
    // The panel's window must also have been registered with the controller.
    EXPECT_NE(std::string(fakeconLogText()).find("conSetControlHwnd("), std::string::npos);
}

TEST_F(TarviskExports, ImportReplacesTheProgramAndExportWritesIt)
{
    CTarviskSys* window = Create(0, 0);
    // The import stores its text under this name, so it is set before the call and looked for in
    // the log afterwards.
    window->ProgramPage().programName = QStringLiteral("O0003");
    testing_support::TempDir folder;
    const std::filesystem::path file = folder.path() / "part.cnc";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import reads it.
    std::ofstream(file) << "G00 X1\n";
    sysImportCnc((folder.path() / "part.cnc").wstring().c_str(), L"part.cnc");
    EXPECT_EQ(window->ProgramPage().programEditor.Text(), "G00 X1\n");
    EXPECT_NE(std::string(fakeconLogText()).find("conSysWriteFileForChar(\"O0003\", \"G00 X1\n\", 0)"), std::string::npos)
        << fakeconLogText();

    // A bare file name names no folder: nothing opens.
    window->ProgramPage().programEditor.SetText(QStringLiteral("kept"));
    // The import above has left its own calls in the log, which would spoil the search for a
    // missing one.
    fakeconClearLog();
    sysImportCnc(L"part.cnc", L"part.cnc");
    EXPECT_EQ(window->ProgramPage().programEditor.Text(), "kept");
    EXPECT_EQ(std::string(fakeconLogText()).find("conSysOpenFileForChar"), std::string::npos);

    const std::filesystem::path out = folder.path() / "out.cnc";
    sysExprotCnc(out.wstring().c_str());
    std::ifstream written(out);
    // The extra parentheses keep this from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // The export writes the editor's text, which the refused import left as "kept".
    EXPECT_EQ(text, "kept");
}

}  // namespace
