// The workpiece dialog driven through its widgets.
#include "core/pictures.h"
#include "options_fixture.h"
#include "workpiece/workpiece_option.h"

#include <platform/ini.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

// Runs the workpiece dialog in a temporary program folder: a test types into the boxes, clicks OK
// and reads the values, the recorded message boxes and the config file. The folder is made first,
// because the dialog loads its state from the config text built here. Machine type 0 is turning
// and 1 is milling; shape 0 is a block and 1 a cylinder. The file and the boxes hold diameters,
// while the dialog's values hold radii. A warning text given by the caller replaces all four
// limits.
std::string Config(int machineType, int shape, const std::string& warning = "")
{
    return "[MACHINE]\nname=M1\n[M1]\nmachinetype=" + std::to_string(machineType) +
           "\n[WORKPIECE]\nworkpiece=" + std::to_string(shape) +
           "\nwidth=200\nheight=60\nlength=150\nradius=100\ninnerr=20\nqualityarray=0.5 1 1.5 2\nquality=9\n"
           "[WARNING]\n" +
           (warning.empty() ? "MIN_WP=10\nMAX_WP=400\nMIN_DIA_WP=10\nMAX_DIA_WP=300\n" : warning);
}

TEST(WorkpieceDialog, TurningAlwaysShowsACylinderWithTheInnerDiameter)
{
    // The file asks for a block, but the turning machine overrides it.
    options_test::ProgramFolder folder(Config(0, 0));
    CWorkpieceOption dialog;
    EXPECT_FALSE(dialog.blockButton()->isEnabled());
    EXPECT_TRUE(dialog.cylinderButton()->isChecked());
    EXPECT_FALSE(dialog.widthBox()->isEnabled());
    EXPECT_TRUE(dialog.outerBox()->isEnabled());
    // On turning machines the height box stands for the inner diameter, so it shows innerr=20 and
    // not height=60.
    EXPECT_EQ(dialog.heightBox()->text(), "20") << "the inner diameter";
    // The file says 9, the list has four entries, so the last position, 3, is taken.
    EXPECT_EQ(dialog.qualitySlider()->value(), 3) << "a position beyond the list is clamped";
}

TEST(WorkpieceDialog, TurningRefusalsShowTheirMessageAndKeepTheDialogOpen)
{
    // On turning machines the diameter limits apply to the radius: 210 is radius 105, above 100.
    // The message gives them doubled, as diameters from 10 to 200.
    options_test::ProgramFolder folder(Config(0, 1, "MIN_WP=10\nMAX_WP=400\nMIN_DIA_WP=5\nMAX_DIA_WP=100\n"));
    CWorkpieceOption dialog;
    const std::string before = testing_support::TempDir::read(folder.config());
    // Equal diameters leave no material and are refused like a larger inner one.
    dialog.outerBox()->setText("50");
    dialog.heightBox()->setText("50");
    dialog.okButton()->click();
    dialog.outerBox()->setText("210");
    dialog.heightBox()->setText("0");
    dialog.okButton()->click();
    const auto boxes = folder.boxes().requests();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"Inner larger than outer");
    EXPECT_EQ(boxes[1].text, L"Diameter must be between 10 and 200");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(testing_support::TempDir::read(folder.config()), before) << "nothing written before OK passes";

    // Radius 75 is within 5 to 100. The inner 0 typed before the refusal is still in its box, so
    // one correction is enough.
    dialog.outerBox()->setText("150");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.values().outerRadius, 75.0F);
    EXPECT_EQ(dialog.values().innerRadius, 0.0F);
    const platform::IniFile config(folder.config());
    // The file gets the diameter as typed, not the radius of 75. The third box goes to innerr on
    // this machine, so height is stored as 0.
    EXPECT_EQ(config.string(L"WORKPIECE", L"radius"), L"150");
    EXPECT_EQ(config.string(L"WORKPIECE", L"innerr"), L"0");
    EXPECT_EQ(config.string(L"WORKPIECE", L"height"), L"0");
}

