// The shared fake controller the panel tests and panelprobe run against:
// its log lines, program files, buffers, tables and notifications.
#include "panel_fake_log.h"

#include <controllor/con.h>
#include <lomdrak/Lomdrak.h>
#include <platform/message.h>
#include <platform/paths.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using panel_test::FakeLog;
using testing::ElementsAre;

namespace {

// The fake's state is shared by the whole process, so every test starts from fakeconReset().
// Otherwise switches, table values and log lines left by one test would show up in the next.
class FakeController : public testing::Test {
protected:
    void SetUp() override { fakeconReset(); }
};

// Joins the words of one line with single blanks, so a whole line can be compared at once. The end
// of block is a word of its own and shows as a final " ;". The table must not be null and the line
// must exist, as the words are dereferenced unchecked.
std::wstring LineText(const ProgramWordTable* table, int line)
{
    std::wstring text;
    for (int column = 0; column < table->WordCount(line); ++column)
        text += (column ? L" " : L"") + *table->Word(line, column);
    return text;
}

TEST_F(FakeController, EachCallIsOneLineWithItsArgumentsAndResetForgetsState)
{
    // The offset exports take pointers; the log shows the values behind them (3, 1, 2.5), not
    // addresses.
    int row = 3, column = 1;
    double value = 2.5;
    conOnTravelAxis(2, 1);
    conSysSetOffsetValue(&row, &column, &value);
    conSysLoadLanString2(L"APP_WARNING_SWITCH");
    conSysOpenFile(nullptr, L"x.cnc", L"O0001", nullptr, nullptr);
    // Gives the reset below a power state to clear, as the offset value above does for the table.
    conOnPowerOnControllor(1);
    // ElementsAre checks order and count too, so a call that logged a second line would fail here.
    EXPECT_THAT(FakeLog(), ElementsAre("conOnTravelAxis(2, 1)", "conSysSetOffsetValue(3, 1, 2.5)",
                                       "conSysLoadLanString2(\"APP_WARNING_SWITCH\")",
                                       "conSysOpenFile(null, \"x.cnc\", \"O0001\", null, null)",
                                       "conOnPowerOnControllor(1)"));
    fakeconReset();
    EXPECT_TRUE(FakeLog().empty());
    EXPECT_EQ(conIsPowerOn(), 0);
    // Row and column still name the place that was set to 2.5.
    EXPECT_EQ(conSysGetOffsetValue(&row, &column), 0.0);
}

TEST_F(FakeController, AReturnedTextStaysUntilTheNextCallOfTheSameExport)
{
    fakeconSetProgPath(L"/prog");
    // The raw pointers are kept across calls of other exports on purpose. With one buffer shared
    // by all of them, text would read KEY_B after the next load.
    const wchar_t* folder = conSysGetProgPath();
    const wchar_t* text = conSysLoadLanString(L"KEY_A");
    conSysLoadLanString2(L"KEY_B");
    int buffer = 0, line = 0, column = 0;
    conBufferItemStr(&buffer, &line, &column);
    EXPECT_STREQ(folder, L"/prog");
    EXPECT_STREQ(text, L"KEY_A");
    fakeconSetProgPath(std::filesystem::path(NCSIM_BIN_DIR).wstring().c_str());
}

TEST_F(FakeController, SwitchesToggleOnlyWhilePoweredExceptTheProgramLock)
{
    // A switch returns the state it leaves, so 0 means the press was refused with the power off.
    EXPECT_EQ(conSbk(), 0);
    EXPECT_EQ(conIsSbk(), 0);
    EXPECT_EQ(conPrgLock(), 1);
    EXPECT_EQ(conSysModeSelectForButton(2), 0);
    conOnPowerOnControllor(1);
    EXPECT_EQ(conSbk(), 1);
    EXPECT_EQ(conWater(), 1);
    EXPECT_EQ(conIsWater(), 1);
    EXPECT_EQ(conSel_50P(), 0);  // needs the rapid switch
    conSetRapid(1);
    EXPECT_EQ(conSel_50P(), 1);
    EXPECT_EQ(conGetRapidRate(), 0.5);
    EXPECT_EQ(conSysModeSelectForButton(2), 1);
    EXPECT_EQ(conSysModeCmp(2), 1);
    EXPECT_STREQ(conSysGetModeString(), L"MEM");
}

TEST_F(FakeController, ProgramsLiveAsFilesInTheFakesFolderWithTheirList)
{
    const std::filesystem::path folder(fakeconProgramFolder());
    int buffer = 0;
    ProgramWordTable* table = conSysCreatCode(L"O0012", &buffer);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LineText(table, 0), L"O0012 ;");
    int twelve = 12, five = 5;
    // Pushed as 12 then 5, but the list file holds them in rising order, one number per line.
    conSysPushBackCncNum(&twelve);
    conSysPushBackCncNum(&five);
    EXPECT_EQ(platform::readFileBytes(folder / "dir.txt").value_or(""), "5\n12\n");
    // Repeated calls with the same variable walk the list and wrap round: 5, 12, then 5 again.
    int next = -9999;
    EXPECT_EQ(conSysGetCncNum(&next), 5);
    EXPECT_EQ(conSysGetCncNum(&next), 12);
    EXPECT_EQ(conSysGetCncNum(&next), 5);

