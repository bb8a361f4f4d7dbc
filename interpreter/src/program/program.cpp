/*
 * Keeps the state that the blocks of one NC program share while it is parsed: the setting in force
 * per modal kind, variables, work zero, feeds and budget counters. Blocks come from a pool and
 * enter the program only through AddBlock, while the modal table points at settings that those
 * blocks, a parent program or the program itself own. A called program shares its parent's arena,
 * budget and rules but has its own blocks and local variables. SetDataTables has to run on each
 * program before its offsets, macro variables, coordinates or decimal-point rule can be used.
 */
#include "program/program.h"

#include "block/block.h"
#include "instructions/instruction.h"
#include "instructions/transform_ref_point.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

namespace {

// The most blocks the pool asks for at once: its chunks double up to this,
// so that a long program does not leave most of a huge last chunk unused,
// nor much of an arena chunk too short for the next one.
constexpr std::size_t kBlockChunkLimit = 256;

}  // namespace

CGCProgram::CGCProgram(lomdrak::RuleTables rules, std::wstring folder, std::wstring name)
    : arena_(std::make_shared<ParseArena>()),
      pool_(32, kBlockChunkLimit),
      locals_(std::make_unique<lomdrak::CVariables>(lomdrak::kLocalVariableCount)),
      rules_(std::move(rules)),
      folder_(std::move(folder)),
      name_(std::move(name)),
      budget_(std::make_shared<ParseBudget>()) {
    // CodeRules() and MacroRules() dereference these pointers without a check, so an absent table
    // is replaced by an empty one.
    if (!rules_.code) rules_.code = std::make_shared<lomdrak::RuleTable>();
    if (!rules_.macro) rules_.macro = std::make_shared<lomdrak::RuleTable>();
    // A pointer into the table, valid because rules_ shares ownership of it; called programs copy
    // both together.
    motionCode_ = &rules_.code->Find(L"G00");
}

// The locals start fresh, so setting #1 here leaves the caller's #1 alone. The data tables and the
// decimal-point rule are not taken over: DecimalPoint() is null until SetDataTables is called. The
// nesting depths are the parent's own until SetCallDepth counts this call.
CGCProgram::CGCProgram(const CGCProgram& parent, bool inherit)
    : arena_(parent.arena_),
      pool_(32, kBlockChunkLimit),
      locals_(std::make_unique<lomdrak::CVariables>(lomdrak::kLocalVariableCount)),
      spindleSpeed_(parent.spindleSpeed_),
      feed_(parent.feed_),
      cycleInitialLevel_(parent.cycleInitialLevel_),
      rules_(parent.rules_),
      motionCode_(parent.motionCode_),
      folder_(parent.folder_),
      name_(parent.name_),
      highlighted_(parent.highlighted_),
      hNumber_(parent.hNumber_),
      dNumber_(parent.dNumber_),
      toolNumber_(parent.toolNumber_),
      coordinateChange_(parent.coordinateChange_),
      budget_(parent.budget_),
      called_(true),
      subprogramDepth_(parent.subprogramDepth_),
      macroDepth_(parent.macroDepth_) {
    // Without inherit every modal entry stays null and ModalValue gives -1. With it, SetModalValue
    // writes through to the parent's setting, while SetModal replaces the entry in this program
    // alone.
    if (inherit) {
        // The same setting objects as the parent's; the modal macro call is
        // not inherited.
        for (short kind = kFirstModalKind; kind < kLastModalKind; ++kind) SetModal(kind, parent.GetModal(kind));
    }
}

CGCProgram::~CGCProgram() {
    FreePathList();
    // The blocks go back to the pool (which destroys them) before the
    // settings the modal table owns.
    blocks_.clear();
}

// Stores the pointer only; the pool goes on owning the block.
void CGCProgram::AddBlock(CGCBlock* block) {
    blocks_.push_back(block);
}

CGCBlock* CGCProgram::NewBlock() {
    return pool_.construct(this);
}

