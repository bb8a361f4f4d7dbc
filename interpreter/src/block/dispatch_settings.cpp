// Codes that change settings: the non-moving codes of group 0 and the modal
// groups 2 to 22.
#include "block/block.h"
#include "block/dispatch_handlers.h"
#include "block/dispatch_hooks.h"
#include "block/word_value_text.h"
#include "dimension/decimal_point.h"
#include "dimension/dim_word.h"
#include "instructions/instruction_global.h"
#include "instructions/instruction_line.h"
#include "instructions/instruction_work_zero.h"
#include "instructions/line_hooks.h"
#include "instructions/transform_ref_point.h"
#include "lan_text.h"
#include "program/program.h"
#include "rules/rule_entry.h"

#include <lomdrak/Lomdrak.h>

#include <algorithm>
#include <cmath>

namespace lomdrak {

namespace {

// Modal groups of the code rule table.
constexpr short kGroupPlane = 2;
constexpr short kGroupAbsolute = 3;
constexpr short kGroupFeedUnit = 5;
constexpr short kGroupInputUnit = 6;
constexpr short kGroupRadiusCompensation = 7;
constexpr short kGroupLengthCompensation = 8;
constexpr short kGroupReturnLevel = 10;
constexpr short kGroupScaling = 11;
constexpr short kGroupModalMacro = 12;
constexpr short kGroupWorkCoordinates = 14;
constexpr short kGroupRotation = 16;
constexpr short kGroupPolar = 17;
constexpr short kGroupMirror = 22;

// Variables that hold the last code number of some groups.
constexpr int kAbsoluteCodeVariable = 4003;
constexpr int kReturnLevelCodeVariable = 4010;
constexpr int kMacroLevelVariable = 5003;

void AddNotWcsError(DispatchContext& context) {
    context.block.AddError(LoadLanString(L"DLL_ALARM_ERROR_MACRO_NOTWCS"));
}

// Attaches new words 0 to 2 (inches unless metric).
void AttachAxisWords(CGCInstruction& instruction, bool metric) {
    for (int slot = 0; slot < 3; ++slot) instruction.AttachWord(slot, NewWord(!metric), false);
}

// The searched value of the entry's address letter as a whole number.
std::optional<short> SearchedWholeNumber(DispatchContext& context) {
    if (context.entry.address.empty()) return std::nullopt;
    // The whole line is searched, so the letter may stand before or after the code: with the
    // address H, "G43 Z5. H12" gives 12. A missing letter and a letter without a value both give
    // nothing, and the callers then keep the number in force.
    const std::wstring text = SearchLetterValue(context.line, context.entry.address[0]);
    if (text.empty()) return std::nullopt;
    return TruncateToShort(ToNumber(text));
}

// The programmed values of the two axes of the polar plane become 0 in an
// instruction, found by machine axis whatever plane the instruction works
// in.
void ClearPlaneAxes(CGCInstruction* instruction, short polarPlane) {
    if (instruction == nullptr) return;
    for (int slot = 0; slot < 2; ++slot) {
        // If the instruction works in another plane, its slots 0 and 1 are not the same two axes,
        // and clearing them without the mapping would zero a wrong one.
        instruction->SetProgrammedAt(MapSlotBetweenPlanes(slot, polarPlane, instruction->Plane()), 0.0);
    }
}

// The codes that switch a coordinate transform on need the transforms.
bool TransformsSupported(DispatchContext& context) {
    if (ModalTransformsAvailable()) return true;
    AddNotSupportedError(context);
    return false;
}

// Makes the chosen system the work zero, adds it to the block and brings a straight move the block
// has already made into the new system. An active transform refuses the change before anything is
// stored.
void SelectWorkCoordinateSystem(DispatchContext& context) {
    CGCProgram& program = context.program;
    if (TransformActive(program)) {
        AddNotWcsError(context);
        return;
    }
    const short system = context.entry.globalname;
    // The previous instruction is the one from before the block, since *current may already be a
    // move written earlier in the same block, such as the G01 in "G01 X10 G55".
    auto setting = std::make_unique<CGCInstructionGlobalWPZeor>(TransformList{}, context.currentAtStart,
                                                                &context.block, InstructionChangeWCS, system);
    CGCInstruction& workZero = *setting;
    // The modal table gets the address before the block takes ownership. Moving the unique_ptr
    // does not move the object, so the pointer stays valid.
    program.SetModal(InstructionPartZero, &workZero);
    const VECTOR3D origin = program.SelectWorkCoordinates(system);
    program.SetCoordinateChange(true);
    context.block.AddInstruction(std::move(setting));
    CGCInstruction* move = *context.blockInstruction;
    // A move made earlier in this block was built for the former zero. CoordinateChangeStep marks
    // it and clears the flag, so the next motion does not take up the change again; without such a
    // move the flag waits for the next motion.
    if (move != nullptr && IsStraightMoveKind(move->Kind()) && program.CoordinateChange()) {
        CoordinateChangeStep(program, *move);
        if (CGCTransform* first = move->OwnTransform(move->Transform(0)); first != nullptr && first->Defining() != nullptr) {
            CGCInstruction* defining = first->MutableDefining();
            // An origin of (100, 50, 0) puts 100, 50 and 0 in slots 0 to 2 of the instruction that
            // defines the move's first transform.
            for (int i = 0; i < 3; ++i) defining->SetProgrammedAt(i, origin[i]);
        }
    }
}

// Both compensations are set before the new work zero is made. A straight move already made in the
// block is adjusted as in SelectWorkCoordinateSystem, but the axes of its defining instruction are
// cleared instead of set to an origin.
void SelectMachineCoordinates(DispatchContext& context) {
    CGCProgram& program = context.program;
    program.SetModalValue(InstructionLengthCompensation, 2);
    program.SetModalValue(InstructionRadiusCompensation, 2);
    auto setting = std::make_unique<CGCInstructionGlobalWPZeor>(
        TransformList{}, *context.current, &context.block, InstructionChangeWCS, context.entry.globalname);
    AttachAxisWords(*setting, IsMetric(program));
    program.SetCoordinateChange(true);
    CGCInstruction& workZero = *context.block.AddInstruction(std::move(setting));
    program.SetModal(InstructionPartZero, &workZero);
    CGCInstruction* move = *context.blockInstruction;
    if (move != nullptr && IsStraightMoveKind(move->Kind()) && program.CoordinateChange()) {
        CoordinateChangeStep(program, *move);
        if (CGCTransform* first = move->OwnTransform(move->Transform(0)); first != nullptr && first->Defining() != nullptr) {
            first->MutableDefining()->ClearProgrammedAxes();
        }
    }
}

void SetPartZero(DispatchContext& context) {
    CGCProgram& program = context.program;
    if (TransformActive(program)) {
        AddNotWcsError(context);
        return;
    }
    const bool metric = IsMetric(program);
    CGCInstruction* current = *context.current;
    auto setting = std::make_unique<CGCInstructionGlobalPartZero>(TransformList{}, current, &context.block,
                                                                  InstructionChangeG92, context.entry.globalname);
    // Axes the block does not write keep the work offset in force.
    const VECTOR3D kept = lomdrak::WorkZeroOffset(program.GetModal(InstructionPartZero), &program);
    // The kept offset has to be read before the new setting enters the modal table, or it would
    // come from the setting itself. With an offset of (10, 20, 5) and a block that writes only the
    // first axis, slots 1 and 2 keep 20 and 5.
    for (int slot = 0; slot < 3; ++slot) {
        auto word = NewWord(!metric);
        word->SetProgrammed(kept[slot]);
        word->SetActual(kept[slot]);
        setting->AttachWord(slot, std::move(word), false);
    }
    setting->SetPosition(current != nullptr ? current->EndPointXYZ() : VECTOR3D());
    setting->AttachWord(3, NewWord(false, -1.0), false);
    CGCInstruction& instruction = *context.block.AddInstruction(std::move(setting));
    *context.blockInstruction = &instruction;
    program.SetCoordinateChange(true);
    program.SetModal(InstructionPartZero, &instruction);
}

}  // namespace

CGCInstructionGlobal& NewSetting(DispatchContext& context, short kind, short value, bool withWords) {
    auto setting = std::make_unique<CGCInstructionGlobal>(TransformList{}, nullptr, &context.block, kind, value);
    setting->AttachWord(0, NewWord(false), false);
    if (withWords) {
        // The unit is read before the new setting is stored, so an input unit code gets its words
        // in the unit that was in force before it. In an inch program slots 0 to 2 become inch
        // words, which is why the loop attaches slot 0 again; the other slots stay in millimetres.
        const bool metric = IsMetric(context.program);
        for (int slot = 0; slot < CGCInstructionGlobal::kSlotCount; ++slot) {
            setting->AttachWord(slot, NewWord(!metric && slot < 3), false);
        }
    }
    auto& instruction = static_cast<CGCInstructionGlobal&>(*context.block.AddInstruction(std::move(setting)));
    // The block owns the setting and the modal table only points to it, so the setting must stay
    // alive for as long as the table refers to it.
    context.program.SetModal(kind, &instruction);
    return instruction;
}

// The code function picks the branch. Where a branch sets *blockInstruction, the later words of
// the block fill the new instruction; a function not listed here adds nothing.
int DispatchNonModal(DispatchContext& context) {
    CGCProgram& program = context.program;
    CGCBlock& block = context.block;
    const std::wstring& function = context.entry.codefunc;
    const bool metric = IsMetric(program);
    if (function == L"GPartZero") {
        SetPartZero(context);
    } else if (function == L"GMacSysSel") {
        SelectMachineCoordinates(context);
    } else if (function == L"GLocalCrdSysSet") {
        auto setting = std::make_unique<CGCInstructionGlobalLocalCoordSet>(
            TransformList{}, *context.current, &block, InstructionChangeWCS, context.entry.globalname);
        AttachAxisWords(*setting, metric);
        *context.blockInstruction = block.AddInstruction(std::move(setting));
    } else if (function == L"GDwell") {
        auto dwell = std::make_unique<CGCInstructionGlobal>(TransformList{}, nullptr, &block, InstructionDwell,
                                                            context.entry.globalname);
        // A dwell is a time, so neither word is in inches, whatever the input unit. CheckValues
        // reads slot 0 and reports a value below 0.
        dwell->AttachWord(0, NewWord(false), false);
        dwell->AttachWord(7, NewWord(false), false);
        *context.blockInstruction = block.AddInstruction(std::move(dwell));
    } else if (function == L"GMacro") {
        std::unique_ptr<CGCInstruction> call = MakeMacroCall(*context.current, &block);
        if (!call) {
            AddNotSupportedError(context);
            return 0;
        }
        // From here on the words of the block are looked up as macro arguments. The mode is
        // switched on only once the call exists, so after a failed call the rest of the block is
        // still read as codes.
        block.SetMacroArgumentMode(true);
        call->AttachWord(0, NewWord(false), false);
        *context.blockInstruction = block.AddInstruction(std::move(call));
    } else if (function == L"GPParam") {
        std::unique_ptr<CGCInstruction> parameter = MakeParameterSetting(*context.current, &block);
        if (!parameter) {
            AddNotSupportedError(context);
            return 0;
        }
        for (const int slot : {0, 1, 2, 3, 6, 7, 14}) {
            // In an inch program slots 0, 1, 2 and 6 get inch words and slots 3, 7 and 14
            // millimetre words; in a metric program none is in inches.
            const bool inch = !metric && (slot < 3 || slot == 6);
            parameter->AttachWord(slot, NewWord(inch), false);
        }
        *context.blockInstruction = block.AddInstruction(std::move(parameter));
    }
    return 0;
}

// The block instruction is read once at the start: cases that adjust a move already made in the
// block use this copy, while cases that make a new block instruction write through the context.
// Where a case checks the code function, an unknown one changes nothing.
int DispatchModal(DispatchContext& context) {
    CGCProgram& program = context.program;
    CGCBlock& block = context.block;
    const std::wstring& function = context.entry.codefunc;
    const short value = context.entry.globalname;
    CGCInstruction* blockInstruction = *context.blockInstruction;
    switch (context.entry.group) {
        case kGroupPlane:
            if (function != L"GPanelSelXY" && function != L"GPanelSelZX" && function != L"GPanelSelYZ") break;
            NewSetting(context, InstructionPlaneSelection, value, true);
            block.SetPlane(value);
            if (blockInstruction != nullptr && IsMotionKind(blockInstruction->Kind())) {
                // The move's words were laid out for the old plane.
                blockInstruction->ChangePlane(value);
            }
            break;
        case kGroupAbsolute:
            if (function != L"GABS" && function != L"GREL") break;
            NewSetting(context, InstructionAbsoluteIncremental, value, true);
            // The value 1 stands for absolute. The rotation case below reads this flag from the
            // block when it fills its axis words.
            block.SetAbsolute(value == 1);
            program.SetVariableText(kAbsoluteCodeVariable, CodeNumberText(context.entry.codename));
            break;
        case kGroupFeedUnit:
            NewSetting(context, InstructionFeedUnit, value, false);
            break;
        case kGroupInputUnit:
            NewSetting(context, InstructionInputUnit, value, true);
            program.ReapplyWorkZero();
            break;
        case kGroupRadiusCompensation: {
            if (function != L"GCompDL" && function != L"GCompDR" && function != L"GCompDCancel") break;
            // Cancelling is accepted even where compensation is not available, so a program that
            // only cancels it gets no error.
            if (function != L"GCompDCancel" && !CompensationAvailable()) {
                AddNotSupportedError(context);
                break;
            }
            CGCInstructionGlobal& setting = NewSetting(context, InstructionRadiusCompensation, value, true);
            if (const std::optional<short> d = SearchedWholeNumber(context)) {
                // The number is stored before RadiusCompensationStep runs below, because that step
                // takes the amount in force. Without the letter on the line the former number
                // stays.
                program.SetDNumber(*d);
                setting.SetActualAt(0, *d);
            }
            // In "G01 X10 G41 D1" the move was made before the compensation changed, so the step
            // is run on it with the new side and number.
            if (blockInstruction != nullptr && IsMotionKind(blockInstruction->Kind())) {
                RadiusCompensationStep(program, *blockInstruction);
            }
            break;
        }
        case kGroupLengthCompensation: {
            if (function != L"GCompHP" && function != L"GCompHM" && function != L"GCompHCancel") break;
            CGCInstructionGlobal& setting = NewSetting(context, InstructionLengthCompensation, value, false);
            setting.AttachWord(1, NewWord(false), false);
            setting.AttachWord(2, NewWord(false), false);
            if (const std::optional<short> h = SearchedWholeNumber(context)) {
                // The number comes before CompensationAmount, so that the amount belongs to it.
                // With H12, slot 0 holds 12, slot 1 the value of the code and slot 2 the amount.
                program.SetHNumber(*h);
                setting.SetActualAt(0, *h);
                setting.SetActualAt(1, value);
                setting.SetActualAt(2, program.CompensationAmount(InstructionLengthCompensation));
            }
            break;
        }
        case kGroupReturnLevel:
            if (function != L"GR2IP" && function != L"GR2R") break;
            NewSetting(context, InstructionReturnMode, value, true);
            program.SetVariableText(kReturnLevelCodeVariable, CodeNumberText(context.entry.codename));
            break;
        case kGroupScaling:
            // Only switching scaling on needs the transforms; the cancel code is stored even when
            // they are not available.
            if (function == L"GScl" && !TransformsSupported(context)) break;
            if (function != L"GScl" && function != L"GSclCan") break;
            *context.blockInstruction = &NewSetting(context, InstructionScale, value, true);
            break;
        case kGroupModalMacro:
            if (function == L"GMacroModule") {
                std::unique_ptr<CGCInstruction> call = MakeMacroCall(*context.current, &block);
                if (!call) {
                    AddNotSupportedError(context);
                    break;
                }
                block.SetMacroArgumentMode(true);
                call->AttachWord(0, NewWord(false), false);
                CGCInstruction& modalCall = *call;
                // Unlike the call of GMacro, this one is not added to the block: the program owns
                // it, so it outlasts the block until a cancel or another modal call replaces it.
                // The reference is taken first, because the move leaves the pointer empty.
                program.SetOwnedModal(InstructionCallMacro, std::move(call));
                *context.blockInstruction = &modalCall;
                const double level = *context.current != nullptr ? (*context.current)->ProgrammedAt(2) : 0.0;
                program.SetVariable(kMacroLevelVariable, level);
            } else if (function == L"GMacroModuleCancel") {
                program.SetOwnedModal(InstructionCallMacro, nullptr);
            }
            break;
        case kGroupWorkCoordinates:
            SelectWorkCoordinateSystem(context);
            break;
        case kGroupRotation:
            if (function == L"GCSRCan") {
                auto setting = std::make_unique<CGCInstructionGlobalForRIns>(
                    TransformList{}, *context.current, &block, InstructionRotation, value);
                // The next rotation reads slot 6 of the setting in force as its former angle, so
                // after a cancel it starts from the 0 of this new word.
                setting->AttachWord(6, NewWord(false), false);
                program.SetModal(InstructionRotation, block.AddInstruction(std::move(setting)));
            } else if (function == L"GCSRot") {
                if (!TransformsSupported(context)) break;
                TransformList transforms;
                if (CGCInstruction* workZero = program.GetModal(InstructionPartZero)) {
                    transforms.push_back(std::make_unique<CGCTransformRefPoint>(workZero));
                }
                const CGCInstruction* former = program.GetModal(InstructionRotation);
                // Slot 6 of the new rotation starts with the former angle: after a rotation of 30
                // it holds 30 until the block writes another. It must be read before the new
                // setting replaces the former one in the table.
                const double formerAngle = former != nullptr ? former->ProgrammedAt(6) : 0.0;
                auto setting = std::make_unique<CGCInstructionGlobalForRIns>(
                    std::move(transforms), *context.current, &block, InstructionRotation, value);
                const bool metric = IsMetric(program);
                const CGCInstruction* current = *context.current;
                for (int slot = 0; slot < 3; ++slot) {
                    const CGCDimWordMM* source = current != nullptr ? current->ReadWord(slot) : nullptr;
                    std::unique_ptr<CGCDimWordMM> word;
                    // In incremental mode the axis words start as copies of the current motion's
                    // words, so that an increment has a base. In absolute mode, or where there is
                    // no word to copy, they start empty.
                    if (block.Absolute() || source == nullptr) {
                        word = NewWord(!metric);
                    } else if (metric) {
                        word = std::make_unique<CGCDimWordMM>(*source);
                    } else {
                        word = std::make_unique<CGCDimWordInch>(*source);
                    }
                    setting->AttachWord(slot, std::move(word), false);
                }
                setting->AttachWord(6, NewWord(false, formerAngle), false);
                CGCInstruction& rotation = *block.AddInstruction(std::move(setting));
                *context.blockInstruction = &rotation;
                program.SetModal(InstructionRotation, &rotation);
            }
            break;
        case kGroupPolar:
            if (function == L"GPolar") {
                if (!TransformsSupported(context)) break;
                NewSetting(context, InstructionPolar, value, true);
                // New moves start with copies of the current motion's words. Values programmed
                // before the switch would otherwise carry over into polar coordinates, where they
                // mean something else.
                ClearPlaneAxes(*context.current, context.block.Plane());
            } else if (function == L"GPolarCancel") {
                NewSetting(context, InstructionPolar, value, true);
                program.ReapplyWorkZero();
                // The same holds on the way back: a radius and an angle left in the current motion
                // must not be copied as axis positions.
                ClearPlaneAxes(*context.current, context.block.Plane());
            }
            break;
        case kGroupMirror:
            // The switching-on code becomes the block instruction, so the words behind it fill the
            // mirror setting. The cancel code leaves the block instruction as it was, and the
            // later words still go there.
            if (function == L"GMrr") {
                if (!TransformsSupported(context)) break;
                *context.blockInstruction = &NewSetting(context, InstructionMirror, value, true);
            } else if (function == L"GMrrCan") {
                NewSetting(context, InstructionMirror, value, true);
            }
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace lomdrak