    // Edit buffer 0 and save it under its name; opening it reads it back.
    int line = 0, column = 0;
    // The new word goes in behind the word at (0, 0), and column is moved on to it.
    conSysInsertEdit(L"G01", &line, &column, &buffer);
    EXPECT_EQ(column, 1);
    conSysWriteFile(L"O0012", 0);
    // Empties the buffer first, so the G01 found after opening can only have come from the saved
    // file.
    conBufferReset(&buffer);
    EXPECT_EQ(LineText(conSysGetCode(&buffer), 0), L"O0000 ;");
    table = conSysOpenNCForFormattedStr(L"O0012", 12, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LineText(table, 0), L"O0012 G01 ;");
    EXPECT_EQ(conSysGetLastOpenedCNC(), 12);
    // Not listed: refused.
    EXPECT_EQ(conSysOpenNCForFormattedStr(L"O0013", 13, 0), nullptr);
    EXPECT_TRUE(conSysDeleteCNCFile(L"O0012"));
    EXPECT_FALSE(std::filesystem::exists(folder / "O0012.cnc"));
}

TEST_F(FakeController, EditsOutsideTheBufferAndOfTheEndOfBlockWordChangeNothing)
{
    int mdi = 1, bad = 2;
    EXPECT_EQ(conSysGetCode(&bad), nullptr);
    // The first line has no end of block and gets one; the second has its own and gets no other.
    const std::wstring program = L"G90 G54\nX10 ;\n";
    conSysAnalysis(&mdi, L"O0001", program.c_str());
    struct Edit {
        int line, column;
        const char* what;
    };
    const Edit edits[] = {{0, 2, "delete"}, {5, 0, "replace"}, {0, -1, "insert"}, {1, 9, "delete"}};
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // The exports take pointers and can move the position, as an insert does, so they get
        // copies of the constant case.
        int line = e.line, column = e.column;
        if (std::string(e.what) == "delete") conSysDelteEdit(&line, &column, &mdi);
        if (std::string(e.what) == "replace") conSysReplaceEdit(L"Y1", &line, &column, &mdi);
        if (std::string(e.what) == "insert") conSysInsertEdit(L"Y1", &line, &column, &mdi);
        EXPECT_EQ(LineText(conSysGetCode(&mdi), 0), L"G90 G54 ;");
        EXPECT_EQ(LineText(conSysGetCode(&mdi), 1), L"X10 ;");
    }
}

TEST_F(FakeController, AnAnalysedTextIsLinesOfAddressWords)
{
    // A new address letter starts a new word even without a blank, so X10Y-2.5 is two words.
    const ProgramWordTable* table = conGetCodeArray(L"X10Y-2.5 G1\nZ1");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->LineCount(), 2);
    EXPECT_EQ(LineText(table, 0), L"X10 Y-2.5 G1 ;");
    EXPECT_EQ(LineText(table, 1), L"Z1 ;");
    EXPECT_EQ(conGetCodeArray(L""), nullptr);
}

TEST_F(FakeController, TablesRefusePlacesOutsideThem)
{
    struct Case {
        int row, column;
        bool inside;
    };
    // The last valid place is row 400, column 3; one step past either limit is refused.
    const Case cases[] = {{1, 0, true}, {400, 3, true}, {401, 0, false}, {1, 4, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        int row = c.row, column = c.column;
        double value = 7.0, delta = 1.5;
        conSysSetOffsetValue(&row, &column, &value);
        // Inside, 7.0 + 1.5 = 8.5. Outside, the set and the add are both ignored and 0.0 comes
        // back.
        EXPECT_EQ(conSysAddOffsetValue(&row, &column, &delta), c.inside ? 8.5 : 0.0);
        EXPECT_EQ(conSysGetOffsetValue(&row, &column), c.inside ? 8.5 : 0.0);
    }
    double out = -1.0;
    conInputWorkCoord(1, 2, 4.0, &out, 1);
    // With a last argument of 0 the value is added to the stored one: 4.0 + 1.0 = 5.0.
    conInputWorkCoord(1, 2, 1.0, &out, 0);
    EXPECT_EQ(out, 5.0);
    // There is no place for 7, so out is not written and keeps its 5.0.
    conInputWorkCoord(7, 0, 4.0, &out, 1);
    EXPECT_EQ(out, 5.0);
    int row = 1;
    unsigned char axis = 2;
    // Reads the same place, 1 and 2, through another export, which shows that both use one table.
    EXPECT_EQ(conSysGetWorkcoord(&row, &axis), 5.0);
}

TEST_F(FakeController, NotificationsArePostedToTheWindowsTheHostHandedOver)
{
    platform::MessageLoop loop;
    std::vector<std::string> seen;
    HWND window = platform::registerWindow(loop, [&](UINT msg, WPARAM w, LPARAM l) {
        seen.push_back(std::to_string(msg) + " " + std::to_string(w) + " " + std::to_string(l));
        return LRESULT{0};
    });
    EXPECT_EQ(fakeconNotify(0, 1030, 1, 2), 0);  // no system window yet
    conSetSystemHwnd(window);
    EXPECT_EQ(fakeconNotify(0, 1030, 1, 2), 1);
    // The first argument picks the window: 0 is the system window, 1 the panel window.
    EXPECT_EQ(fakeconNotify(1, 1031, 0, 0), 0);  // no panel window
    // Notifications are posted, not sent, so the handler runs only here. The refused ones never
    // reach it.
    loop.processPending();
    EXPECT_THAT(seen, ElementsAre("1030 1 2"));
    platform::unregisterWindow(window);
    // The fake still holds the old handle, but a window that is no longer registered counts as
    // none.
    EXPECT_EQ(fakeconNotify(0, 1030, 1, 2), 0);
    conSetSystemHwnd(nullptr);
}

}  // namespace
