// The window bases of the panel plug-ins: the operator panel's mode
// selections against the real controller, and the handle through which a
// system window receives keys from other threads.
#include "running_controller.h"

#include <panelframe/control_panel_base.h>
#include <panelframe/plain_control.h>
#include <panelframe/system_base.h>

#include <QThread>
#include <QWidget>

#include <array>
#include <thread>
#include <vector>

namespace {

// Mode numbers of the controller.
constexpr int kEdit = 0, kMdi = 1, kMem = 2, kDnc = 3, kInc = 4, kRef = 5, kJog = 6, kHandle = 7;

// Stands in as the owner and as the target of keys, and writes down what the base classes tell it.
class RecordingSystem : public CSystemBase {
public:
    RecordingSystem() : CSystemBase(130) {}
    // Stores the value and not the pointer, so the list stays right whatever the caller does with
    // its variable.
    void OnModeChanged(int* mode) override { modes.push_back(*mode); }
    void ReloadProgramText() override { ++reloads; }
    void OnExternalKey(unsigned char* raw, unsigned char* keyCode, unsigned char* extra,
                       unsigned char* state) override
    {
        keys.push_back({*raw, *keyCode, *extra, *state});
        // True if this key ran on the thread the application object lives in. Each key overwrites
        // it, so it speaks for the last one.
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }

    std::vector<int> modes;
    int reloads = 0;
    std::vector<std::array<unsigned char, 4>> keys;
    bool onGuiThread = false;
};

class PanelModeTest : public RunningController {
protected:
    // The controller has to be running before any mode is selected, so the base set-up goes first.
    void SetUp() override
    {
        RunningController::SetUp();
        panel.SetOwner(&owner);
    }

