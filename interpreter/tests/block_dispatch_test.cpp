// Block dispatch: code words to instructions, modal settings and current
// values.
#include "program_test_fixture.h"

#include "instructions/instruction_global.h"
#include "instructions/instruction_line.h"

using recording_interp::MotionRecords;

namespace {

class DispatchTest : public ProgramTest {
protected:
    // Parses the text as a whole program, then builds and replays it, which fills the records that
    // Reports reads. The program is handed back for tests that also look at its state.
    std::unique_ptr<CGCProgramPath> Run(const std::wstring& text) {
        auto program = Parse(text);
        BuildAndReplay(*program);
        return program;
    }
    std::wstring NotSupported(const std::wstring& word) const {
        return Text(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + word + Text(L"DLL_ALARM_ERROR_MACRO_NOTSUPPORT");
    }
};

// The second line gives X alone, so Y2 and Z3 must come from the move before it. Values 3 to 5 of
// a motion report are the end point in X, Y, Z. The rapid reports its own feed of 3000, not the
// F250 still in force for the line.
TEST_F(DispatchTest, ARapidMoveCopiesTheAxesItDoesNotGive) {
    Run(L"G01 X1 Y2 Z3 F250\nG00 X10");
    const auto rapids = Reports(InstructionRapidTraverse);
    ASSERT_EQ(rapids.size(), 1u);
    EXPECT_EQ(rapids[0].feed, 3000.0);
    EXPECT_EQ(rapids[0].values[3], 10.0);
    EXPECT_EQ(rapids[0].values[4], 2.0);
    EXPECT_EQ(rapids[0].values[5], 3.0);
    EXPECT_EQ(Reports(InstructionLineInterpolation)[0].feed, 250.0);
}

// From X1 the two incremental words add up, 1 + 5 = 6 and 6 + 5 = 11, and G90 makes the last X5 a
// position again. The bare "X5" shows that both the motion and the G91 carry over to a block that
// names neither.
TEST_F(DispatchTest, AbsoluteAndIncrementalWordsFollowTheBlocksMode) {
    Run(L"G01 X1 F100\nG91 G01 X5\nX5\nG90 X5");
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[1].values[3], 6.0);
    EXPECT_EQ(moves[2].values[3], 11.0);
    EXPECT_EQ(moves[3].values[3], 5.0);
}

// The first index of SetValue is the coordinate system and the second the axis; system 0 is the
// external offset, which adds to the selected one. After G55, X2 becomes 2 + 100 = 102 and Y0
// becomes 0 + 1 = 1.
TEST_F(DispatchTest, WorkCoordinateSystemsMoveTheProgramOrigin) {
    auto coordinates = lomdrak::dataTables().Current().coordinates;
    coordinates->SetValue(2, 0, 100.0);  // G55 X
    coordinates->SetValue(0, 1, 1.0);    // external offset Y
    Run(L"G01 X1 F100\nG55\nG01 X2 Y0");
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].values[3], 1.0);
    EXPECT_EQ(moves[1].values[3], 102.0);
    EXPECT_EQ(moves[1].values[4], 1.0);
    EXPECT_EQ(coordinates->CurrentSystem(), 2);
    const auto selections = Reports(InstructionChangeWCS);
    ASSERT_EQ(selections.size(), 2u);  // the preamble's and G55's
    EXPECT_EQ(selections[1].values[0], 100.0);
}

// The scaling is set as a modal directly, without a line that programs it, so the only error the
// new block can collect is the one for G54. The refused code must leave no instruction behind.
TEST_F(DispatchTest, NoWorkCoordinateChangeWhileATransformIsActive) {
    auto program = Parse(L"");
    CGCBlock* block = program->Blocks().front();
    CGCInstructionGlobal scaling(TransformList{}, nullptr, block, InstructionScale, 1);
    program->SetModal(InstructionScale, &scaling);
    CGCInstruction* current = nullptr;
    std::wstring line = L"G54";
    CGCBlock* next = program->NewBlock();
    next->Parse(line, &current);
    program->AddBlock(next);
    ASSERT_EQ(next->Errors().size(), 1u);
    EXPECT_EQ(next->Errors()[0], Text(L"DLL_ALARM_ERROR_MACRO_NOTWCS"));
    EXPECT_TRUE(next->Instructions().empty());
    // scaling is a local made after program and so is destroyed before it; the modal entry is
    // cleared first so that the program does not keep a pointer to a dead object.
    program->SetModal(InstructionScale, nullptr);
}

// Each word is parsed as a program of its own, so a modal set by one code cannot affect the next.
// The block of the word is the last one, after the preamble's.
TEST_F(DispatchTest, TheCodesOfEveryFamilyAreSupported) {
    for (const std::wstring word : {L"G40", L"G50", L"G67", L"G69", L"G15", L"G50.1", L"G80", L"G17", L"G21",
                                    L"G10", L"G68", L"G51", L"G51.1", L"G16", L"G41", L"G42", L"G28", L"G66",
                                    L"M06", L"M98"}) {
        auto program = Parse(word);
        EXPECT_FALSE(program->Blocks().back()->HasErrors()) << std::string(word.begin(), word.end());
    }
}