// Only the last feed is compared, so the feeds 100, 100, 200, 100 get the numbers 0, 0, 1, 2.
int CGCProgram::FeedNumber(double feed) {
    // Compared bit for bit, so that a feed of -0 keeps its sign.
    if (feeds_.empty() || std::bit_cast<std::uint64_t>(feeds_.back()) != std::bit_cast<std::uint64_t>(feed)) {
        // Appending to a deque leaves its elements in place, which keeps the addresses given out
        // by FeedAt valid.
        feeds_.push_back(feed);
    }
    return static_cast<int>(feeds_.size()) - 1;
}

// Must not be used on a block passed to AddBlock, as blocks_ would keep a pointer to the destroyed
// block.
void CGCProgram::ReleaseBlock(CGCBlock* block) {
    if (block != nullptr) pool_.destroy(block);
}

bool CGCProgram::TakeLineFromBudget(int index) {
    // linesSeen_ is the record for the text being parsed; ParseText and LoadSubprogram choose it
    // before they run the lines.
    return budget_->TakeLine(linesSeen_, index, repeatedLine_);
}

bool CGCProgram::TakeInstructionFromBudget(short kind) {
    if (kind == InstructionCircleCW || kind == InstructionCircleCCW) return budget_->TakeSize(kArcSize);
    return budget_->TakeSize(IsStraightMoveKind(kind) ? kStraightMoveSize : kInstructionSize);
}

bool CGCProgram::TakeCycleMovesFromBudget(std::size_t n) {
    // The size is charged first, and when it is refused the repetitions are left untouched.
    if (!budget_->TakeSize(n * kInstructionSize)) return false;
    return !repeatedLine_ || budget_->TakeRepeats(n);
}

// Starts from the caller's depths, not this program's, so a second call does not count twice. A
// macro called from subprogram depth 2 and macro depth 1 gets 2 and 2.
void CGCProgram::SetCallDepth(const CGCProgram& caller, ProgramCallKind kind) {
    subprogramDepth_ = caller.subprogramDepth_;
    macroDepth_ = caller.macroDepth_;
    if (kind == ProgramCallKind::Subprogram) {
        ++subprogramDepth_;
    } else {
        ++macroDepth_;
    }
}

// --- modal table ---

void CGCProgram::SetModal(short kind, CGCInstruction* setting) {
    // The table has no slot for other kinds, so they are ignored here and read as null in
    // GetModal. Kind 21 is at index 2.
    if (kind < kFirstModalKind || kind > kLastModalKind) return;
    modal_[static_cast<size_t>(kind - kFirstModalKind)] = setting;
}

std::shared_ptr<CGCInstruction> CGCProgram::SettingSnapshot(const CGCInstruction& setting) {
    // Most blocks find the settings as the block before found them: one copy
    // then serves them all. A transform that writes to its copy makes its own
    // first (CGCTransform::Defining).
    auto same = [&setting](const CGCInstruction& copy) {
        // Comparing the contents as well as the address catches a setting edited in place, and a
        // new one that happens to reuse an old address.
        return copy.Kind() == setting.Kind() && copy.Words().SameWords(setting.Words());
    };
    for (auto& [source, copy] : snapshots_) {
        if (source != &setting) continue;
        // Replaces the pointer instead of writing to the old copy, because earlier transforms may
        // still hold that copy and must keep the values they were made with.
        if (!same(*copy)) copy = std::make_shared<CGCInstruction>(setting);
        return copy;
    }
    // The settings in force are few; older entries belong to settings
    // replaced since.
    constexpr std::size_t kKept = 8;
    // Drops the entry added first; transforms that share its copy keep it alive.
    if (snapshots_.size() >= kKept) snapshots_.erase(snapshots_.begin());
    snapshots_.emplace_back(&setting, std::make_shared<CGCInstruction>(setting));
    return snapshots_.back().second;
}

