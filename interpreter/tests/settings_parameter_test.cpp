// The parameter setting: tool and work offsets written into the data tables
// while the program is parsed.
#include "program_test_fixture.h"

#include "lan_text.h"

namespace {

// Both accessors fetch the current tables anew at each call, so a check after a parse sees what
// that parse wrote.
class ParameterSettingTest : public ProgramTest {
protected:
    lomdrak::CDataComp& Offsets() const { return *lomdrak::dataTables().Current().offsets; }
    lomdrak::CDataCoordSystem& Systems() const { return *lomdrak::dataTables().Current().coordinates; }
};

TEST_F(ParameterSettingTest, AToolOffsetSettingWritesItsColumnAndReportsTheMark) {
    // L chooses the column, P the row and R the value: L10 to L13 write columns 0 to 3. For
    // example, G10 L12 P400 R4 puts 4.0 into row 400, column 2. The table is checked before the
    // replay because the writing happens during the parse.
    auto program = Parse(L"G10 L10 P3 R5.5\nG10 L11 P3 R0.2\nG10 L12 P400 R4\nG10 L13 P1 R-0.1");
    EXPECT_EQ(Offsets().GetValue(3, 0), 5.5);
    EXPECT_EQ(Offsets().GetValue(3, 1), 0.2);
    EXPECT_EQ(Offsets().GetValue(400, 2), 4.0);
    EXPECT_EQ(Offsets().GetValue(1, 3), -0.1);
    BuildAndReplay(*program);
    const auto reports = Reports(InstructionParameterSetting);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].values[6], 1.0);  // the tool-offset mark
    EXPECT_EQ(reports[0].values[9], 5.5);  // R
    EXPECT_EQ(reports[0].values[10], 3.0);  // P
    EXPECT_TRUE(recording_interp::ErrorRecords().empty());
}

TEST_F(ParameterSettingTest, AWorkOffsetSettingWritesTheGivenAxesOfItsSystem) {
    // Y is preset to 7 so that an axis left out of the block can be told from one written as 0.
    Systems().SetValue(1, 1, 7.0);
    auto program = Parse(L"G10 L2 P1 X-100\nG10 L2 P6 X1 Y2 Z3");
    EXPECT_EQ(Systems().GetValue(1, 0), -100.0);
    EXPECT_EQ(Systems().GetValue(1, 1), 7.0);  // Y not given
    EXPECT_EQ(Systems().GetValue(6, 2), 3.0);
    BuildAndReplay(*program);
    const auto reports = Reports(InstructionParameterSetting);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].values[0], -100.0);
    EXPECT_EQ(reports[0].values[6], 0.0);  // the work-offset mark
}

TEST_F(ParameterSettingTest, ALaterBlockUsesTheOffsetWrittenBefore) {
    // Each offset has to be in its table before the next block is parsed. The first move ends at
    // 50 + 1 = 51 in X, the second at 0 + 10 = 10 in Z.
    auto program = Parse(L"G10 L2 P2 X50\nG55 G01 X1 F100\nG10 L10 P1 R10\nG43 H1 G01 Z0");
    BuildAndReplay(*program);
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].values[3], 51.0);
    EXPECT_EQ(moves[1].values[5], 10.0);
}

TEST_F(ParameterSettingTest, InchWordsAreWrittenInMillimetres) {
    // G20 stays in force for the following lines: 1 inch is stored as 25.4 and 0.5 inch as 12.7.
    Parse(L"G20\nG10 L2 P1 X1.\nG10 L10 P2 R0.5");
    EXPECT_DOUBLE_EQ(Systems().GetValue(1, 0), 25.4);
    EXPECT_DOUBLE_EQ(Offsets().GetValue(2, 0), 12.7);
}

TEST_F(ParameterSettingTest, ARowOutsideTheTableIsAProgramErrorAndWritesNothing) {
    struct Case {
        const wchar_t* text;
        const wchar_t* p;
    };
    // P7 and P401 are one past the last rows accepted, 6 and 400. The other two try a negative row
    // and one far too large.
    const Case cases[] = {{L"G10 L2 P7 X5 Y5", L"P7"},
                          {L"G10 L10 P401 R1", L"P401"},
                          {L"G10 L12 P-1 R1", L"P-1"},
                          {L"G10 L2 P100000 X5", L"P100000"}};
    for (const Case& c : cases) {
        // The records are cleared for each case so that the single error counted below belongs to
        // this case.
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(std::wstring(c.text) + L"\nG01 X1 F100");
        // The faulty line is the first of the text but is found at index 1, not 0.
        const CGCBlock* block = program->Blocks()[1];
        ASSERT_EQ(block->Errors().size(), 1u);
        // The message ends with the P word as it was written, for example P7.
        EXPECT_EQ(block->Errors()[0], Text(L"DLL_ALARM_ERROR_PARAM_ROW") + c.p);
        BuildAndReplay(*program);
        ASSERT_EQ(recording_interp::ErrorRecords().size(), 1u);
        EXPECT_EQ(program->PathList().size(), 1u);  // the path stops at the faulty block
    }
    for (int row = 0; row < lomdrak::CDataCoordSystem::kRows; ++row) {
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(Systems().GetValue(row, axis), 0.0);
    }
    // Row 400 is checked because a row number limited to the table, instead of refused, would have
    // written there.
    for (int column = 0; column < lomdrak::CDataComp::kColumns; ++column) {
        EXPECT_EQ(Offsets().GetValue(400, column), 0.0);
    }
}

TEST_F(ParameterSettingTest, NoNumberOrAnUnknownKindOfDataDoesNothingQuietly) {
    // The lines try row 0 for both kinds of data, an unknown L, a missing L and a missing P. None
    // is an error, and rows 0 and 1 of the tool table must stay untouched.
    auto program = Parse(L"G10 L2 P0 X5\nG10 L10 P0 R5\nG10 L5 P1 R5\nG10 P1 R5\nG10 L10 R5");
    for (const CGCBlock* block : program->Blocks()) EXPECT_FALSE(block->HasErrors());
    EXPECT_EQ(Systems().GetValue(0, 0), 0.0);
    for (int column = 0; column < lomdrak::CDataComp::kColumns; ++column) {
        EXPECT_EQ(Offsets().GetValue(0, column), 0.0);
        EXPECT_EQ(Offsets().GetValue(1, column), 0.0);
    }
    BuildAndReplay(*program);
    const auto reports = Reports(InstructionParameterSetting);
    // Settings that write nothing are still reported during the replay, one for each line.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[1].values[6], 1.0);  // a tool-offset setting is marked even without P
}

}  // namespace
