// One macro text through the evaluator. The first byte picks what the text
// is read as: an expression, a condition, an IF, WHILE or END line, or an
// assignment list; the rest is the text.
#include "fuzz_environment.h"

#include "macro/macro_evaluator.h"
#include "program/program.h"
#include "rules/rule_tables.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz_support::PrepareInterpreter();
    const std::wstring text = fuzz_support::DecodeText(data + 1, size - 1);
    const lomdrak::DataTableSet tables = fuzz_support::FreshDataTables();
    const int variables = tables.variables->Count();
    CGCProgramPath program(lomdrak::CurrentRuleTables(), fuzz_support::ScratchFolder().wstring(), L"O0001");
    program.SetDataTables(tables);

    lomdrak::ErrorList errors;
    lomdrak::MacroEvaluator evaluator(program, errors);
    int number = 0;
    switch (data[0] % 6) {
        case 0: evaluator.Evaluate(text); break;
        case 1: evaluator.EvaluateCondition(text); break;
        case 2: evaluator.ExecuteIf(text); break;
        case 3: evaluator.ExecuteAssignments(text); break;
        case 4: evaluator.ParseWhile(text, number); break;
        default: evaluator.ParseEnd(text, number); break;
    }
    fuzz_support::CheckTables(tables, variables);
    return 0;
}
