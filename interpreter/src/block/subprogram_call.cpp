/*
 * Expands a subprogram call into one parsed program per repetition, each wrapped in an instruction
 * that the block takes over. The program number and repeat count come from the line, and the rest
 * of the line is then skipped. The first repetition starts from the calling program and each later
 * one from the program before it, so state flows through the chain. Between repetitions the
 * rotation setting is adjusted, and after the last one its feed returns to the caller.
 */
#include "block/subprogram_call.h"

#include "block/block.h"
#include "block/dispatch_handlers.h"
#include "instructions/instruction_sub.h"
#include "instructions/program_number.h"
#include "lan_text.h"
#include "program/program.h"
#include "rules/rule_entry.h"
#include "text_utils.h"

#include <lomdrak/Lomdrak.h>

namespace lomdrak {

namespace {

// Before each further repetition: the angle the earlier repetition left in
// its rotation setting becomes the caller's, and the caller's scaling values
// add to that rotation setting's centre.
void CarryRotationOver(const CGCProgram& earlier, const CGCInstruction* scaling, CGCInstruction* rotation) {
    // This is the earlier program's own instruction, not a copy. It must be changed before the
    // next CGCProgramPath is built from that program.
    CGCInstruction* earlierRotation = earlier.GetModal(InstructionRotation);
    if (earlierRotation == nullptr) return;
    if (earlierRotation->ReadWord(kSlotRadius) != nullptr && rotation != nullptr &&
        rotation->ReadWord(kSlotRadius) != nullptr) {
        rotation->SetWordValue(kSlotRadius, earlierRotation->ProgrammedAt(kSlotRadius), true);
    }
    if (scaling != nullptr) {
        for (int slot = 0; slot < 3; ++slot) {
            // With a centre of 10 and a scaling value of 5 in the same slot, the centre becomes
            // 15.
            earlierRotation->SetProgrammedAt(slot, earlierRotation->ProgrammedAt(slot) + scaling->ProgrammedAt(slot));
        }
    }
}

}  // namespace

void CallSubprogram(DispatchContext& context) {
    if (context.entry.address.empty()) return;
    std::wstring number = SearchLetterValue(context.line, context.entry.address[0]);
    if (number.empty()) return;
    // Number and repeats travel in one text: 1000 with L3 becomes "1000L3". Without an L word the
    // number goes on alone.
    if (const std::wstring repeats = SearchLetterValue(context.line, L'L'); !repeats.empty()) {
        number += L"L" + repeats;
    }
    const int repeatCount = FormatProgramNumber(number);
    // The words after M98 belong to the call, not to the block.
    context.position = static_cast<int>(context.line.size());

    CGCProgram& program = context.program;
    CGCBlock& block = context.block;
    // A count equal to kMaxCallRepeat still runs. A larger one is rejected as a whole, before
    // anything is appended.
    if (repeatCount > kMaxCallRepeat) {
        block.AddError(LoadLanString(L"DLL_ALARM_ERROR_CALL_REPEAT") + IntToText(repeatCount));
        return;
    }
    const CGCInstruction* scaling = program.GetModal(InstructionScale);
    CGCInstruction* rotation = program.GetModal(InstructionRotation);
    const CGCProgram* earlier = nullptr;
    for (int i = 0; i < repeatCount && !program.BlockBudgetExhausted(); ++i) {
        if (earlier != nullptr) CarryRotationOver(*earlier, scaling, rotation);
        auto called = std::make_unique<CGCProgramPath>(earlier != nullptr ? *earlier : program, true);
        called->SetDataTables(program.DataTables());
        called->SetCallDepth(program, ProgramCallKind::Subprogram);
        // A failed load ends the call at once: repetitions already appended stay in the block, and
        // the caller's feed is left alone.
        if (!called->LoadSubprogram(number, context.current, &block.Errors())) return;
        // Taken before the move below empties the pointer. The program itself stays at the same
        // address under its new owner.
        earlier = called.get();
        auto call = std::make_unique<CGCInstructionSub>(TransformList{}, *context.current, &block, std::move(called),
                                                        InstructionOpenSub);
        call->AttachWord(0, NewWord(false), false);
        block.AddInstruction(std::move(call));
    }
    // F is modal: the feed the subprogram left stays in force.
    if (earlier != nullptr) program.SetFeedRate(earlier->FeedRate());
}

}  // namespace lomdrak
