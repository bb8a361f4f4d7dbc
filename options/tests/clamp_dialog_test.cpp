// The clamp dialog driven through its widgets, telling a recording window.
#include "clamp/clamp_option.h"
#include "options_fixture.h"

#include <platform/ini.h>
#include <testing/recording_window.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

// The values are chosen for their edge cases: a clamp name in another letter case than the file on
// disk, a position with a fraction, a negative one and an empty one.
const std::string kConfig =
    "[MACHINE]\nname=M1\n[M1]\nxmax=500\nymax=400\n"
    "[WORKPIECE]\nworkpiece=0\nwidth=100\nlength=60\n"
    "[CLAMP]\nclamp=VISE_Large.x\nposx=12.7\nposy=-5\nposz=\n";

// Members are built in the order declared, so the folder has set up the widget application and the
// current config before the window exists. The clamp files are written in the constructor body,
// before a test can build a dialog that lists them.
struct ClampFixture {
    ClampFixture(const std::string& config = kConfig) : folder(config)
    {
        for (const char* name : {"vise_small.x", "vise_large.x", "Alpha.x"})
            folder.dir().write(std::string("res/") + name, "xof 0303txt 0032\n");
    }
    options_test::ProgramFolder folder;
    recording_window::RecordingWindow owner;
};

TEST(ClampDialog, OpensOnTheConfiguredClampAndPositionsWithinTheTable)
{
    ClampFixture f;
    {
        CClampOption dialog(f.owner.handle(), 1, 30.0);
        ASSERT_EQ(dialog.clampList()->count(), 3);
        EXPECT_EQ(dialog.clampList()->itemText(0), "Alpha.x");
        EXPECT_EQ(dialog.clampList()->currentText(), "vise_large.x");
        // Of the 500 travel 400 is used, 200 to each side; half the stock width of 100 is taken
        // off, which leaves 150.
        EXPECT_EQ(dialog.slider(0)->minimum(), -150);
        EXPECT_EQ(dialog.slider(0)->maximum(), 150);
        // The slider holds whole numbers, so 12.7 shows as 12. The fraction is not lost: an
        // untouched position is stored as 12.700 further down.
        EXPECT_EQ(dialog.slider(0)->value(), 12);
        EXPECT_EQ(dialog.numberBox(0)->text(), "12");
        EXPECT_EQ(dialog.slider(1)->value(), -5);
        EXPECT_EQ(dialog.slider(2)->maximum(), 30);
        // The dialog is not shown here, so isVisible would be false for every widget. isVisibleTo
        // asks whether the slider would appear together with the dialog.
        EXPECT_FALSE(dialog.slider(2)->isVisibleTo(&dialog));
        // Closing by reject stores as well; the file is read back below, after the dialog is gone.
        dialog.reject();
    }
    f.owner.flush();
    EXPECT_TRUE(f.owner.notices().empty()) << "opening sends nothing";
    const platform::IniFile config(f.folder.config());
    EXPECT_EQ(config.string(L"CLAMP", L"clamp"), L"VISE_Large.x") << "in the configured letter case";
    EXPECT_EQ(config.string(L"CLAMP", L"posx"), L"12.700");
    EXPECT_EQ(config.string(L"CLAMP", L"posy"), L"-5.000");
    // The empty posz is read as zero and written out as a number.
    EXPECT_EQ(config.string(L"CLAMP", L"posz"), L"0.000");
}

TEST(ClampDialog, EverySliderMoveIsSentAndTheMovedPositionStored)
{
    ClampFixture f;
    CClampOption dialog(f.owner.handle(), 1, 30.0);
    dialog.slider(0)->setValue(15);
    // A step made the way a user makes it, from -5 to -4, so that both setValue and a slider
    // action are seen to send.
    dialog.slider(1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog.numberBox(0)->text(), "15");
    const auto notices = f.owner.notices();
    // One notice for each move and no echo from the number box being updated. wParam carries the
    // axis and lParam the new position.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].id, options::WM_CLAMP_PLACE);
    EXPECT_EQ(notices[0].wParam, 0u);
    EXPECT_EQ(notices[0].lParam, 15);
    EXPECT_EQ(notices[1].wParam, 1u);
    EXPECT_EQ(notices[1].lParam, -4);
    dialog.accept();
    const platform::IniFile config(f.folder.config());
    EXPECT_EQ(config.string(L"CLAMP", L"posx"), L"15.000");
    EXPECT_EQ(config.string(L"CLAMP", L"posy"), L"-4.000");
}

