// The tool change: the tool-change height comes from the controller's offset
// callback while the program is parsed; tool numbers keep their full value.
#include "point_equality.h"
#include "program_test_fixture.h"

#include "instructions/instruction_tool_change.h"
#include "instructions/tool_change_height.h"

#include <cmath>
#include <limits>

namespace {

// A controller whose reference height is 400 and whose tool n is n mm long;
// it remembers the tool numbers it was asked for. (The work coordinates add
// the same height for the current tool to every programmed Z.)
std::vector<int> g_askedTools;

void ReferenceLessToolLength(unsigned char* tool, double* x, double* y, double* z) {
    g_askedTools.push_back(*tool);
    *x = 7.0;
    *y = 8.0;
    *z = 400.0 - *tool;
}

class ToolChangeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        g_askedTools.clear();
        lomdrak::Library().offset = &ReferenceLessToolLength;
    }
    std::unique_ptr<CGCProgramPath> Run(const std::wstring& text) {
        auto program = Parse(text);
        BuildAndReplay(*program);
        return program;
    }
    // The elements of one block's path entry.
    static const ToolPathElementArray& Entry(CGCProgramPath& program, size_t block) {
        return *program.PathList().at(block);
    }
};

TEST_F(ToolChangeTest, GoesToTheReferenceHeightLessTheNewToolsLength) {
    auto program = Run(L"G00 X10 Y20 Z30\nM06 T5");
    ASSERT_FALSE(g_askedTools.empty());
    EXPECT_EQ(g_askedTools.back(), 5);
    EXPECT_EQ(program->ToolNumber(), 5);
    const auto changes = Reports(InstructionChangeTool);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].values[3], 10.0);
    EXPECT_EQ(changes[0].values[4], 20.0);
    EXPECT_EQ(changes[0].values[5], 395.0);
    EXPECT_EQ(changes[0].values[6], 5.0);  // the tool number
    EXPECT_EQ(changes[0].lineIndex, 1);
    // Drawn from the start point up to the tool-change position.
    const ToolPathElementArray& entry = Entry(*program, 2);
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0]->style.kind, -1);
    EXPECT_EQ(entry[0]->style.count, 2);
    EXPECT_EQ(entry[0]->points[0], VECTOR3D(10.0, 20.0, 430.0));
    EXPECT_EQ(entry[0]->points[1], VECTOR3D(10.0, 20.0, 395.0));
}

TEST_F(ToolChangeTest, WithoutATWordTheProgramsToolIsChangedAndTheNextMoveStartsAtTheChangePosition) {
    auto program = Run(L"T7\nG00 X1 Y2 Z3\nM06\nG01 X4 F100");
    ASSERT_EQ(Reports(InstructionToolReady).size(), 1u);
    EXPECT_EQ(Reports(InstructionToolReady)[0].values[3], 7.0);
    const auto changes = Reports(InstructionChangeTool);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].values[6], 7.0);
    EXPECT_EQ(changes[0].values[5], 393.0);
    const ToolPathElementArray& move = Entry(*program, 4);
    ASSERT_FALSE(move.empty());
    EXPECT_EQ(move[0]->points[0], VECTOR3D(1.0, 2.0, 393.0));
    EXPECT_EQ(move[0]->points[1], VECTOR3D(4.0, 2.0, 393.0));
}

TEST_F(ToolChangeTest, ToolNumbersBeyondWhatTheControllerTakesAreAProgramError) {
    Run(L"M06 T300");
    const auto errors = recording_interp::ErrorRecords();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, lomdrak::LoadLanString(L"DLL_ALARM_ERROR_TOOL_NUMBER") + L"T300");
    EXPECT_TRUE(Reports(InstructionChangeTool).empty());
}

TEST(ToolNumberForController, NeverWrapsOntoAnotherTool) {
    const std::pair<double, int> cases[] = {{0.0, 0},     {5.0, 5},  {5.9, 5},     {255.0, 255},
                                            {256.0, 255}, {1e12, 255}, {-3.0, 0},
                                            {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [tool, expected] : cases) {
        EXPECT_EQ(lomdrak::ToolNumberForController(tool), expected) << tool;
    }
}

TEST_F(ToolChangeTest, TheHeightGoesToTheMachineZInEveryPlane) {
    // In the ZX plane the instruction holds Z as its second coordinate.
    auto program = Run(L"G18\nG00 X10 Y20 Z30\nM06 T5\nG00 X1");
    const auto changes = Reports(InstructionChangeTool);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].values[3], 10.0);
    EXPECT_EQ(changes[0].values[4], 20.0);
    EXPECT_EQ(changes[0].values[5], 395.0);
    const ToolPathElementArray& change = Entry(*program, 3);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0]->points[1], VECTOR3D(10.0, 20.0, 395.0));
    const ToolPathElementArray& move = Entry(*program, 4);
    ASSERT_FALSE(move.empty());
    EXPECT_EQ(move[0]->points[1], VECTOR3D(1.0, 20.0, 395.0));
}

TEST_F(ToolChangeTest, WithoutAnOffsetCallbackTheHeightIsZero) {
    lomdrak::Library().offset = nullptr;
    Run(L"G00 X10 Y20 Z30\nM06 T5");
    ASSERT_EQ(Reports(InstructionChangeTool).size(), 1u);
    EXPECT_EQ(Reports(InstructionChangeTool)[0].values[5], 0.0);
}

}  // namespace
