// The magazine's set-up, layout and queries.
#include "matrix_ops.h"

#include <controllor/machine_turret.h>
#include <controllor/text_lookup.h>
#include <controllor/text_mesh_factory.h>
#include <engine/machine_texts.h>
#include <platform/log.h>
#include <platform/notifier.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

using magazine::operator*;
using magazine::Identity;
using magazine::Translation;

namespace {

constexpr float kPocketSpacing = 0.2617994f;  // 15 degrees between pockets
constexpr double kNumberSpacing = 0.2617993950843811;
constexpr float kTwoPi = 6.2831855f;

// Returned by the spindle getters when there is no tool, so their reference or pointer can be read
// without a check.
const TOOL_INFO kNoToolInfo{};
const double kNoDiameter = 0.0;

}  // namespace

// The magazine starts without holders; until InitToolStationMesh builds them, the tool queries
// give their empty answers.
CMachineTurret::CMachineTurret(ToolLibrary& library, const TextLookup& texts, TextMeshFactory& textMeshes,
                               std::filesystem::path defaultToolsFile)
    : library_(library),
      texts_(texts),
      textMeshes_(textMeshes),
      defaultToolsFile_(std::move(defaultToolsFile)),
      numberRotation_(Identity()),
      numberOffset_(Identity()),
      numberScale_(Identity()),
      parentWorld_(Identity()),
      holderFrame_(Identity()),
      pocketFrame_(Identity()),
      spindleFrame_(Identity()) {}

CMachineTurret::~CMachineTurret() {
    // A magazine never set up has no assignment to save; writing it would
    // empty the user's file.
    if (!holders_.empty() && !defaultToolsFile_.empty() && !WriteTools(defaultToolsFile_))
        platform::debugLog(L"The tool-in-pocket file could not be written: " + defaultToolsFile_.wstring());
    // Saving comes first, while the holders still have their parts.
    numbers_.clear();
    for (CMachineHolder& holder : holders_) holder.ReleaseParts();
}

void CMachineTurret::SetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 holder) {
    pocketMaterial_ = pocket;
    holderMaterial_ = holder;
}

// Call this before InitToolStationMesh: the first pocket copies pocketFrame_ when the pockets are
// built, and the others are turned from it, so a later change does not move them.
void CMachineTurret::SetMatrix(D3DXMATRIX pocketFrame, D3DXMATRIX holderFrame, D3DXMATRIX spindleFrame) {
    pocketFrame_ = pocketFrame;
    holderFrame_ = holderFrame;
    spindleFrame_ = spindleFrame;
}

// Only the pointers are kept, so the meshes must outlive their use here.
void CMachineTurret::SetMesh(const ModelMesh* pocketMesh, const ModelMesh* holderMesh) {
    pocketMesh_ = pocketMesh;
    holderMesh_ = holderMesh;
}

