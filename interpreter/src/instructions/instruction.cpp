#include "instructions/instruction.h"

#include "block/block.h"
#include "dimension/decimal_point.h"
#include "geometry/plane_axes.h"
#include "instructions/motion_report.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

#include <algorithm>
#include <array>

namespace {

// Where a motion without a previous instruction starts.
constexpr VECTOR3D kNoPreviousPoint{-100.0, 0.0, 0.0};
const double kZeroFeed = 0.0;

}  // namespace

int MapSlotToPlane(int slot, short plane) {
    if (plane == kPlaneZX) {
        switch (slot) {
            case 1: return 2;
            case 2: return 1;
            case 4: return 5;
            case 5: return 4;
            default: return slot;
        }
    }
    if (plane == kPlaneYZ) {
        switch (slot) {
            case 0: return 2;
            case 2: return 0;
            case 3: return 5;
            case 5: return 3;
            default: return slot;
        }
    }
    return slot;
}

int MapSlotBetweenPlanes(int slot, short from, short to) {
    return MapSlotToPlane(MapSlotToPlane(slot, from), to);
}

CGCInstruction::CGCInstruction() = default;

CGCInstruction::CGCInstruction(const CGCCoord& words, short kind) : words_(words), kind_(kind) {}

CGCInstruction::CGCInstruction(const CGCInstruction& other)
    : words_(other.words_),
      compensationAmount_(other.compensationAmount_),
      transforms_(CopyTransforms(other.transforms_)),
      owner_(other.owner_),
      previous_(other.previous_),
      kind_(other.kind_),
      side_(other.side_) {
    // The copy computes in the same plane; the element is not copied.
    if (other.planeSet_) SetPlane(other.Plane());
}

CGCInstruction::CGCInstruction(TransformList transforms, CGCInstruction* previous, CGCBlock* owner, short kind,
                               int slotCount)
    : words_(slotCount), transforms_(std::move(transforms)), owner_(owner), previous_(previous), kind_(kind) {}

CGCInstruction::~CGCInstruction() = default;

void CGCInstruction::AttachWord(int slot, std::unique_ptr<CGCDimWordMM> word, bool given) {
    if (slot < 0 || word == nullptr) return;
    if (given) {
        word->MarkGiven();
    } else {
        word->ClearGiven();
    }
    words_.SetWord(slot, std::move(word));
}

void CGCInstruction::AttachWordCopy(int slot, const CGCDimWordMM& word, bool given) {
    if (slot < 0) return;
    // Marked before it is stored, so that a word still at its initial
    // state is kept without storage.
    CGCDimWordMM copy(word);
    if (given) {
        copy.MarkGiven();
    } else {
        copy.ClearGiven();
    }
    words_.SetWord(slot, copy);
}

void CGCInstruction::AppendToElement(ToolPathElement& element) {
    element.points.push_back(EndPointXYZ());
    element.style.count = static_cast<int>(element.points.size());
}

bool CGCInstruction::Replay() {
    return Execute(kind_, OwnerLineIndex(), OwnerFeed());
}

void CGCInstruction::SetWordValue(int slot, double value, bool absolute) {
    CGCDimWordMM* word = Word(slot);
    if (word == nullptr) return;
    const double base = absolute ? 0.0 : word->Programmed();
    AssignWord(slot, value, base, absolute);
}

void CGCInstruction::Compute() {
    const int n = TransformCount();
    if (n < 1 || n > 5) return;
    VECTOR3D v = ProgrammedEndPoint();
    for (auto& transform : transforms_) transform->Apply(*this, v, PlaneIfAny(), previous_);
    words_.SetActual3(v);
}

int CGCInstruction::SlotInPlane(int slot) const {
    // A canned cycle's K is its repeat count, not a centre offset: it keeps
    // its slot in every plane.
    if (kind_ == InstructionCannedCycle && slot >= kSlotCentre0 && slot <= kSlotCentre2) return slot;
    return MapSlotToPlane(slot, Plane());
}

