// The controller's side of the tool magazine: creating and laying it out,
// mounting and removing tools on the user's request, and the pocket file.
// The spindle holder is the magazine's last holder, whatever its pocket
// count.
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"
#include "controller/services/magazine_links.h"
#include "controller/services/refusal.h"
#include "controller/system_controller.h"
#include "controller/tool_mag.h"
#include "model/magazine/device_text_mesh_factory.h"

#include <controllor/con.h>
#include <controllor/machine_turret.h>
#include <controllor/machine_workpiece.h>
#include <platform/paths.h>

#include <algorithm>
#include <optional>

namespace {

constexpr unsigned char kEdgeFinderType = 18;
constexpr int kStockAxisHeight = 2;
constexpr unsigned char kDownward = 1;

}  // namespace

void CMachineControllor::CreateMagazine(RenderDevice* device)
{
    // An existing magazine is kept as it is, and the device passed in is then ignored. To change
    // the device, DestroyMagazine has to come first.
    if (magazine_)
        return;
    // The link refers to the toolMag_ pointer itself, not to the library behind it, which is why
    // one link can outlive a replaced library.
    if (!libraryLink_)
        libraryLink_ = std::make_unique<ToolMagLibrary>(toolMag_);
    if (!magazineTexts_)
        magazineTexts_ = std::make_unique<LanguageTextLookup>();
    // Chosen anew at each creation, unlike the two links above, because the device may differ from
    // the last time.
    if (device)
        pocketLabels_ = std::make_unique<DeviceTextMeshFactory>(device);
    else
        pocketLabels_ = std::make_unique<NoPocketLabels>();
    // A first start takes the pocket file shipped beside the program, so
    // that the starter tools are in their pockets; a failed copy leaves the
    // path, which the magazine then finds empty.
    std::wstring path;
    if (const CSystemController* system = conSysGetSysController())
        system->CopyFromProgramFolderOnce(std::wstring_view(kDefaultToolsFile).substr(1), path);
    else
        GetUserDataPath(path, kDefaultToolsFile);
    std::filesystem::path toolsFile;
    // An empty path leaves toolsFile empty; the magazine is created all the same.
    if (!path.empty())
        toolsFile = platform::nativePath(path);
    SetMagazine(std::make_unique<CMachineTurret>(*libraryLink_, *magazineTexts_, *pocketLabels_, toolsFile));
}

void CMachineControllor::DestroyMagazine() { SetMagazine(nullptr); }

// Swaps the magazine under the engine mutex and hands back the previous one, so that it is
// destroyed by the caller after the lock is released. Null removes the magazine without a
// successor.
std::unique_ptr<CMachineTurret> CMachineControllor::SetMagazine(std::unique_ptr<CMachineTurret> magazine)
{
    EngineLock lock;
    // The spindle placements point into the magazine that goes.
    spindleHolder_ = nullptr;
    spindleTool_ = nullptr;
    std::swap(magazine_, magazine);
    RefreshSpindleTool();
    return magazine;
}

bool CMachineControllor::InitToolStations(const D3DXVECTOR3& cornerA, const D3DXVECTOR3& cornerB)
{
    if (!magazine_)
        return false;
    bool restored = false;
    {
        EngineLock lock;
        const D3DXMATRIX* disc = parts_.GetAssembly(kAssemblyToolChanger).GetPartMatrix(0);
        restored = magazine_->InitToolStationMesh(conGetMachineParams()->magazinePockets, disc, cornerA, cornerB);
        if (restored) {
            RefreshSpindleTool();
            UpdateCutter();
        }
        // Taken over even when the stations were not restored, so both values always belong to the
        // present magazine. The radius is half the diameter: 10 gives 5.
        holderHalfWidth_ = magazine_->GetHalfHolderWidth();
        toolRadius_ = *magazine_->GetSpindleToolDiameter() * 0.5;
    }
    return restored;
}

// Zero-based index of the last holder: 21 holders give 20. Without a magazine it is -1, which is
// no valid index.
int CMachineControllor::SpindleHolderIndex() const
{
    return magazine_ ? magazine_->GetHolderCount() - 1 : -1;
}

double CMachineControllor::SpindleToolTipHeight() const
{
    EngineLock lock;
    return magazine_ ? magazine_->GetSpindleToolTipHeight() : 0.0;
}

bool CMachineControllor::RemoveMagazineTool(int holder, unsigned char all)
{
    // Under the lock a refusal is only noted; the box is shown after the block, because it waits
    // for the user. A missing magazine or a removal that fails gives false without a box.
    const wchar_t* refusal = nullptr;
    bool removed = false;
    {
        EngineLock lock;
        if (IsProgramRunning())
            refusal = L"DLL_REMOVETOOL_WARNING_ISAUTORUN";
        else if (toolChanging_)
            refusal = L"DLL_REMOVETOOL_WARNING_ISTOOLCHANGING";
        else if (magazine_ && magazine_->RemoveTool(holder, all)) {
            removed = true;
            RefreshSpindleTool();
            UpdateCutter();
        }
    }
    return refusal ? ShowRefusal(refusal) : removed;
}

