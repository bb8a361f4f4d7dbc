// A canned-cycle script text: loaded, its steps made, copied, and run for a
// cycle at X10 Y20 Z-5 R2 with two repetitions.
#include "fuzz_environment.h"

#include "cycles/script.h"
#include "dimension/coord.h"
#include "instructions/instruction.h"

#include <memory>
#include <vector>

namespace {

CGCCoord CycleWords() {
    // X, Y, Z, I, J, K (repeats), R.
    const double values[] = {10.0, 20.0, -5.0, 0.0, 0.0, 2.0, 2.0};
    CGCCoord words;
    for (int slot = 0; slot < 7; ++slot) {
        if (slot == 3 || slot == 4) continue;
        words.SetWord(slot, std::make_unique<CGCDimWordMM>(values[slot], 1));
        words.MarkGiven(slot);
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::PrepareInterpreter();
    CScript script;
    if (!script.LoadText(fuzz_support::DecodeText(data, size))) return 0;
    script.CreateActions(10.0);
    CScript copy(script);
    copy.SetInitialLevel(5.0);
    copy.SetSpindleSpeed(1000.0);
    for (const short returnFlag : {0, 1}) {
        lomdrak::SubInstructionList list;
        CGCCoord previous(VECTOR3D{0.0, 0.0, 10.0});
        std::vector<std::wstring> errors;
        double xStep = 1.0;
        double yStep = 0.0;
        copy.Run(list, CycleWords(), previous, returnFlag, false, errors, xStep, yStep, VECTOR3D{});
    }
    return 0;
}