TEST(WorkpieceDialog, MillingBlockWithZeroLengthIsRefused)
{
    // A lower limit of 0 lets a zero length pass the range check, so the separate check for zero
    // has to catch it.
    options_test::ProgramFolder folder(Config(1, 0, "MIN_WP=0\nMAX_WP=400\n"));
    CWorkpieceOption dialog;
    EXPECT_TRUE(dialog.blockButton()->isChecked());
    EXPECT_FALSE(dialog.outerBox()->isEnabled());
    // Icons are compared by their pixels, since two pixmaps with the same picture are still
    // different objects.
    const auto picture = [](QRadioButton* b) { return b->icon().pixmap(16, 16).toImage(); };
    EXPECT_EQ(picture(dialog.blockButton()), options::LoadPicture(146).toImage()) << "the chosen shape's mark";
    EXPECT_EQ(picture(dialog.cylinderButton()), options::LoadPicture(152).toImage());
    dialog.lengthBox()->setText("0");
    dialog.okButton()->click();
    ASSERT_EQ(folder.boxes().requests().size(), 1u);
    EXPECT_EQ(folder.boxes().requests()[0].text, L"Zero length");
}

TEST(WorkpieceDialog, ClickingTheCylinderOnAMillingMachineEmptiesLengthAndWidth)
{
    options_test::ProgramFolder folder(Config(1, 0));
    CWorkpieceOption dialog;
    dialog.cylinderButton()->click();
    EXPECT_FALSE(dialog.lengthBox()->isEnabled());
    EXPECT_EQ(dialog.lengthBox()->text(), "");
    // Clicking the shape fills in fixed starting sizes; the file's 100 and 60 are not used.
    EXPECT_EQ(dialog.outerBox()->text(), "50.0");
    EXPECT_EQ(dialog.heightBox()->text(), "100.0");
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << (folder.boxes().requests().empty() ? "" : "refused");
    EXPECT_EQ(dialog.shape(), 1);
    EXPECT_EQ(dialog.values().length, 0.0F);
    EXPECT_EQ(dialog.values().outerRadius, 25.0F) << "the outer radius, as on turning machines";
    // The stored position 9 is clamped to 3, the place of 2.0 in the list, and 3 is what gets
    // written back below.
    EXPECT_EQ(dialog.qualityValue(), 2.0F);
    const platform::IniFile config(folder.config());
    EXPECT_EQ(config.string(L"WORKPIECE", L"workpiece"), L"1");
    // value() tells a key stored with an empty text from one that is absent.
    EXPECT_EQ(config.value(L"WORKPIECE", L"length"), std::optional<std::wstring>(L""));
    EXPECT_EQ(config.string(L"WORKPIECE", L"quality"), L"3");
    EXPECT_EQ(config.string(L"WORKPIECE", L"qualityvalue"), L"2.000000");
}

TEST(WorkpieceDialog, TheExportReturnsTheOuterRadiusAfterOkAndNothingAfterCancel)
{
    options_test::ProgramFolder folder(Config(1, 1));
    // Values no dialog would return, so an output that was not written can be told apart.
    float length = -1, width = -1, height = -1, diameter = -1, inner = -1, quality = -1;
    char cylinder = 9;
    // Has to be set up before the export is called, because that call blocks until the dialog
    // closes.
    options_test::whenModalShown([](QWidget* w) {
        auto* dialog = dynamic_cast<CWorkpieceOption*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->outerBox()->setText("50");
        dialog->okButton()->click();
    });
    ASSERT_EQ(OpenSetWPDlg(&length, &width, &height, &diameter, &inner, &cylinder, &quality), 1);
    // The typed 50 comes back as a radius. The height is the file's 60, because a cylinder that
    // was loaded keeps its sizes, unlike one chosen by a click.
    EXPECT_EQ(diameter, 25.0F);
    EXPECT_EQ(height, 60.0F);
    EXPECT_EQ(cylinder, 1);
    EXPECT_EQ(quality, 2.0F);

    const std::string before = testing_support::TempDir::read(folder.config());
    options_test::whenModalShown([](QWidget* w) { dynamic_cast<QDialog*>(w)->reject(); });
    // Reset, because the 25 of the first call would hide whether the cancelled one writes to it.
    diameter = -1;
    EXPECT_EQ(OpenSetWPDlg(&length, &width, &height, &diameter, &inner, &cylinder, &quality), 0);
    EXPECT_EQ(diameter, -1.0F);
    EXPECT_EQ(testing_support::TempDir::read(folder.config()), before);
}

}  // namespace
