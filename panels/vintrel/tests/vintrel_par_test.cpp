// The PAR page over the fake controller: the parameter file read from the
// program folder's "Vintrel" folder, its grid texts, the cursor's walk and
// the selection caption; the installed sample file.
#include "pages/par/vintrel_par.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <fakecon_panel/fake_panel_controller.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// Each test has its own empty program folder. A test that needs a parameter file writes it before
// Start(), because the page takes its values when the window is created.
class VintrelPar : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        fakeconReset();
        fakeconSetProgPath(program.path().wstring().c_str());
    }
    void TearDown() override { window.reset(); }

    // A par.ofs of size bytes, zero but for the given integers.
    void WriteFile(std::size_t size, const std::map<std::size_t, std::int32_t>& integers)
    {
        std::string bytes(size, '\0');
        // Integers are stored low byte first, and bytes past the end of the file are dropped,
        // which lets a test cut one in half. The unsigned cast keeps the shift plain for
        // negatives: -9 becomes F7 FF FF FF.
        for (const auto& [at, value] : integers)
            for (int i = 0; i < 4 && at + i < size; ++i)
                bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
        std::filesystem::create_directories(program.path() / "Vintrel");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a window reads it.
        std::ofstream(program.path() / "Vintrel" / "par.ofs", std::ios::binary) << bytes;
    }
    void Start()
    {
        window = std::make_unique<CVintrelSYS>(1);
        window->Create(vintrel::kSystemTemplate, nullptr);
    }
    CVintrelPar& Page() { return window->ParPage(); }
    // The cell pointer is used unchecked, so row and column must lie inside the ten by four grid.
    QString Text(int row, int column) { return Page().List().CellAt(row, column)->text; }

    testing_support::TempDir program{"ncsim-vintrel-par"};
    std::unique_ptr<CVintrelSYS> window;
};

TEST_F(VintrelPar, WithoutAFileEveryValueIsZero)
{
    Start();
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(Text(row, 0), QString::asprintf("%03d", row + 1));
        EXPECT_EQ(Text(row, 2), QString::asprintf("%03d", row + 11));
        // Some parameters are shown as eight digits, the rest as plain numbers. The eight-digit
        // ones are 004 to 010 on the left and 011 to 015 on the right.
        EXPECT_EQ(Text(row, 1), row >= 3 ? "00000000" : "0") << row;
        EXPECT_EQ(Text(row, 3), row <= 4 ? "00000000" : "0") << row;
        EXPECT_TRUE(Page().List().CellAt(row, 1)->value);
        EXPECT_FALSE(Page().List().CellAt(row, 2)->value);
    }
}

TEST_F(VintrelPar, ValuesComeFromTheirBytesAndRowNineStaysZero)
{
    // The value at (row, column) is at byte 16 + 16 * row + 4 * column. Parameter 004 is row 3,
    // column 1: 16 + 48 + 4 = 68. Ten rows end at byte 176, the size of the file.
    WriteFile(176, {{20, 5}, {68, 101}, {28, 77}, {44, 12345678}, {148, -9}, {156, 42}, {164, 9}, {172, 9},
                    {84, 123456789}, {60, -5}});
    Start();
    EXPECT_EQ(Text(0, 0), "001");
    EXPECT_EQ(Text(0, 1), "5");
    EXPECT_EQ(Text(3, 0), "004");
    EXPECT_EQ(Text(3, 1), "00000101");
    EXPECT_EQ(Text(0, 3), "00000077");
    EXPECT_EQ(Text(1, 3), "12345678");
    EXPECT_EQ(Text(4, 1), "123456789");  // longer than eight digits: as it is
    // The sign counts as one of the eight places, so -9 gets six zeros and not seven.
    EXPECT_EQ(Text(8, 1), "-0000009");
    EXPECT_EQ(Text(8, 3), "42");
    EXPECT_EQ(Text(2, 3), "-0000005");
    // Bytes 164 and 172 hold 9, but the last row, parameters 010 and 020, shows zero whatever the
    // file says.
    EXPECT_EQ(Text(9, 1), "00000000");
    EXPECT_EQ(Text(9, 3), "0");
}

