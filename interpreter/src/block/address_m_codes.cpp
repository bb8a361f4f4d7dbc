// The address codes T, S, F, D, H (and the arguments of a macro call) and the
// M codes, with the tool change (M06) and the subprogram call and end (M98,
// M99).
#include "block/block.h"
#include "block/dispatch_handlers.h"
#include "block/dispatch_hooks.h"
#include "block/macro_hooks.h"
#include "block/subprogram_call.h"
#include "block/word_value_text.h"
#include "data/tool_offsets.h"
#include "dimension/decimal_point.h"
#include "instructions/instruction.h"
#include "instructions/instruction_global.h"
#include "instructions/instruction_sub.h"
#include "instructions/instruction_tool_change.h"
#include "lan_text.h"
#include "program/program.h"
#include "rules/rule_entry.h"

#include <lomdrak/Lomdrak.h>

#include <cmath>

namespace lomdrak {

namespace {

// Address code selectors (globalname of group 98).
constexpr short kAddressT = 9;
constexpr short kAddressS = 10;
constexpr short kAddressF = 11;
constexpr short kAddressD = 12;
constexpr short kAddressH = 13;

// The variable that holds the current feed.
constexpr int kFeedVariable = 4109;

short WholeNumber(std::wstring_view text) {
    return TruncateToShort(ToNumber(text));
}

// The highest tool number the controller can be handed (one byte).
constexpr double kHighestToolNumber = 255.0;

// A D, H or T number outside its range names no offset or tool: an error
// naming the word, and false.
bool InRange(DispatchContext& context, double value, double highest, const wchar_t* key) {
    const double whole = std::trunc(value);
    if (whole >= 0.0 && whole <= highest) return true;
    context.block.AddError(LoadLanString(key) + context.word);
    return false;
}

// A spindle, coolant or stop setting: kind k, word 0 carrying v.
void AddMSetting(DispatchContext& context, short kind, double value) {
    auto setting = std::make_unique<CGCInstructionGlobal>(TransformList{}, nullptr, &context.block,
                                                          InstructionDefault, context.entry.globalname);
    setting->AttachWord(0, std::make_unique<CGCDimWordMM>(), false);
    setting->SetKind(kind);
    setting->SetActualAt(0, value);
    context.block.AddInstruction(std::move(setting));
}

// The value of the entry's address letter in the line, read as a number (an
// expression evaluated when evaluate is set); nullopt when the line has none.
std::optional<double> SearchedValue(DispatchContext& context, bool evaluate) {
    if (context.entry.address.empty()) return std::nullopt;
    bool expression = false;
    const std::wstring text = SearchLetterValue(context.line, context.entry.address[0], &expression);
    if (text.empty()) return std::nullopt;
    if (expression && evaluate) return MacroEvaluate(text, context.program, context.block.Errors());
    return ToNumber(text);
}

// M06: a tool change to the line's T (which becomes the program's tool) or
// to the program's tool; it becomes the current instruction, so that the
// next motion starts at the tool-change position.
void ChangeTool(DispatchContext& context) {
    CGCProgram& program = context.program;
    const std::optional<double> searched = SearchedValue(context, false);
    if (searched) program.SetToolNumber(TruncateToShort(*searched));
    auto change = std::make_unique<CGCInstructionChangeTool>(TransformList{}, *context.current, &context.block);
    for (int slot = 0; slot < CGCInstructionChangeTool::kSlotCount; ++slot) {
        change->AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
    }
    change->SetProgrammedAt(CGCInstructionChangeTool::kSlotTool, searched.value_or(program.ToolNumber()));
    change->SetPlane(context.block.Plane());
    *context.current = context.block.AddInstruction(std::move(change));
}

}  // namespace

int DispatchAddressCode(DispatchContext& context) {
    CGCProgram& program = context.program;
    const std::wstring value = context.word.size() > 1 ? context.word.substr(1) : std::wstring{};
    if (context.block.MacroArgumentMode()) {
        if (*context.blockInstruction != nullptr) {
            (*context.blockInstruction)->SetWordFromText(context.entry.globalname, value, false);
        }
        return 0;
    }
    switch (context.entry.globalname) {
        case kAddressT: {
            if (!InRange(context, ToNumber(value), kHighestToolNumber, L"DLL_ALARM_ERROR_TOOL_NUMBER")) break;
            const short tool = WholeNumber(value);
            program.SetToolNumber(tool);
            auto ready = std::make_unique<CGCInstruction>(TransformList{}, nullptr, &context.block,
                                                          InstructionToolReady, 3);
            ready->AttachWord(0, std::make_unique<CGCDimWordMM>(), false);
            ready->SetActualAt(0, tool);
            context.block.AddInstruction(std::move(ready));
            break;
        }
        case kAddressS:
            program.SetSpindleSpeed(ToNumber(value));
            break;
        case kAddressF: {
            double feed = ToNumber(value);
            // Inch feeds become millimetres per minute, like every inch word.
            if (program.ModalValue(InstructionInputUnit) != 1) feed *= 25.4;
            if (program.ModalValue(InstructionFeedUnit) == 0) feed *= program.SpindleSpeed();
            context.block.SetFeed(feed);
            program.SetFeedRate(feed);
            program.SetVariable(kFeedVariable, feed);
            break;
        }
        case kAddressD:
            if (!InRange(context, ToNumber(value), CDataComp::kRows - 1, L"DLL_ALARM_ERROR_OFFSET_NUMBER")) break;
            program.SetDNumber(WholeNumber(value));
            break;
        case kAddressH:
            if (!InRange(context, ToNumber(value), CDataComp::kRows - 1, L"DLL_ALARM_ERROR_OFFSET_NUMBER")) break;
            program.SetHNumber(WholeNumber(value));
            break;
        default:
            break;
    }
    return 0;
}

int DispatchMCode(DispatchContext& context) {
    CGCProgram& program = context.program;
    switch (context.entry.globalname) {
        case 0:
            AddMSetting(context, InstructionStopAuto, 0.0);
            return 0;
        case 1:
            AddMSetting(context, InstructionStopAuto, 1.0);
            return 0;
        case 2:
        case 30:
            AddMSetting(context, InstructionStopAuto, 30.0);
            return -1000;
        case 3: {
            const std::optional<double> speed = SearchedValue(context, true);
            if (speed) program.SetSpindleSpeed(*speed);
            AddMSetting(context, InstructionSpindleCW, speed.value_or(program.SpindleSpeed()));
            return 0;
        }
        case 4: {
            const std::optional<double> speed = SearchedValue(context, true);
            if (speed) program.SetSpindleSpeed(*speed);
            AddMSetting(context, InstructionSpindleCCW, speed.value_or(program.SpindleSpeed()));
            return 0;
        }
        case 5:
            AddMSetting(context, InstructionSpindleStop, 0.0);
            return 0;
        case 8:
            AddMSetting(context, InstructionEnableCoolant, 1.0);
            return 0;
        case 9:
            AddMSetting(context, InstructionEnableCoolant, 0.0);
            return 0;
        case 6:
            ChangeTool(context);
            return 0;
        case 98:
            CallSubprogram(context);
            return 0;
        case 99: {
            auto end = std::make_unique<CGCInstructionSub>(TransformList{}, nullptr, &context.block, nullptr,
                                                           InstructionCloseSub);
            end->AttachWord(0, std::make_unique<CGCDimWordMM>(), false);
            context.block.AddInstruction(std::move(end));
            context.block.SetSubprogramEnd(true);
            return 0;
        }
        default:
            return 0;
    }
}

}  // namespace lomdrak
