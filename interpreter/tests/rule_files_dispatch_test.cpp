// Every entry of the shipped rule files run through the real block dispatch:
// no code the dialect lists may come back "not supported", and the macro
// statements, functions and call arguments must work as the files say.
#include "program_test_fixture.h"

#include "instructions/instruction_sub_macro.h"

#include <cmath>
#include <cwchar>
#include <fstream>
#include <optional>

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class RuleFilesDispatch : public ProgramTest {
protected:
    std::wstring NotSupported(const std::wstring& word) const {
        return Text(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + word + Text(L"DLL_ALARM_ERROR_MACRO_NOTSUPPORT");
    }
    // The errors of every block of a parsed program.
    static std::vector<std::wstring> Errors(const CGCProgram& program) {
        std::vector<std::wstring> errors;
        for (const CGCBlock* block : program.Blocks()) {
            errors.insert(errors.end(), block->Errors().begin(), block->Errors().end());
        }
        return errors;
    }
    static std::string Joined(const std::vector<std::wstring>& errors) {
        std::string text;
        for (const std::wstring& e : errors) text += Narrow(e) + "\n";
        return text;
    }
    void WriteProgram(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name) << text;
    }
};

// The letters the block hands to the dispatch; the others are address words
// it reads itself.
bool IsDispatchedLetter(wchar_t c) { return std::wcschr(L"DFGHMST", c) != nullptr; }

TEST_F(RuleFilesDispatch, NoCodeOfTheCodeRulesIsNotSupported) {
    const lomdrak::RuleTable& code = *lomdrak::CurrentRuleTables().code;
    ASSERT_FALSE(code.IsEmpty());
    WriteProgram("O9000.cnc", "M99\n");
    int dispatched = 0;
    for (const lomdrak::RuleEntry& entry : code.Entries()) {
        if (entry.codename.empty() || !IsDispatchedLetter(entry.codename[0])) continue;
        ++dispatched;
        SCOPED_TRACE(Narrow(entry.codename) + " (" + Narrow(entry.codefunc) + ")");
        // An address code alone is a letter; it needs its number.
        const std::wstring word = entry.codename.size() == 1 ? entry.codename + L"1" : entry.codename;
        // Each code in a program of its own, after a move, with the words its
        // kind usually comes with; a word the code has no use for is harmless.
        const std::wstring text = L"G17 G90 G21 G94\nG00 X0 Y0 Z50\n" + word + L" X10 Y5 Z-5 R2 P9000 Q1 D1 H1 F100\n";
        recording_interp::ResetInterpreterRecords();
        const auto program = Parse(text);
        const std::vector<std::wstring> errors = Errors(*program);
        for (const std::wstring& error : errors) {
            EXPECT_EQ(error.find(Text(L"DLL_ALARM_ERROR_MACRO_NOTSUPPORT")), std::wstring::npos) << Narrow(error);
        }
    }
    EXPECT_GT(dispatched, 60);

    // The check sees the answer: a code missing from the rules gets it.
    const auto unknown = Parse(L"G17 G90\nG07 X1\n");
    EXPECT_EQ(Errors(*unknown), std::vector<std::wstring>{NotSupported(L"G07")});
}

TEST_F(RuleFilesDispatch, EveryMacroArgumentReachesTheVariableItsEntryNames) {
    const lomdrak::RuleTable& macro = *lomdrak::CurrentRuleTables().macro;
    ASSERT_FALSE(macro.IsEmpty());
    WriteProgram("O9001.cnc", "M99\n");
    // One call with every argument the rules list, each with a value of its
    // own; P names the program and L the repeat count.
    std::wstring call = L"G65 P9001 L1";
    std::vector<std::pair<short, double>> expected;
    for (const lomdrak::RuleEntry& entry : macro.Entries()) {
        if (entry.codefunc != L"GMacroArgument" || entry.globalname < 1 || entry.globalname > 32) continue;
        const double value = 100 + entry.globalname;
        call += L" " + entry.codename + std::to_wstring(static_cast<int>(value));
        expected.emplace_back(entry.globalname, value);
    }
    ASSERT_GT(expected.size(), 15u);
    const auto program = Parse(call + L"\n");
    EXPECT_TRUE(Errors(*program).empty()) << Joined(Errors(*program));

    const CGCInstructionSubMacro* macroCall = nullptr;
    for (const CGCBlock* block : program->Blocks()) {
        for (const auto& instruction : block->Instructions()) {
            if (const auto* c = dynamic_cast<const CGCInstructionSubMacro*>(instruction.get())) macroCall = c;
        }
    }
    ASSERT_NE(macroCall, nullptr) << Narrow(call);
    ASSERT_EQ(macroCall->CalledProgramCount(), 1);
    for (const auto& [variable, value] : expected) {
        EXPECT_EQ(macroCall->CalledProgram(0)->Variable(variable), value) << "#" << variable;
    }
}

TEST_F(RuleFilesDispatch, EveryMacroStatementAndFunctionRuns) {
    const lomdrak::RuleTable& macro = *lomdrak::CurrentRuleTables().macro;
    int functions = 0;
    for (const lomdrak::RuleEntry& entry : macro.Entries()) {
        if (entry.group != 201) continue;
        ++functions;
        SCOPED_TRACE(Narrow(entry.codename));
        // 0.5 lies in the domain of every function.
        const auto program = Parse(L"#1=" + entry.codename + L"[0.5]\n");
        EXPECT_TRUE(Errors(*program).empty()) << Joined(Errors(*program));
        const std::optional<double> result = program->Variable(1);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(std::isfinite(*result));
    }
    EXPECT_GT(functions, 10);

    // The statements, each used once.
    for (const wchar_t* statement : {L"IF", L"WHILE", L"END", L"GOTO"}) {
        EXPECT_FALSE(macro.Find(statement).IsEmpty()) << Narrow(statement);
    }
    const auto program = Parse(L"#1=0\nWHILE[#1LT3]DO1\n#1=#1+1\nEND1\nIF[#1EQ3]GOTO10\n#2=1\nN10 #3=#1\n");
    EXPECT_TRUE(Errors(*program).empty()) << Joined(Errors(*program));
    EXPECT_EQ(program->Variable(3), 3.0);
    EXPECT_TRUE(program->VariableText(2).empty());
}

}  // namespace
