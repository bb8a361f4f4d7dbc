// Block parsing: the word scanner, pending words, statements, GOTO and the
// block result.
#include "program_test_fixture.h"

#include "block/word_extractor.h"
#include "rules/rule_table.h"

using recording_interp::MotionRecords;

namespace {

// Feeds single lines to a program that starts from empty text. The program, its modal state and
// the current instruction carry over from one ParseLine to the next, so the order of the lines
// within a test matters.
class BlockTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        program_ = Parse(L"");
        // Even empty text yields a first block with instructions; the last of them is the one the
        // first parsed line continues from.
        current_ = program_->Blocks().front()->Instructions().back().get();
    }
    // Parses one more line as the next block of the program.
    CGCBlock& ParseLine(std::wstring line, int* result = nullptr) {
        CGCBlock* block = program_->NewBlock();
        block->SetLineIndex(1);
        // Parse may rewrite the line and moves current_ on to the instruction the next line builds
        // upon. FinishInstructions has to follow it before a test looks at the block.
        const int r = block->Parse(line, &current_);
        block->FinishInstructions();
        program_->AddBlock(block);
        // Saved after the parse, so it holds the line as Parse left it.
        lastLine_ = line;
        if (result != nullptr) *result = r;
        return *block;
    }
    int Result(const std::wstring& line) {
        int result = 0;
        ParseLine(line, &result);
        return result;
    }

    std::unique_ptr<CGCProgramPath> program_;
    CGCInstruction* current_ = nullptr;
    std::wstring lastLine_;
};

// "N10 " takes four characters, so the statement starts at index 4. Index 0 of Given and
// ProgrammedAt is X and index 1 is Y.
TEST_F(BlockTest, TheNWordGivesTheSequenceNumberAndTheStatementStart) {
    CGCBlock& block = ParseLine(L"N10 G01 X10 ;");
    EXPECT_EQ(block.SequenceNumber(), 10);
    EXPECT_EQ(block.TextStart(), 4);
    ASSERT_EQ(block.Instructions().size(), 1u);
    const CGCInstruction& move = *block.Instructions()[0];
    EXPECT_EQ(move.Kind(), InstructionLineInterpolation);
    EXPECT_TRUE(move.Given(0));
    EXPECT_FALSE(move.Given(1));
    EXPECT_EQ(move.ProgrammedAt(0), 10.0);
}

// The second line names no motion: its words are held until the G01 of the line before is applied
// to them, after which none may be left pending.
TEST_F(BlockTest, AddressWordsBeforeAMotionWaitForIt) {
    ParseLine(L"G01 X1");
    CGCBlock& block = ParseLine(L"x10 y20");
    EXPECT_EQ(lastLine_, L"X10 Y20");  // raised in the line itself
    ASSERT_EQ(block.Instructions().size(), 1u);
    const CGCInstruction& move = *block.Instructions()[0];
    EXPECT_EQ(move.Kind(), InstructionLineInterpolation);
    EXPECT_EQ(move.ProgrammedAt(0), 10.0);
    EXPECT_EQ(move.ProgrammedAt(1), 20.0);
    EXPECT_FALSE(block.HasPendingWords());
}

// The lines of the loop run one after another on the same program, so the position X5 Y6 Z7 has to
// survive all of them, not just the first.
TEST_F(BlockTest, AMotionCodeWithoutAxisWordsStaysWhereItIs) {
    ParseLine(L"G00 X5 Y6 Z7");
    for (const std::wstring line : {L"G01", L"G91 G01", L"G00 G17 G40 G49 G80 G90"}) {
        CGCBlock& block = ParseLine(line);
        const CGCInstruction* move = nullptr;
        for (const auto& instruction : block.Instructions()) {
            // Rapid and line moves have the lowest kinds, so this comparison skips the plane, mode
            // and cancel instructions of the same block; with several motions the last one is
            // kept.
            if (instruction->Kind() <= InstructionLineInterpolation) move = instruction.get();
        }
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->EndPoint().x, 5.0) << std::string(line.begin(), line.end());
        EXPECT_EQ(move->EndPoint().y, 6.0);
        EXPECT_EQ(move->EndPoint().z, 7.0);
    }
}

TEST_F(BlockTest, ACommentEndsTheScan) {
    CGCBlock& block = ParseLine(L"G01 X5 (Y7)");
    const CGCInstruction& move = *block.Instructions()[0];
    EXPECT_TRUE(move.Given(0));
    EXPECT_FALSE(move.Given(1));
}