// Later lines replace earlier values, so the program ends with S800 and with F10 read in inches,
// 10 * 25.4 = 254. Variable 4109 must show the same converted feed. The replay still reports each
// spindle start with the speed in force at its own line: 1200 for M03, 800 for M04.
TEST_F(DispatchTest, AddressCodesSetTheProgramsCurrentValues) {
    auto program = Parse(L"T5 D2 H3 S1200\nM03\nM04 S800\nG95 F0.2\nG94 F100\nG20 F10");
    EXPECT_EQ(program->ToolNumber(), 5);
    EXPECT_EQ(program->DNumber(), 2);
    EXPECT_EQ(program->HNumber(), 3);
    EXPECT_EQ(program->SpindleSpeed(), 800.0);
    EXPECT_DOUBLE_EQ(program->FeedRate(), 254.0);  // inch feeds become millimetres
    EXPECT_EQ(program->Variable(4109), 254.0);
    BuildAndReplay(*program);
    ASSERT_EQ(Reports(InstructionToolReady).size(), 1u);
    EXPECT_EQ(Reports(InstructionToolReady)[0].values[3], 5.0);
    EXPECT_EQ(Reports(InstructionSpindleCW)[0].values[3], 1200.0);
    EXPECT_EQ(Reports(InstructionSpindleCCW)[0].values[3], 800.0);
    // Feed per revolution: F times S.
    const auto& blocks = program->Blocks();
    // Block 0 is the preamble, so block 4 is the fourth line, G95 F0.2, with 0.2 * 800 = 160, and
    // block 5 is G94 F100, where the feed is taken as it stands.
    EXPECT_DOUBLE_EQ(*blocks[4]->Feed(), 160.0);
    EXPECT_DOUBLE_EQ(*blocks[5]->Feed(), 100.0);
}

// M00, M01 and M30 share one report kind and are told apart by the value, which is the number of
// the code. Coolant works the same way, with 1 for M08 and 0 for M09.
TEST_F(DispatchTest, StopCodesReportTheirValue) {
    Run(L"M00\nM01\nM08\nM09\nM05\nM30");
    const auto stops = Reports(InstructionStopAuto);
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].values[3], 0.0);
    EXPECT_EQ(stops[1].values[3], 1.0);
    EXPECT_EQ(stops[2].values[3], 30.0);
    const auto coolant = Reports(InstructionEnableCoolant);
    ASSERT_EQ(coolant.size(), 2u);
    EXPECT_EQ(coolant[0].values[3], 1.0);
    EXPECT_EQ(coolant[1].values[3], 0.0);
    EXPECT_EQ(Reports(InstructionSpindleStop).size(), 1u);
}

// Tool 1 has two offset parts that add up, 10 + 0.5 = 10.5. G43 adds the sum, 5 + 10.5 = 15.5, G44
// subtracts it, 5 - 10.5 = -5.5, and G49 between them gives the plain 5.
TEST_F(DispatchTest, ToolLengthCompensationLiftsTheMachineZ) {
    lomdrak::dataTables().Current().offsets->SetValue(1, 0, 10.0);
    lomdrak::dataTables().Current().offsets->SetValue(1, 1, 0.5);
    Run(L"G43 H1 G01 Z5 F100\nG49 G01 Z5\nG44 H1 G01 Z5");
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].values[5], 15.5);
    EXPECT_EQ(moves[1].values[5], 5.0);
    EXPECT_EQ(moves[2].values[5], -5.5);
}

// G92 X0 Y0 gives the point X100 Y50 the name X0 Y0, so the origin shifts by 100 and 50 without a
// move. The next X10 Y0 then ends at 100 + 10 = 110 and 50 + 0 = 50.
TEST_F(DispatchTest, APartZeroSettingMakesTheCurrentPositionTheProgrammedOne) {
    Run(L"G01 X100 Y50 F100\nG92 X0 Y0\nG01 X10 Y0");
    const auto settings = Reports(InstructionChangeG92);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].values[0], 100.0);
    EXPECT_EQ(settings[0].values[1], 50.0);
    EXPECT_EQ(settings[0].values[6], -1.0);
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].values[3], 110.0);
    EXPECT_EQ(moves[1].values[4], 50.0);
}

// System 1 is in force without being selected, so the first move ends at 1 + 50 = 51. With G53 the
// X5 is taken as the machine position itself.
TEST_F(DispatchTest, MachineCoordinatesIgnoreTheWorkOffsetForTheirBlock) {
    lomdrak::dataTables().Current().coordinates->SetValue(1, 0, 50.0);
    Run(L"G01 X1 F100\nG53 G01 X5\nG01 X2");
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].values[3], 51.0);
    EXPECT_EQ(moves[1].values[3], 5.0);
}

// X, Y and Z get three different numbers so that a swapped axis shows. Values 0 to 2 follow the
// order of the selected plane, while 3 to 5 keep machine order whatever the plane.
TEST_F(DispatchTest, PlaneSelectionMapsTheWordsOfAMotion) {
    Run(L"G18 G01 X1 Y2 Z3 F100\nG19 G01 X1 Y2 Z3");
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 2u);
    // ZX: slots hold X, Z, Y; the path points are machine X, Y, Z.
    EXPECT_EQ(moves[0].values[0], 1.0);
    EXPECT_EQ(moves[0].values[1], 3.0);
    EXPECT_EQ(moves[0].values[2], 2.0);
    EXPECT_EQ(moves[0].values[3], 1.0);
    EXPECT_EQ(moves[0].values[4], 2.0);
    EXPECT_EQ(moves[0].values[5], 3.0);
    // YZ: slots hold Z, Y, X.
    EXPECT_EQ(moves[1].values[0], 3.0);
    EXPECT_EQ(moves[1].values[2], 1.0);
    EXPECT_EQ(moves[1].values[3], 1.0);
    EXPECT_EQ(moves[1].values[5], 3.0);
}

// P counts milliseconds and the report holds seconds: 1500 / 1000 = 1.5.
TEST_F(DispatchTest, ADwellReportsSeconds) {
    Run(L"G04 P1500");
    const auto dwells = Reports(InstructionDwell);
    ASSERT_EQ(dwells.size(), 1u);
    EXPECT_EQ(dwells[0].values[0], 1.5);
}

}  // namespace
