// The parse, path and replay exports end to end, as the controller calls
// them.
#include <lomdrak/Lomdrak.h>

#include "data/data_tables.h"
#include "library.h"
#include "scratch_folder.h"

#include <platform/message.h>
#include <platform/paths.h>
#include <testing/recording_interp_callbacks.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace recording_interp;

namespace {

// Each test drives the exported functions in the controller's order: SetUp initializes and names
// the rule and data folders, a parse call stores the program's blocks, Code_CutterPath builds the
// path from them, and Code_AutoRun replays it through the recording callbacks. Tests then read the
// returned path list, the motion and error records, or the window's messages. The interpreter's
// state outlives a single call, so TearDown has to release it before the next test.
class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInterpreterRecords();
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        short flag = 1;
        int language = 1;
        Code_Initialize(&flag, &RecordMotion, &RecordError, &RecordAxisPosition, &RecordOffset, &language);
        Code_SwitchRule(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        Code_SwitchData(folder_.wide().c_str(), L"test");
    }
    // A progress window is local to its test and already gone when TearDown runs, so the handle is
    // cleared before the interpreter is shut down.
    void TearDown() override {
        HWND none = nullptr;
        Code_SetHWnd(&none);
        Code_Uninitialize();
        platform::setProgramFolderOverride({});
    }
    // Parses from line `start` with the start position at the origin. The program is named O0001,
    // the name the error records are expected to carry.
    void ParseText(const wchar_t* text, int start = 0) {
        double x = 0.0, y = 0.0, z = 0.0;
        Code_ParsingFromBuffer(&start, text, folder_.wide().c_str(), L"O0001", &x, &y, &z);
    }

    ScratchFolder folder_;
};

// The path has one entry for the preamble and one for each of the three lines, hence 4. In the
// messages, PARSE_BEGIN carries the line count and PARSE_LINE the zero-based line index.
// PATH_BEGIN comes from Code_CutterPath and AUTORUN_BEGIN from Code_AutoRun.
TEST_F(ExportsTest, ARunSendsItsProgressAndReportsEveryBlock) {
    RecordingProgressWindow window;
    HWND handle = window.handle();
    Code_SetHWnd(&handle);
    ParseText(L"G00 X1\nG01 X2 F300\nM30");
    ToolPathList* path = Code_CutterPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->size(), 4u);
    Code_AutoRun();
    window.flush();
    const std::vector<MessageRecord> expected = {
        {WM_CODE_PARSE_REQUEST, 0, 0}, {WM_CODE_PARSE_BEGIN, 3, 0}, {WM_CODE_PARSE_LINE, 0, 0},
        {WM_CODE_PARSE_LINE, 1, 0},    {WM_CODE_PARSE_LINE, 2, 0},  {WM_CODE_PATH_BEGIN, 0, 0},
        {WM_CODE_AUTORUN_BEGIN, 0, 0}};
    EXPECT_EQ(window.messages(), expected);

    const auto motions = MotionRecords();
    ASSERT_EQ(motions.size(), 10u);  // preamble 6, two moves, M30 and the closing StopAuto
    EXPECT_EQ(motions[6].instructionType, InstructionRapidTraverse);
    EXPECT_EQ(motions[7].instructionType, InstructionLineInterpolation);
    EXPECT_EQ(motions[7].feed, 300.0);
    // values[3] is not an X position here: the M30 report puts its code number there, and the
    // closing report puts -100.
    EXPECT_EQ(motions[8].values[3], 30.0);
    EXPECT_EQ(motions[9].values[3], -100.0);
    EXPECT_TRUE(Code_CutterPath_Commonded()->empty());
}

TEST_F(ExportsTest, ThePathOfARepeatedBuildIsNotDoubled) {
    ParseText(L"G01 X1 F100\nG01 X2");
    const size_t first = Code_CutterPath()->size();
    EXPECT_EQ(Code_CutterPath()->size(), first);
    // Entry 0 of the path is the preamble, so block 1 is the first program line. 3.0 is the line
    // width of a highlighted block.
    int block = 1;
    ToolPathList* list = Code_SelBlock(&block);
    EXPECT_EQ((*(*list)[1])[0]->style.width, 3.0f);
}

