// The moves of canned cycles count against a parse's block budget, so that a
// cycle repeated by a loop stops as an endless loop of plain blocks does.
#include "program_test_fixture.h"

#include "cycles/cycle_scripts.h"

namespace {

class CycleBudget : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        lomdrak::LoadCycleScripts();
    }
};

TEST_F(CycleBudget, ACycleInAnEndlessLoopStopsAtTheBudget) {
    auto program = NewProgram();
    program->SetBlockLimit(2000);
    program->ParseText(0, L"G00 X0 Y0 Z50\nN10 G99 G83 X10 Y10 Z-100 R2 Q1 K5 F100\nGOTO 10\n", VECTOR3D{});
    ASSERT_FALSE(program->Blocks().empty());
    // Each pass makes hundreds of moves: a few passes use up the budget.
    const CGCBlock* last = program->Blocks().back();
    ASSERT_EQ(last->Errors().size(), 1u);
    EXPECT_EQ(last->Errors()[0], Text(L"DLL_ALARM_ERROR_BLOCK_LIMIT"));
    EXPECT_LT(program->Blocks().size(), 20u);
}

TEST_F(CycleBudget, MovesDroppedForBeingTooManyCountAsWell) {
    // Every positioning block repeats the cycle, which makes far too many
    // moves each time: the budget runs out after a few blocks instead of
    // after 60,000 blocks that each made and dropped them.
    auto program = NewProgram();
    program->SetBlockLimit(60000);
    program->ParseText(0, L"G91 G83 X1 Z-9000 R0 Q1 K9999 F100\nN10 X1\nGOTO 10\n", VECTOR3D{});
    const CGCBlock* last = program->Blocks().back();
    ASSERT_FALSE(last->Errors().empty());
    EXPECT_EQ(last->Errors().back(), Text(L"DLL_ALARM_ERROR_BLOCK_LIMIT"));
    EXPECT_LT(program->Blocks().size(), 20u);
}

TEST_F(CycleBudget, CyclesWithinTheBudgetAreNotTouched) {
    auto program = NewProgram();
    program->SetBlockLimit(2000);
    program->ParseText(0, L"G00 X0 Y0 Z50\nG99 G81 X10 Y10 Z-10 R2 K100 F100\nG80\nM30\n", VECTOR3D{});
    for (const CGCBlock* block : program->Blocks()) EXPECT_FALSE(block->HasErrors());
}

}  // namespace
