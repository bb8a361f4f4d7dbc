// The program run: preamble, line loop with skips, jumps and loops, the end
// of the program, subprogram files and the limit on blocks.
#include "program_test_fixture.h"

#include "instructions/instruction_global.h"

#include <filesystem>
#include <fstream>

using recording_interp::ErrorRecords;
using recording_interp::MotionRecords;

namespace {

using Lines = std::vector<int>;

// The X values 4 of the linear-move reports, in order.
std::vector<double> LinearX() {
    // Tests parse a text into blocks, build the path and replay it, then judge the blocks' line
    // numbers and the reported moves. This helper reads the reports, so it gives nothing before a
    // replay. Reports pile up across programs, which is why a test that runs a second program
    // resets the records in between.
    std::vector<double> xs;
    for (const auto& record : MotionRecords()) {
        if (record.instructionType == InstructionLineInterpolation) xs.push_back(record.values[3]);
    }
    return xs;
}

// The preamble is a block of its own ahead of the program's lines and sends six reports, so the
// first move is report 6. Its X is the programmed 5 plus the G54 origin of 10, giving 15.
TEST_F(ProgramTest, ThePreambleSetsTheStartingModalState) {
    lomdrak::dataTables().Current().coordinates->SetValue(1, 0, 10.0);  // G54 X
    auto program = Parse(L"G01 X5 F100", 0, VECTOR3D(1.0, 2.0, 3.0));
    EXPECT_EQ(program->ModalValue(InstructionAbsoluteIncremental), 1);
    EXPECT_EQ(program->ModalValue(InstructionPlaneSelection), 0);
    EXPECT_EQ(program->ModalValue(InstructionInputUnit), 1);
    EXPECT_EQ(program->ModalValue(InstructionFeedUnit), 1);
    EXPECT_EQ(program->ModalValue(InstructionPartZero), 1);
    // The modal entry is stored under the part zero group, but the instruction in it has its own
    // kind, the change of coordinate system.
    EXPECT_EQ(program->GetModal(InstructionPartZero)->Kind(), InstructionChangeWCS);
    EXPECT_EQ(lomdrak::dataTables().Current().coordinates->CurrentSystem(), 1);

    BuildAndReplay(*program);
    const auto motions = MotionRecords();
    ASSERT_EQ(motions.size(), 7u);
    const short preamble[] = {InstructionAbsoluteIncremental, InstructionPlaneSelection, InstructionInputUnit,
                              InstructionFeedUnit, InstructionChangeWCS, InstructionStartPoint};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(motions[i].instructionType, preamble[i]) << i;
    EXPECT_EQ(motions[4].values[0], 10.0);  // the origin of system 1
    // The first move starts at the start position: Y and Z come from it.
    EXPECT_EQ(motions[6].values[3], 15.0);
    EXPECT_EQ(motions[6].values[4], 2.0);
    EXPECT_EQ(motions[6].values[5], 3.0);
    EXPECT_EQ(motions[6].feed, 100.0);
}

TEST_F(ProgramTest, SkippedAndCommentLinesAreStoredButNotParsed) {
    auto& library = lomdrak::Library();
    const std::wstring text = L"/G01 X1 F100\n(G01 X2)\n*G01 X3\nG01 X4 F100";
    library.skipBlocks = true;
    auto skipped = Parse(text);
    EXPECT_EQ(BlockLines(*skipped), (Lines{0, 0, 1, 2, 3}));
    BuildAndReplay(*skipped);
    EXPECT_EQ(LinearX(), (std::vector<double>{4.0}));

    recording_interp::ResetInterpreterRecords();
    // With skipping off, the slash line runs and gives X1. The lines in parentheses or starting
    // with an asterisk still give no move.
    library.skipBlocks = false;
    auto parsed = Parse(text);
    BuildAndReplay(*parsed);
    EXPECT_EQ(LinearX(), (std::vector<double>{1.0, 4.0}));
}

TEST_F(ProgramTest, GotoContinuesAtTheLastLineOfTheLabel) {
    auto program = Parse(L"GOTO 10\nN10 G01 X1\nN10 G01 X2 F100\nGOTO 99\nM30\nG01 X3");
    EXPECT_EQ(BlockLines(*program), (Lines{0, 0, 2, 3, 4}));
    BuildAndReplay(*program);
    EXPECT_EQ(LinearX(), (std::vector<double>{2.0}));
}

// The line with the end code still becomes a block; only the lines after it are left out.
TEST_F(ProgramTest, TheEndOfTheProgramStopsParsingWhereverItStandsInTheLine) {
    for (const std::wstring end : {L"M30", L"X0 M30", L"M30 X0", L"M02"}) {
        auto program = Parse(L"G01 X1\n" + end + L"\nG01 X2");
        EXPECT_EQ(BlockLines(*program), (Lines{0, 0, 1})) << std::string(end.begin(), end.end());
    }
}

TEST_F(ProgramTest, AWhileLoopMakesNewBlocksForEveryIteration) {
    auto program = Parse(L"#1=0\nWHILE [#1 LT 3] DO1\nG01 X#1 F100\n#1=#1+1\nEND1\nG00 X9");
    EXPECT_EQ(BlockLines(*program), (Lines{0, 0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 5}));
    EXPECT_EQ(program->Blocks()[14]->StatementKind(), kStatementWhileSkipped);
    BuildAndReplay(*program);
    EXPECT_EQ(LinearX(), (std::vector<double>{0.0, 1.0, 2.0}));
    ASSERT_EQ(Reports(InstructionRapidTraverse).size(), 1u);
    EXPECT_EQ(Reports(InstructionRapidTraverse)[0].values[3], 9.0);
}

// The false inner condition moves on past END2, so X5 is never reached, while the outer loop keeps
// its own count and runs its remaining lines twice.
TEST_F(ProgramTest, ANestedLoopThatIsNotEnteredIsPassedOver) {
    auto program = Parse(
        L"#1=0\nWHILE [#1 LT 2] DO1\nWHILE [1 EQ 2] DO2\nG01 X5\nEND2\nG01 X#1 F100\n#1=#1+1\nEND1\nM30");
    BuildAndReplay(*program);
    EXPECT_EQ(LinearX(), (std::vector<double>{0.0, 1.0}));
}

TEST_F(ProgramTest, AJumpInsideALoopBodyStaysInItOrLeavesIt) {
    // Target before the END: the body continues there.
    auto inside = Parse(L"#1=0\nWHILE [#1 LT 2] DO1\n#1=#1+1\nIF [#1 EQ 1] GOTO 20\nG01 X7 F100\nN20 G01 X#1 F100\nEND1\nM30");
    BuildAndReplay(*inside);
    // In the first round #1 is 1 and the jump passes over X7, giving X1. In the second #1 is 2, no
    // jump is made, and X7 and X2 follow.
    EXPECT_EQ(LinearX(), (std::vector<double>{1.0, 7.0, 2.0}));

    // Target behind the END: the loop is left.
    recording_interp::ResetInterpreterRecords();
    auto outside = Parse(L"#1=0\nWHILE [#1 LT 5] DO1\n#1=#1+1\nIF [#1 EQ 2] GOTO 20\nG01 X#1 F100\nEND1\nN20 G01 X9");
    BuildAndReplay(*outside);
    // The loop condition would still hold at #1 = 2, so X9 directly after X1 shows that the jump
    // ended the loop.
    EXPECT_EQ(LinearX(), (std::vector<double>{1.0, 9.0}));
}

TEST_F(ProgramTest, AMoveInAJumpBlockOfALoopBodyIsKept) {
    // The move before each jump stays; the moves after it start from it.
    auto program = Parse(L"#1=0\nWHILE [#1 LT 2] DO1\n#1=#1+1\nN10 G01 X#1 F100 IF [#1 EQ 1] GOTO 20\n"
                         L"G01 X7\nN20 G01 X[#1+10]\nEND1\nM30");
    BuildAndReplay(*program);
    // Round one moves to X1, jumps, and moves to X11. Round two moves to X2, does not jump, and
    // goes on to X7 and X12.
    EXPECT_EQ(LinearX(), (std::vector<double>{1.0, 11.0, 2.0, 7.0, 12.0}));

    // An endless jump with a move, up to the block limit (the move's block
    // used to be released while the next move still started from it).
    recording_interp::ResetInterpreterRecords();
    auto endless = NewProgram();
    endless->SetBlockLimit(20);
    endless->ParseText(0, L"WHILE [1 LT 2] DO1\nN10 G91 G01 X1 F100 GOTO 10\nEND1", VECTOR3D{});
    EXPECT_TRUE(endless->Blocks().back()->HasErrors());
    BuildAndReplay(*endless);
    const std::vector<double> xs = LinearX();
    ASSERT_FALSE(xs.empty());
    // G91 adds 1 to X with each move from a start of 0, so after n moves the last X must be n. A
    // move that started from a wrong position would break this.
    EXPECT_DOUBLE_EQ(xs.back(), static_cast<double>(xs.size()));
}

// M99 ends a main program just as M30 does, even though the loop's condition is still true.
TEST_F(ProgramTest, TheEndOfTheProgramInsideALoopBodyEndsTheParse) {
    for (const std::wstring end : {L"M30", L"M99"}) {
        auto program = Parse(L"WHILE [1 EQ 1] DO1\nG01 X1 F100\n" + end + L"\nEND1\nG01 X2 F100");
        EXPECT_EQ(BlockLines(*program), (Lines{0, 0, 1, 2})) << std::string(end.begin(), end.end());
    }
}

TEST_F(ProgramTest, AnEndOfAnotherLoopIsAProgramError) {
    auto program = Parse(L"WHILE [1 EQ 1] DO1\nG01 X1 F100\nEND2\nG01 X2");
    EXPECT_EQ(BlockLines(*program), (Lines{0, 0, 1, 2}));
    // The parse has already stopped at END2, but its error is reported only when the path is
    // built.
    program->BuildPath();
    const auto errors = ErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, L"WHILE without matching number for END");
    EXPECT_EQ(errors[0].lineIndex, 2);
    EXPECT_EQ(errors[0].programName, L"O0001");
    EXPECT_EQ(program->PathList().size(), 3u);  // the path stops before the END block
}