// Both numbers can be read right after the parse, without building a path. G49 leaves the H number
// at 4, while D3 replaces D2.
TEST_F(ExportsTest, TheCurrentLengthAndRadiusNumbersComeFromTheLastWords) {
    ParseText(L"G43 H4 Z10\nD2\nG49\nD3");
    EXPECT_EQ(Code_GetCurH(), 4);
    EXPECT_EQ(Code_GetCurD(), 3);
}

TEST_F(ExportsTest, ErrorsAreReportedWhileThePathIsBuilt) {
    ParseText(L"G01 X1 F100\nN5 G12.3\nG01 X2");
    EXPECT_TRUE(ErrorRecords().empty());
    EXPECT_EQ(Code_CutterPath()->size(), 2u);
    const auto errors = ErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].programName, L"O0001");
    EXPECT_EQ(errors[0].lineIndex, 1);
    EXPECT_EQ(errors[0].nNumber, 5);
}

TEST_F(ExportsTest, AProgramFileIsParsedFromItsFirstLineAndNeverCreated) {
    const std::filesystem::path file = folder_ / "O0002.cnc";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Code_Parsing opens the file.
    std::ofstream(file) << "G01 X4 F100\r\nG01 X5\r\n";
    double x = 0.0, y = 0.0, z = 0.0;
    Code_Parsing(file.wstring().c_str(), &x, &y, &z);
    Code_CutterPath();
    Code_AutoRun();
    int moves = 0;
    for (const auto& record : MotionRecords()) moves += record.instructionType == InstructionLineInterpolation;
    EXPECT_EQ(moves, 2);

    const std::filesystem::path missing = folder_ / "O0003.cnc";
    Code_Parsing(missing.wstring().c_str(), &x, &y, &z);
    // A failed load leaves no path at all, not even a preamble entry, and nothing of the program
    // parsed before it.
    EXPECT_TRUE(Code_CutterPath()->empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A new parse must discard an earlier stop request. Otherwise the path would lack the two program
// blocks that make up its 3 entries with the preamble.
TEST_F(ExportsTest, AStopBeforeAParseHasNoEffectOnIt) {
    Code_StopRunning();
    ParseText(L"G01 X1 F100\nG01 X2");
    EXPECT_EQ(Code_CutterPath()->size(), 3u);
}

TEST_F(ExportsTest, StopRunningEndsAnEndlessJump) {
    // The loading dialog's Stop button, pressed after the 50th parsed line.
    platform::MessageLoop loop;
    loop.start();
    int lines = 0;
    HWND window = platform::registerWindow(loop, [&lines](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_CODE_PARSE_LINE && ++lines == 50) Code_StopRunning();
        return 0;
    });
    Code_SetHWnd(&window);
    ParseText(L"N1 G01 X1 F100\nG01 X2\nGOTO 1");
    // The interpreter lets go of the handle before the window is unregistered, and the loop stops
    // last. `lines` is read after that, when the handler no longer runs.
    HWND none = nullptr;
    Code_SetHWnd(&none);
    platform::unregisterWindow(window);
    loop.stop();
    EXPECT_EQ(lines, 50);
    EXPECT_EQ(Code_CutterPath()->size(), 51u);  // the preamble and the 50 blocks made so far
    EXPECT_TRUE(ErrorRecords().empty());
}

// The row of the macro variable table is the variable's number, so row 5 reads #5, as text.
TEST_F(ExportsTest, LocalVariablesOfTheParseAreReadable) {
    ParseText(L"#5=12.5");
    unsigned table = DataMacroVariables;
    int row = 5;
    int column = 0;
    EXPECT_STREQ(Code_GetDataStr(&table, &row, &column), L"12.5");
}

}  // namespace
