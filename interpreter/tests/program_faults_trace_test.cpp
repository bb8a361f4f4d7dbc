// Faults that must never change the tool path without a word: each program
// either runs to the moves a machine would make, or stops with the one error
// a machine would raise. Two tables (programs with their moves, programs
// with their error), then the same kinds of program run through nctrace.
#include "nctrace_run.h"
#include "program_test_fixture.h"

#include <platform/codec.h>

#include <cstdio>
#include <sstream>

using recording_interp::ErrorRecords;
using recording_interp::MotionRecords;
using namespace std::string_literals;

namespace {

struct Move {
    short kind;
    double x, y, z;
};

struct MovesCase {
    const char* name;
    std::wstring program;
    std::vector<Move> moves;  // every rapid, linear and circular report after the preamble
};

struct ErrorCase {
    const char* name;
    std::wstring program;
    int line;
    const wchar_t* key;  // the language text of the error ...
    std::wstring word;   // ... followed by this
};

// Called programs the cases use, in the program folder.
const std::pair<const char*, std::string> kCalledPrograms[] = {
    {"O1000.cnc", "G01 X1 F120\nM99\n"},
    {"O9011.cnc", "G01 X#13 Y#7 F100\nM99\n"},
    // A lone CR ends a line, as CR LF and LF do.
    {"O1001.cnc", "G91 G01 X1 F100\rX2\rG90\rM99\r"},
    {"O1003.cnc", "G91 G01 X1 F100\r\nX\0002\r\nG90\r\nM99\r\n"s},
};

std::wstring Repeat(const std::wstring& text, int count) {
    std::wstring result;
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

std::wstring Digits(int count) { return std::wstring(static_cast<size_t>(count), L'9'); }

class ProgramFaultTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const auto& [name, text] : kCalledPrograms) WriteBytes(folder_ / name, text);
        // The same program as O1001, written as UTF-16LE with its byte-order mark.
        WriteBytes(folder_ / "O1002.cnc", platform::wideToUtf16le(L"G91 G01 X1 F100\r\nX2\r\nG90\r\nM99\r\n", true));
    }

    static std::vector<Move> Moves() {
        std::vector<Move> moves;
        for (const auto& record : MotionRecords()) {
            const short kind = record.instructionType;
            if (kind < InstructionRapidTraverse || kind > InstructionCircleCCW) continue;
            moves.push_back({kind, record.values[3], record.values[4], record.values[5]});
        }
        return moves;
    }
};

const Move kStart{InstructionRapidTraverse, 0, 0, 0};