// The start line is zero-based, so 2 means the third line. The preamble is still made, and the
// modal state is set although the first two lines are never parsed.
TEST_F(ProgramTest, AStartLineSkipsTheLinesBeforeIt) {
    auto program = Parse(L"G01 X1\nG01 X2\nG01 X3 F100", 2);
    EXPECT_EQ(BlockLines(*program), (Lines{0, 2}));
    EXPECT_EQ(program->ModalValue(InstructionAbsoluteIncremental), 1);
}

TEST_F(ProgramTest, AnEndlessJumpStopsAtTheBlockLimitWithAnError) {
    auto program = NewProgram();
    program->SetBlockLimit(40);
    const std::wstring text = L"N1 G01 X1 F100\nG01 X2\nGOTO 1";
    program->ParseText(0, text.c_str(), VECTOR3D{});
    // The preamble, the first pass (free), 40 repeated blocks and the
    // stopped one.
    EXPECT_EQ(program->Blocks().size(), 45u);
    EXPECT_TRUE(program->Blocks().back()->HasErrors());
    program->BuildPath();
    ASSERT_EQ(ErrorRecords().size(), 1u);
    EXPECT_EQ(ErrorRecords()[0].text, Text(L"DLL_ALARM_ERROR_BLOCK_LIMIT"));
}