bool CMachineControllor::PutLibraryTool(int libraryIndex, unsigned char pocket, unsigned char lock)
{
    if (toolChanging_ || !toolMag_)
        return false;
    const wchar_t* refusal = nullptr;
    bool mounted = false;
    {
        std::optional<EngineLock> engine;
        // With lock at 0 the optional stays empty and this function does not take the mutex
        // itself. Otherwise the lock lasts to the end of the block.
        if (lock)
            engine.emplace();
        TOOL_INFO record;
        // Two steps: the list index gives the record, and the tool number in that record gives the
        // tool to mount.
        const CTool* tool = toolMag_->GetToolInfo(libraryIndex, &record) ? toolMag_->FindTool(record.T_TN) : nullptr;
        if (!magazine_ || !tool)
            return false;
        // A turning spindle bars only the spindle's own pocket; the other pockets can still be
        // filled.
        if (pocket == CMachineTurret::kSpindleNumber && IsSpindleTurning()) {
            refusal = L"DLL_ALARM_MSSPINING";
        } else if (magazine_->PutTool(pocket, *tool)) {
            mounted = true;
            if (pocket == CMachineTurret::kSpindleNumber) {
                RefreshSpindleTool();
                UpdateCutter();
            }
        }
    }
    if (refusal)
        return ShowRefusal(refusal);
    // After the engine mutex: a failed library write shows its box.
    if (mounted)
        toolMag_->SetStationNo(libraryIndex, pocket);
    return mounted;
}

// Mounts the library's first entry, index 0. The holder is a zero-based index, or kNoHolder for
// the nearest one. The tool type serves only to keep an edge finder out of the other holders; it
// does not select the tool.
bool CMachineControllor::PutFirstLibraryTool(unsigned char toolType, unsigned char holder)
{
    const wchar_t* refusal = nullptr;
    bool mounted = false;
    {
        EngineLock lock;
        TOOL_INFO record;
        if (!toolMag_ || !toolMag_->GetToolInfo(0, &record) || !magazine_ || toolChanging_)
            return false;
        const CTool* tool = toolMag_->FindTool(record.T_TN);
        const int index = holder == CMachineTurret::kNoHolder ? magazine_->GetNearestHolderIndex() : holder;
        const int spindle = SpindleHolderIndex();
        if (!tool || index < 0 || index > spindle || (toolType == kEdgeFinderType && index != spindle))
            return false;
        if (index == spindle) {
            // The longer tool must not reach into the stock or the table below.
            const double newLength = tool->GetToolInfo()->T_L;
            if (spindleTool_ && magazine_->GetSpindleToolNumber() != CMachineTurret::kNoHolder) {
                // Heights are measured along the placement's y axis, with the tool hanging down
                // from _42. With _42 at 300, a present length of 100 and a new one of 150, the tip
                // is at 200 and would drop by 50 to 150. A table top at 160 refuses this at once;
                // at 140 the stock is asked next.
                const double tip = spindleTool_->_42 - toolLength_;
                const double drop = newLength - toolLength_;
                bool reaches = spindleTool_->_42 - newLength < tablePosition_.z + vise_.GetBaseHeight();
                // A tool that is no longer than the present one has a drop of 0 or less and skips
                // the stock test.
                if (!reaches && drop > 0.0 && model_->StockBuilt()) {
                    double distance = 0.0;
                    // The table position has its height in z, the spindle placement in _42, so the
                    // table's z goes between its x and y here.
                    const int contact = model_->StockContact(
                        kStockAxisHeight, kDownward, spindleTool_->_41, tip, spindleTool_->_43,
                        tablePosition_.x + vise_.GetPositionX(), tablePosition_.z + vise_.GetBaseHeight(),
                        tablePosition_.y + vise_.GetPositionY(), drop, distance);
                    reaches = contact == 1 || contact == 2;
                }
                if (reaches)
                    refusal = L"DLL_ALARM_RAISEMS";
            }
            // Tested after the reach, so a tool that is too long is reported as such even while
            // the spindle turns.
            if (!refusal && IsSpindleTurning())
                refusal = L"DLL_ALARM_MSSPINING";
            if (!refusal && magazine_->PutTool(CMachineTurret::kSpindleNumber, *tool)) {
                mounted = true;
                RefreshSpindleTool();
                UpdateCutter();
            }
        } else {
            // PutTool counts pockets from 1 while index counts from 0: index 3 fills pocket 4. The
            // spindle tool stays the same, so neither it nor the cutter is refreshed.
            mounted = magazine_->PutTool(index + 1, *tool);
        }
    }
    return refusal ? ShowRefusal(refusal) : mounted;
}

bool CMachineControllor::WriteMagazineTools(const std::filesystem::path& file) const
{
    EngineLock lock;
    return magazine_ && magazine_->WriteTools(file);
}

bool CMachineControllor::ReadMagazineTools(const std::filesystem::path& file)
{
    EngineLock lock;
    if (!magazine_ || !magazine_->ReadTools(file))
        return false;
    // The file may have put another tool in the spindle, so the spindle tool and the cutter are
    // brought up to date before the lock is released.
    RefreshSpindleTool();
    UpdateCutter();
    return true;
}
