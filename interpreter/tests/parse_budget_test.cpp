// What one parse may spend: repeated blocks bound its time, the size of its
// instructions, called programs and path points its memory. Programs of a
// few lines that loop forever end with a program error within both, and a
// long program without loops runs to its end.
//
// The budgets are made small here, so that each program stops after a
// fraction of a second even under the sanitizers; the memory the parse
// result holds is measured through the allocator (a process limit such as
// RLIMIT_AS cannot be used: the address sanitizer reserves terabytes of
// address space up front).
#include "program_test_fixture.h"
#include "storage/parse_arena.h"

#include <algorithm>
#include <cstddef>
#include <fstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARSE_BUDGET_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PARSE_BUDGET_TEST_ASAN 1
#endif

#ifdef PARSE_BUDGET_TEST_ASAN
// The sanitizer's allocator statistics (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// The heap's bytes and the chunks of the parse arenas, which the heap does
// not see.
std::size_t AllocatedBytes() {
#ifdef PARSE_BUDGET_TEST_ASAN
    const std::size_t heap = __sanitizer_get_current_allocated_bytes();
#else
    const std::size_t heap = mallinfo2().uordblks;
#endif
    return heap + ParseArena::MappedBytes();
}

// Small enough to stop each program within moments, large enough that every
// program gets through many passes before it stops.
constexpr long kSmallSize = 200000;
constexpr long kSmallPathPoints = 100000;
// What a parse result of that size may hold, with a wide margin: the size
// unit is about one path point (a few dozen bytes).
constexpr std::size_t kMemoryBound = std::size_t{64} << 20;

class ParseBudgetTest : public ProgramTest {
protected:
    void WriteProgram(const char* name, const char* text) const { std::ofstream(folder_ / name) << text; }

    // Parses with the small size budgets, builds the path and replays it;
    // the memory the parse result holds afterwards.
    std::size_t RunSmall(const std::wstring& text, long blockLimit = 1000000) {
        const std::size_t before = AllocatedBytes();
        program_ = NewProgram();
        program_->SetBlockLimit(blockLimit);
        program_->SetSizeLimit(kSmallSize);
        program_->SetPathPointLimit(kSmallPathPoints);
        program_->ParseText(0, text.c_str(), VECTOR3D{});
        BuildAndReplay(*program_);
        const std::size_t after = AllocatedBytes();
        return after > before ? after - before : 0;
    }
    // The error texts the path build reported.
    static std::vector<std::wstring> ReportedErrors() {
        std::vector<std::wstring> texts;
        for (const auto& record : recording_interp::ErrorRecords()) texts.push_back(record.text);
        return texts;
    }

    std::unique_ptr<CGCProgramPath> program_;
};

TEST_F(ParseBudgetTest, EndlessProgramsStopWithAProgramErrorWithinTheirMemory) {
    WriteProgram("O3001.cnc", "G02 I-10 F100\nM98 P3002 L9999\nM99\n");
    WriteProgram("O3002.cnc", "G02 I-10 F100\nM99\n");
    WriteProgram("O2000.cnc", "G01 X#24 Y#25 F100\nM99\n");
    const struct {
        const char* name;
        std::wstring text;
    } programs[] = {
        {"nested calls of full circles", L"M98 P3001 L9999\nM30"},
        {"an endless loop around a full circle", L"G01 X0 Y0 F100\nWHILE [1 EQ 1] DO1\nG02 I-10\nEND1\nM30"},
        {"an endless jump around a macro call", L"N1 G65 P2000 X1 Y2\nGOTO 1"},
        {"an endless jump around a feed", L"N10 G01 X1 F100\nGOTO 10"},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.name);
        recording_interp::ResetInterpreterRecords();
        const std::size_t held = RunSmall(program.text);
        const std::vector<std::wstring> errors = ReportedErrors();
        ASSERT_FALSE(errors.empty());
        for (const std::wstring& error : errors) EXPECT_EQ(error, Text(L"DLL_ALARM_ERROR_BLOCK_LIMIT"));
        EXPECT_LT(held, kMemoryBound);
        // The run stops where the path stopped: the controller gets no more
        // moves than the path could hold.
        EXPECT_LT(recording_interp::MotionRecords().size(), static_cast<std::size_t>(kSmallPathPoints));
        program_.reset();
    }
}

