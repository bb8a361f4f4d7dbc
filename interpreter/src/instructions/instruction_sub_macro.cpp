/*
 * Collects the words of a macro call and loads the called program once per repetition. Compute
 * hands the collected arguments to each run as variables, keeps the loaded programs in called_,
 * and records where the last successful one ended. Path building and replay then go through
 * called_ in the same order. TakeCall must come before Compute when the call repeats a modal one,
 * since it supplies the name, count and arguments.
 */
#include "instructions/instruction_sub_macro.h"

#include "block/block.h"
#include "block/word_value_text.h"
#include "dimension/decimal_point.h"
#include "instructions/called_program.h"
#include "lan_text.h"
#include "program/program.h"
#include "text_utils.h"

namespace {

// The variable that holds the current feed.
constexpr int kFeedVariable = 4109;

}  // namespace

CGCInstructionSubMacro::CGCInstructionSubMacro(TransformList transforms, CGCInstruction* previous,
                                               CGCBlock* owner, short kind)
    : CGCInstruction(std::move(transforms), previous, owner, kind, kSlotCount) {}

CGCInstructionSubMacro::~CGCInstructionSubMacro() = default;

CGCProgramPath* CGCInstructionSubMacro::CalledProgram(int index) const {
    if (index < 0 || index >= CalledProgramCount()) return nullptr;
    return called_[static_cast<size_t>(index)].get();
}

void CGCInstructionSubMacro::SetWordFromText(int slot, std::wstring_view text, bool) {
    switch (slot) {
        case kSlotRepeatCount:
            repeatCount_ = lomdrak::TruncateToInt(ToNumber(text));
            break;
        case kSlotProgramName:
            name_ = std::wstring(text);
            break;
        case kSlotFeed:
            if (CGCProgram* program = Program()) {
                // The feed goes two ways: cut to a whole number into the caller's variable at
                // once, and in full as an argument. F250.5 so gives 250 there and 250.5 in the
                // macro.
                program->SetVariable(kFeedVariable, lomdrak::TruncateToInt(ToNumber(text)));
            }
            arguments_.push_back({slot, ToNumber(text)});
            break;
        default:
            // The slot number serves as the number of the variable set in the called program.
            arguments_.push_back({slot, ToNumber(text)});
            break;
    }
}

void CGCInstructionSubMacro::TakeCall(const CGCInstructionSubMacro& modalCall) {
    arguments_ = modalCall.arguments_;
    name_ = modalCall.name_;
    // Compute counts down this object's own copy, so the modal call keeps its count for the next
    // repeat.
    repeatCount_ = modalCall.repeatCount_;
}

void CGCInstructionSubMacro::Compute() {
    called_.clear();
    // Reset along with the list, as the old end may lie in a program just released. If no run
    // succeeds, the call ends where it began.
    end_ = Previous();
    CGCProgram* caller = Program();
    CGCBlock* owner = Owner();
    if (caller != nullptr && owner != nullptr) {
        // Too high a count runs nothing at all, rather than the permitted number of times.
        if (repeatCount_ > kMaxCallRepeat) {
            owner->AddError(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_CALL_REPEAT") +
                            lomdrak::IntToText(repeatCount_));
        } else {
            // Once, then while repetitions are left.
            do {
                auto called = std::make_unique<CGCProgramPath>(*caller, true);
                called->SetDataTables(caller->DataTables());
                called->SetCallDepth(*caller, ProgramCallKind::Macro);
                for (const MacroArgument& argument : arguments_) {
                    // Set before loading, so that the macro's blocks can read the arguments, and
                    // set anew for each repetition.
                    called->SetVariable(argument.variable, argument.value);
                }
                CGCInstruction* current = Previous();
                // A failed load ends the repetitions; the runs before it stay in called_ and end_
                // keeps their result.
                if (!called->LoadSubprogram(name_, &current, &owner->Errors())) break;
                // F is modal: the feed the macro left stays in force.
                caller->SetFeedRate(called->FeedRate());
                end_ = current;
                --repeatCount_;
                called_.push_back(std::move(called));
            } while (repeatCount_ > 0 && !caller->BlockBudgetExhausted());
        }
    }
    endSet_ = end_ != nullptr ? end_->Words() : CGCCoord();
}

bool CGCInstructionSubMacro::Replay() {
    bool result = true;
    for (const auto& called : called_) {
        // Each repetition puts its own program's text in slot 0 before its report. The result
        // returned is that of the last report, or true if nothing was called.
        SetActualAt(0, lomdrak::CalledProgramTextValue(*called));
        result = Execute(Kind(), OwnerLineIndex(), OwnerFeed());
        called->Replay();
    }
    return result;
}

void CGCInstructionSubMacro::AddToToolPath(ToolPathElementArray& entry) {
    for (const auto& called : called_) lomdrak::SpliceCalledPath(*called, entry);
}

namespace lomdrak {

CGCInstruction* MacroCallEnd(const CGCBlock& block) {
    const auto& instructions = block.Instructions();
    // Searched from the back, so the last macro call of the block decides; a block without one
    // gives null.
    for (auto it = instructions.rbegin(); it != instructions.rend(); ++it) {
        if (const auto* call = dynamic_cast<const CGCInstructionSubMacro*>(it->get())) return call->EndInstruction();
    }
    return nullptr;
}

}  // namespace lomdrak
