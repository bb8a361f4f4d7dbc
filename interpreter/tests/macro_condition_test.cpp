// Conditions: the six comparisons, AND and OR over every comparison,
// bracketed sub-conditions, and malformed conditions.
#include "macro_test_fixture.h"

namespace {

// A condition gives 1 when it holds, 0 when it does not and -1 when it cannot be evaluated.
struct ConditionCase {
    const wchar_t* text;
    int expected;
};

class MacroConditionTest : public MacroTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before variables can be set. The three values stay the
        // same in all tests, so expected results can be worked out from the text alone.
        MacroTest::SetUp();
        Set(1, 1.0);
        Set(2, 2.0);
        Set(3, -1.0);
    }
    int Condition(const std::wstring& text) { return Evaluator().EvaluateCondition(text); }
    void ExpectAll(std::initializer_list<ConditionCase> cases) {
        for (const ConditionCase& c : cases) {
            // Errors are cleared for each case, so a message is blamed on the condition that
            // caused it. A correct result that also raised an error still fails.
            errors_.clear();
            EXPECT_EQ(Condition(c.text), c.expected) << Narrow(c.text);
            EXPECT_TRUE(errors_.empty()) << Narrow(c.text);
        }
    }
};

TEST_F(MacroConditionTest, ComparesTwoExpressions) {
    // Blanks around the operators are optional, and either side may be a whole expression. Angles
    // are in degrees: SIN[30] is 0.5 and ATAN[1]/[1] is 45.
    ExpectAll({
        {L"[#1 EQ 1]", 1},       {L"[#1 EQ #2]", 0},      {L"[#1 NE #2]", 1},         {L"[#1 NE 1]", 0},
        {L"[#2 GT #1]", 1},      {L"[#1 GT #1]", 0},      {L"[#1 GE #1]", 1},         {L"[#1 GE #2]", 0},
        {L"[#1 LT #2]", 1},      {L"[#2 LT #1]", 0},      {L"[#1 LE 1]", 1},          {L"[#2 LE 1]", 0},
        {L"[#1GT0]", 1},         {L"[#1GTP2]", 0},        {L"[#1+1 EQ #2]", 1},       {L"[[#1+1] EQ #2]", 1},
        {L"[#2 EQ [#1+1]]", 1},  {L"[SIN[30] GT 0.4]", 1}, {L"[SIN[30]LT0.4]", 0},   {L"[ATAN[1]/[1] EQ 45]", 1},
        {L"[-#1 LT 0]", 1},      {L"[#3*-2 EQ 2]", 1},
    });
}

TEST_F(MacroConditionTest, EqualMeansCloserThanTheDoubleEpsilonAndNotEqualMeansAnyDifference) {
    // 0.1 + 0.2 differs from 0.3 by about 5.6e-17, which is below the double epsilon of about
    // 2.2e-16. EQ and NE are therefore both true for this pair.
    Set(4, 0.1 + 0.2);
    Set(5, 0.3);
    // The sum is stored as about 1 + 4.4e-16, two steps above 1. That is more than the epsilon, so
    // EQ fails.
    Set(6, 1.0 + 4e-16);
    ExpectAll({{L"[#4 EQ #5]", 1}, {L"[#4 NE #5]", 1}, {L"[#6 EQ 1]", 0}, {L"[#6 NE 1]", 1}});
}

// The two cases on precedence differ only in brackets. Without them the condition is 1 OR (0 AND
// 0), which is 1; with them it is (1 OR 0) AND 0, which is 0.
TEST_F(MacroConditionTest, AndAndOrTestEveryComparison) {
    // #1 = 1, #2 = 2, #3 = -1.
    ExpectAll({
        {L"[#1 GT 0 AND #2 LT 5]", 1},
        {L"[#3 GT 0 AND #2 LT 5]", 0},  // the first comparison counts too
        {L"[#1 GT 0 AND #2 GT 5]", 0},
        {L"[#1 GT 0 OR #2 GT 5]", 1},  // the first comparison counts too
        {L"[#3 GT 0 OR #2 GT 5]", 0},
        {L"[[#1 GT 0] AND [#2 LT 5]]", 1},
        {L"[[#1GT0]AND[#3GT0]]", 0},
        {L"[#1GT0OR#3GT0]", 1},
        {L"[#1 GT 0 ANDP2 EQ 2]", 1},
        // AND binds closer than OR.
        {L"[#1 GT 0 OR #3 GT 0 AND #3 GT 5]", 1},
        {L"[[#1 GT 0 OR #3 GT 0] AND #3 GT 5]", 0},
        {L"[[[#1 GT 0]]]", 1},
    });
}

TEST_F(MacroConditionTest, AMalformedConditionIsAnError) {
    // 100000 nested brackets would exhaust the stack of a recursive evaluator without a depth
    // limit. The nesting is tried around the whole condition and inside an operand. Both strings
    // must outlive the table below, which keeps only pointers to their characters.
    const std::wstring deep = std::wstring(100000, L'[') + L"#1 GT 0" + std::wstring(100000, L']');
    const std::wstring deepOperand = L"[#1 GT " + std::wstring(100000, L'[') + L"0" + std::wstring(100000, L']') + L"]";
    struct Case {
        const wchar_t* text;
        // The complete expected message. Syntax errors quote the condition, while bracket,
        // division and depth errors have a fixed text.
        std::wstring error;
    };
    const Case cases[] = {
        {L"[#1 XX 0]", Invalid(L"[#1 XX 0]")},
        {L"[#1 GT]", Invalid(L"[#1 GT]")},
        {L"[GT 0]", Invalid(L"[GT 0]")},
        {L"[#1 GT 0 AND]", Invalid(L"[#1 GT 0 AND]")},
        {L"[#1 GT 0 GT 1]", Invalid(L"[#1 GT 0 GT 1]")},
        {L"[#1]", Invalid(L"[#1]")},
        {L"[]", Invalid(L"[]")},
        {L"[#1 gt 0]", Invalid(L"[#1 gt 0]")},
        {L"[[#1 GT 0]", Text(L"DLL_ALARM_ERROR_MACRO_MISSING_RBRACKET")},
        {L"[#1 GT 0]]", Text(L"DLL_ALARM_ERROR_MACRO_MISSING_LBRACKET")},
        {L"[#1 GT 1/0]", Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        // Every comparison is evaluated, so a later error is not hidden.
        {L"[1 EQ 1 OR 1/0 GT 0]", Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        {L"[#10000 GT 0]", Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"#10000"},
        {deep.c_str(), Text(L"DLL_ALARM_ERROR_MACRO_TOODEEP")},
        {deepOperand.c_str(), Text(L"DLL_ALARM_ERROR_MACRO_TOODEEP")},
    };
    for (const Case& c : cases) {
        errors_.clear();
        EXPECT_EQ(Condition(c.text), -1) << Narrow(c.text);
        // Exactly one message is allowed, so evaluation must not pile up further errors after the
        // first.
        ASSERT_EQ(errors_.size(), 1u) << Narrow(c.text);
        EXPECT_EQ(errors_[0], c.error) << Narrow(c.text);
    }
}

}  // namespace