TEST_F(ParseBudgetTest, ALongProgramWithoutLoopsRunsToItsEnd) {
    // Far more lines than repeated blocks are allowed: the first pass
    // through a program's own lines costs none.
    std::wstring text = L"G90 G00 X0 Y0 Z5\nG01 Z-1 F600\n";
    constexpr int kLines = 3000;
    for (int i = 0; i < kLines; ++i) {
        text += L"G01 X" + std::to_wstring(i % 100) + L" Y" + std::to_wstring(i / 100) + L"\n";
    }
    text += L"M30";
    RunSmall(text, 100);
    EXPECT_TRUE(recording_interp::ErrorRecords().empty());
    EXPECT_EQ(Reports(InstructionLineInterpolation).size(), static_cast<std::size_t>(kLines + 1));
}

TEST_F(ParseBudgetTest, RepeatedPassesAndCallsCountFromTheSecondOn) {
    // A loop of three passes: the first pass is free; the WHILE line, the
    // body and the END of the two further passes and the last test of the
    // WHILE make seven repeated blocks.
    const std::wstring loop = L"#1=0\nWHILE [#1 LT 3] DO1\n#1=#1+1\nEND1\nM30";
    for (const long limit : {7L, 6L}) {
        auto program = NewProgram();
        program->SetBlockLimit(limit);
        program->ParseText(0, loop.c_str(), VECTOR3D{});
        EXPECT_EQ(program->Blocks().back()->HasErrors(), limit < 7) << limit;
    }
    // A subprogram called three times: its lines are free on the first call
    // only.
    WriteProgram("O4001.cnc", "G01 X1 F100\nM99\n");
    for (const long limit : {4L, 3L}) {
        recording_interp::ResetInterpreterRecords();
        auto program = NewProgram();
        program->SetBlockLimit(limit);
        program->ParseText(0, L"M98 P4001 L3\nM30", VECTOR3D{});
        program->BuildPath();
        EXPECT_EQ(recording_interp::ErrorRecords().empty(), limit >= 4) << limit;
    }
}

TEST_F(ParseBudgetTest, APathTooLargeStopsTheBuildAndTheRunAtItsBlock) {
    // Each full circle makes some seventy points: the third does not fit.
    auto program = NewProgram();
    program->SetPathPointLimit(200);
    program->ParseText(0, L"G01 X0 Y0 F100\nG02 I-10\nG02 I-10\nG02 I-10\nG01 X5", VECTOR3D{});
    BuildAndReplay(*program);
    const auto errors = recording_interp::ErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, Text(L"DLL_ALARM_ERROR_BLOCK_LIMIT"));
    EXPECT_EQ(errors[0].lineIndex, 3);
    EXPECT_EQ(program->PathList().size(), 4u);  // the preamble and the lines before
    EXPECT_EQ(Reports(InstructionLineInterpolation).size(), 1u);

    // A new build starts afresh and stops at the same block.
    recording_interp::ResetInterpreterRecords();
    program->BuildPath();
    EXPECT_EQ(program->PathList().size(), 4u);
    EXPECT_EQ(recording_interp::ErrorRecords().size(), 1u);
}

TEST_F(ParseBudgetTest, PlainFeedsAreChargedTheirOwnSmallerSize) {
    // A straight move holds far less than a canned-cycle move: the size
    // budget that lets two million plain feeds run charges each its own
    // weight. The lines fit a budget of that weight with a little to spare
    // for the preamble, and stop one that lacks a few of them.
    constexpr long kLines = 2000;
    std::wstring text = L"G90 G01 X0 Y0 Z0 F600\n";
    for (long i = 0; i < kLines; ++i) text += L"X" + std::to_wstring(i % 100) + L" Y" + std::to_wstring(i / 100) + L"\n";
    const struct {
        long limit;
        bool stops;
    } cases[] = {
        {(kLines + 1) * kStraightMoveSize + 10 * kInstructionSize, false},
        {(kLines - 4) * kStraightMoveSize, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        auto program = NewProgram();
        program->SetSizeLimit(c.limit);
        program->ParseText(0, text.c_str(), VECTOR3D{});
        const bool stopped = std::any_of(program->Blocks().begin(), program->Blocks().end(),
                                         [](const CGCBlock* block) { return block->HasErrors(); });
        EXPECT_EQ(stopped, c.stops);
    }
}

}  // namespace
