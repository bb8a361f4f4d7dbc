// The tool-parameter dialog: limits inclusive, one box naming the diameter
// first.
#include "options_fixture.h"
#include "toolparam/tool_limits.h"
#include "toolparam/tool_param_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const std::string kLimits = "[WARNING]\nMIN_DIA=1\nMAX_DIA=40\nMIN_LEN=50\nMAX_LEN=200\n";

TEST(ToolLimits, EndsAreInsideAndBothMessagesShareOneBoxDiameterFirst)
{
    // CheckTool returns finished sentences, so the language file must be current even though no
    // dialog is opened.
    options_test::ProgramFolder folder(kLimits);
    const options::ToolLimits limits{1, 40, 50, 200};
    // Each call pairs one upper end with one lower end, so two calls cover all four limits.
    EXPECT_EQ(options::CheckTool(40, 50, limits), std::nullopt);
    EXPECT_EQ(options::CheckTool(1, 200, limits), std::nullopt);
    // Both sizes are wrong, and the two sentences are joined by a line break into one text.
    EXPECT_EQ(options::CheckTool(40.5, 30, limits),
              L"Diameter must be between 1 and 40\nLength must be between 50 and 200");
    EXPECT_EQ(options::CheckTool(0, 100, limits), L"Diameter must be between 1 and 40");
    // The size is compared with its fraction; cut to a whole number first, 200.001 would pass as
    // 200.
    EXPECT_EQ(options::CheckTool(10, 200.001, limits), L"Length must be between 50 and 200");
}

TEST(ToolLimits, MissingKeysTakeTheShippedValues)
{
    testing_support::TempDir dir("tool_limits");
    const options::ToolLimits limits =
        options::ReadToolLimits(platform::IniFile(dir.write("config.ini", "[WARNING]\nMAX_LEN=90\n")));
    const options::ToolLimits shipped;
    EXPECT_EQ(limits.minDia, shipped.minDia);
    EXPECT_EQ(limits.maxDia, shipped.maxDia);
    EXPECT_EQ(limits.minLen, shipped.minLen);
    EXPECT_EQ(limits.maxLen, 90);
    // The config.ini delivered with the program must agree with the defaults in the struct, so a
    // change to one has to be made in the other.
    const options::ToolLimits fromFile =
        options::ReadToolLimits(platform::IniFile(std::filesystem::path(NCSIM_BIN_DIR) / "config.ini"));
    EXPECT_EQ(fromFile.minDia, shipped.minDia);
    EXPECT_EQ(fromFile.maxDia, shipped.maxDia);
    EXPECT_EQ(fromFile.minLen, shipped.minLen);
    EXPECT_EQ(fromFile.maxLen, shipped.maxLen);
}

TEST(ToolParamDialog, ShowsTheSizesAndRangesAndTitleByMode)
{
    options_test::ProgramFolder folder(kLimits);
    // Mode 0 means editing; the 7 at the end stands for any other mode and gives the title for a
    // new tool.
    CToolParamDlg edit(12.5F, 80.0F, 0);
    EXPECT_EQ(edit.windowTitle(), "Edit tool");
    EXPECT_EQ(edit.diameterBox()->text(), "12.500");
    EXPECT_EQ(edit.lengthBox()->text(), "80.000");
    // The range labels come from the configured limits, not from the shipped ones.
    EXPECT_EQ(edit.diameterRange()->text(), "(1-40)");
    EXPECT_EQ(edit.lengthRange()->text(), "(50-200)");
    EXPECT_EQ(CToolParamDlg(1, 1, 7).windowTitle(), "New tool");
}

TEST(ToolParamDialog, LettersCountAsZeroAndAreRefusedTheExportKeepsTheCallersValues)
{
    options_test::ProgramFolder folder(kLimits);
    float diameter = 10, length = 100;
    options_test::whenModalShown([&folder](QWidget* w) {
        auto* dialog = dynamic_cast<CToolParamDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        // Letters read as 0, which is below the minimum of 1. The length of 100 is valid, so
        // exactly one message is expected.
        dialog->diameterBox()->setText("abc");
        dialog->okButton()->click();
        EXPECT_EQ(folder.boxes().requests().size(), 1u);
        EXPECT_TRUE(dialog->isVisible()) << "stays open";
        // A refused OK leaves the dialog running, so the handler has to close it or the export
        // would not return.
        dialog->reject();
    });
    EXPECT_EQ(OpenToolParamDlg(&diameter, &length, 1), 0);
    EXPECT_EQ(diameter, 10.0F);

    options_test::whenModalShown([](QWidget* w) {
        auto* dialog = dynamic_cast<CToolParamDlg*>(w);
        // Both texts sit exactly on a limit, the diameter on its upper and the length on its lower
        // one, so the dialog is also seen to accept the ends.
        dialog->diameterBox()->setText("40");
        dialog->lengthBox()->setText("50");
        dialog->okButton()->click();
    });
    // Only an accepted dialog returns 1 and writes the new sizes through the caller's pointers.
    EXPECT_EQ(OpenToolParamDlg(&diameter, &length, 1), 1);
    EXPECT_EQ(diameter, 40.0F);
    EXPECT_EQ(length, 50.0F);
}

}  // namespace
