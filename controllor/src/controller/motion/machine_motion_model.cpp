/*
 * Forwards the motion code's questions to the controller's stock and magazine, and turns a missing
 * object into a neutral answer: false, zero or no action.
 */
#include "controller/motion/motion_model.h"

#include <controllor/machine_turret.h>
#include <controllor/machine_workpiece.h>

bool MachineMotionModel::StockBuilt() const { return stock_ && stock_->IsBuilt(); }
double MachineMotionModel::StockHalfWidth() const { return stock_ ? stock_->GetHalfWidth() : 0.0; }
double MachineMotionModel::StockHalfLength() const { return stock_ ? stock_->GetHalfLength() : 0.0; }
double MachineMotionModel::StockHeight() const { return stock_ ? stock_->GetHeight() : 0.0; }

int MachineMotionModel::StockContact(unsigned char axis, unsigned char direction, double toolX, double toolBottom,
                                     double toolZ, double originX, double originY, double originZ, double step,
                                     double& distance) const
{
    // distance is not written on this path, so the caller must initialise it, as StockContactTest
    // does with 0.0.
    if (!stock_)
        return 0;
    return stock_->ContactTest(axis, direction, toolX, toolBottom, toolZ, originX, originY, originZ, step, distance);
}

void MachineMotionModel::SetStockContact(unsigned char on)
{
    if (stock_)
        stock_->SetContact(&on);
}

// Tool number 0 stands for an empty spindle.
bool MachineMotionModel::HasSpindleTool() const { return magazine_ && magazine_->GetSpindleToolNumber() != 0; }

unsigned char MachineMotionModel::SpindleToolType() const
{
    // The fallback 0 differs from the edge finder's type 18, so StockContactTest then takes its
    // ordinary branches.
    return magazine_ ? magazine_->GetSpindleToolType() : 0;
}

void MachineMotionModel::SetEdgeFinderTouch(unsigned char touching)
{
    if (magazine_)
        magazine_->SetEdgeFinderTouch(touching);
}