void CGCInstruction::SetWordFromText(int slot, std::wstring_view text, bool absolute) {
    const int mapped = SlotInPlane(slot);
    switch (mapped) {
        case 0:
        case 1:
        case 2:
        case kSlotRadius:
        case kSlotChamfer:
            SetWordValue(mapped, ReadDimension(text), absolute);
            break;
        case 3:
        case 4:
        case 5: {
            const bool arc = kind_ == InstructionCircleCW || kind_ == InstructionCircleCCW;
            SetWordValue(mapped, arc ? ReadDimension(text) : ToNumber(text), false);
            break;
        }
        case kSlotP:
            if (kind_ == InstructionDwell) {
                // P counts milliseconds; the dwell keeps seconds.
                AssignWord(0, ToNumber(text) * 0.001, 0.0, false);
            } else if (kind_ == InstructionCannedCycle || kind_ == InstructionParameterSetting ||
                       kind_ == InstructionScale) {
                // The scaling setting takes P as its one factor for all axes.
                AssignWord(kSlotP, ToNumber(text), 0.0, false);
            }
            break;
        case kSlotQ:
        case kSlotL:
            AssignWord(mapped, ReadDimension(text), 0.0, false);
            break;
        default:
            break;
    }
}

void CGCInstruction::SetWordFromNumber(int slot, double value, bool absolute) {
    const int mapped = SlotInPlane(slot);
    switch (mapped) {
        case 0:
        case 1:
        case 2:
        case kSlotRadius:
        case kSlotChamfer:
            SetWordValue(mapped, value, absolute);
            break;
        case 3:
        case 4:
        case 5:
            if (kind_ == InstructionCircleCW || kind_ == InstructionCircleCCW) {
                SetWordValue(mapped, value, false);
            } else {
                AssignWord(mapped, value, 0.0, false);
            }
            break;
        case kSlotP:
        case kSlotQ:
        case kSlotL:
            AssignWord(mapped, value, 0.0, false);
            break;
        default:
            break;
    }
}

bool CGCInstruction::Execute(short kind, int lineIndex, const double* feed) {
    lomdrak::MotionValues values{};
    for (int i = 0; i < 3; ++i) {
        values[static_cast<size_t>(i)] = ProgrammedAt(i);
        values[static_cast<size_t>(i + 3)] = ActualAt(i);
    }
    for (int i = 0; i < 6; ++i) values[static_cast<size_t>(i + 6)] = ProgrammedAt(i + 3);
    return lomdrak::ReportMotion(OwnerSequenceNumber(), lineIndex, kind, values, feed != nullptr ? *feed : 0.0);
}

VECTOR3D CGCInstruction::StartPoint() const {
    return previous_ != nullptr ? previous_->EndPointInPlane(Plane()) : kNoPreviousPoint;
}

VECTOR3D CGCInstruction::ProgrammedStartPoint() const {
    return previous_ != nullptr ? previous_->ProgrammedEndPointInPlane(Plane()) : kNoPreviousPoint;
}

VECTOR3D CGCInstruction::EndPoint() const {
    return VECTOR3D(ActualAt(0), ActualAt(1), ActualAt(2));
}

VECTOR3D CGCInstruction::ProgrammedEndPoint() const {
    return VECTOR3D(ProgrammedAt(0), ProgrammedAt(1), ProgrammedAt(2));
}

VECTOR3D CGCInstruction::StartPointXYZ() const {
    VECTOR3D p = StartPoint();
    SwapPlaneAxes(p, Plane());
    return p;
}

VECTOR3D CGCInstruction::EndPointXYZ() const {
    VECTOR3D p = EndPoint();
    SwapPlaneAxes(p, Plane());
    return p;
}

VECTOR3D CGCInstruction::EndPointInPlane(short plane) const {
    // Through machine order: each exchange undoes itself.
    VECTOR3D p = EndPointXYZ();
    SwapPlaneAxes(p, plane);
    return p;
}

VECTOR3D CGCInstruction::ProgrammedEndPointInPlane(short plane) const {
    VECTOR3D p = ProgrammedEndPoint();
    SwapPlaneAxes(p, Plane());
    SwapPlaneAxes(p, plane);
    return p;
}

CGCCoord CGCInstruction::WordsInPlane(short plane) const {
    CGCCoord words(words_);
    const short own = Plane();
    if (own == plane) return words;
    const int movable = std::min(words.Count(), kSlotCentre2 + 1);
    for (int slot = 0; slot < movable; ++slot) {
        const int source = MapSlotBetweenPlanes(slot, plane, own);
        if (source == slot) continue;
        const CGCDimWordMM* word = words_.ReadWord(source);
        words.SetWord(slot, word != nullptr ? word->Clone() : nullptr);
    }
    return words;
}

void CGCInstruction::AssignWord(int slot, double value, double base, bool absolute) {
    words_.Assign(slot, value, base, absolute);
}

void CGCInstruction::ClearProgrammedAxes() {
    for (int i = 0; i < 3; ++i) SetProgrammedAt(i, 0.0);
}

