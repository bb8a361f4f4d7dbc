/*
 * Gives callers access to a called program's text, path and first motion. The text travels as an
 * address in a double, the path as element pointers added to the caller's entry. The motion search
 * goes into nested calls through FirstMotionOfCall.
 */
#include "instructions/called_program.h"

#include "block/block.h"
#include "block/dispatch_hooks.h"
#include "instructions/instruction.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

#include <cstdint>

namespace lomdrak {

double CalledProgramTextValue(CGCProgram& program) {
    const ProgramWordTable* table = program.TokenizeText();
    if (table == nullptr) return 0.0;
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(table));
    // A double holds whole numbers exactly up to 2^53, which covers the
    // addresses of user space; any other address could not be read back.
    if (address > (std::uint64_t{1} << 53)) return 0.0;
    return static_cast<double>(address);
}

void SpliceCalledPath(CGCProgram& program, ToolPathElementArray& entry) {
    program.BuildPath();
    for (ToolPathElementArray* calledEntry : program.PathList()) {
        entry.insert(entry.end(), calledEntry->begin(), calledEntry->end());
    }
    // The lists are released only after the loop, which still reads them.
    program.ReleasePathLists();
}

CGCInstruction* FirstMotionOfProgram(const CGCProgram& program) {
    for (const CGCBlock* block : program.Blocks()) {
        const auto& instructions = block->Instructions();
        // Blocks are searched forwards but the instructions within a block backwards, so the last
        // motion of the first block with one wins.
        for (auto it = instructions.rbegin(); it != instructions.rend(); ++it) {
            const short kind = (*it)->Kind();
            // The range test relies on the motion kinds being numbered consecutively.
            if (kind >= InstructionRapidTraverse && kind <= InstructionCannedCycle) return it->get();
            if (kind == InstructionOpenSub) {
                // A call without any motion does not end the search.
                if (CGCInstruction* motion = FirstMotionOfCall(**it)) return motion;
            }
        }
    }
    return nullptr;
}

}  // namespace lomdrak
