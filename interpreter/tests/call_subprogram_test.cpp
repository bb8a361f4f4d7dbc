// Subprogram calls (M98) with their repetitions and the subprogram end
// (M99): the program number, the nesting limit, the refused calls, and the
// called program's path and reports inside the caller's.
#include "point_equality.h"
#include "program_test_fixture.h"

#include "block/dispatch_hooks.h"
#include "instructions/instruction_sub.h"
#include "instructions/program_number.h"

#include <cstdint>
#include <fstream>

using recording_interp::ErrorRecords;
using recording_interp::MotionRecords;

namespace {

// Tests write subprograms to the fixture's folder, then parse a caller, alone or through Run,
// which also builds and replays it. Calls looks at what parsing left in a block, while
// CallAndMoveKinds and the report lists show what the replay sent out. The subprograms must be
// written before the caller is parsed, because parsing already loads them.
class SubprogramCallTest : public ProgramTest {
protected:
    void WriteProgram(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name) << text;
    }
    std::unique_ptr<CGCProgramPath> Run(const std::wstring& text) {
        auto program = Parse(text);
        BuildAndReplay(*program);
        return program;
    }
    // The kinds of the moves, calls and subprogram ends, in report order.
    static std::vector<short> CallAndMoveKinds() {
        // Other kinds of record are dropped, so an expected list shows just how calls and moves
        // interleave.
        std::vector<short> kinds;
        for (const auto& record : MotionRecords()) {
            const short kind = record.instructionType;
            if (kind == InstructionRapidTraverse || kind == InstructionLineInterpolation ||
                kind == InstructionOpenSub || kind == InstructionCloseSub) {
                kinds.push_back(kind);
            }
        }
        return kinds;
    }
    // Each repetition of an M98 is an instruction of its own, so the size of the result is the
    // repeat count, and a refused call or L0 gives an empty list. The pointers belong to the block
    // and are good only while the program lives.
    static std::vector<const CGCInstructionSub*> Calls(const CGCBlock& block) {
        std::vector<const CGCInstructionSub*> calls;
        for (const auto& instruction : block.Instructions()) {
            if (const auto* call = dynamic_cast<const CGCInstructionSub*>(instruction.get())) calls.push_back(call);
        }
        return calls;
    }
};

// The last four digits are the number and the digits ahead of them the repeat count: 31234 is 3
// times 1234, and 1234567 is 123 times 4567. Short numbers are padded to four places, an L gives
// the count outright and a leading O is dropped. "-5" becomes "-005", which is no valid number;
// refusing it is left to the name check when the program is loaded.
TEST(FormatProgramNumber, CutsTheProgramNumberAndTheRepeatCount) {
    const struct {
        const wchar_t* text;
        const wchar_t* number;
        int repeats;
    } cases[] = {
        {L"1234", L"1234", 1}, {L"12", L"0012", 1},     {L"31234", L"1234", 3}, {L"1234567", L"4567", 123},
        {L"5L3", L"0005", 3},  {L"O123", L"0123", 1},   {L"21000", L"1000", 2}, {L"1000L0", L"1000", 0},
        {L"7", L"0007", 1},    {L"-5", L"-005", 1},
    };
    for (const auto& c : cases) {
        // The function rewrites its argument into the bare number and returns the count, so it
        // needs a string it may change.
        std::wstring text = c.text;
        EXPECT_EQ(lomdrak::FormatProgramNumber(text), c.repeats) << std::string(c.text, c.text + wcslen(c.text));
        EXPECT_EQ(text, c.number);
    }
}