TEST(ClampDialog, AnotherClampSendsThreePlacesThenItsName)
{
    // No file is called gone.x, so the dialog opens without a selection while the positions are
    // still configured.
    ClampFixture f("[MACHINE]\nname=M1\n[M1]\nxmax=500\nymax=400\n[CLAMP]\nclamp=gone.x\nposx=12\nposz=7\n");
    CClampOption dialog(f.owner.handle(), 1, 30.0);
    EXPECT_EQ(dialog.clampList()->currentIndex(), -1);
    EXPECT_EQ(dialog.clampName(), L"");
    // The list is sorted without regard to case as Alpha.x, vise_large.x, vise_small.x, so index 2
    // is vise_small.x. Choosing it puts all three axes back to 0.
    dialog.clampList()->setCurrentIndex(2);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(dialog.slider(axis)->value(), 0);
        EXPECT_EQ(dialog.numberBox(axis)->text(), "0");
    }
    const auto notices = f.owner.notices();
    ASSERT_EQ(notices.size(), 4u);
    // The order is part of the contract: the receiver gets the zero places for axes 0, 1 and 2
    // before the name of the clamp to load.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(notices[axis].id, options::WM_CLAMP_PLACE);
        EXPECT_EQ(notices[axis].wParam, static_cast<WPARAM>(axis));
        EXPECT_EQ(notices[axis].lParam, 0);
    }
    EXPECT_EQ(notices[3].id, options::WM_CLAMP_LOAD);
    EXPECT_EQ(notices[3].lParamText, L"vise_small.x");
    dialog.reject();
    const platform::IniFile config(f.folder.config());
    EXPECT_EQ(config.string(L"CLAMP", L"clamp"), L"vise_small.x");
    EXPECT_EQ(config.string(L"CLAMP", L"posx"), L"0.000");
    // The configured 7 is replaced, so the reset is stored and not only shown.
    EXPECT_EQ(config.string(L"CLAMP", L"posz"), L"0.000");
}

TEST(ClampDialog, LayoutZeroMovesOnlyZ)
{
    ClampFixture f;
    // Layout 0 is the reverse of layout 1 for z: its slider is now shown, while the list and the
    // other two axes are locked.
    CClampOption dialog(f.owner.handle(), 0, 30.0);
    EXPECT_FALSE(dialog.clampList()->isEnabled());
    EXPECT_FALSE(dialog.slider(0)->isEnabled());
    EXPECT_FALSE(dialog.slider(1)->isEnabled());
    EXPECT_TRUE(dialog.slider(2)->isEnabled());
    EXPECT_TRUE(dialog.slider(2)->isVisibleTo(&dialog));
    dialog.reject();
}

TEST(ClampDialog, TheExportRunsTheDialogAndStoresOnClose)
{
    ClampFixture f;
    HWND owner = f.owner.handle();
    int layout = 1;
    double zRange = 30.0;
    // The handler has to be in place before the export is called, because that call does not
    // return until the dialog closes.
    options_test::whenModalShown([](QWidget* w) {
        auto* dialog = dynamic_cast<CClampOption*>(w);
        ASSERT_NE(dialog, nullptr);
        // This is the low end of the x range, so the value is kept unclamped.
        dialog->slider(0)->setValue(-150);
        dialog->close();
    });
    OpenClampDlg(&owner, &layout, &zRange);
    const platform::IniFile config(f.folder.config());
    EXPECT_EQ(config.string(L"CLAMP", L"posx"), L"-150.000");
}

TEST(ClampDialog, WithoutAResFolderTheListIsEmptyAndAnEmptyNameIsStored)
{
    // ClampFixture would write clamp files into res, so the folder and the window are set up by
    // hand here.
    options_test::ProgramFolder folder(kConfig);
    recording_window::RecordingWindow owner;
    {
        CClampOption dialog(owner.handle(), 1, 30.0);
        EXPECT_EQ(dialog.clampList()->count(), 0);
        dialog.accept();
    }
    // An optional holding an empty text differs from nullopt, so the key must exist and not merely
    // read as empty.
    EXPECT_EQ(platform::IniFile(folder.config()).value(L"CLAMP", L"clamp"), std::optional<std::wstring>(L""));
}

}  // namespace