// The limit counts repeated blocks, not the first pass: the preamble, 3 blocks of the first pass,
// 30 repeated ones and the one carrying the error make 35.
TEST_F(ProgramTest, AnEndlessLoopStopsAtTheBlockLimitToo) {
    auto program = NewProgram();
    program->SetBlockLimit(30);
    const std::wstring text = L"WHILE [1 EQ 1] DO1\nG01 X1 F100\nEND1";
    program->ParseText(0, text.c_str(), VECTOR3D{});
    EXPECT_EQ(program->Blocks().size(), 35u);
    EXPECT_TRUE(program->Blocks().back()->HasErrors());
}

// The program obeys a flag that is already set. Discarding an old stop request is done at the
// level of the exports, not here.
TEST_F(ProgramTest, AnAbortBeforeTheParseLeavesOnlyThePreamble) {
    lomdrak::Library().abort = true;
    auto program = Parse(L"G01 X1 F100\nG01 X2");
    EXPECT_EQ(BlockLines(*program), (Lines{0}));
}

// The number becomes the name O1234, which is also appended to the error text. The error goes into
// the list passed in, and the failed load leaves no blocks, not even a preamble.
TEST_F(ProgramTest, AMissingSubprogramIsAnErrorAndNoFileIsMade) {
    auto program = Parse(L"G01 X1 F100");
    CGCProgramPath sub(*program, true);
    sub.SetDataTables(lomdrak::dataTables().Current());
    CGCInstruction* current = nullptr;
    std::vector<std::wstring> errors;
    EXPECT_FALSE(sub.LoadSubprogram(L"1234", &current, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], Text(L"DLL_ALARM_ERROR_SUBPROGRAM_NOTFOUND") + L"O1234");
    EXPECT_TRUE(sub.Blocks().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "O1234.cnc"));
}