TransformHandle CGCProgram::ReferencePointTransform(const CGCInstruction& workZero) {
    auto snapshot = SettingSnapshot(workZero);
    // Comparing addresses is enough, since SettingSnapshot returns the same object until the work
    // zero changes.
    if (!referencePoint_ || referencePoint_->Defining() != snapshot.get()) {
        referencePoint_ = std::make_unique<CGCTransformRefPoint>(std::move(snapshot));
    }
    return ShareTransform(*referencePoint_);
}

CGCInstruction* CGCProgram::GetModal(short kind) const {
    if (kind < kFirstModalKind || kind > kLastModalKind) return nullptr;
    return modal_[static_cast<size_t>(kind - kFirstModalKind)];
}

short CGCProgram::ModalValue(short kind) const {
    const CGCInstruction* setting = GetModal(kind);
    return setting != nullptr ? setting->GetModalValue() : static_cast<short>(-1);
}

bool CGCProgram::IsModalActive(short kind) const {
    const CGCInstruction* setting = GetModal(kind);
    return setting != nullptr && setting->IsModalActive();
}

void CGCProgram::SetModalValue(short kind, short value) {
    if (CGCInstruction* setting = GetModal(kind)) setting->SetModalValue(value);
}

void CGCProgram::SetOwnedModal(short kind, std::unique_ptr<CGCInstruction> setting) {
    if (kind < kFirstModalKind || kind > kLastModalKind) return;
    const auto index = static_cast<size_t>(kind - kFirstModalKind);
    // The raw pointer is taken before the move empties setting. The assignment after it destroys
    // the previous owned setting, so pointers to that one must no longer be used.
    modal_[index] = setting.get();
    ownedModal_[index] = std::move(setting);
}

double CGCProgram::CompensationAmount(short kind) const {
    const short mode = ModalValue(kind);
    // Mode 2 is the cancelled state, and a negative mode means that no setting exists.
    if (mode == 2 || mode < 0) return 0.0;
    int number = 0;
    if (kind == InstructionLengthCompensation) number = hNumber_;
    if (kind == InstructionRadiusCompensation) number = dNumber_;
    if (number == 0 || tables_.offsets == nullptr) return 0.0;
    // The column is the kind's table index: D number 5 with kind 21 reads row 5, column 2.
    return tables_.offsets->GetOffsetSum(number, kind - kFirstModalKind);
}

// --- variables ---

std::optional<int> CGCProgram::VariableNumber(std::wstring_view name) {
    // The first character is skipped unchecked and reading stops at the first non-digit, so "#12"
    // and "P12" both give 12, and a name without digits there gives 0.
    if (name.empty()) return std::nullopt;
    long n = 0;
    for (wchar_t c : name.substr(1)) {
        if (c < L'0' || c > L'9') break;
        // Once n has seven digits, further ones are dropped: "#12345678" gives 1234567. The result
        // therefore fits an int.
        if (n < 1000000) n = n * 10 + (c - L'0');
    }
    return static_cast<int>(n);
}

std::optional<double> CGCProgram::Variable(int n) const {
    if (n < 0) return std::nullopt;
    if (n <= kLastLocalVariable) return locals_->GetValue(n, 0);
    // Has() keeps a variable missing from the table apart from one whose value is 0.
    if (tables_.variables == nullptr || !tables_.variables->Has(n)) return std::nullopt;
    return tables_.variables->GetValue(n, 0);
}

std::optional<double> CGCProgram::VariableByName(std::wstring_view name) const {
    const std::optional<int> n = VariableNumber(name);
    return n ? Variable(*n) : std::nullopt;
}

std::wstring CGCProgram::VariableText(int n) const {
    if (n < 0) return {};
    if (n <= kLastLocalVariable) return locals_->GetValueText(n, 0);
    if (tables_.variables == nullptr) return {};
    return tables_.variables->GetValueText(n, 0);
}

bool CGCProgram::SetVariable(int n, double value) {
    if (n < 0) return false;
    // #32 is the last number that goes to the locals; from #33 on the write fails when there is no
    // macro table.
    if (n <= kLastLocalVariable) return locals_->SetValue(n, 0, value);
    return tables_.variables != nullptr && tables_.variables->SetValue(n, 0, value);
}

