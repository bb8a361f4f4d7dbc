// Macro expressions: numbers, variables, brackets, operators and functions,
// and the errors that make an expression 0.
#include "macro_test_fixture.h"

#include "macro/macro_text.h"

#include <cmath>
#include "regex_reference.h"

namespace {

struct ValueCase {
    const wchar_t* text;
    double expected;
};

class MacroExpressionTest : public MacroTest {
protected:
    // The base SetUp must run first: it creates the program that Set writes to. Cases below count
    // on these values, such as #3+2 giving 9 under a square root.
    void SetUp() override {
        MacroTest::SetUp();
        Set(1, 2.0);
        Set(3, 7.0);
        Set(5, 5.0);
        Set(100, 4.0);
    }
};

TEST_F(MacroExpressionTest, ComputesWithTheUsualPrecedenceFromLeftToRight) {
    // Operators of equal rank group from the left: 8/2*4 is 4*4 = 16, not 8/8 = 1, and 10-2+3 is
    // 11, not 5. Empty and blank texts and empty brackets are 0 without an error, and so is
    // 1E-400, which is too small for a double.
    const ValueCase cases[] = {
        {L"10-2+3", 11},     {L"2+3*4", 14},   {L"8/2*4", 16},       {L"10-2-3", 5},   {L"12/2/3", 2},
        {L"-5", -5},         {L"+5", 5},       {L"2*-3", -6},        {L"2--3", 5},     {L"-[1+2]*2", -6},
        {L"2*+3", 6},        {L"[1+2]*3", 9},  {L"2*[1+[2*3]]", 14}, {L" 1 + 2 ", 3},  {L"", 0},
        {L"   ", 0},         {L"[]", 0},       {L"1.5", 1.5},        {L".5", 0.5},     {L"1.", 1},
        {L"1E3", 1000},      {L"1.5E-3", 0.0015}, {L"2.5E+1", 25},   {L"1E-400", 0},
    };
    for (const ValueCase& c : cases) {
        // The list belongs to the fixture and outlives the evaluator made for each call, so an
        // error from one case would otherwise also fail the next ones.
        errors_.clear();
        EXPECT_DOUBLE_EQ(Evaluate(c.text), c.expected) << Narrow(c.text);
        EXPECT_TRUE(errors_.empty()) << Narrow(c.text);
    }
}

TEST_F(MacroExpressionTest, ReadsVariablesByHashAndByP) {
    // An index may itself be an expression: #[1+2] reads #3 and gives 7, while P[0+1] reads #1 and
    // gives 2. Leading zeros don't matter, and #2 and #500, which SetUp doesn't set, read as 0
    // rather than as missing variables.
    const ValueCase cases[] = {
        {L"#1", 2},  {L"#3", 7},         {L"P5+1", 6},   {L"1+P5", 6},   {L"#1*#3", 14}, {L"-#1", -2},
        {L"#100", 4}, {L"#2", 0},        {L"#500", 0},   {L"#[1+2]", 7}, {L"P[0+1]", 2},   {L"#01", 2},
    };
    for (const ValueCase& c : cases) {
        errors_.clear();
        EXPECT_DOUBLE_EQ(Evaluate(c.text), c.expected) << Narrow(c.text);
        EXPECT_TRUE(errors_.empty()) << Narrow(c.text);
    }
}

TEST_F(MacroExpressionTest, ComputesEveryFunctionOfTheRuleFile) {
    // ATAN takes a second argument when a bracket follows the slash: ATAN[1]/[-1] picks the
    // quadrant and gives 135, but ATAN[1]/2 is 45 divided by 2. FIX goes down and FUP goes up,
    // also below zero, so FIX[-1.5] is -2. ROUND keeps three decimals and takes halves away from
    // zero: 0.0625 becomes 0.063 and -0.0625 becomes -0.063.
    const ValueCase cases[] = {
        {L"SIN[30]", 0.5},          {L"2*SIN[30]", 1},           {L"COS[60]", 0.5},
        {L"TAN[45]", 1},            {L"ASIN[1]", 90},            {L"ACOS[-1]", 180},
        {L"ATAN[1]/[1]", 45},       {L"ATAN[1]/[-1]", 135},      {L"ATAN[-1]/[-1]", -135},
        {L"ATAN[1]", 45},           {L"ATAN[1]/2", 22.5},        {L"ATAN[1]/[1]+ATAN[1]/[1]", 90},
        {L"ATAN [1] / [0]", 90},    {L"ABS[-3]+SQRT[16]", 7},    {L"FIX[-1.5]", -2},
        {L"FUP[-1.5]", -1},         {L"FIX[1.5]", 1},            {L"FUP[1.5]", 2},
        {L"ROUND[1.23456]", 1.235}, {L"ROUND[-1.2346]", -1.235}, {L"ROUND[0.0625]", 0.063},
        {L"ROUND[-0.0625]", -0.063}, {L"ROUND[-3000000000.0004]", -3000000000.0},
        {L"ROUND[1E300]", 1e300},   {L"EXP[1]", std::exp(1.0)},  {L"EXP[0]", 1},
        {L"SQ[16]", 4},             {L"SQRT [16]", 4},           {L"Sqrt[16]", 4},
        {L"SIN[[30]]", 0.5},        {L"SIN[10+#1*10]", 0.5},     {L"-SQRT[#3+2]", -3},
        {L"SQRT[SQRT[16]]", 2},
    };
    for (const ValueCase& c : cases) {
        errors_.clear();
        // The tolerance grows with the expected value: 180 allows 1.8e-10, while results up to 1
        // in size keep a fixed 1e-12. A fixed limit would ask for more digits than a double has at
        // 1e300.
        EXPECT_NEAR(Evaluate(c.text), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << Narrow(c.text);
        EXPECT_TRUE(errors_.empty()) << Narrow(c.text);
    }
}

struct ErrorCase {
    const wchar_t* text;
    // The texts come from the language source that SetUp selects, so a table of these cases has to
    // be built inside a test body.
    std::wstring error;
};

TEST_F(MacroExpressionTest, AFailedExpressionIsZeroWithOneErrorText) {
    // Deep enough to overflow the stack if the nesting were not bounded.
    const std::wstring deep = std::wstring(100000, L'[') + L"1" + std::wstring(100000, L']');
    // Domain errors name the function, and errors about unknown words or variables repeat the word
    // as written. An unclosed bracket counts as a missing argument list behind a function, as in
    // SIN[30, but as a missing right bracket in [1+2. The last case points into deep, which must
    // outlive the table.
    const ErrorCase cases[] = {
        {L"1/0", Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        {L"5/[#1-2]", Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        {L"1/-0", Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        {L"SQRT[-1]", Text(L"DLL_ALARM_ERROR_MACRO_DOMAIN") + L"SQRT"},
        {L"ASIN[2]", Text(L"DLL_ALARM_ERROR_MACRO_DOMAIN") + L"ASIN"},
        {L"ACOS[-1.5]", Text(L"DLL_ALARM_ERROR_MACRO_DOMAIN") + L"ACOS"},
        {L"TAN[90]", Text(L"DLL_ALARM_ERROR_MACRO_DOMAIN") + L"TAN"},
        {L"TAN[-270]", Text(L"DLL_ALARM_ERROR_MACRO_DOMAIN") + L"TAN"},
        {L"EXP[1000]", Text(L"DLL_ALARM_ERROR_MACRO_DOMAIN") + L"EXP"},
        {L"1E200*1E200", Text(L"DLL_ALARM_ERROR_MACRO_OVERFLOW")},
        {L"1E999", Text(L"DLL_ALARM_ERROR_MACRO_OVERFLOW")},
        {L"A[1]", Text(L"DLL_ALARM_ERROR_MACRO_INVALIDKEY") + L"A"},
        {L"XYZ[1]", Text(L"DLL_ALARM_ERROR_MACRO_INVALIDKEY") + L"XYZ"},
        {L"1+WHILE[1]", Text(L"DLL_ALARM_ERROR_MACRO_INVALIDKEY") + L"WHILE"},
        {L"sin[30]", Text(L"DLL_ALARM_ERROR_MACRO_INVALIDKEY") + L"sin"},
        {L"SIN", Text(L"DLL_ALARM_ERROR_MACRO_FUNCMISSARGLST")},
        {L"SIN 30", Text(L"DLL_ALARM_ERROR_MACRO_FUNCMISSARGLST")},
        {L"SIN[30", Text(L"DLL_ALARM_ERROR_MACRO_FUNCMISSARGLST")},
        {L"ATAN[1]/[2", Text(L"DLL_ALARM_ERROR_MACRO_FUNCMISSARGLST")},
        {L"[1+2", Text(L"DLL_ALARM_ERROR_MACRO_MISSING_RBRACKET")},
        {L"1+2]", Text(L"DLL_ALARM_ERROR_MACRO_MISSING_LBRACKET")},
        {L"#10000", Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"#10000"},
        {L"1+P99999999999", Text(L"DLL_ALARM_ERROR_MACRO_NOVARIABLE") + L"P99999999999"},
        {L"2*", Invalid(L"2*")},
        {L"*3", Invalid(L"*3")},
        {L"2 3", Invalid(L"2 3")},
        {L"#1#3", Invalid(L"#1#3")},
        {L"2[3]", Invalid(L"2[3]")},
        {L"#", Invalid(L"#")},
        {L"#1.5", Invalid(L"#1.5")},
        {L".", Invalid(L".")},
        {L"1=2", Invalid(L"1=2")},
        {L"1,2", Invalid(L"1,2")},
        {deep.c_str(), Text(L"DLL_ALARM_ERROR_MACRO_TOODEEP")},
    };
    for (const ErrorCase& c : cases) {
        errors_.clear();
        EXPECT_EQ(Evaluate(c.text), 0.0) << Narrow(c.text);
        ASSERT_EQ(errors_.size(), 1u) << Narrow(c.text);
        EXPECT_EQ(errors_[0], c.error) << Narrow(c.text);
    }
}

TEST_F(MacroExpressionTest, NoResultIsNegativeZero) {
    // -0.0 compares equal to 0.0, so the sign bit is tested; in plain double arithmetic 0*-1 gives
    // -0.0.
    EXPECT_FALSE(std::signbit(Evaluate(L"-0")));
    EXPECT_FALSE(std::signbit(Evaluate(L"0*-1")));
}

// The dialect names the functions; the evaluator knows only their group and
// number.
TEST_F(MacroExpressionTest, FunctionsAreWhateverTheRuleFileNames) {
    auto macro = std::make_shared<lomdrak::RuleTable>();
    auto add = [&](const wchar_t* name, const wchar_t* group, const wchar_t* number) {
        macro->AddLine(L"codename", name);
        macro->AddLine(L"codefunc", name);
        macro->AddLine(L"group", group);
        macro->AddLine(L"globalname", number);
        macro->AddLine(L"%", L"");
    };
    // In group 201 number 0 is the sine, number 8 gives 0 without an error and number 14 is no
    // function; a word of group 5 can't be called as one either.
    add(L"SINUS", L"201", L"0");
    add(L"NOTHING", L"201", L"8");
    add(L"BEYOND", L"201", L"14");
    add(L"LOOP", L"5", L"0");
    // This replaces the program made by SetUp, so the variables come from the file again and the
    // values set there are gone.
    UseRules(std::make_shared<lomdrak::RuleTable>(), macro);

    EXPECT_NEAR(Evaluate(L"SINUS[30]"), 0.5, 1e-15);
    EXPECT_NEAR(Evaluate(L"SI[30]"), 0.5, 1e-15);  // a prefix is enough
    EXPECT_EQ(Evaluate(L"NOTHING[1+1]+1"), 1.0);
    EXPECT_TRUE(errors_.empty());
    for (const wchar_t* word : {L"COS", L"BEYOND", L"LOOP"}) {
        errors_.clear();
        EXPECT_EQ(Evaluate(std::wstring(word) + L"[1]"), 0.0);
        EXPECT_EQ(errors_, (lomdrak::ErrorList{Text(L"DLL_ALARM_ERROR_MACRO_INVALIDKEY") + word}));
    }
}

TEST(MacroVariableText, IsAHashFollowedByDigitsOnly) {
    for (const wchar_t* yes : {L"#1", L"#12", L"#0005"}) EXPECT_TRUE(lomdrak::MacroEvaluator::IsVariableText(yes));
    for (const wchar_t* no : {L"", L"#", L"1", L"P1", L"#1a", L"#1 ", L" #1", L"#[1]", L"#-1"}) {
        EXPECT_FALSE(lomdrak::MacroEvaluator::IsVariableText(no)) << Narrow(no);
    }
}

// The scanner replaces the dialect's plain-number pattern; both must accept
// exactly the same texts.
TEST(MacroPlainNumber, AcceptsExactlyWhatThePlainNumberPatternAccepts) {
    // The second alternative may be empty, so an empty text and a lone sign match; 5. doesn't,
    // although the evaluator itself reads 1. as 1.
    const std::wregex pattern(L"^[-+]?(([0-9]+)([.]([0-9]+))?|([.]([0-9]+))?)$", std::regex::ECMAScript);
    const wchar_t* texts[] = {L"",     L"-",    L"+",   L"5",     L"-5",   L"+5",   L"1.50", L"-1.50", L".5",
                              L"-.5",  L"5.",   L".",   L"1.2.3", L"+-1",  L"1e3",  L"1E3",  L"#1",    L"1 ",
                              L" 1",   L"0012", L"1..2", L"-.",   L"++1",  L"١",    L"1/2",  L"[1]",   L"00.00"};
    for (const wchar_t* text : texts) {
        EXPECT_EQ(lomdrak::macro_text::IsPlainNumber(text), std::regex_match(std::wstring(text), pattern))
            << Narrow(text);
    }
}

}  // namespace
