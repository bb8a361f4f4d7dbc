// The magazine's changes: turning, finding, exchanging, mounting, removing.
#include "matrix_ops.h"

#include <controllor/machine_turret.h>
#include <controllor/tool_library.h>
#include <controllor/tool_shank.h>

#include <cmath>
#include <numbers>

using magazine::operator*;
using magazine::Translation;

namespace {

// One full turn in radians, the period to which index angles and pocket turns are wrapped.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

// Looks through the pockets in order and stores the first match in targetPocket_ as a number
// counted from 1, so index 0 becomes pocket 1. When nothing matches, kNoHolder is returned and
// targetPocket_ keeps its earlier value, so check the result before indexing.
unsigned char CMachineTurret::FindToolPocket(std::int32_t toolNumber) {
    for (int i = 0; i < pocketCount_ && i < GetHolderCount(); ++i)
        if (holders_[i].GetToolNumber() == toolNumber) {
            targetPocket_ = static_cast<unsigned char>(i + 1);
            return targetPocket_;
        }
    return kNoHolder;
}

// The signed turn about x that brings the target pocket's offset onto the
// current pocket's, in (-pi, pi].
bool CMachineTurret::ComputeIndexAngle(double& angle) {
    // Zeroed first, so a refused target and a pocket already in place both leave no turn to make.
    angle = 0.0;
    if (targetPocket_ == 0 || targetPocket_ > pocketCount_ || holders_.empty()) return false;
    if (targetPocket_ == currentPocket_) return true;
    const D3DXVECTOR3 c = DiscCentre();
    // Stays zero when there is no current holder, so the turn is then measured from the +y
    // direction.
    double currentAngle = 0.0;
    if (const CMachineHolder* current = CurrentPocketHolder()) {
        const D3DXMATRIX& m = current->pocketMatrix;
        // The fourth matrix row holds the position, so this is the pocket's angle about x around
        // the disc centre, counted from +y towards +z.
        currentAngle = std::atan2(double(m._43 - c.z), double(m._42 - c.y));
    }
    const D3DXMATRIX& t = holders_[targetPocket_ - 1].pocketMatrix;
    const double targetAngle = std::atan2(double(t._43 - c.z), double(t._42 - c.y));
    // Wrapping picks the shorter way round: a current pocket at 170 degrees and a target at -170
    // differ by 340, which becomes -20.
    angle = std::remainder(currentAngle - targetAngle, kTwoPi);
    // The target counts as current from here on, before Rotate has turned anything. A second call
    // gives zero, so the caller must keep the angle from the first.
    currentPocket_ = targetPocket_;
    return true;
}

// Direction 1 counts up and 2 counts down, wrapping at the ends: with 12 pockets, 12 steps to 1
// and 1 steps to 12. Other directions change nothing, and a number outside the range is brought
// back into it.
void CMachineTurret::StepCurrentPocket(unsigned char direction) {
    if (direction == 1)
        currentPocket_ = currentPocket_ >= pocketCount_ ? 1 : currentPocket_ + 1;
    else if (direction == 2)
        currentPocket_ = currentPocket_ <= 1 || currentPocket_ > pocketCount_ ? pocketCount_ : currentPocket_ - 1;
}

void CMachineTurret::Rotate(float angle) {
    const D3DXMATRIX centre = CentreTranslation();
    // The last holder is left out, so its tool stays put while the pockets turn.
    for (int i = 0; i < pocketCount_ && i < GetHolderCount() - 1; ++i) {
        CMachineHolder& holder = holders_[i];
        TurnPocketOffset(angle, holder.pocketMatrix);
        PocketNumber& number = numbers_[i];
        number.angle -= angle;
        // The placement is rebuilt from the running angle instead of being multiplied on, so
        // rounding doesn't distort the matrix over many small turns.
        number.matrix = NumberPlacement(number.angle);
        // Must follow TurnPocketOffset, because the mount is derived from the pocket's turned
        // matrix.
        holder.toolMountMatrix = PocketMountMatrix(holder.pocketMatrix);
        // fmod keeps the sign of its input, hence the correction below: a turn of 0.5 with an
        // angle of -1.0 gives -0.5, stored as about 5.783.
        double turn = std::fmod(*holder.GetTurnAngle() + double(angle), kTwoPi);
        if (turn < 0.0) turn += kTwoPi;
        // Takes the absolute turn, not the step just made.
        holder.SetTurnAngle(centre, turn);
    }
}

D3DXMATRIX* CMachineTurret::ExchangeSpindleTool() {
    if (holders_.empty()) return nullptr;
    CMachineHolder& spindle = Spindle();
    CMachineHolder* pocket = CurrentPocketHolder();
    // The spindle's mount is returned even though nothing was exchanged, so a non-null result does
    // not prove a swap.
    if (!pocket) return &spindle.toolMountMatrix;

    // Each side takes the other's tool whole (record, parts, world matrix,
    // mount) but keeps its own turn angle; the record is stamped anew.
    const CMachineHolder fromPocket = *pocket;
    // Both copies are made before either side is written; otherwise the second take would read
    // back what the first had just put in the spindle.
    const CMachineHolder fromSpindle = spindle;
    const auto take = [](CMachineHolder& to, const CMachineHolder& from) {
        // Read before the whole tool is assigned, since that assignment overwrites the angle, and
        // put back afterwards.
        const double ownTurn = *to.GetTurnAngle();
        to.GetTool() = from.GetTool();
        *to.GetTurnAngle() = ownTurn;
        to.SetToolInfo(*from.GetToolInfo());
        to.CopyToolWorldMatrix(from);
        to.toolMountMatrix = from.toolMountMatrix;
    };
    take(spindle, fromPocket);
    take(*pocket, fromSpindle);

    // Stations are read off the holders after the swap. If pocket 3 held tool 5 and the spindle
    // tool 8, tool 5 now gets kSpindleNumber and tool 8 gets station 3. Number 0 is an empty
    // holder and has no library entry to update.
    if (const std::int32_t n = spindle.GetToolNumber(); n != 0) library_.SetStation(n, kSpindleNumber);
    if (const std::int32_t n = pocket->GetToolNumber(); n != 0) library_.SetStation(n, currentPocket_);
    return &spindle.toolMountMatrix;
}

// The tool in the spindle stands upside down (a half turn about z) with
// its holder face at the mount.
void CMachineTurret::PlaceSpindleTool() {
    CMachineHolder& spindle = Spindle();
    D3DXMATRIX turn;
    D3DXMatrixRotationZ(&turn, float(-std::numbers::pi));
    *spindle.GetToolWorldMatrix() =
        turn * Translation(spindleFrame_._41, spindle.toolMountMatrix._42 - secondCorner_.y, spindleFrame_._43);
}

// Builds the holder's new tool and places it: in the spindle hanging below
// the spindle, in a pocket with the pocket's turn.
void CMachineTurret::BuildMountedTool(CMachineHolder& holder) {
    holder.Place(0.0);
    // The spindle is told apart by address, so callers must pass the element of holders_ itself
    // and not a copy.
    if (&holder == &Spindle()) {
        // Comes before PlaceSpindleTool, which reads the height from this matrix.
        holder.toolMountMatrix = SpindleMountMatrix();
        PlaceSpindleTool();
    } else {
        holder.Update(CentreTranslation());
    }
}

void CMachineTurret::Mount(CMachineHolder& holder, const CTool& libraryTool) {
    holder.SetTool(libraryTool);
    BuildMountedTool(holder);
    // BuildMountedTool sets the mount for the spindle alone, so a pocket's is derived here from
    // its own matrix.
    if (&holder != &Spindle()) holder.toolMountMatrix = PocketMountMatrix(holder.pocketMatrix);
}

// An unknown pocket number fails silently, while a tool number that is already mounted is refused
// with a message box. The library's station is not written here; ReadTools sets it before calling.
bool CMachineTurret::PutTool(int pocketNumber, const CTool& libraryTool) {
    CMachineHolder* holder = HolderOfNumber(pocketNumber);
    if (!holder) return false;
    if (HasToolNumber(libraryTool.GetToolNumber())) {
        PostBox(L"DLL_SAMETLNO");
        return false;
    }
    Mount(*holder, libraryTool);
    return true;
}

// Takes an index counted from 0 rather than a pocket number, and does not look for the same tool
// in other holders as PutTool does.
bool CMachineTurret::PutToolAt(int index, const CTool& libraryTool) {
    if (!IsHolderIndex(index)) return false;
    Mount(holders_[index], libraryTool);
    return true;
}

bool CMachineTurret::RemoveTool(int index, unsigned char all) {
    const auto empty = [this](CMachineHolder& holder) {
        // Read before Clear, so that the library can still be told which tool lost its station.
        const std::int32_t number = holder.GetToolNumber();
        holder.Clear();
        if (number != 0) library_.ClearStation(number);
    };
    // A non-zero flag empties the whole list, spindle included, and ignores the index.
    if (all != 0) {
        for (CMachineHolder& holder : holders_) empty(holder);
        return true;
    }
    // A negative index or kNoHolder means nothing was selected and is reported to the user; other
    // invalid indexes just return false.
    if (index < 0 || index == kNoHolder) {
        PostBox(L"DLL_REMOVETOOL_WARNING_NOTSELECTED");
        return false;
    }
    if (!IsHolderIndex(index)) return false;
    empty(holders_[index]);
    return true;
}

void CMachineTurret::RemoveToolByNumber(std::int32_t toolNumber) {
    // Empty holders carry number 0, so a search for 0 would match them.
    if (toolNumber == 0) return;
    for (CMachineHolder& holder : holders_)
        if (holder.GetToolNumber() == toolNumber) holder.Clear();
}

// Holders are found by the old number because the new record may carry a different one. The record
// is set before the rebuild, which works from the holder's new data.
void CMachineTurret::UpdateMountedTool(const TOOL_INFO& record, std::int32_t oldToolNumber) {
    if (record.T_SN == 0 || oldToolNumber == 0) return;
    for (CMachineHolder& holder : holders_) {
        if (holder.GetToolNumber() != oldToolNumber) continue;
        holder.SetToolInfo(record);
        BuildMountedTool(holder);
    }
}

D3DXMATRIX* CMachineTurret::SetSpindleToolPosition(const D3DXMATRIX* spindle) {
    if (holders_.empty() || Spindle().GetToolNumber() == 0) return nullptr;
    CMachineHolder& holder = Spindle();
    D3DXMATRIX* world = holder.GetToolWorldMatrix();
    // Without a matrix nothing moves and the tool's present world matrix is returned.
    if (spindle) {
        holder.toolMountMatrix._41 = spindle->_41;
        // The mount hangs 112 units below the given position: a spindle at height 500 puts it at
        // 388, and the tool's world height is that less secondCorner_.y. Only positions are
        // written, so the half turn from PlaceSpindleTool is kept.
        holder.toolMountMatrix._42 = spindle->_42 - 112.0f;
        holder.toolMountMatrix._43 = spindle->_43;
        world->_41 = spindle->_41;
        world->_42 = holder.toolMountMatrix._42 - secondCorner_.y;
        world->_43 = spindle->_43;
    }
    return world;
}

void CMachineTurret::SetEdgeFinderTouch(unsigned char touching) {
    // Remembered before the checks, so the state is kept even when the spindle holds no edge
    // finder.
    edgeFinderTouch_ = touching;
    if (holders_.empty() || Spindle().GetToolNumber() == 0 || Spindle().GetToolType() != 18) return;
    if (auto* shank = dynamic_cast<CToolShankEdgeFinder*>(Spindle().GetTool().GetShank().get()))
        shank->SetTouch(touching != 0);
}

void CMachineTurret::SetHighlightTool(int index, unsigned char on) {
    if (IsHolderIndex(index)) holders_[index].SetHighlight(on);
}

void CMachineTurret::SetNearestHighlightTool() {
    // Uses the index that PickTool stored; the range check covers an index that names no holder.
    if (IsHolderIndex(nearestIndex_)) holders_[nearestIndex_].highlightMark = 1;
}
