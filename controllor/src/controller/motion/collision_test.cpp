// The tests of a coming step against the vise, the stock body and the stock
// (the motion loop's and the drives' hooks), and the moves of the machine
// model that follow the axes. Called under the engine mutex.
#include "controller/host_links.h"
#include "controller/machine_controllor.h"

#include <controllor/machine_workpiece.h>

#include <cmath>

namespace {

constexpr double kEpsilon = 2.220446e-16;
constexpr unsigned char kEdgeFinder = 18;

// a < b, or the two within the double epsilon.
bool Below(double a, double b) { return a < b || std::fabs(a - b) < kEpsilon; }

}  // namespace

// One step of the three axes together is one straight move of the tool:
// the stock is told its end only, never the corners of a staircase.
int CMachineControllor::MoveParts(double dx, double dy, double dz)
{
    MoveAxisPartsOnly(0, dx);
    MoveAxisPartsOnly(1, dy);
    MoveAxisPartsOnly(2, dz);
    NoteToolPath();
    return 255;
}

int CMachineControllor::MoveAxisParts(unsigned char axis, double delta)
{
    MoveAxisPartsOnly(axis, delta);
    NoteToolPath();
    return 255;
}

// Reads the tool's place from the translation row of its matrix. Model y is height, so the tip
// lies toolLength_ below the tool's origin. On false the three outputs stay as the caller set
// them.
bool CMachineControllor::SpindleToolTip(double& x, double& y, double& z) const
{
    if (!magazine_ || !spindleTool_)
        return false;
    x = spindleTool_->_41;
    y = spindleTool_->_42 - toolLength_;
    z = spindleTool_->_43;
    return true;
}

void CMachineControllor::NoteToolPath()
{
    double x = 0.0, y = 0.0, z = 0.0;
    if (stock_ && stock_->IsBuilt() && SpindleToolTip(x, y, z))
        stock_->NotePathPoint(x, y, z);
}

// The table carries the vise under a spindle fixed in X and Y; the head
// carries the spindle in Z.
void CMachineControllor::MoveAxisPartsOnly(unsigned char axis, double delta)
{
    switch (axis) {
    case 0:
        // A delta of +5 shifts the table parts and tablePosition_.x by -5, so p.x - t.x in
        // CollisionTest, the spindle's place over the table, grows by 5.
        if (xCarrier_)
            xCarrier_->MoveX(-delta);
        vise_.MoveXAll(-delta);
        tablePosition_.x -= delta;
        break;
    case 1:
        if (yCarrier_)
            yCarrier_->MoveY(-delta);
        vise_.MoveYAll(-delta);
        tablePosition_.y -= delta;
        break;
    case 2:
        // Machine Z is model y. Head, holder and tool have separate transforms and take the same
        // delta; leaving one out would shift the heights CollisionTest derives from spindleTool_
        // and spindlePosition_ against each other.
        if (zHead_)
            zHead_->Translate(D3DXVECTOR3(0.0f, static_cast<float>(delta), 0.0f));
        if (spindleHolder_)
            spindleHolder_->_42 += static_cast<float>(delta);
        if (spindleTool_)
            spindleTool_->_42 += static_cast<float>(delta);
        spindlePosition_.z += delta;
        break;
    default:
        break;
    }
}

// Lets the tests below correct a position: model and drive counters get the same delta, so they
// stay in step. Without a drive only the model moves.
void CMachineControllor::MoveAxisAndDrive(unsigned char axis, double delta)
{
    MoveAxisParts(axis, delta);
    if (CDriver* drive = Drive(axis)) {
        drive->AddToMachine(delta);
        drive->AddToRelative(delta);
    }
}

