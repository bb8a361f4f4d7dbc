// The controller's side of the stock: making it by shape, fitting the vise
// round it, rebuilding it from the configured descriptor, and the stock
// file. Every change of the stock happens under the engine mutex, so the
// redraw thread never sees a stock half made.
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"

#include <controllor/con.h>
#include <controllor/machine_measure.h>
#include <controllor/machine_workpiece.h>
#include <controllor/workpiece_file.h>
#include <platform/codec.h>
#include <platform/log.h>
#include <platform/message_format.h>
#include <platform/notifier.h>

namespace {

// The stock tells after each cut pass whether material came off.
void ChipsToHost(int on) { HostLinks().CallChips(on != 0 ? 1 : 0); }

}  // namespace

void CMachineControllor::CreateStock()
{
    EngineLock lock;
    stock_.reset();
    if (conGetMachineParams()->workpiece.shape == 1)
        stock_ = std::make_unique<CWPCyclinder>(stockShared_);
    else
        stock_ = std::make_unique<CWPCube>(stockShared_);
    stock_->SetVise(&vise_);
    stockShared_.chips = ChipsToHost;
}

void CMachineControllor::FitStockToVise(const WORKPIECE_INFO& info)
{
    EngineLock lock;
    vise_.FitToWorkpiece(info.shape, info.length, info.width, info.height, info.radius);
    if (!stock_)
        return;
    stock_->SetVise(&vise_);
    if (!stock_->Build(info, false))
        platform::debugLog("The stock descriptor was refused; the stock stays empty\n");
}

void CMachineControllor::FitViseToStock()
{
    {
        EngineLock lock;
        const WORKPIECE_INFO& info = conGetMachineParams()->workpiece;
        vise_.FitToWorkpiece(info.shape, info.length, info.width, info.height, info.radius);
    }
    Locate();
}

void CMachineControllor::RebuildStock(bool onWorktable)
{
    EngineLock lock;
    if (onWorktable)
        stockShared_.worktable = parts_.GetAssembly(kAssemblyYCarrier).GetPartMatrix(0);
    CreateStock();
    FitStockToVise(conGetMachineParams()->workpiece);
    UpdateCutter();
}

bool CMachineControllor::ReadStock(const std::filesystem::path& file)
{
    std::string refusal;
    {
        // A stock that goes drops the shared cutting strategy, also the
        // refused one the reader made: read under the mutex and give the
        // kept stock its cutter back.
        EngineLock lock;
        WorkpieceReadResult read = ReadWorkpieceFile(file, stockShared_);
        if (read.stock) {
            WORKPIECE_INFO& info = conGetMachineParams()->workpiece;
            info = read.stock->GetInfo();
            stockShared_.indexWidth = read.indexWidth;
            stock_ = std::move(read.stock);
            stock_->SetVise(&vise_);
            stockShared_.chips = ChipsToHost;
            if (IsMeasureMode()) {
                Measure().Begin(measurePanel_);
                stock_->SetPanel(measurePanel_);
                stock_->BuildMachinedHighlight();
            }
            UpdateCutter();
            vise_.FitToWorkpiece(info.shape, info.length, info.width, info.height, info.radius);
            return true;
        }
        UpdateCutter();
        refusal = read.reason;
    }
    platform::debugLog("Stock file not taken: " + refusal + "\n");
    ShowStockFileFailure(L"DLL_READWP_FAILED", refusal);
    return false;
}

bool CMachineControllor::WriteStock(const std::filesystem::path& file) const
{
    std::string error;
    {
        EngineLock lock;
        if (!stock_)
            return false;
        if (WriteWorkpieceFile(file, stock_.get(), stockShared_, error))
            return true;
    }
    platform::debugLog("Stock file not written: " + error + "\n");
    ShowStockFileFailure(L"DLL_WRITEWP_FAILED", error);
    return false;
}

void CMachineControllor::ShowStockFileFailure(const wchar_t* key, const std::string& reason)
{
    // Without its text the reason alone still tells the user what went wrong.
    const std::wstring format = LanguageText(key);
    const std::wstring why = platform::utf8ToWide(reason);
    platform::messageBox(format.empty() ? why : platform::FormatMessageText(format, {why}));
}

CMachineMeasure& CMachineControllor::Measure()
{
    EngineLock lock;
    if (!measure_)
        measure_ = std::make_unique<CMachineMeasure>(measureDevice_, stockShared_.highlight);
    return *measure_;
}

void CMachineControllor::SelectMeasurePanel(int face)
{
    EngineLock lock;
    measurePanel_ = face;
    Measure().Begin(face);
    if (stock_) {
        stock_->SetPanel(face);
        stock_->BuildMachinedHighlight();
    }
    measureMode_ = 1;
}

void CMachineControllor::QuitMeasure()
{
    EngineLock lock;
    if (measureMode_) {
        measureMode_ = 0;
        if (measure_)
            measure_->Reset();
        if (stock_)
            stock_->ReleaseMachinedHighlight();
    } else if (instantMode_) {
        instantMode_ = 0;
        // A held replay must wake to see the run flag down.
        interpolation_.SetRunning(0);
        ReleaseHold();
        trace_.Clear();
    }
}