// Sets up the magazine and then loads the saved tools. The result tells whether the tools file was
// found, not whether set-up worked: with false, the pockets are built all the same.
bool CMachineTurret::InitToolStationMesh(int pocketCount, const D3DXMATRIX* discFrame,
                                         const D3DXVECTOR3& firstCorner, const D3DXVECTOR3& secondCorner) {
    // No pockets would divide the turn by zero, and more than 24 would give a
    // pocket the spindle's number 25.
    int count = pocketCount;
    if (count < 1 || count > kMaxPockets) {
        count = count < 1 ? 1 : kMaxPockets;
        platform::debugLog("Magazine pocket count " + std::to_string(pocketCount) + " taken as " +
                           std::to_string(count));
    }
    pocketCount_ = static_cast<unsigned char>(count);
    // Kept as a pointer and read again by DiscCentre at each call, so the frame must stay alive
    // and its movement is seen.
    discFrame_ = discFrame;
    // The scene and the engine's box query disagree on which corner comes
    // first; whichever order arrives, the tool in the spindle hangs from the
    // box's top, which puts its tip below the spindle nose.
    firstCorner_ = D3DXVECTOR3(std::min(firstCorner.x, secondCorner.x), std::min(firstCorner.y, secondCorner.y),
                               std::min(firstCorner.z, secondCorner.z));
    secondCorner_ = D3DXVECTOR3(std::max(firstCorner.x, secondCorner.x), std::max(firstCorner.y, secondCorner.y),
                                std::max(firstCorner.z, secondCorner.z));
    halfHolderWidth_ = std::fabs(double(secondCorner.x) - double(firstCorner.x)) / 2.0;

    D3DXMatrixScaling(&numberScale_, 70.0f, 70.0f, 70.0f);
    const D3DXVECTOR3 centre = DiscCentre();
    numberOffset_ = Translation(float(double(centre.x) - 55.5), centre.y, centre.z);
    D3DXMatrixRotationY(&numberRotation_, 1.5707964f);

    // Needs the scale, offset and rotation set above to place the numbers, and has to precede
    // ReadTools because it empties holders_.
    BuildPockets();
    if (defaultToolsFile_.empty()) return false;
    // With the error code, a failed check counts as no file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(defaultToolsFile_, ec)) return false;
    ReadTools(defaultToolsFile_);
    return true;
}

// Rebuilds all holders and pocket numbers. Pocket n sits at index n - 1 and the spindle's holder
// comes last, an order the lookups rely on. Pointers handed out earlier by the getters are invalid
// afterwards.
void CMachineTurret::BuildPockets() {
    numbers_.clear();
    for (CMachineHolder& holder : holders_) holder.ReleaseParts();
    holders_.clear();
    holders_.reserve(pocketCount_ + 1u);
    numbers_.reserve(pocketCount_);

    D3DMATERIAL9 textMaterial{};
    textMaterial.Diffuse.a = 0.5f;
    textMaterial.Ambient.a = 0.5f;
    // For 24 pockets this is 0.2617994, the same step as kPocketSpacing.
    const float step = kTwoPi / float(pocketCount_);
    const D3DXMATRIX centre = CentreTranslation();
    double numberAngle = 0.0;
    for (int i = 0; i < pocketCount_; ++i) {
        CMachineHolder holder;
        if (i == 0) {
            holder.pocketMatrix = pocketFrame_;
        } else {
            // Each pocket starts from the one before, so turns add up: pocket 3 lies 30 degrees
            // from pocket 1.
            holder.pocketMatrix = holders_[i - 1].pocketMatrix;
            TurnPocketOffset(kPocketSpacing, holder.pocketMatrix);
        }
        holder.SetTurnAngle(centre, double(i) * double(step));
        holder.SetHolderNumber(i + 1);
        holders_.push_back(holder);

        wchar_t label[8];
        std::swprintf(label, 8, L"%d", i + 1);
        PocketNumber number;
        number.text = textMeshes_.MakeTextMesh(label, textMaterial);
        number.angle = float(numberAngle);
        number.matrix = NumberPlacement(number.angle);
        numbers_.push_back(std::move(number));
        // Number angles run downwards from 0; NumberPlacement negates them for the lean. The sum
        // is kept in double and narrowed per number.
        numberAngle -= kNumberSpacing;
    }
    // The spindle's holder gets neither a label nor a turn angle.
    CMachineHolder spindle;
    spindle.SetHolderNumber(kSpindleNumber);
    holders_.push_back(spindle);
}

D3DXVECTOR3 CMachineTurret::DiscCentre() const {
    if (!discFrame_) return {};
    return {discFrame_->_41, discFrame_->_42, discFrame_->_43};
}

D3DXMATRIX CMachineTurret::CentreTranslation() const {
    const D3DXVECTOR3 c = DiscCentre();
    return Translation(c.x, c.y, c.z);
}