TEST_F(ProgramTest, ASubprogramIsParsedFromTheCallersPositionUpToItsEnd) {
    std::ofstream(folder_ / "O1234.cnc") << "G01 X7\nM99\nG01 X8\n";
    auto program = Parse(L"G01 X1 Y2 F100");
    // `current` is a borrowed pointer to the caller's last instruction, from which the subprogram
    // takes its position. On return it points to the last instruction of the subprogram.
    CGCInstruction* current = program->Blocks().back()->Instructions().back().get();
    CGCProgramPath sub(*program, true);
    sub.SetDataTables(lomdrak::dataTables().Current());
    std::vector<std::wstring> errors;
    ASSERT_TRUE(sub.LoadSubprogram(L"1234", &current, &errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(sub.Name(), L"O1234");
    EXPECT_EQ(BlockLines(sub), (Lines{0, 1}));
    EXPECT_EQ(current->ActualAt(0), 7.0);
    EXPECT_EQ(current->ActualAt(1), 2.0);  // Y carried over from the caller
    EXPECT_EQ(sub.GetModal(InstructionAbsoluteIncremental), program->GetModal(InstructionAbsoluteIncremental));
    ASSERT_NE(sub.TokenizeText(), nullptr);
    // The whole file is cut into lines even though parsing ends at M99: three lines and the empty
    // one after the last line feed.
    EXPECT_EQ(sub.TokenizeText()->LineCount(), 4);
}

// The points are copied out before the second build, because the list belongs to the program and
// is made again. Comparing through the list itself would compare the second path with itself.
TEST_F(ProgramTest, BuildingThePathTwiceGivesTheSamePath) {
    auto program = Parse(L"G01 X10 R2 F100\nG01 Y10\nG01 X0");
    program->BuildPath();
    std::vector<PathPoints> first;
    for (const auto* entry : program->PathList()) {
        for (const auto* element : *entry) first.push_back(element->points);
    }
    program->BuildPath();
    std::vector<PathPoints> second;
    for (const auto* entry : program->PathList()) {
        for (const auto* element : *entry) second.push_back(element->points);
    }
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // The sizes are asserted first, since the inner loop indexes both paths with the same j.
        ASSERT_EQ(first[i].size(), second[i].size()) << i;
        for (size_t j = 0; j < first[i].size(); ++j) {
            EXPECT_EQ(first[i][j].x, second[i][j].x);
            EXPECT_EQ(first[i][j].y, second[i][j].y);
        }
    }
    EXPECT_EQ(program->PathList().size(), 4u);
}

TEST_F(ProgramTest, SelectingABlockHighlightsItsPathAndRestoresThePrevious) {
    auto program = Parse(L"G01 X1 F100\nG00 X2");
    program->BuildPath();
    ToolPathList& list = program->PathList();
    ASSERT_EQ(list.size(), 3u);
    // The style is copied here because highlighting overwrites it in the path element itself.
    const PathStyle rapid = (*list[2])[0]->style;

    program->SelectBlock(2);
    program->SelectBlock(2);  // twice: the saved style is still the original one
    EXPECT_EQ((*list[2])[0]->style.colour.r, 1.0f);
    EXPECT_EQ((*list[2])[0]->style.width, 3.0f);
    // Selecting another block first gives block 2 its saved style back. Had the second selection
    // above saved the style again, the highlight would have been restored as if it were the
    // original.
    program->SelectBlock(1);
    EXPECT_EQ((*list[2])[0]->style.colour.r, rapid.colour.r);
    EXPECT_EQ((*list[2])[0]->style.colour.g, rapid.colour.g);
    EXPECT_EQ((*list[2])[0]->style.width, rapid.width);
    EXPECT_EQ(program->HighlightedBlock(), 1);

    // The list has entries 0 to 2. An index beyond it still restores block 1 to its normal width
    // of 1.5, and repeating it changes nothing more.
    program->SelectBlock(7);  // beyond the list: nothing stays highlighted
    EXPECT_EQ(program->HighlightedBlock(), -1);
    EXPECT_EQ((*list[1])[0]->style.width, 1.5f);
    program->SelectBlock(7);
    EXPECT_EQ((*list[1])[0]->style.width, 1.5f);
}

TEST_F(ProgramTest, AnUnknownCodeStopsThePathAtItsBlock) {
    auto program = Parse(L"G01 X1 F100\nN7 G12.3 X2\nG01 X3");
    program->BuildPath();
    const auto errors = ErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].lineIndex, 1);
    EXPECT_EQ(errors[0].nNumber, 7);
    EXPECT_EQ(errors[0].text,
              Text(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + L"G12.3" + Text(L"DLL_ALARM_ERROR_MACRO_NOTSUPPORT"));
    EXPECT_EQ(program->PathList().size(), 2u);
}

TEST_F(ProgramTest, TheReplayStopsAfterTheBlockTheControllerStops) {
    auto program = Parse(L"G01 X1 F100\nG01 X2");
    program->BuildPath();
    // Every motion callback now answers 0. The replay still sends all six reports of the preamble,
    // so the answer takes effect between blocks and not within one.
    recording_interp::SetMotionResult(0);
    program->Replay();
    EXPECT_EQ(MotionRecords().size(), 6u);  // the preamble block only
}

}  // namespace
