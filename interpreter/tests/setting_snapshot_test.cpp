// Moves made while a setting (work zero, scaling, ...) stays the same read one
// copy of it; a change to the setting, or a transform writing to its copy,
// never reaches the moves made before.
#include "program_test_fixture.h"

#include "instructions/instruction_global.h"
#include "instructions/transform_scale.h"

#include <lomdrak/Lomdrak.h>

#include <filesystem>
#include <limits>
#include <vector>

namespace {

class SettingSnapshot : public ProgramTest {};

std::unique_ptr<CGCInstructionGlobal> ScaleSetting(double p) {
    auto setting = std::make_unique<CGCInstructionGlobal>(TransformList{}, nullptr, nullptr, InstructionScale, 1);
    for (int slot = 0; slot < CGCInstructionGlobal::kSlotCount; ++slot) {
        setting->AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
    }
    setting->SetWordValue(kSlotP, p, true);
    return setting;
}

// The work-zero copies the straight moves of a parse read, in block order.
std::vector<const CGCInstruction*> WorkZeroCopies(const CGCProgram& program) {
    std::vector<const CGCInstruction*> copies;
    for (const CGCBlock* block : program.Blocks()) {
        for (const auto& instruction : block->Instructions()) {
            if (instruction->Kind() != InstructionLineInterpolation) continue;
            const CGCTransform* transform = instruction->FindTransform(CGCTransform::kReferencePoint);
            copies.push_back(transform != nullptr ? transform->Defining() : nullptr);
        }
    }
    return copies;
}

TEST_F(SettingSnapshot, OneCopyServesWhileTheSettingIsUnchanged) {
    auto program = NewProgram();
    auto setting = ScaleSetting(2000.0);
    const auto first = program->SettingSnapshot(*setting);
    EXPECT_EQ(program->SettingSnapshot(*setting), first);

    setting->SetWordValue(kSlotP, 3000.0, true);
    const auto second = program->SettingSnapshot(*setting);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->ProgrammedAt(kSlotP), 3000.0);
    EXPECT_EQ(first->ProgrammedAt(kSlotP), 2000.0);
}

TEST_F(SettingSnapshot, ATransformWritingToItsCopyWritesToItsOwn) {
    auto program = NewProgram();
    auto setting = ScaleSetting(2000.0);
    CGCTransformScale a(program->SettingSnapshot(*setting));
    CGCTransformScale b(program->SettingSnapshot(*setting));
    ASSERT_EQ(a.Defining(), b.Defining());

    a.MutableDefining()->SetProgrammedAt(kSlotP, 500.0);
    EXPECT_EQ(a.Defining()->ProgrammedAt(kSlotP), 500.0);
    EXPECT_EQ(b.Defining()->ProgrammedAt(kSlotP), 2000.0);
    EXPECT_EQ(program->SettingSnapshot(*setting)->ProgrammedAt(kSlotP), 2000.0);
}

TEST_F(SettingSnapshot, MovesShareTheWorkZeroUntilItChanges) {
    auto program = NewProgram();
    program->ParseText(0, L"G90 G54 G00 X0 Y0 Z5\nG01 X10 F100\nG01 Y10\nG55\nG01 X0\nG01 Y0\n", VECTOR3D{});
    const auto copies = WorkZeroCopies(*program);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0], copies[1]);
    EXPECT_NE(copies[1], copies[2]);
    EXPECT_EQ(copies[2], copies[3]);
}

// The work zero the reference-point transform of the straight move on a
// line reads (NaN without one).
double WorkZeroXOfMove(const CGCProgram& program, int lineIndex) {
    for (const CGCBlock* block : program.Blocks()) {
        if (block->LineIndex() != lineIndex) continue;
        for (const auto& instruction : block->Instructions()) {
            if (!IsStraightMoveKind(instruction->Kind())) continue;
            const CGCTransform* transform = instruction->FindTransform(CGCTransform::kReferencePoint);
            if (transform != nullptr && transform->Defining() != nullptr) return transform->Defining()->ProgrammedAt(0);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

TEST_F(SettingSnapshot, MovesUnderOneWorkZeroShareOneTransformUntilItChanges) {
    auto program = NewProgram();
    program->ParseText(0, L"G90 G54 G00 X0 Y0 Z5\nG01 X10 F100\nG01 Y10\nG55\nG01 X0\nG01 Y0\n", VECTOR3D{});
    std::vector<const CGCTransform*> transforms;
    for (const CGCBlock* block : program->Blocks()) {
        for (const auto& instruction : block->Instructions()) {
            if (IsStraightMoveKind(instruction->Kind())) {
                transforms.push_back(instruction->FindTransform(CGCTransform::kReferencePoint));
            }
        }
    }
    ASSERT_EQ(transforms.size(), 5u);
    EXPECT_EQ(transforms[0], transforms[1]);
    EXPECT_EQ(transforms[1], transforms[2]);
    EXPECT_NE(transforms[2], transforms[3]);
    EXPECT_EQ(transforms[3], transforms[4]);
}

// A block that writes to the work zero of its own move (a work coordinate
// selection in the move's block, a polar move taking its centre) must not
// reach the moves made before it under the same work zero.
TEST_F(SettingSnapshot, AMoveWritingToItsWorkZeroLeavesTheEarlierMovesAlone) {
    struct Case {
        const wchar_t* text;
        int earlierMoveLine;
        double workZeroX;
    };
    const Case cases[] = {
        {L"G10 L2 P1 X5 Y7\nG90 G54 G00 X0 Y0 Z5\nG01 X10 F100\nG01 X20 G53\n", 2, 5.0},
        {L"G10 L2 P1 X0\nG10 L2 P2 X50\nG90 G54 G00 X0 Y0 Z5\nG01 X10 F100\nG01 X20 G55\n", 3, 0.0},
        {L"G10 L2 P1 X0\nG90 G17 G54 G00 X0 Y0 Z5\nG01 X10 Y0 F200\nG91 G16\nG01 X10 Y30\n", 2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::filesystem::path(c.text).string());
        auto program = Parse(c.text);
        EXPECT_EQ(WorkZeroXOfMove(*program, c.earlierMoveLine), c.workZeroX);
    }
}

}  // namespace
