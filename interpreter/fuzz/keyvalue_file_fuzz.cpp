// A key=value file (the format of the rule and code tips files): read line
// by line, and loaded as a code tips file whose tips are then looked up.
#include "fuzz_environment.h"
#include "fuzz_file.h"

#include "keyvalue_file.h"
#include "tips/code_tips.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::PrepareInterpreter();
    const auto file = fuzz_support::WriteScratchFile("tips.txt", data, size);
    std::size_t lines = 0;
    const auto count = [&](int context, const std::wstring&, const std::wstring&) {
        if (context != 7) std::abort();
        ++lines;
    };
    if (!lomdrak::ReadKeyValueFile(file.wstring(), 7, count)) std::abort();
    if (!lomdrak::ReadKeyValueFileAnsi(file.wstring(), 7, count)) std::abort();

    lomdrak::CodeTipTable tips;
    tips.Load(file.wstring());
    for (const wchar_t* code : {L"G00", L"G1", L"G", L"G81", L"G9999999999", L"M03", L""}) {
        tips.Tip(code);
        tips.Format(code);
    }
    return 0;
}