TEST_F(SubprogramCallTest, RepeatsContinueWhereTheLastOneEndedAndReportAroundTheSubprogram) {
    WriteProgram("O1000.cnc", "G91 G01 X5 F100\nM99\n");
    // P21000 is two runs of O1000. Each adds 5 to X, so the moves end at X5 and then X10.
    auto program = Run(L"G00 X0 Y0 Z0\nM98 P21000\nG01 Y7 F100");
    const std::vector<const CGCInstructionSub*> calls = Calls(*program->Blocks().at(2));
    ASSERT_EQ(calls.size(), 2u);
    for (const CGCInstructionSub* call : calls) {
        ASSERT_NE(call->CalledProgram(), nullptr);
        EXPECT_EQ(call->CalledProgram()->Name(), L"O1000");
    }
    using K = std::vector<short>;
    // 1 is the rapid move, 2 a straight move, 13 a call and 14 a subprogram end. The list is the
    // rapid, then call, move and end twice, then the caller's own move.
    EXPECT_EQ(CallAndMoveKinds(), (K{1, 13, 2, 14, 13, 2, 14, 2}));
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].values[3], 5.0);
    EXPECT_EQ(moves[1].values[3], 10.0);
    // The caller goes on from the subprogram's end, in its own absolute mode.
    EXPECT_EQ(moves[2].values[3], 10.0);
    EXPECT_EQ(moves[2].values[4], 7.0);
    // Value 4 of the call hands the controller the called program's text.
    const auto reports = Reports(InstructionOpenSub);
    ASSERT_EQ(reports.size(), 2u);
    // The same value that is an end coordinate in a move carries an address in a call. It travels
    // as a double, so it is turned back into an integer before it becomes a pointer.
    const auto* table =
        reinterpret_cast<const ProgramWordTable*>(static_cast<std::uintptr_t>(reports[0].values[3]));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->Word(0, 0), nullptr);
    EXPECT_EQ(*table->Word(0, 0), L"G91");
}

TEST_F(SubprogramCallTest, TheProgramNumberAndRepeatCountComeFromPAndL) {
    WriteProgram("O1000.cnc", "G91 G01 X1\nM99\n");
    WriteProgram("O0012.cnc", "G91 G01 Y1\nM99\n");
    // L as a word of its own gives the count, and P12 is padded to O0012. L0 is a valid call that
    // runs zero times: no error and no instruction, hence no name to compare.
    const struct {
        const wchar_t* line;
        size_t calls;
        const wchar_t* name;
    } cases[] = {{L"M98 P1000 L3", 3, L"O1000"}, {L"M98 P12", 1, L"O0012"}, {L"M98 P1000 L0", 0, nullptr}};
    for (const auto& c : cases) {
        auto program = Run(c.line);
        const CGCBlock& block = *program->Blocks().back();
        EXPECT_FALSE(block.HasErrors());
        const auto calls = Calls(block);
        ASSERT_EQ(calls.size(), c.calls);
        // With L0 the list is empty, and back() on an empty vector is undefined.
        if (c.name != nullptr) {
            EXPECT_EQ(calls.back()->CalledProgram()->Name(), c.name);
        }
    }
}

TEST_F(SubprogramCallTest, RefusedCallsAreProgramErrorsAndCreateNothing) {
    WriteProgram("O1000.cnc", "G01 X1\nM99\n");
    // O1000 exists, so in the first case nothing but the repeat count can be refused. P-5 gets as
    // far as the padded name O-005 before it fails.
    const struct {
        const wchar_t* line;
        std::wstring error;
    } cases[] = {
        {L"M98 P1000 L10000", Text(L"DLL_ALARM_ERROR_CALL_REPEAT") + L"10000"},
        {L"M98 P4321", Text(L"DLL_ALARM_ERROR_SUBPROGRAM_NOTFOUND") + L"O4321"},
        {L"M98 P-5", Text(L"DLL_ALARM_ERROR_CALL_NAME") + L"O-005"},
    };
    for (const auto& c : cases) {
        recording_interp::ResetInterpreterRecords();
        auto program = Run(c.line);
        // A refused call must leave no instruction in the block, or the replay could still try to
        // run it.
        EXPECT_TRUE(Calls(*program->Blocks().back()).empty());
        ASSERT_EQ(ErrorRecords().size(), 1u);
        EXPECT_EQ(ErrorRecords()[0].text, c.error);
        EXPECT_TRUE(Reports(InstructionOpenSub).empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "O4321.cnc"));
}

TEST_F(SubprogramCallTest, AProgramThatCallsItselfStopsAtTheNestingLimit) {
    WriteProgram("O1000.cnc", "G91 G01 X1 F100\nM98 P1000\nM99\n");
    auto program = Run(L"M98 P1000");
    ASSERT_EQ(ErrorRecords().size(), 1u);
    // The error carries the subprogram's name, because the call that goes too deep stands in O1000
    // and not in the main program.
    EXPECT_EQ(ErrorRecords()[0].programName, L"O1000");
    EXPECT_EQ(ErrorRecords()[0].text, Text(L"DLL_ALARM_ERROR_CALL_TOODEEP") + L"O1000");
    // The calls up to the limit are opened and reported as usual; the one beyond it adds the error
    // and no report.
    EXPECT_EQ(Reports(InstructionOpenSub).size(), static_cast<size_t>(kMaxSubprogramNesting));
}