// The digit faces along x, scaled 70, leaning with its pocket on a circle of
// radius 300 about the centre moved back by 55.5 along x.
D3DXMATRIX CMachineTurret::NumberPlacement(float angle) const {
    // At angle 0, b is about 1.4708, which puts the digit at y 298.5 and z 29.95 from the shifted
    // centre.
    const float b = float(double(angle) + 1.5707963705062866 - 0.10000000149011612);
    D3DXMATRIX lean;
    D3DXMatrixRotationX(&lean, -angle);
    // The leftmost factor acts first, so the digit is turned, scaled and leaned about its own
    // origin before it moves out to the circle.
    return numberRotation_ * numberScale_ * lean * Translation(0.0f, 300.0f * std::sin(b), 300.0f * std::cos(b)) *
           numberOffset_;
}

// Turns only the pocket's offset from the centre about x; the pocket keeps
// its orientation. A positive angle turns +y towards +z.
void CMachineTurret::TurnPocketOffset(float angle, D3DXMATRIX& pocket) const {
    const D3DXVECTOR3 c = DiscCentre();
    const float dy = pocket._42 - c.y;
    const float dz = pocket._43 - c.z;
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    const float turnedY = cosA * dy - sinA * dz;
    const float turnedZ = sinA * dy + cosA * dz;
    // Only the difference is added: from dy 300, dz 0, a turn of 15 degrees gives 289.8 and 77.6,
    // so the pocket moves by -10.2 and 77.6.
    pocket = pocket * Translation(0.0f, turnedY - dy, turnedZ - dz);
}

D3DXMATRIX CMachineTurret::PocketMountMatrix(const D3DXMATRIX& pocket) const {
    return pocket * Translation(-90.0f, 0.0f, 0.0f);
}

D3DXMATRIX CMachineTurret::SpindleMountMatrix() const { return spindleFrame_ * Translation(0.0f, -112.0f, 0.0f); }

// With 10 pockets, 1 to 10 map to indices 0 to 9, 25 gives the spindle, and 11 to 24 give null.
CMachineHolder* CMachineTurret::HolderOfNumber(int number) {
    if (holders_.empty()) return nullptr;
    if (number == kSpindleNumber) return &Spindle();
    if (number >= 1 && number <= pocketCount_) return &holders_[number - 1];
    return nullptr;
}

CMachineHolder* CMachineTurret::CurrentPocketHolder() {
    if (currentPocket_ < 1 || currentPocket_ > pocketCount_ || holders_.empty()) return nullptr;
    return &holders_[currentPocket_ - 1];
}

void CMachineTurret::PostBox(const wchar_t* key) const { platform::postMessageBox(texts_.Text(key)); }

const CMachineHolder* CMachineTurret::GetHolder(int index) const {
    return IsHolderIndex(index) ? &holders_[index] : nullptr;
}

// Takes a pocket number from 1, not an index. The result can also be null in range if the label's
// mesh could not be made.
const CMachineTexts* CMachineTurret::GetPocketNumberText(int pocket) const {
    return pocket >= 1 && pocket <= int(numbers_.size()) ? numbers_[pocket - 1].text.get() : nullptr;
}

const D3DXMATRIX* CMachineTurret::GetPocketNumberMatrix(int pocket) const {
    return pocket >= 1 && pocket <= int(numbers_.size()) ? &numbers_[pocket - 1].matrix : nullptr;
}

// The result tells whether this holder is the current pocket, not whether out was filled: any
// valid index fills out, and a bad one leaves it unchanged.
bool CMachineTurret::GetToolInfo2(int index, TOOL_INFO& out) const {
    if (!IsHolderIndex(index)) return false;
    out = *holders_[index].GetToolInfo();
    return holders_[index].GetHolderNumber() == currentPocket_;
}

// 0 stands both for an empty holder and for a bad index.
std::int32_t CMachineTurret::GetToolNumberAt(int index) const {
    return IsHolderIndex(index) ? holders_[index].GetToolNumber() : 0;
}