const MovesCase kMovesCases[] = {
    // A variable named by an expression, read and written.
    {"ComputedVariableRead", L"#3=7\nG00 X#[1.+2.]", {{1, 7, 0, 0}}},
    {"ComputedVariableWrite", L"#1=2\n#[#1]=5\nG00 X#2 Y#[#1]", {{1, 5, 5, 0}}},
    {"ComputedVariableWriteOffset", L"#1=2\n#[#1+1]=4\nG00 X#3 Y#1", {{1, 4, 2, 0}}},
    // Words after a closed comment belong to the block.
    {"WordsAfterAComment", L"G00 X0 Y0 Z0\nG01 X20 (A) Y5 F100", {kStart, {2, 20, 5, 0}}},
    {"CommentLeftOpen", L"G00 X0 Y0 Z0\nF100\nG01 X20 (A Y5", {kStart, {2, 20, 0, 0}}},
    // A loop not entered is passed over up to its END, blank or not.
    {"SkippedLoopEndWithBlank", L"#1=5\nWHILE [#1 LT 2] DO 1\nG01 X99 F100\nEND 1\nG00 Z5", {{1, 0, 0, 5}}},
    {"SkippedLoopEndWithoutBlank", L"#1=5\nWHILE [#1 LT 2] DO1\nG01 X99 F100\nEND1\nG00 Z5", {{1, 0, 0, 5}}},
    // A jump to a line inside the body stays in the loop.
    {"JumpInsideBodyWithBlank",
     L"#1=0\nWHILE [#1 LT 3] DO 1\n#1=#1+1\nIF [#1 NE 2] GOTO 20\nG01 X50 F100\nN20 G01 X#1 F100\nEND 1\nG00 Z5",
     {{2, 1, 0, 0}, {2, 50, 0, 0}, {2, 2, 0, 0}, {2, 3, 0, 0}, {1, 3, 0, 5}}},
    {"JumpInsideBodyWithoutBlank",
     L"#1=0\nWHILE [#1 LT 3] DO1\n#1=#1+1\nIF [#1 NE 2] GOTO 20\nG01 X50 F100\nN20 G01 X#1 F100\nEND1\nG00 Z5",
     {{2, 1, 0, 0}, {2, 50, 0, 0}, {2, 2, 0, 0}, {2, 3, 0, 0}, {1, 3, 0, 5}}},
    {"JumpOutOfBodyWithBlank",
     L"#1=0\nWHILE [#1 LT 5] DO 1\n#1=#1+1\nIF [#1 EQ 3] GOTO 10\nG01 X#1 F100\nEND 1\nG01 X99\nN10 G00 Z5",
     {{2, 1, 0, 0}, {2, 2, 0, 0}, {1, 2, 0, 5}}},
    // A G01 without axis words moves nothing and needs no feed yet.
    {"ModalG01BeforeItsFeed", L"G00 X0 Y0 Z0\nG01\nF100\nX10", {kStart, {2, 0, 0, 0}, {2, 10, 0, 0}}},
    // F is modal across a call: the subprogram's F stays in force.
    {"FeedLeftBySubprogram", L"G00 X0 Y0 Z0\nM98 P1000\nG01 X10", {kStart, {2, 1, 0, 0}, {2, 10, 0, 0}}},
    {"LargestOffsetAndToolNumbers", L"G00 X0 Y0 Z0 D400 H400 T255", {kStart}},
    // Program files with a lone CR or in UTF-16 read as their lines.
    {"SubprogramWithLoneCarriageReturns", L"G00 X0 Y0 Z0\nM98 P1001", {kStart, {2, 1, 0, 0}, {2, 3, 0, 0}}},
    {"SubprogramInUtf16", L"G00 X0 Y0 Z0\nM98 P1002", {kStart, {2, 1, 0, 0}, {2, 3, 0, 0}}},
    // A macro call passes M as argument #13.
    {"MacroArgumentM", L"G00 X0 Y0 Z0\nG65 P9011 M5 D3", {kStart, {2, 5, 3, 0}}},
    {"MacroArgumentMWithPoint", L"G00 X0 Y0 Z0\nG65 P9011 M12.5 D3", {kStart, {2, 12.5, 3, 0}}},
};

class ProgramMoves : public ProgramFaultTest, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(ProgramMoves, RunWithoutErrorToTheseMoves) {
    const MovesCase& c = GetParam();
    auto program = Parse(c.program);
    BuildAndReplay(*program);
    for (const auto& error : ErrorRecords()) ADD_FAILURE() << platform::wideToUtf8(error.text);
    const std::vector<Move> moves = Moves();
    ASSERT_EQ(moves.size(), c.moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].kind, c.moves[i].kind) << i;
        EXPECT_NEAR(moves[i].x, c.moves[i].x, 1e-9) << i;
        EXPECT_NEAR(moves[i].y, c.moves[i].y, 1e-9) << i;
        EXPECT_NEAR(moves[i].z, c.moves[i].z, 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramMoves, ::testing::ValuesIn(kMovesCases),
                         [](const ::testing::TestParamInfo<MovesCase>& info) { return std::string(info.param.name); });

