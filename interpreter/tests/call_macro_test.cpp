// Macro calls with arguments: G65 (once, or L times) and G66/G67 (repeated
// after every straight move while active); the arguments become the called
// program's local variables, and only program names reach the file system.
#include "point_equality.h"
#include "program_test_fixture.h"

#include "instructions/instruction_sub_macro.h"

#include <fstream>

using recording_interp::ErrorRecords;
using recording_interp::MotionRecords;

namespace {

// Tests write the called programs into the fixture's folder first, then hand the caller's text to
// Run, which parses it, builds its path and replays it. The outcome is read either from the
// program's blocks and path or, through Trace, from the shared motion records. A called program
// must be on disk before Run, because it is loaded during that call.
class MacroCallTest : public ProgramTest {
protected:
    static void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    void WriteProgram(const std::string& name, const std::string& text) const { WriteFile(folder_ / name, text); }
    std::unique_ptr<CGCProgramPath> Run(const std::wstring& text) {
        auto program = Parse(text);
        BuildAndReplay(*program);
        return program;
    }
    // One instruction stands for all repetitions of a macro call, so the first match is enough;
    // CalledProgramCount tells how often it runs. Null means that the block holds no macro call.
    static const CGCInstructionSubMacro* MacroCall(const CGCBlock& block) {
        for (const auto& instruction : block.Instructions()) {
            if (const auto* call = dynamic_cast<const CGCInstructionSubMacro*>(instruction.get())) return call;
        }
        return nullptr;
    }
    // The end points of the moves and the calls, in report order; a call is
    // shown as (-1, -1, -1).
    static std::vector<VECTOR3D> Trace() {
        // Values 3 to 5 of a move are its end point. The marker for a call works because the moves
        // in these tests never end at (-1, -1, -1).
        std::vector<VECTOR3D> points;
        for (const auto& r : MotionRecords()) {
            if (r.instructionType == InstructionOpenSub) points.emplace_back(-1, -1, -1);
            if (IsStraightMoveKind(r.instructionType)) points.emplace_back(r.values[3], r.values[4], r.values[5]);
        }
        return points;
    }
    using Points = std::vector<VECTOR3D>;
};

TEST_F(MacroCallTest, EachRepetitionStartsFromTheCallAndTheNextMoveFromTheMacrosEnd) {
    // X, Y and A arrive as #24, #25 and #1, so the macro's move ends at (5, 6, 2).
    WriteProgram("O9010.cnc", "G01 X#24 Y#25 Z#1 F100\nM99\n");
    auto program = Run(L"G00 X1 Y1 Z1\nG65 P9010 L3 X5 Y6 A2\nG01 X9 F100");
    // Block 0 is the preamble and block 1 the rapid move, which leaves the call in block 2.
    const CGCInstructionSubMacro* call = MacroCall(*program->Blocks().at(2));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->ProgramName(), L"9010");
    ASSERT_EQ(call->CalledProgramCount(), 3);
    // Three repetitions give three pairs of call and move. The last move names X alone and takes
    // Y6 and Z2 from the macro's end, not from the G00 before the call.
    EXPECT_EQ(Trace(), (Points{{1, 1, 1}, {-1, -1, -1}, {5, 6, 2}, {-1, -1, -1}, {5, 6, 2}, {-1, -1, -1},
                               {5, 6, 2}, {9, 6, 2}}));
    // Every repetition is drawn from the call's start.
    const ToolPathElementArray& entry = *program->PathList().at(2);
    ASSERT_EQ(entry.size(), 3u);
    for (const ToolPathElement* element : entry) {
        EXPECT_EQ(element->points, (PathPoints{{1, 1, 1}, {5, 6, 2}}));
    }
    // Although the repetitions are drawn from (1, 1, 1), the caller's next line must start at the
    // macro's end, or the drawn path would show a gap.
    EXPECT_EQ(program->PathList().at(3)->front()->points.front(), VECTOR3D(5, 6, 2));
    // The arguments are the called program's own variables.
    EXPECT_EQ(call->CalledProgram(0)->Variable(24), 5.0);
    // The caller's own #24 stays empty, so a call cannot overwrite the variables of the program
    // that makes it.
    EXPECT_TRUE(program->LocalVariableText(24).empty());
}

TEST_F(MacroCallTest, ArgumentsMayBeComputedAndAddressCodesBecomeArguments) {
    WriteProgram("O9011.cnc", "M99\n");
    // The expressions are worked out with the caller's variables: #5 is 7, so A passes 7 to #1 and
    // X passes 8 to #24. F and S go to #9 and #19.
    auto program = Run(L"#5=7\nG65 P9011 A#5 X[#5+1] F250 S1500");
    const CGCInstructionSubMacro* call = MacroCall(*program->Blocks().back());
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->CalledProgramCount(), 1);
    const CGCProgramPath& macro = *call->CalledProgram(0);
    EXPECT_EQ(macro.Variable(1), 7.0);
    EXPECT_EQ(macro.Variable(24), 8.0);
    EXPECT_EQ(macro.Variable(9), 250.0);
    EXPECT_EQ(macro.Variable(19), 1500.0);
    // F also sets the caller's feed variable; S is no spindle speed here.
    EXPECT_EQ(program->Variable(4109), 250.0);
    EXPECT_EQ(program->SpindleSpeed(), 120.0);
}

