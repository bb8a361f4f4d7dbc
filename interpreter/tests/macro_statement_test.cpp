// Macro statements: IF ... GOTO / THEN, assignment lists, WHILE ... DO and
// END, with the results the program acts on and their error texts.
#include "macro_test_fixture.h"

namespace {

using lomdrak::macro_result::kAssignmentsDone;
using lomdrak::macro_result::kError;
using lomdrak::macro_result::kIfFalse;
using lomdrak::macro_result::kThenDone;

struct StatementCase {
    const wchar_t* line;
    // Statement calls return one int for two things: a jump target or loop number, or one of the
    // macro_result codes.
    int expected;
    std::wstring error;  // empty: no error
};

class MacroStatementTest : public MacroTest {
protected:
    void SetUp() override {
        MacroTest::SetUp();
        Set(1, 1.0);
        // #2 has a fraction so that a computed target shows how it becomes a whole number: #2+10
        // is 12.7 and jumps to 12.
        Set(2, 2.7);
        Set(3, 20.0);
    }
    int If(const std::wstring& line) { return Evaluator().ExecuteIf(line); }
    int Assign(const std::wstring& text) { return Evaluator().ExecuteAssignments(text); }
    // The statement has run by the time its result arrives here, so callers clear errors_ before
    // they make the call.
    void Check(const StatementCase& c, int result) {
        EXPECT_EQ(result, c.expected) << Narrow(c.line);
        if (c.error.empty()) {
            EXPECT_TRUE(errors_.empty()) << Narrow(c.line) << ": " << (errors_.empty() ? "" : Narrow(errors_[0]));
        } else {
            ASSERT_EQ(errors_.size(), 1u) << Narrow(c.line);
            EXPECT_EQ(errors_[0], c.error) << Narrow(c.line);
        }
    }
};

TEST_F(MacroStatementTest, IfGotoGivesTheTargetWhenTheConditionHolds) {
    // Blanks between the words are optional, a leading N word is skipped and GO works like GOTO.
    // Targets are computed, so 12+3 jumps to 15, and a comment behind the target doesn't count. A
    // condition that is false gives kIfFalse without an error.
    const StatementCase cases[] = {
        {L"IF [#1 EQ 1] GOTO 100", 100, L""},
        {L"IF[#1GT0]GOTO5", 5, L""},
        {L"IF [#1 GT 0] GO 5", 5, L""},
        {L"N10 IF [#1 GT 0] GOTO 20 (BACK TO 30)", 20, L""},
        {L"IF [#1 GT 0] GOTO [#2+10]", 12, L""},
        {L"IF [#1 GT 0] GOTO [#2 + 10] ;", 12, L""},
        {L"IF [#1 GT 0] GOTO #3", 20, L""},
        {L"IF [#1 GT 0] GOTO 12+3", 15, L""},
        // The target is one expression; the rest of the line is not read.
        {L"IF[#1GT0]GOTO5 X3", 5, L""},
        {L"IF [#1 GT 0 AND #3 GT 10] GOTO 7", 7, L""},
        {L"IF [#1 LT 0] GOTO 10", kIfFalse, L""},
        {L"IF [#1 GT 0 AND #3 LT 10] GOTO 7", kIfFalse, L""},
    };
    for (const StatementCase& c : cases) {
        errors_.clear();
        Check(c, If(c.line));
    }
}

TEST_F(MacroStatementTest, IfThenAssignsWhenTheConditionHolds) {
    EXPECT_EQ(If(L"IF [#1 GT 0] THEN #5=5"), kThenDone);
    EXPECT_EQ(Get(5), 5.0);
    EXPECT_EQ(If(L"IF [#1 GT 0] THEN #6 = #3 + 1 (NEXT)"), kThenDone);
    EXPECT_EQ(Get(6), 21.0);
    EXPECT_EQ(If(L"IF [#1 LT 0] THEN #5=9"), kIfFalse);
    // #5 still holds the 5 from the first statement, so the assignment behind a false condition
    // didn't run.
    EXPECT_EQ(Get(5), 5.0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(MacroStatementTest, AFaultyIfStatementIsAnErrorNeverAJump) {
    // A target must be above zero, so 0 and -3 are reported as not found. In 5X3 the letter
    // touches the number and spoils the expression, unlike the blank before X3 in GOTO5 X3. An
    // extra opening bracket gives the bracket error, but a condition with no closing bracket at
    // all gives the IF error.
    const StatementCase cases[] = {
        {L"IF [[#1 GT 0] GOTO 10", kError, Text(L"DLL_ALARM_ERROR_MACRO_MISSING_RBRACKET")},
        {L"IF [#1 GT 0]] GOTO 10", kError, Text(L"DLL_ALARM_ERROR_MACRO_MISSING_LBRACKET")},
        {L"IF [#1 GT 0 GOTO 10", kError, Text(L"DLL_ALARM_ERROR_MACRO_IFERR")},
        {L"IF #1 GT 0 GOTO 10", kError, Text(L"DLL_ALARM_ERROR_MACRO_IFERR")},
        {L"IF [#1 GT 0]", kError, Text(L"DLL_ALARM_ERROR_MACRO_IFERR")},
        {L"IF [#1 GT 0] 10", kError, Text(L"DLL_ALARM_ERROR_MACRO_IFERR")},
        {L"IF [#1 XX 0] GOTO 10", kError, Invalid(L"[#1 XX 0]")},
        {L"IF [#1 GT 0] GOTO", kError, L"GOTO " + Text(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND")},
        {L"IF [#1 GT 0] GOTO (LATER)", kError, L"GOTO " + Text(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND")},
        {L"IF [#1 GT 0] GOTO 5X3", kError, Invalid(L"5X3")},
        {L"IF [#1 GT 0] GOTO -3", kError, L"GOTO " + Text(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND")},
        {L"IF [1 EQ 1] GOTO 0", kError, L"GOTO " + Text(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND")},
        {L"IF [#1 GT 0] GOTO 1/0", kError, Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        {L"IF [#1 GT 0] JUMP 10", kError, Syntax(L"JUMP")},
        {L"WHEN [#1 GT 0] GOTO 5", kError, Syntax(L"WHEN")},
        {L"IF [#1 GT 0] THEN #10000=1", kError, Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"#10000"},
        {L"IF [#1 GT 0] THEN #5=1/0", kError, Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
    };
    for (const StatementCase& c : cases) {
        errors_.clear();
        Check(c, If(c.line));
    }
}

TEST_F(MacroStatementTest, AssignmentsSetLocalsAndTableVariablesInOrder) {
    // The second assignment already sees the first: #4 is 5, so #5 becomes 10.
    EXPECT_EQ(Assign(L"#4=5,#5=#4*2"), kAssignmentsDone);
    EXPECT_EQ(Get(4), 5.0);
    EXPECT_EQ(Get(5), 10.0);

    // The word before the first variable is skipped, and the equals signs and the comma inside the
    // comment start no further assignments.
    EXPECT_EQ(Assign(L"G90 #6 = #3 + 1 (SET X=1, Y=2)"), kAssignmentsDone);
    EXPECT_EQ(Get(6), 21.0);
    EXPECT_EQ(Assign(L"#7= 2*-3 ,  #8 =-2"), kAssignmentsDone);
    EXPECT_EQ(Get(7), -6.0);
    EXPECT_EQ(Get(8), -2.0);

    // A plain number keeps its text as written; a computed value its "%f"
    // text, both cut to seven characters.
    EXPECT_EQ(Assign(L"P3=1.50"), kAssignmentsDone);
    EXPECT_EQ(Get(3), 1.5);
    EXPECT_EQ(program_->VariableText(3), L"1.50");
    // The cut doesn't round: 12.34567 has eight characters and loses the 7, and 1.000000 loses its
    // last zero.
    EXPECT_EQ(Assign(L"#100=12.34567,#101=SIN[30]*2"), kAssignmentsDone);
    EXPECT_EQ(program_->VariableText(100), L"12.3456");
    EXPECT_DOUBLE_EQ(Get(101), 1.0);
    EXPECT_EQ(program_->VariableText(101), L"1.00000");
    EXPECT_EQ(Assign(L"#5003=1"), kAssignmentsDone);  // the table's last row
    EXPECT_EQ(Get(5003), 1.0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(MacroStatementTest, AFailedAssignmentStopsTheListWithAnError) {
    // In the list #4=1/0,#5=9 the second assignment must not run after the first fails. A value
    // has to fill its whole part of the list, so 5 X10 is an error here, while GOTO ignores what
    // follows the blank.
    const StatementCase cases[] = {
        {L"#12345=1", kError, Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"#12345"},
        {L"#5004=1", kError, Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"#5004"},
        {L"P99999999999=1", kError, Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"P99999999999"},
        {L"#4=1/0,#5=9", kError, Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        {L"#4=#9999", kError, Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"#9999"},
        {L"#4=5 X10", kError, Invalid(L"5 X10")},
    };
    for (const StatementCase& c : cases) {
        errors_.clear();
        Check(c, Assign(c.line));
        // The cases share one program, so a value written by a failed case would also show up in
        // the later ones.
        EXPECT_EQ(Get(4), 0.0) << Narrow(c.line);
        EXPECT_EQ(Get(5), 0.0) << Narrow(c.line);
    }
}

TEST_F(MacroStatementTest, WhileGivesItsLoopNumberWhetherTheConditionHoldsOrNot) {
    int loop = 0;
    EXPECT_EQ(Evaluator().ParseWhile(L"WHILE [#1 LT 3] DO 1", loop), 1);
    EXPECT_EQ(loop, 1);
    Set(1, 5.0);
    loop = 0;
    // #1 is 5, so the condition is false: the result is kError, yet the loop number is still
    // delivered and no error text is added. A caller tells this apart from a faulty statement by
    // the error list.
    EXPECT_EQ(Evaluator().ParseWhile(L"N20 WHILE [#1 LT 3] DO 1 (OUTER)", loop), kError);
    EXPECT_EQ(loop, 1);
    loop = 0;
    EXPECT_EQ(Evaluator().ParseWhile(L"WHILE[[#1GT3]AND[#3EQ20]]DO12", loop), 12);
    EXPECT_EQ(loop, 12);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(MacroStatementTest, AFaultyWhileIsAnError) {
    struct Case {
        const wchar_t* line;
        int loop;  // what the loop number becomes (7: untouched)
        std::wstring error;
    };
    // Faults in the frame around the condition, such as a missing DO or loop number, leave the
    // caller's number alone; faults inside the condition set it to kError. 99999999999 doesn't fit
    // a 32-bit int and is treated like a missing number. A syntax error repeats what stands
    // between the bracket and the number, blanks included.
    const Case cases[] = {
        {L"WHILE [#1 LT 3] 1", 7, Syntax(L" ")},
        {L"WHILE [#1 LT 3] GO 1", 7, Syntax(L" GO ")},
        {L"WHILE #1 LT 3 DO 1", 7, Text(L"DLL_ALARM_ERROR_MACRO_WHILEERR")},
        {L"WHILE [#1 LT 3] DO", 7, Text(L"DLL_ALARM_ERROR_MACRO_WHILEERR")},
        {L"WHILE [#1 LT 3] DO 99999999999", 7, Text(L"DLL_ALARM_ERROR_MACRO_WHILEERR")},
        {L"WHILE [#1 XX 3] DO 2", kError, Invalid(L"[#1 XX 3]")},
        {L"WHILE [[#1 LT 3] DO 2", kError, Text(L"DLL_ALARM_ERROR_MACRO_MISSING_RBRACKET")},
        {L"WHILE [#1 LT 3]] DO 2", kError, Text(L"DLL_ALARM_ERROR_MACRO_MISSING_LBRACKET")},
        {L"WHILE [#1 LT 1/0] DO 2", kError, Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
    };
    for (const Case& c : cases) {
        errors_.clear();
        int loop = 7;
        EXPECT_EQ(Evaluator().ParseWhile(c.line, loop), kError) << Narrow(c.line);
        EXPECT_EQ(loop, c.loop) << Narrow(c.line);
        ASSERT_EQ(errors_.size(), 1u) << Narrow(c.line);
        EXPECT_EQ(errors_[0], c.error) << Narrow(c.line);
    }
}

TEST_F(MacroStatementTest, EndGivesTheNumberBehindItsKeyword) {
    // The number must stand behind the keyword: N20 doesn't stand in for it, and neither does a
    // digit in a comment. A failure puts kError in the number as well as in the result.
    const StatementCase cases[] = {
        {L"END 1", 1, L""},
        {L"N20 END 1", 1, L""},
        {L"END2", 2, L""},
        {L"N30 END 3 (LOOP 4)", 3, L""},
        {L"END 12 ;", 12, L""},
        {L"N20 END", kError, Text(L"DLL_ALARM_ERROR_MACRO_ENDERR")},
        {L"END (1)", kError, Text(L"DLL_ALARM_ERROR_MACRO_ENDERR")},
        {L"END 99999999999", kError, Text(L"DLL_ALARM_ERROR_MACRO_ENDERR")},
    };
    for (const StatementCase& c : cases) {
        errors_.clear();
        int number = 7;
        Check(c, Evaluator().ParseEnd(c.line, number));
        EXPECT_EQ(number, c.expected) << Narrow(c.line);
    }
}

TEST(MacroLanguageTexts, EveryMacroErrorKeyHasATextInBothLanguages) {
    const wchar_t* keys[] = {
        L"DLL_ALARM_ERROR_MACRO_DIVBYZERO", L"DLL_ALARM_ERROR_MACRO_DOMAIN",   L"DLL_ALARM_ERROR_MACRO_ENDERR",
        L"DLL_ALARM_ERROR_MACRO_NOVARIABLE", L"DLL_ALARM_ERROR_MACRO_OVERFLOW", L"DLL_ALARM_ERROR_MACRO_TOODEEP",
    };
    for (const int language : {0, 1}) {
        lomdrak::SetLanStringSource(language, std::filesystem::path(NCSIM_BIN_DIR).wstring());
        for (const wchar_t* key : keys) {
            EXPECT_FALSE(lomdrak::LoadLanString(key).empty()) << language << " " << Narrow(key);
        }
    }
    // The language source stays set beyond this test, so it goes back to the values that the
    // fixture's TearDown uses.
    lomdrak::SetLanStringSource(0, L"");
}

}  // namespace
