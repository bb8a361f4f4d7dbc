#include "cycles/instruction_cc.h"

#include "block/block.h"
#include "cycles/cycle_scripts.h"
#include "instructions/machine_order_report.h"
#include "instructions/motion_report.h"
#include "lan_text.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

#include <cstddef>

namespace {

constexpr short kReturnToInitialLevel = -1;
constexpr short kIncremental = 0;
constexpr int kSlotRepeat = 5;

const PathStyle kCycleElementStyle{lomdrak::kCycleMoveColour, 1.5f, 3, -1};

}  // namespace

CGCInstructionCC::CGCInstructionCC(TransformList transforms, CGCInstruction* previous, CGCBlock* owner,
                                   short returnLevel, const std::wstring& codename)
    : CGCInstruction(std::move(transforms), previous, owner, InstructionCannedCycle, kSlotCount),
      codename_(codename),
      returnFlag_(returnLevel) {
    if (!codename.empty()) script_ = lomdrak::CycleScriptTable().Find(codename);
}

CGCInstructionCC::~CGCInstructionCC() = default;

void CGCInstructionCC::SetWordValue(int slot, double value, bool absolute) {
    CGCDimWordMM* word = Word(slot);
    if (word == nullptr) return;
    if (slot == kSlotRepeat && !absolute) {
        word->SetProgrammed(value);
        word->SetActual(value);
        word->MarkGiven();
        return;
    }
    if (slot == kSlotRadius) {
        word->SetProgrammedInUnits(value);
        word->MarkGiven();
        word->SetAbsolute(absolute);
        return;
    }
    // Only the plane position accumulates: an incremental Z is the depth
    // below R, which the work-zero transform measures from there.
    const bool accumulates = !absolute && (slot == kSlotAxis0 || slot == kSlotAxis1);
    const double before = accumulates ? word->Programmed() : 0.0;
    AssignWord(slot, value, 0.0, absolute);  // value in the word's input unit
    if (!accumulates) return;
    word->SetProgrammed(word->Programmed() + before);
    const double step = word->Programmed() - before;
    if (slot == kSlotAxis0) xStep_ = step;
    if (slot == kSlotAxis1) yStep_ = step;
}

void CGCInstructionCC::Compute() {
    CGCInstruction::Compute();
    subInstructions_.clear();
    if (!script_) return;

    std::vector<std::wstring> ownErrors;
    std::vector<std::wstring>& errors = Owner() != nullptr ? Owner()->Errors() : ownErrors;
    if (!script_->Fault().empty()) {
        errors.push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_CYCLE_SCRIPT") + codename_);
        return;
    }

    const CGCProgram* program = Program();
    // Each computation runs its own copy of the steps, so cycles parsed on
    // different threads never share step state.
    CScript script(*script_);
    script.SetInitialLevel(program != nullptr ? program->CycleInitialLevel() : 0.0);
    script.SetSpindleSpeed(program != nullptr ? program->SpindleSpeed() : lomdrak::kDefaultCycleSpindleSpeed);

    // Laid out for this cycle's plane, which the previous instruction need
    // not share.
    CGCCoord previous = Previous() != nullptr ? Previous()->WordsInPlane(Plane()) : CGCCoord();
    const bool polar = HasPolarTransform();
    const short returnLevel = program != nullptr ? program->ModalValue(InstructionReturnMode) : returnFlag_;
    returnFlag_ = returnLevel != kReturnToInitialLevel ? 1 : 0;
    VECTOR3D centre;
    if (program != nullptr) {
        if (const CGCInstruction* workZero = program->GetModal(InstructionPartZero)) {
            centre = workZero->Words().Programmed3OrZero();
        }
    }

    const std::size_t made =
        script.Run(subInstructions_, Words(), previous, returnFlag_, polar, errors, xStep_, yStep_, centre);
    // The moves count against the parse's budget, those dropped for being
    // too many as well, so that a cycle repeated by a loop or by the blocks
    // after it can take neither all memory nor all time.
    if (CGCProgram* owning = Program(); owning != nullptr && !owning->TakeCycleMovesFromBudget(made)) {
        errors.push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_BLOCK_LIMIT"));
        subInstructions_.clear();
    }

    // The next instruction starts where the last repetition ended.
    for (int i = 0; i < 3; ++i) SetActualAt(i, previous.ActualAt(i));
    if (program != nullptr && program->ModalValue(InstructionAbsoluteIncremental) == kIncremental) {
        // The next incremental block continues from the last hole.
        if (!polar) SetProgrammedAt(kSlotAxis0, xStep_);
        SetProgrammedAt(kSlotAxis1, yStep_);
    }
    // The sub-moves draw and report in the cycle's plane.
    const short plane = Plane();
    if (plane != 0) {
        for (auto& sub : subInstructions_) sub->SetPlane(plane);
    }
}

void CGCInstructionCC::AddToToolPath(ToolPathElementArray& entry) {
    for (auto& sub : subInstructions_) sub->AddSimplePath(entry);
}

void CGCInstructionCC::AppendToElement(ToolPathElement& element) {
    const int count = element.style.count;
    element.style = kCycleElementStyle;
    element.style.count = count;
}

bool CGCInstructionCC::Replay() {
    const int lineIndex = OwnerLineIndex();
    const double* feed = OwnerFeed();
    bool result = true;
    for (auto& sub : subInstructions_) {
        // The moves hold plane coordinates; the controller moves machine
        // axes. Rapids go at the rapid feed like every other rapid. Dwells
        // and spindle commands carry no point.
        const short kind = sub->Kind();
        const double* subFeed = kind == InstructionRapidTraverse ? &lomdrak::kRapidFeed : feed;
        result = IsStraightMoveKind(kind) ? lomdrak::ReportInMachineOrder(*sub, kind, lineIndex, subFeed)
                                          : sub->Execute(kind, lineIndex, feed);
        if (!result) break;
    }
    return result;
}

namespace lomdrak {

std::unique_ptr<CGCInstruction> CreateCannedCycle(TransformList transforms, CGCInstruction* previous,
                                                  CGCBlock* owner, short returnLevel, const std::wstring& codename) {
    return std::make_unique<CGCInstructionCC>(std::move(transforms), previous, owner, returnLevel, codename);
}

}  // namespace lomdrak