TEST_F(MacroCallTest, AModalCallFollowsEveryStraightMoveUntilCancelled) {
    // Z2 arrives as #26, so the macro goes down by 2 and back up, from Z5 to Z3 to Z5. Its G91
    // stays its own: the caller's X20 still ends at 20, not at 30.
    WriteProgram("O9020.cnc", "G91 G01 Z-#26 F100\nG00 Z#26\nM99\n");
    Run(L"G00 X0 Y0 Z5\nG66 P9020 Z2\nG00 X10\nG01 X20 F100\nG67\nG00 X30");
    // The G66 line makes no call by itself, the macro's own moves do not set off further calls,
    // and the move after G67 has none.
    EXPECT_EQ(Trace(), (Points{{0, 0, 5},
                               {10, 0, 5}, {-1, -1, -1}, {10, 0, 3}, {10, 0, 5},
                               {20, 0, 5}, {-1, -1, -1}, {20, 0, 3}, {20, 0, 5},
                               {30, 0, 5}}));
}

TEST_F(MacroCallTest, RefusedMacroCallsAreProgramErrors) {
    // The program calls itself, which is the simplest way to reach the nesting limit.
    WriteProgram("O9030.cnc", "G65 P9030\nM99\n");
    // The expected error is the message text followed by the offending value. The first two calls
    // are refused before anything opens, while the self-call opens as many levels as the limit
    // allows and then reports once.
    const struct {
        const wchar_t* line;
        std::wstring error;
        size_t calls;
    } cases[] = {
        {L"G65 P9010 L10000", Text(L"DLL_ALARM_ERROR_CALL_REPEAT") + L"10000", 0},
        {L"G65 P4444", Text(L"DLL_ALARM_ERROR_SUBPROGRAM_NOTFOUND") + L"O4444", 0},
        {L"G65 P9030", Text(L"DLL_ALARM_ERROR_CALL_TOODEEP") + L"O9030", static_cast<size_t>(kMaxMacroNesting)},
    };
    for (const auto& c : cases) {
        // The records are shared between runs, so they are emptied before each case; otherwise the
        // count of one error would fail from the second case on.
        recording_interp::ResetInterpreterRecords();
        Run(c.line);
        ASSERT_EQ(ErrorRecords().size(), 1u);
        EXPECT_EQ(ErrorRecords()[0].text, c.error);
        EXPECT_EQ(Reports(InstructionOpenSub).size(), c.calls);
    }
    // Reading a program file can create a missing one, but a call that finds no program must leave
    // none behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "O4444.cnc"));
}

TEST_F(MacroCallTest, ANameThatWouldLeaveTheProgramFolderIsRefusedAndCreatesNothing) {
    // The program folder is a subfolder; a program lies one level above it.
    const std::filesystem::path area = folder_ / "area";
    const std::filesystem::path programs = area / "programs";
    // The folder "O" makes the hostile name resolvable: programs/O/../../1.cnc leads to
    // area/1.cnc. Without it the open could fail for lack of a folder and the test would prove
    // nothing.
    std::filesystem::create_directories(programs / "O");
    WriteFile(area / "1.cnc", "G01 X99\n");
    auto program = std::make_unique<CGCProgramPath>(lomdrak::CurrentRuleTables(), programs.wstring(), L"O0001");
    program->SetDataTables(lomdrak::dataTables().Current());
    program->ParseText(0, L"G65 P/../../1", VECTOR3D());
    BuildAndReplay(*program);
    ASSERT_EQ(ErrorRecords().size(), 1u);
    EXPECT_EQ(ErrorRecords()[0].text, Text(L"DLL_ALARM_ERROR_CALL_NAME") + L"O/../../1");
    EXPECT_TRUE(Reports(InstructionOpenSub).empty());
    // The file outside holds G01 X99, so a straight move among the reports would show that it had
    // been loaded.
    EXPECT_TRUE(Reports(InstructionLineInterpolation).empty());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(area)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 3u);  // programs, programs/O and 1.cnc

    // Whatever the text, only "O" and digits make a name.
    for (const std::wstring name : {L"", L"1.5", L"12a", L"../O1", L"1/2", L"\\1"}) {
        CGCProgramPath called(*program, true);
        called.SetDataTables(lomdrak::dataTables().Current());
        CGCInstruction* current = nullptr;
        std::vector<std::wstring> errors;
        // LoadSubprogram puts the "O" in front itself, as the error text shows. Even the empty
        // name is refused, since "O" alone has no digits.
        EXPECT_FALSE(called.LoadSubprogram(name, &current, &errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], Text(L"DLL_ALARM_ERROR_CALL_NAME") + L"O" + name);
    }
}

}  // namespace
