// Measure mode (the stock seen from one side) and leaving instant mode.
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"

#include <controllor/machine_workpiece.h>

void CMachineControllor::SelectMeasurePanel(int panel)
{
    EngineLock lock;
    // Without a stock the mode is still entered; only the highlight is left out.
    if (stock_) {
        stock_->SetPanel(panel);
        stock_->BuildMachinedHighlight();
    }
    measureMode_ = 1;
}

void CMachineControllor::QuitMeasure()
{
    EngineLock lock;
    // Measure mode is left first and alone: with both flags set, it takes a second call to leave
    // instant mode.
    if (measureMode_) {
        measureMode_ = 0;
        if (stock_)
            stock_->ReleaseMachinedHighlight();
        return;
    }
    if (instantMode_) {
        instantMode_ = 0;
        interpolation_.SetRunning(0);
        trace_.Clear();
    }
}
