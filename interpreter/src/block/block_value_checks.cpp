// The values of a block's instructions that no machine would run with.
#include "block/block.h"
#include "instructions/instruction.h"
#include "instructions/instruction_line.h"
#include "lan_text.h"

#include <lomdrak/Lomdrak.h>

namespace {

bool IsFeedMoveKind(short kind) {
    return kind == InstructionLineInterpolation || kind == InstructionCircleCW || kind == InstructionCircleCCW ||
           kind == InstructionCannedCycle;
}

// A G01 without axis words moves nothing and needs no feed.
bool MovesNothing(const CGCInstruction& instruction) {
    const auto* line = dynamic_cast<const CGCInstructionLine*>(&instruction);
    return line != nullptr && line->HoldsPosition();
}

bool HasNegativeDwell(const CGCInstruction& instruction) {
    const short kind = instruction.Kind();
    if (kind == InstructionDwell) return instruction.ReadWord(0) != nullptr && instruction.ProgrammedAt(0) < 0.0;
    if (kind == InstructionCannedCycle) return instruction.ReadWord(kSlotP) != nullptr && instruction.ProgrammedAt(kSlotP) < 0.0;
    return false;
}

}  // namespace

void CGCBlock::CheckValues() {
    // A block that already failed (an unreadable F, say) says nothing more.
    if (HasErrors()) return;
    bool feedMissing = false;
    bool negativeDwell = false;
    for (const auto& instruction : instructions_) {
        if (IsFeedMoveKind(instruction->Kind()) && !(*Feed() > 0.0) && !MovesNothing(*instruction)) {
            feedMissing = true;
        }
        if (HasNegativeDwell(*instruction)) negativeDwell = true;
    }
    if (feedMissing) Errors().push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_FEED_ZERO"));
    if (negativeDwell) Errors().push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_DWELL_NEGATIVE"));
}