// Tests in turn the vise, the stock's box and the vise base; the first hit returns true. code is
// written only for a vise hit and for a Z hit without a tool, and otherwise keeps the caller's
// value.
bool CMachineControllor::CollisionTest(unsigned char axis, unsigned char towardMinus, double step, int& code)
{
    const VECTOR3D& p = spindlePosition_;
    const VECTOR3D& t = tablePosition_;
    const double viseX = vise_.GetPositionX();
    const double viseY = vise_.GetPositionY();
    const double viseBase = vise_.GetBaseHeight();
    const bool hasTool = model_->HasSpindleTool() && spindleTool_;

    const double nose = p.z - spindleTop_.y;
    double drop = 0.0;
    // With a tool the nose cancels out and the tip is the tool's origin less toolLength_, as in
    // SpindleToolTip: nose 200, origin 180 and length 50 give drop 70 and tip 130.
    if (model_->HasMagazine())
        drop = toolLength_ + (hasTool ? nose - spindleTool_->_42 : 0.0);
    double tip[3] = {p.x, p.y, nose - drop};
    const double rx = p.x - t.x - viseX;
    const double ry = p.y - t.y - viseY;
    const double rz = nose - t.z - viseBase;
    const double holder = hasTool ? spindleTool_->_42 - t.z - viseBase : -1.0;

    const double length = std::fabs(step);
    const double d = towardMinus ? -length : length;
    if (axis < 3)
        tip[axis] += d;
    const bool upward = axis == 2 && !towardMinus;

    if (!upward && vise_.HitTest(tip[0], tip[1], tip[2], toolRadius_)) {
        code = kCodeFixture;
        return true;
    }

    // The spindle nose, then the holder, against the stock's box.
    const double wx = model_->StockHalfWidth();
    const double wy = model_->StockHalfLength();
    const double height = model_->StockHeight();
    // Widening the box by w lets the nose or holder be tested as a point: half width 40 and w 15
    // give ex 55. overlap is measured from the place before the step.
    auto bodyHit = [&](double h, double w, double& overlap) {
        const double ex = wx + w;
        const double ey = wy + w;
        switch (axis) {
        case 0:
            overlap = std::fabs(rx) - ex;
            return Below(std::fabs(h), height) && Below(std::fabs(rx + d), ex) && Below(std::fabs(ry), ey);
        case 1:
            overlap = std::fabs(ry) - ey;
            return Below(std::fabs(h), height) && Below(std::fabs(rx), ex) && Below(std::fabs(ry + d), ey);
        case 2:
            overlap = std::fabs(h) - height;
            return Below(std::fabs(h - d), height) && Below(std::fabs(rx), ex) && Below(std::fabs(ry), ey);
        default:
            return false;
        }
    };
    double overlap = 0.0;
    // The nose goes first: when it hits, the holder is not tested and overlap stays the nose's;
    // otherwise the holder's call overwrites it.
    const bool hit = bodyHit(rz, spindleHalfWidth_, overlap) || (holder != -1.0 && bodyHit(holder, holderHalfWidth_, overlap));
    if (hit && !upward) {
        MoveAxisAndDrive(axis, -overlap);
        if (axis == 2 && !hasTool)
            code = kCodeNoTool;
        return true;
    }

    // The tip less than one step above the vise base: down to the base.
    if (axis == 2 && towardMinus && rz - drop - length < 0.0) {
        // With the tip 0.3 above the base and a step of 0.5, the test sees -0.2 and the axis moves
        // by -0.3.
        MoveAxisAndDrive(2, -(rz - drop));
        return true;
    }
    return false;
}

bool CMachineControllor::StockContactTest(unsigned char axis, unsigned char towardMinus, double step, int& code)
{
    double tool[3] = {0.0, 0.0, 0.0};
    if (model_->StockBuilt() && model_->HasSpindleTool() && spindleTool_) {
        tool[0] = spindleTool_->_41;
        tool[1] = spindleTool_->_42 - toolLength_;
        tool[2] = spindleTool_->_43;
    }
    const VECTOR3D& t = tablePosition_;
    double allowed = 0.0;
    const int result = model_->StockContact(axis, towardMinus, tool[0], tool[1], tool[2], t.x + vise_.GetPositionX(),
                                            t.z + vise_.GetBaseHeight(), t.y + vise_.GetPositionY(),
                                            std::fabs(step), allowed);
    if (towardMinus)
        allowed = -allowed;
    // Set on each call, so the touch goes out once contact ends; a tool inside the stock (2) does
    // not count as touching.
    model_->SetEdgeFinderTouch(result == 1);

    // Adding axis works only while the X, Y and Z codes follow one another.
    const int collision = (towardMinus ? kCodeCollisionMinusX : kCodeCollisionPlusX) + axis;
    const int noSpin = (towardMinus ? kCodeContactMinusX : kCodeContactPlusX) + axis;
    HOSTLINKS& host = HostLinks();
    const bool upward = axis == 2 && !towardMinus;
    auto moveBy = [&](int withCode) {
        MoveAxisAndDrive(axis, allowed);
        code = withCode;
        return true;
    };

    if (result != 1 && result != 2) {
        host.CallChips(0);
        return false;
    }
    // Decided before rapid and spindle state, so an edge finder stops at the stock in any mode,
    // even on the way up.
    if (model_->SpindleToolType() == kEdgeFinder) {
        model_->SetStockContact(1);
        return moveBy(kCodeEdgeFinderTouch);
    }
    // In rapid a turning spindle lets the step pass only in MEM; in other modes contact is a
    // collision whether it turns or not. Upward steps pass, so the tool can be withdrawn.
    if (state_.IsRapid()) {
        if (upward)
            return false;
        if (state_.GetMode() == kModeMem) {
            if (IsSpindleTurning()) {
                host.CallChips(0);
                return false;
            }
            return moveBy(noSpin);
        }
        model_->SetStockContact(0);
        return moveBy(collision);
    }
    if (IsSpindleTurning()) {
        host.CallChips(0);
        return false;
    }
    if (upward)
        return false;
    return moveBy(noSpin);
}