    // Declared before the panel and so destroyed after it: the panel never holds a pointer to an
    // owner already gone.
    RecordingSystem owner;
    CControlPanelBase panel{139};
};

struct ModeCase {
    const char* name;
    // A pointer to the selecting method, which lets one loop run all the selections.
    bool (CControlPanelBase::*select)();
    int mode;
    bool reloads;  // MDI and EDIT show the buffer's text again
};

TEST_F(PanelModeTest, EachSelectionSwitchesOnceTurnsRapidOffAndTellsTheOwner)
{
    const ModeCase cases[] = {
        {"handle", &CControlPanelBase::SelectHandleMode, kHandle, false},
        {"auto", &CControlPanelBase::SelectAutoMode, kMem, false},
        {"ref", &CControlPanelBase::SelectRefMode, kRef, false},
        {"mdi", &CControlPanelBase::SelectMdiMode, kMdi, true},
        {"edit", &CControlPanelBase::SelectEditMode, kEdit, true},
        {"dnc", &CControlPanelBase::SelectDncMode, kDnc, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // JOG is not in the table, so each selection is a real change of mode; the rapid switch is
        // on beforehand so that its turning off can be seen.
        conSysModeSelect(kJog);
        conSetRapid(1);
        owner.modes.clear();
        owner.reloads = 0;

        EXPECT_TRUE((panel.*c.select)());
        EXPECT_TRUE(conSysModeCmp(c.mode));
        EXPECT_EQ(conIsRapid(), 0);
        EXPECT_EQ(owner.modes, std::vector<int>{c.mode});
        EXPECT_EQ(owner.reloads, c.reloads ? 1 : 0);

        // Selected again: refused, and neither the controller nor the owner
        // hears of it (the rapid switch set meanwhile stays set).
        conSetRapid(1);
        EXPECT_FALSE((panel.*c.select)());
        EXPECT_EQ(conIsRapid(), 1);
        EXPECT_EQ(owner.modes, std::vector<int>{c.mode});
        EXPECT_EQ(owner.reloads, c.reloads ? 1 : 0);
    }
}

// Unlike the other selections these two are accepted when the mode is already JOG, as they differ
// only in the rapid switch. The owner is told both times, hence two entries.
TEST_F(PanelModeTest, TheJogSelectionsSelectAgainInJog)
{
    conSysModeSelect(kJog);
    EXPECT_TRUE(panel.SelectRapidJogMode());
    EXPECT_TRUE(conSysModeCmp(kJog));
    EXPECT_EQ(conIsRapid(), 1);
    EXPECT_TRUE(panel.SelectJogMode());
    EXPECT_EQ(conIsRapid(), 0);
    EXPECT_EQ(owner.modes, (std::vector<int>{kJog, kJog}));
}

// INC is refused the second time like the selections in the table, but it does not touch the rapid
// switch.
TEST_F(PanelModeTest, IncKeepsTheRapidSwitch)
{
    conSysModeSelect(kJog);
    conSetRapid(1);
    EXPECT_TRUE(panel.SelectIncMode());
    EXPECT_TRUE(conSysModeCmp(kInc));
    EXPECT_EQ(conIsRapid(), 1);
    EXPECT_FALSE(panel.SelectIncMode());
    EXPECT_EQ(owner.modes, std::vector<int>{kInc});
}

TEST_F(PanelModeTest, WithoutAnOwnerTheSelectionStillSwitches)
{
    // Never given an owner, so the selection has nobody to tell and must still reach the
    // controller.
    CControlPanelBase lonely(139);
    conSysModeSelect(kJog);
    EXPECT_TRUE(lonely.SelectMdiMode());
    EXPECT_TRUE(conSysModeCmp(kMdi));
}

// Adds nothing to the running controller; each test makes its own window, as its lifetime is part
// of what is tested.
class SystemWindowTest : public RunningController {};

TEST_F(SystemWindowTest, CreateGivesOneHandleThatReachesTheWindow)
{
    QWidget host;
    RecordingSystem window;
    // There is no handle until Create; a second Create is refused and keeps the first handle.
    EXPECT_EQ(window.Handle(), nullptr);
    ASSERT_TRUE(window.Create(130, &host));
    EXPECT_EQ(window.parentWidget(), &host);
    const HWND handle = window.Handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(window.Create(130, &host));
    EXPECT_EQ(window.Handle(), handle);

    ASSERT_TRUE(CSystemBase::PostExternalKey(handle, 7, 90, 9, 1));
    EXPECT_TRUE(window.keys.empty());  // queued, not run on the spot
    // The key waits in the GUI thread's queue, so it arrives only once the event loop runs.
    Spin();
    ASSERT_EQ(window.keys.size(), 1u);
    EXPECT_EQ(window.keys[0], (std::array<unsigned char, 4>{7, 90, 9, 1}));
}

TEST_F(SystemWindowTest, AKeyFromAnotherThreadRunsOnTheGuiThreadWithItsOwnBytes)
{
    RecordingSystem window;
    ASSERT_TRUE(window.Create(130, nullptr));
    const HWND handle = window.Handle();
    std::thread sender([handle] {
        EXPECT_TRUE(CSystemBase::PostExternalKey(handle, 0, 101, 0, 1));
        EXPECT_TRUE(CSystemBase::PostExternalKey(handle, 0, 101, 0, 0));
    });
    // After the join both keys are in the queue, so a single Spin delivers them, in the order they
    // were posted: state 1, then state 0.
    sender.join();
    Spin();
    EXPECT_TRUE(window.onGuiThread);
    EXPECT_EQ(window.keys, (std::vector<std::array<unsigned char, 4>>{{0, 101, 0, 1}, {0, 101, 0, 0}}));
}

TEST_F(SystemWindowTest, NoKeyReachesADestroyedWindow)
{
    HWND handle = nullptr;
    {
        RecordingSystem window;
        window.Create(130, nullptr);
        // The handle is kept past the window's life; posting to it has to return false.
        handle = window.Handle();
    }
    EXPECT_FALSE(CSystemBase::PostExternalKey(handle, 0, 90, 0, 1));
    // Gives a key that was queued after all the chance to run, so that it would fail here.
    Spin();
}

TEST(PlainControlTest, OnlyTaggedDirectChildrenAreHidden)
{
    testing_support::ensureWidgetApplication();
    QWidget window;
    auto* key = new QWidget(&window);
    auto* page = new QWidget(&window);
    // Tagged like the key but a child of the page, so it is no direct child of the window and is
    // not counted.
    auto* keyOnPage = new QWidget(page);
    panelframe::TagAsPlainControl(key);
    panelframe::TagAsPlainControl(keyOnPage);
    // Without this nothing would be visible, and the checks below could not tell a hidden widget
    // from one never shown.
    window.show();
    EXPECT_EQ(panelframe::HidePlainControls(&window), 1);
    EXPECT_FALSE(key->isVisible());
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(keyOnPage->isVisible());  // the pages are left as they are
    EXPECT_EQ(panelframe::HidePlainControls(nullptr), 0);
}

}  // namespace