// A statement's result is a number for the caller: the GOTO target, the DO or END number, or a
// code such as kBlockIfFalse. With #1 = 2, the first IF holds and gives 5. Both WHILE lines give
// 2, and only the statement kind tells that 2 < 3 enters the loop while 2 > 3 skips it. An
// assignment gives 0 and stores 2 * 2 = 4.
TEST_F(BlockTest, StatementsGiveTheirResults) {
    program_->SetVariable(1, 2.0);
    EXPECT_EQ(Result(L"IF[#1GT0]GOTO5 X3"), 5);
    EXPECT_EQ(program_->Blocks().back()->StatementKind(), kStatementIf);
    EXPECT_EQ(Result(L"IF [#1 LT 0] GOTO 5"), kBlockIfFalse);
    EXPECT_EQ(Result(L"N5 GOTO 12"), 12);
    EXPECT_EQ(program_->Blocks().back()->StatementKind(), kStatementGoto);
    EXPECT_EQ(Result(L"GOTO10 (LOOP)"), 10);
    EXPECT_EQ(Result(L"WHILE [#1 LT 3] DO2"), 2);
    EXPECT_EQ(program_->Blocks().back()->StatementKind(), kStatementWhile);
    EXPECT_EQ(Result(L"WHILE [#1 GT 3] DO2"), 2);
    EXPECT_EQ(program_->Blocks().back()->StatementKind(), kStatementWhileSkipped);
    EXPECT_EQ(Result(L"N20 END 1"), 1);
    EXPECT_EQ(program_->Blocks().back()->StatementKind(), kStatementEnd);
    EXPECT_EQ(Result(L"#2=#1*2"), 0);
    EXPECT_EQ(program_->Variable(2), 4.0);
}

// The end result must not be overwritten by a word that follows M30, nor lost when one comes
// before it, so both orders are tried.
TEST_F(BlockTest, TheProgramEndStaysTheBlockResult) {
    EXPECT_EQ(Result(L"X0 M30"), kBlockProgramEnd);
    EXPECT_EQ(Result(L"M30 X0"), kBlockProgramEnd);
    EXPECT_EQ(Result(L"M02"), kBlockProgramEnd);
    EXPECT_EQ(Result(L"G01 X1"), kBlockNothing);
}