CGCTransform* CGCInstruction::Transform(int index) const {
    if (index < 0 || index >= TransformCount()) return nullptr;
    return transforms_[static_cast<size_t>(index)].get();
}

CGCTransform* CGCInstruction::OwnTransform(const CGCTransform* transform) {
    for (auto& held : transforms_) {
        if (held.get() != transform) continue;
        if (held->Shared()) held = held->Clone();
        return held.get();
    }
    return nullptr;
}

CGCTransform* CGCInstruction::FindTransform(short kind) const {
    for (const auto& transform : transforms_) {
        if (transform->IsKind(kind)) return transform.get();
    }
    return nullptr;
}

void CGCInstruction::SetPlane(short code) {
    planeCode_ = code;
    planeSet_ = true;
    // A code outside the three planes gets an object of its own at once
    // (PlaneIfAny shares objects of the three only).
    if (!plane_ && (code < kPlaneXY || code > kPlaneYZ)) plane_ = std::make_unique<CGCPanelG17>();
    if (plane_ && plane_->Plane() != code) plane_->SetPlane(code);
}

void CGCInstruction::ChangePlane(short code) {
    words_ = WordsInPlane(code);
    SetPlane(code);
}

short CGCInstruction::Plane() const {
    return plane_ ? plane_->Plane() : planeCode_;
}

CGCPanelG17& CGCInstruction::PlaneObject() {
    if (!plane_) {
        plane_ = std::make_unique<CGCPanelG17>();
        plane_->SetPlane(planeCode_);
        planeSet_ = true;
    }
    return *plane_;
}

const CGCPanel* CGCInstruction::PlaneIfAny() const {
    if (plane_) return plane_.get();
    if (!planeSet_) return nullptr;
    // Without an element of their own, plane objects differ only in their
    // code: one object of each plane serves all instructions.
    static const auto kPlanes = [] {
        std::array<CGCPanelG17, 3> planes;
        for (short code = kPlaneXY; code <= kPlaneYZ; ++code) planes[static_cast<std::size_t>(code)].SetPlane(code);
        return planes;
    }();
    return &kPlanes[static_cast<std::size_t>(planeCode_)];
}

void CGCInstruction::ReportElementPoints(const ToolPathElement& element, bool skipRepeatedEnd) {
    // Points closer than this are one target for the controller.
    constexpr double kSameReportPoint = 1e-9;
    const VECTOR3D programmed = ProgrammedEndPoint();
    const int lineIndex = OwnerLineIndex();
    const double* feed = OwnerFeed();
    const auto report = [&](const VECTOR3D& p) {
        ExecuteWith(Kind(), programmed.x, programmed.y, programmed.z, p.x, p.y, p.z, lineIndex, feed);
    };
    const std::size_t count = element.points.size();
    for (std::size_t i = 1; i < count; i += 2) report(element.points[i]);
    if (count < 2 || count % 2 == 0) return;
    if (skipRepeatedEnd &&
        VECTOR3D::Distance(element.points[count - 1], element.points[count - 2]) <= kSameReportPoint) {
        return;
    }
    report(element.points[count - 1]);
}

bool CGCInstruction::ExecuteWith(short kind, double v1, double v2, double v3, double v4, double v5, double v6,
                                 int lineIndex, const double* feed) {
    const lomdrak::MotionValues values{v1, v2, v3, v4, v5, v6, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    return lomdrak::ReportMotion(OwnerSequenceNumber(), lineIndex, kind, values, feed != nullptr ? *feed : 0.0);
}

int CGCInstruction::OwnerSequenceNumber() const {
    return owner_ != nullptr ? owner_->SequenceNumber() : 0;
}

int CGCInstruction::OwnerLineIndex() const {
    return owner_ != nullptr ? owner_->LineIndex() : 0;
}

const double* CGCInstruction::OwnerFeed() const {
    return owner_ != nullptr ? owner_->Feed() : &kZeroFeed;
}

CGCProgram* CGCInstruction::Program() const {
    return owner_ != nullptr ? owner_->Program() : nullptr;
}

CGCBlock* CGCInstruction::GetNextBlock() const {
    return owner_ != nullptr ? owner_->Next() : nullptr;
}

double CGCInstruction::ReadDimension(std::wstring_view text) const {
    const CGCProgram* program = Program();
    if (program != nullptr && program->DecimalPoint() != nullptr) return program->DecimalPoint()->Convert(text);
    return ToNumber(text);
}
