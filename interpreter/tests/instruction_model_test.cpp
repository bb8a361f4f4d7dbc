// The instruction record: word slots, plane mapping, the compute pass and
// the standard motion report.
#include "program_test_fixture.h"

#include "instructions/instruction_global.h"
#include "instructions/instruction_line.h"
#include "instructions/instruction_work_zero.h"

#include <cmath>

using recording_interp::MotionRecords;

namespace {

// Builds a move that belongs to no program, with a millimetre word in each of the slots 0 to 5.
// The words are needed because setting a value on an empty slot does nothing.
std::unique_ptr<CGCInstructionLine> NewMove(CGCInstruction* previous = nullptr, CGCBlock* owner = nullptr) {
    auto move = std::make_unique<CGCInstructionLine>(TransformList{}, previous, owner);
    for (int slot = 0; slot < 6; ++slot) move->AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
    return move;
}

TEST(InstructionModel, AMoveWithoutPreviousStartsAtTheParkingPoint) {
    const auto move = NewMove();
    EXPECT_EQ(move->StartPoint().x, -100.0);
    EXPECT_EQ(move->StartPoint().y, 0.0);
    EXPECT_EQ(move->ProgrammedStartPoint().x, -100.0);
}

TEST(InstructionModel, AnIncrementalWordAddsToTheProgrammedValue) {
    const auto move = NewMove();
    // Replaces the empty word from NewMove by one that already holds 12.5.
    move->AttachWord(0, std::make_unique<CGCDimWordMM>(12.5, 1), false);
    // The last argument false marks the value as incremental, so 12.5 + 2.5 gives 15. Only the
    // programmed value changes at this point.
    move->SetWordValue(0, 2.5, false);
    EXPECT_EQ(move->ProgrammedAt(0), 15.0);
    EXPECT_EQ(move->ActualAt(0), 12.5);  // until the transforms run
    EXPECT_TRUE(move->Given(0));
    EXPECT_FALSE(move->Words().Absolute(0));
    move->SetWordValue(9, 1.0, true);  // a slot without a word is left alone
    EXPECT_EQ(move->Word(9), nullptr);
}

TEST(InstructionModel, BlockWordsAreMappedThroughThePlane) {
    struct Case {
        short plane;
        int slots[6];
    };
    // Plane 0 leaves the slots alone, plane 1 swaps 1 with 2 and 4 with 5, and plane 2 swaps 0
    // with 2 and 3 with 5. Each mapping is its own inverse.
    const Case cases[] = {{0, {0, 1, 2, 3, 4, 5}}, {1, {0, 2, 1, 3, 5, 4}}, {2, {2, 1, 0, 5, 4, 3}}};
    for (const Case& c : cases) {
        for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(MapSlotToPlane(slot, c.plane), c.slots[slot]);
        const auto move = NewMove();
        move->SetPlane(c.plane);
        // Every slot gets a different number, so a word that lands in the wrong place is noticed.
        // In plane 1 the text "2" for slot 1 must arrive in slot 2. The plane has to be set before
        // the words, as the mapping happens when the text is stored.
        for (int slot = 0; slot < 6; ++slot) move->SetWordFromText(slot, std::to_wstring(slot + 1), true);
        for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(move->ProgrammedAt(c.slots[slot]), slot + 1.0);
    }
}

TEST(InstructionModel, TheCopyKeepsWordsKindAndSideButNotTheZeroChangeMark) {
    const auto move = NewMove();
    move->SetWordValue(0, 4.0, true);
    move->SetCompensation(kCompensationRight, 2.5);
    move->SetZeroChangeMark(true);
    move->SetPlane(1);
    // The copy is a plain CGCInstruction, so the derived part is cut off. Kind, side and radius
    // must therefore survive in the base record alone.
    const CGCInstruction copy(*move);
    EXPECT_EQ(copy.ProgrammedAt(0), 4.0);
    EXPECT_EQ(copy.Kind(), InstructionLineInterpolation);
    EXPECT_EQ(copy.CompensationSide(), kCompensationRight);
    // The sign carries the side: a radius of 2.5 on the right reads as -2.5.
    EXPECT_EQ(copy.SignedRadius(), -2.5);
    EXPECT_TRUE(copy.IsCompensated());
    EXPECT_FALSE(copy.GetZeroChangeMark());
    EXPECT_EQ(copy.Plane(), 1);
}

class InstructionReportTest : public ProgramTest {};

TEST_F(InstructionReportTest, AReportWithoutOwnerHasNoSequenceNumber) {
    const auto move = NewMove();
    move->SetWordValue(0, 3.0, true);
    // ExecuteWith reports the six values handed to it, while Execute below reports the move's own
    // words. That is why the first record ends in 6 and the second starts with 3.
    EXPECT_TRUE(move->ExecuteWith(InstructionLineInterpolation, 1, 2, 3, 4, 5, 6, 9, nullptr));
    EXPECT_TRUE(move->Execute(InstructionLineInterpolation, 9, nullptr));
    const auto motions = MotionRecords();
    ASSERT_EQ(motions.size(), 2u);
    EXPECT_EQ(motions[0].nNumber, 0);
    EXPECT_EQ(motions[0].lineIndex, 9);
    EXPECT_EQ(motions[0].values[5], 6.0);
    EXPECT_EQ(motions[0].values[6], 0.0);
    EXPECT_EQ(motions[1].values[0], 3.0);
}

TEST_F(InstructionReportTest, AWorkCoordinateValueOutsideTheTableMakesNoReport) {
    auto program = Parse(L"");
    // Even an empty program has a block 0, which serves as the owner here. The selection value 7
    // has no entry in the table, so Execute returns false before anything reaches the motion
    // callback.
    CGCInstructionGlobalWPZeor selection(TransformList{}, nullptr, program->Blocks()[0], InstructionChangeWCS, 7);
    EXPECT_FALSE(selection.Execute(InstructionChangeWCS, 0, nullptr));
    EXPECT_TRUE(MotionRecords().empty());
}

TEST_F(InstructionReportTest, ASettingReportsItsWordsNotItsValue) {
    auto program = Parse(L"G40\nG40 X7");
    BuildAndReplay(*program);
    const auto settings = Reports(InstructionRadiusCompensation);
    // Each G40 gives one report of its own. The X7 in the second block must not leak into the
    // setting's values.
    ASSERT_EQ(settings.size(), 2u);
    for (double v : settings[0].values) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(settings[1].values[0], 0.0);  // X7 went to the move it made
}

TEST_F(InstructionReportTest, TheConventionalReadingCountsInLeastIncrements) {
    // Must come before the parse, because the reading is applied when the words are taken from the
    // text.
    lomdrak::dataTables().Current().parameter->SetValue(0, 0, 0.001);  // mode 0
    auto program = Parse(L"G01 X10 Y10. Z1.5");
    const CGCInstruction& move = *program->Blocks().back()->Instructions().back();
    // A number without a decimal point counts increments, so X10 becomes 10 * 0.001 = 0.01. Y10.
    // and Z1.5 have a point and are taken as they stand.
    EXPECT_DOUBLE_EQ(move.ProgrammedAt(0), 0.01);
    EXPECT_DOUBLE_EQ(move.ProgrammedAt(1), 10.0);
    EXPECT_DOUBLE_EQ(move.ProgrammedAt(2), 1.5);
}

}  // namespace
