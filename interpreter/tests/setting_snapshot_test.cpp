// Moves made while a setting (work zero, scaling, ...) stays the same read one
// copy of it; a change to the setting, or a transform writing to its copy,
// never reaches the moves made before.
#include "program_test_fixture.h"

#include "instructions/instruction_global.h"
#include "instructions/transform_scale.h"

#include <lomdrak/Lomdrak.h>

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

}  // namespace