const ErrorCase kErrorCases[] = {
    // A variable number outside the table, computed or written.
    {"ComputedVariableOutsideTheTable", L"G00 X#[99999999]", 0, L"DLL_ALARM_ERROR_MACRO_NOVARIABLE", L"#99999999"},
    {"NegativeVariableWritten", L"G00 X0\n#-1=5", 1, L"DLL_ALARM_ERROR_MACRO_NOVARIABLE", L"#-1"},
    {"NegativeComputedVariableWritten", L"#[0-1]=5", 0, L"DLL_ALARM_ERROR_MACRO_NOVARIABLE", L"#-1"},
    {"NegativeComputedVariableRead", L"G00 X#[0-1]", 0, L"DLL_ALARM_ERROR_MACRO_NOVARIABLE", L"#-1"},
    // A feed move without a feed above 0.
    {"LinearMoveWithoutF", L"G00 X0\nG01 X10", 1, L"DLL_ALARM_ERROR_FEED_ZERO", L""},
    {"LinearMoveWithF0", L"G00 X0\nG01 X10 F0", 1, L"DLL_ALARM_ERROR_FEED_ZERO", L""},
    {"LinearMoveWithNegativeF", L"G00 X0\nG01 X10 F-5", 1, L"DLL_ALARM_ERROR_FEED_ZERO", L""},
    {"FeedSetTo0BeforeTheMove", L"G01 X1 F100\nF0\nX2", 2, L"DLL_ALARM_ERROR_FEED_ZERO", L""},
    {"FeedMoveBeforeAJump", L"G00 X0\nG01 X10 IF [1 EQ 1] GOTO 5\nN5 G00 Z1", 1, L"DLL_ALARM_ERROR_FEED_ZERO", L""},
    {"ArcWithoutF", L"G00 X0 Y0\nG02 X10 R5", 1, L"DLL_ALARM_ERROR_FEED_ZERO", L""},
    {"CycleWithoutF", L"G00 X0 Y0 Z10\nG81 X10 Z-5 R2", 1, L"DLL_ALARM_ERROR_FEED_ZERO", L""},
    // Cycle and dwell values, offset and tool numbers out of range.
    {"PeckCycleG73WithNegativeQ", L"G00 X0 Y0 Z10\nG73 X10 Z-5 R2 Q-1 F100", 1, L"DLL_ALARM_ERROR_CYCLE_QNEGATIVE", L""},
    {"PeckCycleG83WithNegativeQ", L"G00 X0 Y0 Z10\nG83 X10 Z-5 R2 Q-1 F100", 1, L"DLL_ALARM_ERROR_CYCLE_QNEGATIVE", L""},
    {"CycleWithNegativeDwell", L"G00 X0 Y0 Z10\nG82 X10 Z-5 R2 P-100 F100", 1, L"DLL_ALARM_ERROR_DWELL_NEGATIVE", L""},
    {"NegativeDwell", L"G00 X0\nG04 P-100", 1, L"DLL_ALARM_ERROR_DWELL_NEGATIVE", L""},
    {"DNumberAboveTheTable", L"G00 X0 Y0\nG41 D401 G01 X10 F100", 1, L"DLL_ALARM_ERROR_OFFSET_NUMBER", L"D401"},
    {"NegativeHNumber", L"G00 X0 Y0 Z10\nG43 H-1 Z5", 1, L"DLL_ALARM_ERROR_OFFSET_NUMBER", L"H-1"},
    {"ToolNumberAboveTheRange", L"G00 X0\nT256 M06", 1, L"DLL_ALARM_ERROR_TOOL_NUMBER", L"T256"},
    {"NegativeToolNumber", L"G00 X0\nT-1", 1, L"DLL_ALARM_ERROR_TOOL_NUMBER", L"T-1"},
    // A loop that no END closes, a jump below line numbers.
    {"EnteredLoopWithoutEnd", L"G00 X0\nWHILE [1 EQ 1] DO1\nG01 X1 F100", 1, L"DLL_ALARM_ERROR_MACRO_WHILENOEND", L"1"},
    {"LoopEndedByTheProgramEndWithoutEnd", L"G00 X0\nWHILE [1 EQ 1] DO 1\nG01 X1 F100\nM30", 1,
     L"DLL_ALARM_ERROR_MACRO_WHILENOEND", L"1"},
    {"SkippedLoopWithoutEnd", L"G00 X0\nWHILE [1 EQ 2] DO 1\nG01 X1 F100", 1, L"DLL_ALARM_ERROR_MACRO_WHILENOEND", L"1"},
    {"SkippedNestedLoopWithoutEnd", L"#1=0\nWHILE [#1 LT 1] DO1\n#1=1\nWHILE [1 EQ 2] DO2\nEND1", 3,
     L"DLL_ALARM_ERROR_MACRO_WHILENOEND", L"2"},
    {"IfGotoZero", L"G00 X0\nIF [1 EQ 1] GOTO 0", 1, L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND", L""},
    {"IfGotoBelowOne", L"G00 X0\nIF [1 EQ 1] GOTO [0.5]", 1, L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND", L""},
    // Numbers no double holds.
    {"HugeAxisWord", L"G00 X" + Digits(400), 0, L"DLL_ALARM_ERROR_NUMBER_TOOLARGE", L"X" + Digits(19) + L"..."},
    {"HugeFeedWord", L"G01 X1 F" + Digits(400), 0, L"DLL_ALARM_ERROR_NUMBER_TOOLARGE", L"F" + Digits(19) + L"..."},
    {"HugeNumberAssigned", L"#1=" + Digits(400), 0, L"DLL_ALARM_ERROR_MACRO_OVERFLOW", L""},
    // Expressions nested too deeply: one short error at any depth.
    {"DeepBrackets", L"#1=" + Repeat(L"[", 3000) + L"1" + Repeat(L"]", 3000), 0, L"DLL_ALARM_ERROR_MACRO_TOODEEP", L""},
    {"DeepBracketsInAWord", L"G00 X" + Repeat(L"[", 100000) + L"1" + Repeat(L"]", 100000), 0,
     L"DLL_ALARM_ERROR_MACRO_TOODEEP", L""},
    {"DeepFunctions", L"#1=" + Repeat(L"SIN[", 3000) + L"1" + Repeat(L"]", 3000), 0, L"DLL_ALARM_ERROR_MACRO_TOODEEP",
     L""},
    {"DeepComputedVariables", L"#1=" + Repeat(L"#[", 3000) + L"1" + Repeat(L"]", 3000), 0,
     L"DLL_ALARM_ERROR_MACRO_TOODEEP", L""},
    {"DeepCondition", L"IF " + Repeat(L"[", 3000) + L"1 EQ 1" + Repeat(L"]", 3000) + L" GOTO 5", 0,
     L"DLL_ALARM_ERROR_MACRO_TOODEEP", L""},
    {"JustTooDeep", L"#1=" + Repeat(L"[", 65) + L"1" + Repeat(L"]", 65), 0, L"DLL_ALARM_ERROR_MACRO_TOODEEP", L""},
};

class ProgramError : public ProgramFaultTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ProgramError, StopsWithThisOneError) {
    const ErrorCase& c = GetParam();
    auto program = Parse(c.program);
    BuildAndReplay(*program);
    const auto errors = ErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    std::wstring expected = Text(c.key) + c.word;
    // A jump without a target names its keyword first.
    if (std::wstring(c.key) == L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND") expected = L"GOTO " + Text(c.key);
    EXPECT_EQ(platform::wideToUtf8(errors[0].text), platform::wideToUtf8(expected));
    EXPECT_EQ(errors[0].lineIndex, c.line);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramError, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// A NUL byte in a program file is an error of its line, in the file that
// holds it; the lines after it are not run.
TEST_F(ProgramFaultTest, ANulByteInAProgramFileIsAnErrorOfItsLine) {
    auto program = Parse(L"G00 X0 Y0 Z0\nM98 P1003");
    BuildAndReplay(*program);
    const auto errors = ErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].programName, L"O1003");
    EXPECT_EQ(errors[0].lineIndex, 1);
    EXPECT_EQ(errors[0].text, Text(L"DLL_ALARM_ERROR_UNREADABLE_LINE"));
    for (const Move& move : Moves()) EXPECT_LT(move.x, 2.0);
}

// --- the same faults through nctrace: the single error and exit status 1 ---

struct TraceRun {
    int status = -1;
    std::vector<std::string> errorLines;
    std::vector<std::string> lines;
};

TraceRun RunTrace(const std::filesystem::path& program) {
    TraceRun run;
    const std::string output = RunNctrace("--lang en", program, run.status);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("E ", 0) == 0) run.errorLines.push_back(line);
        run.lines.push_back(line);
    }
    return run;
}