TEST_F(SubprogramCallTest, TheSubprogramsPathJoinsTheCallingBlockAndIsBuiltAlikeEachTime) {
    WriteProgram("O1000.cnc", "G91 G01 X5 F100\nM99\n");
    auto program = Parse(L"G00 X0 Y0 Z0\nM98 P21000");
    std::vector<PathPoints> builds[2];
    for (auto& build : builds) {
        program->BuildPath();
        // The points are copied because the next BuildPath may replace the elements that the list
        // points to.
        for (const ToolPathElement* element : *program->PathList().at(2)) build.push_back(element->points);
    }
    ASSERT_EQ(builds[0].size(), 2u);
    EXPECT_EQ(builds[0][0], (PathPoints{{0, 0, 0}, {5, 0, 0}}));
    // The second run goes on from X5, where the first ended. Macro repetitions differ: they are
    // drawn again from the start of the call.
    EXPECT_EQ(builds[0][1], (PathPoints{{5, 0, 0}, {10, 0, 0}}));
    // A build must begin afresh. Had the first one left its end position behind, the second would
    // start at X10; had it left its elements, there would be four.
    EXPECT_EQ(builds[1], builds[0]);
}

TEST_F(SubprogramCallTest, LookAheadSeesTheFirstMotionOfTheCalledProgram) {
    // M03 comes first on purpose: it is an instruction without motion, so the search has to pass
    // over it to reach X5.
    WriteProgram("O1000.cnc", "M03\nG01 X5\nG01 X6\nM99\n");
    auto program = Parse(L"M98 P1000");
    const auto calls = Calls(*program->Blocks().back());
    ASSERT_EQ(calls.size(), 1u);
    CGCInstruction* first = lomdrak::FirstMotionOfCall(const_cast<CGCInstructionSub&>(*calls[0]));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ProgrammedAt(0), 5.0);
    // A search that starts from the calling block has to step into the subprogram and arrive at
    // the very same instruction.
    EXPECT_EQ(NextMotionInstruction(program->Blocks().back()), first);
}

TEST_F(SubprogramCallTest, WordsWithoutAnAxisAfterTheModalMoveLeaveTheToolWhereItIs) {
    // "M99 P2" (the return sequence, which this dialect does not take) and a
    // lone P under G01 make no move of their own: every report keeps the Y
    // and Z the run started at, and the caller's next block starts there.
    for (const char* end : {"M99 P2\n", "P2\nM99\n"}) {
        SCOPED_TRACE(end);
        recording_interp::ResetInterpreterRecords();
        WriteProgram("O0019.cnc", std::string("G91 G01 X0.001 F1000\n") + end);
        // The run starts at Y2 Z3 so that a word wrongly taken as a move to zero would show. The
        // expected path is (1, 2, 3), then X1.001 after the subprogram's step, then (5, 2, 3).
        auto program = Parse(L"G90 G54\nG00 X1\nM98 P0019\nN2 G90 G0 X5\nM30", 0, VECTOR3D(0, 2, 3));
        BuildAndReplay(*program);
        std::vector<std::array<double, 3>> ends;
        for (const auto& record : MotionRecords()) {
            if (record.instructionType == InstructionRapidTraverse ||
                record.instructionType == InstructionLineInterpolation) {
                ends.push_back({record.values[3], record.values[4], record.values[5]});
            }
        }
        // The number of reports between the first and the last is left open: a block without an
        // axis may report again, as long as the position does not change.
        ASSERT_GE(ends.size(), 3u);
        EXPECT_EQ(ends.front(), (std::array<double, 3>{1, 2, 3}));
        // The bounds leave out the first and the last report, which are checked on their own. X is
        // compared with a tolerance because 1 + 0.001 is rounded; Y and Z are never added to, so
        // they must match exactly.
        for (std::size_t i = 1; i + 1 < ends.size(); ++i) {
            EXPECT_NEAR(ends[i][0], 1.001, 1e-9) << i;
            EXPECT_EQ(ends[i][1], 2.0) << i;
            EXPECT_EQ(ends[i][2], 3.0) << i;
        }
        EXPECT_EQ(ends.back(), (std::array<double, 3>{5, 2, 3}));
    }
}

}  // namespace
