// A rule file as the dialect of a program run: the input is read as a rule
// file and replaces the code rules (first byte even) or the macro rules
// (odd); a program using most of the language is then parsed, its path built
// and replayed with it.
#include "fuzz_environment.h"
#include "fuzz_file.h"

#include "keyvalue_file.h"
#include "library.h"
#include "program/program.h"
#include "rules/rule_table.h"
#include "rules/rule_tables.h"

#include <memory>

namespace {

constexpr long kBlockLimit = 2000;
constexpr long kSizeLimit = 100000;

constexpr const wchar_t* kProgram =
    L"O0001\n"
    L"N10 G90 G54 G17 G21 G94 G40 G49 G80\n"
    L"N20 T1 M06 S1200 M03\n"
    L"N30 G00 X10 Y20 Z5 F300\n"
    L"N40 G01 Z-1 F120 H01 G43\n"
    L"N50 G41 D02 X30 Y40\n"
    L"N60 G02 X40 Y30 R10\n"
    L"N70 G03 X30 Y20 I-10 J0\n"
    L"N80 G40 G01 X0 Y0 ,R2\n"
    L"#1=0\n"
    L"WHILE [#1 LT 3] DO1\n"
    L"#1=#1+1 #2=SIN[#1*30]+ABS[-2]\n"
    L"G91 G01 X[#1] Y#2\n"
    L"END1\n"
    L"IF [#1 EQ 3] GOTO 100\n"
    L"G90 G81 X5 Y5 Z-3 R2 F100 K2\n"
    L"N100 G80 G28 Z0\n"
    L"G65 P9000 A1 B2\n"
    L"G52 X1 Y1\n"
    L"G68 X0 Y0 R30\n"
    L"G51 X0 Y0 P2\n"
    L"G69 G50 M05\n"
    L"M30\n";

int AcceptMotion(int*, int*, short*, double*, double*, double*, double*, double*, double*, double*, double*,
                 double*, double*, double*, double*, double*) {
    return 1;
}

void IgnoreError(const wchar_t*, int*, int*, const wchar_t*) {}

void AnswerOffset(unsigned char*, double* x, double* y, double* z) {
    *x = 0.0;
    *y = 0.0;
    *z = 100.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz_support::PrepareInterpreter();
    auto& library = lomdrak::Library();
    library.motion = &AcceptMotion;
    library.error = &IgnoreError;
    library.offset = &AnswerOffset;

    const auto file = fuzz_support::WriteScratchFile("rules.cmt", data + 1, size - 1);
    auto table = std::make_shared<lomdrak::RuleTable>();
    lomdrak::ReadKeyValueFileAnsi(file.wstring(), 0, [&](int, const std::wstring& key, const std::wstring& value) {
        table->AddLine(key, value);
    });
    lomdrak::RuleTables rules = lomdrak::CurrentRuleTables();
    if (data[0] % 2 == 0) {
        rules.code = table;
    } else {
        rules.macro = table;
    }

    auto program = std::make_unique<CGCProgramPath>(rules, fuzz_support::ScratchFolder().wstring(), L"O0001");
    program->SetDataTables(fuzz_support::FreshDataTables());
    program->SetBlockLimit(kBlockLimit);
    program->SetSizeLimit(kSizeLimit);
    program->ParseText(0, kProgram, VECTOR3D{});
    program->BuildPath();
    program->Replay();
    return 0;
}