struct TraceErrorCase {
    const char* name;
    std::string program;
    int line;
    const wchar_t* key;
};

const TraceErrorCase kTraceErrorCases[] = {
    {"FeedMoveWithoutF", "G00 X0\nG01 X10\nM30\n", 1, L"DLL_ALARM_ERROR_FEED_ZERO"},
    {"PeckWithNegativeQ", "G00 X0 Y0 Z10\nG83 X10 Z-5 R2 Q-1 F100\nG80\nM30\n", 1, L"DLL_ALARM_ERROR_CYCLE_QNEGATIVE"},
    {"LoopWithoutEnd", "G00 X0\nWHILE [1 EQ 1] DO1\nG01 X1 F100\nM30\n", 1, L"DLL_ALARM_ERROR_MACRO_WHILENOEND"},
    {"HugeNumber", "G00 X" + std::string(400, '9') + "\nM30\n", 0, L"DLL_ALARM_ERROR_NUMBER_TOOLARGE"},
    {"NulByte", "G00 X0\nG00 X1\n\0G00 X2\nM30\n"s, 2, L"DLL_ALARM_ERROR_UNREADABLE_LINE"},
};

class TraceError : public ProgramFaultTest, public ::testing::WithParamInterface<TraceErrorCase> {};

TEST_P(TraceError, ReportsTheOneErrorAndExitsWith1) {
    const TraceErrorCase& c = GetParam();
    const std::filesystem::path file = folder_ / (std::string(c.name) + ".nc");
    WriteBytes(file, c.program);
    const TraceRun run = RunTrace(file);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.errorLines.size(), 1u);
    const std::string expected =
        "E " + std::string(c.name) + " " + std::to_string(c.line) + " 0 " + platform::wideToUtf8(Text(c.key));
    EXPECT_EQ(run.errorLines[0].rfind(expected, 0), 0u) << run.errorLines[0];
}

INSTANTIATE_TEST_SUITE_P(Programs, TraceError, ::testing::ValuesIn(kTraceErrorCases),
                         [](const ::testing::TestParamInfo<TraceErrorCase>& info) {
                             return std::string(info.param.name);
                         });

// Program files with a lone CR, or in UTF-16 with its byte-order mark, run
// every line.
TEST_F(ProgramFaultTest, TraceReadsLoneCarriageReturnsAndUtf16Files) {
    const std::wstring text = L"G00 X0 Y0 Z0\rG01 X10 F100\rG01 Y5\rM30\r";
    WriteBytes(folder_ / "cr.nc", platform::wideToUtf8(text));
    WriteBytes(folder_ / "utf16.nc", platform::wideToUtf16le(text, true));
    for (const char* name : {"cr.nc", "utf16.nc"}) {
        const TraceRun run = RunTrace(folder_ / name);
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_TRUE(run.errorLines.empty()) << name;
        const std::string lastMove = "M 0 2 2 10.000000 5.000000 0.000000 10.000000 5.000000 0.000000 ";
        bool found = false;
        for (const std::string& line : run.lines) found = found || line.rfind(lastMove, 0) == 0;
        EXPECT_TRUE(found) << name;
    }
}

}  // namespace