TEST_F(BlockTest, BadKeywordsAreErrors) {
    struct Case {
        std::wstring line;
        std::wstring error;
    };
    // An unknown keyword is reported with the letters that were cut from the line, so "ZZ5" names
    // ZZ and "MQ1" names MQ. A GOTO without a usable target has its own message.
    const Case cases[] = {
        {L"ZZ5", Text(L"DLL_ALARM_ERROR") + L"ZZ" + Text(L"DLL_ALARM_ERROR_INVALIDINS")},
        {L"GOXX", Text(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + L"GOXX" + Text(L"DLL_ALARM_ERROR_MACRO_IDRNOTFOUND")},
        {L"GOTO", L"GOTO " + Text(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND")},
        // A target below 1 names no line; -1000 must not end the program.
        {L"GOTO-1000", L"GOTO " + Text(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND")},
        {L"GOTO0", L"GOTO " + Text(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND")},
        {L"MQ1", Text(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + L"MQ" + Text(L"DLL_ALARM_ERROR_MACRO_IDRNOTFOUND")},
    };
    // The cases share one program, but errors are kept per block, so each new block must hold
    // exactly one.
    for (const Case& c : cases) {
        int result = 0;
        CGCBlock& block = ParseLine(c.line, &result);
        EXPECT_EQ(result, kBlockStatementError) << std::string(c.line.begin(), c.line.end());
        ASSERT_EQ(block.Errors().size(), 1u) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(block.Errors()[0], c.error);
    }
}

// An expression keeps all its decimals on the way to the axis value: 2.123456789 + 2 =
// 4.123456789. A value that went through display text with three decimals would fail here.
TEST_F(BlockTest, ExpressionWordsKeepTheirFullValue) {
    program_->SetVariable(1, 2.123456789);
    CGCBlock& block = ParseLine(L"G01 X[#1+2] Y#1");
    const CGCInstruction& move = *block.Instructions()[0];
    EXPECT_DOUBLE_EQ(move.ProgrammedAt(0), 4.123456789);
    EXPECT_DOUBLE_EQ(move.ProgrammedAt(1), 2.123456789);

    // A variable may also hold text and supply the number of a code: with #3 as "1", G#3 is read
    // as G1.
    program_->SetVariableText(3, L"1");
    CGCBlock& code = ParseLine(L"G#3 X1");  // G1
    ASSERT_EQ(code.Instructions().size(), 1u);
    EXPECT_EQ(code.Instructions()[0]->Kind(), InstructionLineInterpolation);
}

// The value has 17 characters and 5000 spaces separate it from Y2, so a buffer of fixed length for
// either the word or the line would cut something off.
TEST_F(BlockTest, LongLinesAndLongValuesAreReadWhole) {
    const std::wstring digits = L"1234567890.123456";
    std::wstring line = L"G01 X" + digits + L" " + std::wstring(5000, L' ') + L"Y2";
    CGCBlock& block = ParseLine(line);
    const CGCInstruction& move = *block.Instructions()[0];
    EXPECT_DOUBLE_EQ(move.ProgrammedAt(0), 1234567890.123456);
    EXPECT_EQ(move.ProgrammedAt(1), 2.0);
}

TEST_F(BlockTest, ABlockWithoutInstructionsReplaysAsTrue) {
    CGCBlock& block = ParseLine(L"");
    // The motion result is set to 0 beforehand, so the true answer comes from having nothing to
    // replay; the empty records confirm that no motion was made.
    recording_interp::SetMotionResult(0);
    EXPECT_TRUE(block.Replay());
    EXPECT_TRUE(MotionRecords().empty());
}

// G91 adds to the end of the previous line, 12.5 + 2.5 = 15, and the programmed value already
// holds the sum, not the increment.
TEST_F(BlockTest, IncrementalWordsAddToTheCopiedPosition) {
    ParseLine(L"G01 X12.5");
    CGCBlock& block = ParseLine(L"G91 G01 X2.5");
    const CGCInstruction* move = block.Instructions().back().get();
    EXPECT_EQ(move->Kind(), InstructionLineInterpolation);
    EXPECT_EQ(move->ProgrammedAt(0), 15.0);
    EXPECT_EQ(move->ActualAt(0), 15.0);
    EXPECT_FALSE(block.Absolute());
}

TEST(WordExtractor, CutsWordsAndClassifiesKeywords) {
    lomdrak::RuleTable macro;
    // A rule is a name line and a function line closed by "%". Only these three words are known,
    // so other keywords in the cases come out as kStatementNone.
    for (const auto& [name, function] : {std::pair{L"IF", L"IF"}, {L"WHILE", L"WHILE"}, {L"GOTO", L"GOTO"}}) {
        macro.AddLine(L"codename", name);
        macro.AddLine(L"codefunc", function);
        macro.AddLine(L"%", L"");
    }
    // The field at is where the scan starts and end is the index just past what it consumed. The
    // statement is -1 for words that are not keywords.
    struct Case {
        std::wstring line;
        std::size_t at;
        lomdrak::WordKind kind;
        std::wstring text;
        std::size_t end;
        short statement;
    };
    // The text of a keyword is at most its first two letters, while end covers the whole run:
    // "WHILE" gives WH and 5, and "GOTO1" gives GO and 5, digit included. "if[1]" from index 4
    // ends at 9, past the bracket, and matches IF in lower case. Blanks inside brackets belong to
    // the expression, and a lone X without a value counts as a keyword.
    const Case cases[] = {
        {L"X-1.5Y2", 0, lomdrak::WordKind::Plain, L"X-1.5", 5, -1},
        {L"X[#1 + 2]Y", 0, lomdrak::WordKind::Expression, L"X[#1 + 2]", 9, -1},
        {L"X#12 Y", 0, lomdrak::WordKind::Expression, L"X#12", 4, -1},
        {L"G01 if[1]", 4, lomdrak::WordKind::Keyword, L"if", 9, kStatementIf},
        {L"WHILE", 0, lomdrak::WordKind::Keyword, L"WH", 5, kStatementWhile},
        {L"GOTO1", 0, lomdrak::WordKind::Keyword, L"GO", 5, kStatementGoto},
        {L"ZZ5", 0, lomdrak::WordKind::Keyword, L"ZZ", 3, kStatementNone},
        {L"G01 X", 4, lomdrak::WordKind::Keyword, L"X", 5, kStatementNone},
    };
    for (const Case& c : cases) {
        const lomdrak::ExtractedWord word = lomdrak::ExtractWord(c.line, c.at, macro);
        const std::string label(c.line.begin(), c.line.end());
        EXPECT_EQ(word.kind, c.kind) << label;
        EXPECT_EQ(word.text, c.text) << label;
        EXPECT_EQ(word.end, c.end) << label;
        EXPECT_EQ(word.statementKind, c.statement) << label;
    }
}

}  // namespace