bool CGCProgram::SetVariableByName(std::wstring_view name, double value) {
    const std::optional<int> n = VariableNumber(name);
    return n && SetVariable(*n, value);
}

bool CGCProgram::SetVariableText(int n, const std::wstring& text) {
    if (n < 0) return false;
    if (n <= kLastLocalVariable) return locals_->SetText(n, text);
    return tables_.variables != nullptr && tables_.variables->SetText(n, text);
}

bool CGCProgram::SetVariableTextByName(std::wstring_view name, const std::wstring& text) {
    const std::optional<int> n = VariableNumber(name);
    return n && SetVariableText(*n, text);
}

std::wstring CGCProgram::LocalVariableText(int n) const {
    if (n < 0 || n > kLastLocalVariable) return {};
    return locals_->GetValueText(n, 0);
}

// --- work coordinates ---

VECTOR3D CGCProgram::ActivePartZero() const {
    VECTOR3D origin;
    if (tables_.coordinates != nullptr) tables_.coordinates->GetPartZero(origin);
    return origin;
}

VECTOR3D CGCProgram::PartZeroOf(int n) {
    VECTOR3D origin;
    if (tables_.coordinates != nullptr) tables_.coordinates->SelectPartZero(origin, n);
    return origin;
}

VECTOR3D CGCProgram::SelectWorkCoordinates(int n) {
    const VECTOR3D origin = PartZeroOf(n);
    if (CGCInstruction* workZero = GetModal(InstructionPartZero)) {
        // Slot 3 remembers the coordinate system number, which ReapplyWorkZero reads back to fetch
        // the origin again.
        workZero->AttachWord(3, std::make_unique<CGCDimWordMM>(static_cast<double>(n), 1), false);
    }
    ApplyWorkZero(origin);
    return origin;
}

void CGCProgram::ReapplyWorkZero() {
    const CGCInstruction* workZero = GetModal(InstructionPartZero);
    if (workZero == nullptr) return;
    const double n = workZero->ProgrammedAt(3);
    if (n < 0.0) return;
    // The cap at 1e6 keeps a huge programmed number within the range of int before the cast.
    ApplyWorkZero(PartZeroOf(static_cast<int>(std::trunc(std::min(n, 1e6)))));
}

void CGCProgram::ApplyWorkZero(const VECTOR3D& origin) {
    CGCInstruction* workZero = GetModal(InstructionPartZero);
    if (workZero == nullptr) return;
    // All three axis slots get fresh words before any value is set, so nothing of the previous
    // origin remains.
    for (int slot = 0; slot < 3; ++slot) workZero->AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
    for (int slot = 0; slot < 3; ++slot) workZero->SetWordValue(slot, origin[slot], true);
}

// --- tables ---

void CGCProgram::SetDataTables(const lomdrak::DataTableSet& tables) {
    tables_ = tables;
    const lomdrak::CParameter* parameter = tables.parameter.get();
    const double factor = parameter != nullptr ? parameter->GetValue(0, 0) : lomdrak::CParameter::kDefaultValue;
    // Without a parameter table the pocket rule applies with the default factor, the same class
    // that mode 1 selects. Either branch destroys the previous rule, so a pointer from
    // DecimalPoint() must not be kept across this call.
    if (parameter == nullptr || parameter->GetMode() == 1) {
        decimalPoint_ = std::make_unique<CGCDecimalPointPocket>(factor);
    } else {
        decimalPoint_ = std::make_unique<CGCDecimalPoint>(factor);
    }
}

// --- the parse result ---

CGCProgramPath::CGCProgramPath(lomdrak::RuleTables rules, std::wstring folder, std::wstring name)
    : CGCProgram(std::move(rules), std::move(folder), std::move(name)) {}

CGCProgramPath::CGCProgramPath(const CGCProgram& parent, bool inherit) : CGCProgram(parent, inherit) {}
