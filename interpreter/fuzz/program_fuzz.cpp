// Program text through parse, path build and replay, as an automatic run
// does them, with fresh data tables for every input and block skip on for
// inputs of odd length. The path is built twice and must come out the same
// both times.
#include "fuzz_environment.h"

#include "block/block.h"
#include "library.h"
#include "program/program.h"
#include "rules/rule_tables.h"

#include <lomdrak/Lomdrak.h>

#include <cstdlib>
#include <memory>

namespace {

// Far below the interpreter's own limit, so that a looping program ends
// within the fuzzer's time-out; a cost per block that is out of bounds
// still shows.
constexpr long kBlockLimit = 1000;
constexpr long kSizeLimit = 100000;

int AcceptMotion(int*, int*, short*, double*, double*, double*, double*, double*, double*, double*, double*,
                 double*, double*, double*, double*, double*) {
    return 1;
}

void IgnoreError(const wchar_t*, int*, int*, const wchar_t*) {}

void AnswerOffset(unsigned char* tool, double* x, double* y, double* z) {
    *x = 100.0;
    *y = 50.0;
    *z = 200.0 - *tool;
}

struct PathShape {
    std::size_t entries = 0;
    std::size_t elements = 0;
    std::size_t points = 0;
    bool operator==(const PathShape&) const = default;
};

PathShape ShapeOf(const ToolPathList& list) {
    PathShape shape;
    shape.entries = list.size();
    for (const ToolPathElementArray* entry : list) {
        shape.elements += entry->size();
        for (const ToolPathElement* element : *entry) shape.points += element->points.size();
    }
    return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::PrepareInterpreter();
    auto& library = lomdrak::Library();
    library.motion = &AcceptMotion;
    library.error = &IgnoreError;
    library.offset = &AnswerOffset;
    // Block skip on for every other input, so that "/" lines are read both ways.
    library.skipBlocks = size % 2 == 1;

    const std::wstring text = fuzz_support::DecodeText(data, size);
    const lomdrak::DataTableSet tables = fuzz_support::FreshDataTables();
    const int variables = tables.variables->Count();
    auto program = std::make_unique<CGCProgramPath>(lomdrak::CurrentRuleTables(),
                                                    fuzz_support::ScratchFolder().wstring(), L"O0001");
    program->SetDataTables(tables);
    program->SetBlockLimit(kBlockLimit);
    program->SetSizeLimit(kSizeLimit);
    program->ParseText(0, text.c_str(), VECTOR3D{});

    program->BuildPath();
    const PathShape first = ShapeOf(program->PathList());
    program->BuildPath();
    if (!(ShapeOf(program->PathList()) == first)) std::abort();

    program->SelectBlock(static_cast<int>(size % (first.entries + 1)));
    program->SelectBlock(-1);
    program->Replay();
    program.reset();
    fuzz_support::CheckTables(tables, variables);
    return 0;
}
