// The options sheet: the "MODEL" switches read, shown and written by OK.
#include "options_fixture.h"
#include "sheet/parent_sheet.h"

#include <platform/ini.h>

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using options::Switch;

// sound=2 is neither on nor off and tests how such a value is treated.
const std::string kModel = "[MODEL]\nsound=2\nshowbody=1\nshowtrace=0\nshowshadow=1\nantialias=1\n";

TEST(OptionsSheet, ConfiguredValuesTickClearOrKeepTheBoxesAndOkWritesWhatIsShown)
{
    // The folder comes before the sheet: it sets up the widget application and makes the config
    // current that the sheet reads when built.
    options_test::ProgramFolder folder(kModel);
    CParentSheet sheet(/*shadowSupported=*/false, /*antialiasSupported=*/true);
    EXPECT_TRUE(folder.boxes().requests().empty());
    QCheckBox* sound = sheet.page()->box(Switch::Sound);
    QCheckBox* shadow = sheet.page()->box(Switch::ShowShadow);
    // A new check box is clear, and a value other than 0 or 1 does not touch it.
    EXPECT_FALSE(sound->isChecked()) << "2 leaves the box as it was";
    EXPECT_TRUE(sheet.page()->box(Switch::ShowBody)->isChecked());
    EXPECT_FALSE(sheet.page()->box(Switch::ShowTrace)->isChecked());
    EXPECT_TRUE(shadow->isChecked()) << "unsupported, still shows the configured state";
    EXPECT_FALSE(shadow->isEnabled());
    EXPECT_TRUE(sheet.page()->box(Switch::Antialias)->isEnabled());
    EXPECT_FALSE(sheet.applyButton()->isEnabled());

    sheet.okButton()->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    const platform::IniFile config(folder.config());
    // What the box shows is written, so the configured 2 turns into 0 although nobody clicked it.
    EXPECT_EQ(config.string(L"MODEL", L"sound"), L"0");
    EXPECT_EQ(config.string(L"MODEL", L"showbody"), L"1");
    EXPECT_EQ(config.string(L"MODEL", L"showtrace"), L"0");
    // A switch that cannot be changed here still keeps its configured value when OK writes.
    EXPECT_EQ(config.string(L"MODEL", L"showshadow"), L"1");
    EXPECT_TRUE(sheet.switchState(Switch::ShowShadow));
    EXPECT_FALSE(sheet.switchState(Switch::Sound));
}

TEST(OptionsSheet, WithoutTheSectionEachKeyIsReportedAndOkCreatesAllFive)
{
    options_test::ProgramFolder folder("[OTHER]\na=1\n");
    CParentSheet sheet(true, true);
    const auto boxes = folder.boxes().requests();
    // One box for each of the five missing keys, not one for the whole section.
    ASSERT_EQ(boxes.size(), 5u);
    for (const auto& box : boxes)
        EXPECT_EQ(box.text, L"Read failed");
    sheet.page()->box(Switch::Antialias)->setChecked(true);
    sheet.onOk();
    const platform::IniFile config(folder.config());
    // All five keys are written, though only one box was ticked, so the next opening finds them
    // all.
    EXPECT_EQ(config.keys(L"MODEL").size(), 5u);
    EXPECT_EQ(config.string(L"MODEL", L"antialias"), L"1");
    EXPECT_EQ(config.string(L"OTHER", L"a"), L"1");
}

TEST(OptionsSheet, TheExportReturnsTheSwitchesAfterOkAndNothingAfterCancel)
{
    options_test::ProgramFolder folder(kModel);
    // In order: sound, body, trace, shadow, antialias. All but trace start opposite to the
    // expected result, so a value the export failed to write back would show.
    bool sw[5] = {true, false, true, false, false};
    options_test::whenModalShown([](QWidget* w) {
        auto* sheet = dynamic_cast<CParentSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        // The config has showtrace=0, so a true result for it can only come from this tick.
        sheet->page()->box(Switch::ShowTrace)->setChecked(true);
        sheet->okButton()->click();
    });
    EXPECT_EQ(OpenOptionsDlg(&sw[0], &sw[1], &sw[2], &sw[3], 1, &sw[4], 1), 1);
    EXPECT_FALSE(sw[0]);
    EXPECT_TRUE(sw[1]);
    EXPECT_TRUE(sw[2]);
    EXPECT_TRUE(sw[3]);
    EXPECT_TRUE(sw[4]);

    // The whole text is kept, so that any write after cancel would be noticed, even in another
    // section.
    const std::string before = testing_support::TempDir::read(folder.config());
    options_test::whenModalShown([](QWidget* w) {
        auto* sheet = dynamic_cast<CParentSheet*>(w);
        sheet->page()->box(Switch::ShowTrace)->setChecked(false);
        sheet->cancelButton()->click();
    });
    EXPECT_EQ(OpenOptionsDlg(&sw[0], &sw[1], &sw[2], &sw[3], 1, &sw[4], 1), 0);
    // The box was cleared before cancel, yet the caller's true stays.
    EXPECT_TRUE(sw[2]);
    EXPECT_EQ(testing_support::TempDir::read(folder.config()), before);
}

TEST(OptionsSheet, AFailedWriteIsShownAndTheSheetStillCloses)
{
    options_test::ProgramFolder folder(kModel);
    // The sheet reads its switches here, while the file still exists. Removing the file earlier
    // would add read failures to the one box expected below.
    CParentSheet sheet(true, true);
    // A folder in place of the file: it cannot be replaced.
    std::filesystem::remove(folder.config());
    // The entry inside keeps the folder from being empty, so a plain remove or a rename over it
    // fails as well.
    std::filesystem::create_directories(folder.config() / "x");
    sheet.onOk();
    ASSERT_EQ(folder.boxes().requests().size(), 1u);
    EXPECT_EQ(folder.boxes().requests()[0].text, L"Write failed");
    // A failed write does not hold the sheet open, and the result is still that of OK.
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

}  // namespace