unsigned char CMachineTurret::GetCurrentPocketToolNumber() const {
    const bool hasCurrent = currentPocket_ >= 1 && currentPocket_ <= pocketCount_;
    // The cast keeps one byte, so numbers up to 255 come through unchanged.
    return static_cast<unsigned char>(hasCurrent ? GetToolNumberAt(currentPocket_ - 1) : 0);
}

bool CMachineTurret::GetPocketMatrix(int index, D3DXMATRIX& out) const {
    if (!IsHolderIndex(index)) return false;
    out = holders_[index].pocketMatrix;
    return true;
}

double CMachineTurret::GetToolLength(std::int32_t toolNumber) const {
    if (toolNumber == 0) return 0.0;
    // The search includes the spindle, which comes last; if two holders share a number, the lower
    // index wins.
    for (const CMachineHolder& holder : holders_)
        if (holder.GetToolNumber() == toolNumber) return holder.GetToolInfo()->T_L;
    return 0.0;
}

bool CMachineTurret::HasToolAtPocket() const {
    // nearestIndex_ counts from 0, unlike currentPocket_.
    return IsHolderIndex(nearestIndex_) && holders_[nearestIndex_].GetToolNumber() != 0;
}

// Number 0 is an empty holder, never a tool.
bool CMachineTurret::HasToolNumber(std::int32_t toolNumber) const {
    if (toolNumber == 0) return false;
    for (const CMachineHolder& holder : holders_)
        if (holder.GetToolNumber() == toolNumber) return true;
    return false;
}

// No tool gives kNoHolder here, not 0 as in GetCurrentPocketToolNumber.
unsigned char CMachineTurret::GetSpindleToolNumber() const {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return kNoHolder;
    return static_cast<unsigned char>(Spindle().GetToolNumber());
}

unsigned char CMachineTurret::GetSpindleToolType() const {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return kNoHolder;
    return Spindle().GetToolType();
}

const TOOL_INFO& CMachineTurret::GetSpindleToolInfo() const {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return kNoToolInfo;
    return *Spindle().GetToolInfo();
}

const double* CMachineTurret::GetSpindleToolDiameter() const {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return &kNoDiameter;
    return &Spindle().GetToolInfo()->T_D;
}

// Points into the holder itself, so writes change the magazine and the pointer ends with the next
// BuildPockets.
D3DXMATRIX* CMachineTurret::GetSpindleToolMountMatrix() {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return nullptr;
    return &Spindle().toolMountMatrix;
}

D3DXMATRIX* CMachineTurret::GetSpindleToolMatrix() {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return nullptr;
    return Spindle().GetToolWorldMatrix();
}

// Answers for an empty pocket as well, unlike the two getters below, which need a tool in it.
D3DXMATRIX* CMachineTurret::GetCurrentPocketMatrix() {
    CMachineHolder* pocket = CurrentPocketHolder();
    return pocket ? &pocket->pocketMatrix : nullptr;
}

D3DXMATRIX* CMachineTurret::GetCurrentPocketToolMountMatrix() {
    CMachineHolder* pocket = CurrentPocketHolder();
    return pocket && pocket->GetToolNumber() != 0 ? &pocket->toolMountMatrix : nullptr;
}

D3DXMATRIX* CMachineTurret::GetCurrentPocketToolMatrix() {
    CMachineHolder* pocket = CurrentPocketHolder();
    return pocket && pocket->GetToolNumber() != 0 ? pocket->GetToolWorldMatrix() : nullptr;
}

double CMachineTurret::GetSpindleToolTipHeight() const {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return 0.0;
    // World height less tool length: 500 with a T_L of 120 gives 380.
    return double(Spindle().GetTool().GetWorldMatrix()->_42) - Spindle().GetToolInfo()->T_L;
}

double CMachineTurret::GetSpindleNoseHeight() const {
    // Needs no tool. With the spindle frame at height 1000 and a box top of 50, this is 1000 - 112
    // - 50 = 838.
    return (SpindleMountMatrix() * Translation(0.0f, -secondCorner_.y, 0.0f))._42;
}