TEST_F(VintrelPar, AShortFileGivesWhatItHoldsAndZerosBeyond)
{
    // The integer at byte 28 is cut after its two low bytes.
    WriteFile(30, {{20, 5}, {28, 0x01020304}});
    Start();
    EXPECT_EQ(Text(0, 1), "5");
    // Bytes 28 and 29 hold 04 and 03, and the missing high bytes count as zero: 3 * 256 + 4 = 772.
    EXPECT_EQ(Text(0, 3), "00000772");
    // This integer would start at byte 36, wholly past the end.
    EXPECT_EQ(Text(1, 1), "0");
}

TEST_F(VintrelPar, CursorWalksThroughTheNumbersInOrder)
{
    Start();
    CListStatic& list = Page().List();
    EXPECT_EQ(list.GetCurrentText(), "004");
    EXPECT_TRUE(list.CellAt(3, 0)->selected);
    // Right goes from the left number to the right one in the same row, then to the left one of
    // the next row: 004, 014, 005. Left goes the same way back.
    list.MoveRight();
    EXPECT_EQ(list.GetCurrentText(), "014");
    EXPECT_FALSE(list.CellAt(3, 0)->selected);
    list.MoveRight();
    EXPECT_EQ(list.GetCurrentText(), "005");
    EXPECT_FALSE(list.CellAt(3, 2)->selected);
    EXPECT_TRUE(list.CellAt(4, 0)->selected);
    list.MoveLeft();
    EXPECT_EQ(list.GetCurrentText(), "014");
    // Up and down keep to their column and stop at its ends, so ten steps up from 014 end on 011,
    // not on a left-hand number.
    for (int i = 0; i < 10; ++i) list.MoveUp();
    EXPECT_EQ(list.GetCurrentText(), "011");
    list.MoveLeft();
    EXPECT_EQ(list.GetCurrentText(), "001");
    list.MoveLeft();
    EXPECT_EQ(list.GetCurrentText(), "001");
    for (int i = 0; i < 12; ++i) list.MoveDown();
    EXPECT_EQ(list.GetCurrentText(), "010");
    list.MoveRight();
    EXPECT_EQ(list.GetCurrentText(), "020");
    list.MoveRight();
    EXPECT_EQ(list.GetCurrentText(), "020");
    // All ten rows fit, so even the walk to 020 scrolls nothing.
    EXPECT_EQ(list.TopRow(), 0);
    EXPECT_EQ(list.VisibleRows(), 10);
}

TEST_F(VintrelPar, SelectionCaptionLegendsAndBitNames)
{
    Start();
    // The caption is built from the number under the cursor, which is 004 on a new page. The
    // selection also brings its own soft key legends, which SetSoftKeyLabels() below replaces with
    // the page keys.
    Page().ShowSelection();
    QString line;
    window->InputLine().GetText(line);
    EXPECT_EQ(line, QString::fromUtf8("序号004="));
    EXPECT_EQ(window->SoftKeyBar().Label(2), QString::fromUtf8(" 螺补X "));
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(1));
    EXPECT_EQ(window->TitleCell(0), QString::fromUtf8("参数"));
    Page().SetSoftKeyLabels();
    EXPECT_EQ(window->SoftKeyBar().Label(1), " PAR ");
    EXPECT_EQ(window->SoftKeyBar().Label(2), " GRA ");
    QString names;
    Page().BitNames().GetText(names);
    EXPECT_EQ(names, "OTFP RDRN DECI IOF RS43 DCS  SCW");
    EXPECT_EQ(Page().BitNames().geometry(), QRect(5, 140, 210, 15));
}

TEST_F(VintrelPar, TheInstalledSampleIsAWholeBlock)
{
    const auto sample = platform::readFileBytes(vintrel::ParameterFilePath(NCSIM_BIN_DIR));
    ASSERT_TRUE(sample);
    // 16 bytes in front and ten rows of 16 make 176, so a whole block leaves no value to be filled
    // in with zero.
    EXPECT_EQ(sample->size(), 176u);
    const vintrel::ParameterBlock block = vintrel::ParameterBlock::FromBytes(*sample);
    EXPECT_EQ(block.Value(3, 1), 101);
    for (int column = 0; column < 4; ++column) EXPECT_EQ(block.Value(9, column), 0);
}

}  // namespace
