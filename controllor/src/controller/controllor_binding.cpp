// Binding the controller to the scene (conInitCtrlData): threads, alarm
// texts, machine parameters, the registered machine parts and the drives.
#include "controller/machine_controllor.h"

#include "controller/controller_config.h"
#include "controller/language_text.h"
#include "controller/system_controller.h"
#include "controller/threads/quit_flag.h"

#include <controllor/con.h>
#include <engine/d3dx_math.h>

#include <cmath>
#include <cwchar>

namespace {

// Keys of the alarm texts 6 to 19 (texts 0 to 5 are the travel limits).
constexpr const wchar_t* kAlarmTextKeys[] = {
    L"DLL_ALARM_COLLISON", L"DLL_ALARM_NOTOOL",   L"DLL_ALARM_MSNOSPIN", L"DLL_ALARM_COLLISON",
    L"DLL_ALARM_COLLISON", L"DLL_ALARM_COLLISON", L"DLL_ALARM_NOTOOL",   L"DLL_ALARM_MSNOSPIN",
    L"DLL_ALARM_MSNOSPIN", L"DLL_ALARM_MSNOSPIN", L"DLL_ALARM_MSNOSPIN", L"DLL_ALARM_MSNOSPIN",
    L"DLL_ALARM_MSNOSPIN", L"DLL_ALARM_COLLISON_FIXTURE",
};
// FillAlarmTexts walks this table with a fixed count of 14, so a key added or removed here has to
// change that loop too.
static_assert(std::size(kAlarmTextKeys) == 14);

// rpm to radians per second, with the magazine speed factor.
double AngularSpeed(float rpm, float factor) { return (rpm + rpm * factor) / 60.0 * 2.0 * M_PI; }

}  // namespace

// Gives the speed for an rpm under the current magazine factor, where the factor adds to the base
// speed: 30 rpm gives pi rad/s at factor 0 and twice that at factor 1.
double CMachineControllor::MagazineAngularSpeed(float rpm) const { return AngularSpeed(rpm, magazineSpeedFactor_); }

// Fills alarm slots 0 to 19: six travel-limit texts first, then the 14 keyed ones, so key i lands
// in slot 6 + i.
void CMachineControllor::FillAlarmTexts()
{
    auto store = [this](int index, const std::wstring& text) {
        auto& slot = alarmTexts_[static_cast<std::size_t>(index)];
        // wcsncpy leaves no terminator when the text fills the space it is given, so the last
        // element is set by hand and a longer text is cut.
        std::wcsncpy(slot.data(), text.c_str(), slot.size() - 1);
        slot.back() = L'\0';
    };
    for (int i = 0; i < 6; ++i)
        store(i, AlarmText(kAlarmTravelLimitFirst + i));
    for (int i = 0; i < 14; ++i)
        store(6 + i, LoadLanString(kAlarmTextKeys[i]));
}

// Caches pointers to assemblies and part matrices held by parts_. It has to run before
// CreateDrives, which reads referencePoint_, and before the start position is worked out from the
// spindle and table matrices.
void CMachineControllor::LocateParts()
{
    zHead_ = &parts_.GetAssembly(kAssemblyZHead);
    zHead_->GetPartPosition(referencePoint_, 0);
    xCarrier_ = &parts_.GetAssembly(kAssemblyXCarrier);
    yCarrier_ = &parts_.GetAssembly(kAssemblyYCarrier);
    spindlePart_ = zHead_->GetPartMatrix(0);
    CMachineAssembly& changer = parts_.GetAssembly(kAssemblyToolChanger);
    magazineDisc_ = changer.GetPartMatrix(0);
    armHalfA_ = changer.GetPartMatrix(1);
    armHalfB_ = changer.GetPartMatrix(2);
    worktablePart_ = yCarrier_->GetPartMatrix(0);
}

void CMachineControllor::CreateDrives(double startX, double startY)
{
    const MACHINEPARAMS& params = *conGetMachineParams();
    drives_.clear();
    // The scene's vertical axis is y while the machine's is Z, so drive Y takes the reference z
    // and drive Z the reference y. Z starts at 0, the plus end of its travel.
    drives_.push_back(std::make_unique<CDriverX>(0, params.xTravel, startX, referencePoint_.x, state_, *this, 1.0f));
    drives_.push_back(std::make_unique<CDriverY>(1, params.yTravel, startY, referencePoint_.z, state_, *this, 2.0f));
    drives_.push_back(std::make_unique<CDriverZ>(2, params.zTravel, 0.0, referencePoint_.y, state_, *this, 2.0f));
}

void CMachineControllor::InitCtrlData(RenderDevice* device, const D3DXVECTOR3& worktableMax, const D3DXVECTOR3&,
                                      const D3DXVECTOR3& spindleMax, const D3DXVECTOR3& spindleMin)
{
    // A second binding first ends the jobs of the first, which would
    // otherwise keep their threads (and the join) waiting.
    if (!threads_.empty())
        EndThreads();
    threads_.clear();
    // Dropped only after the old threads are gone, because drive loops poll this flag to know when
    // to give up.
    ClearQuitFlag();
    for (int i = 0; i < kWorkerThreadCount; ++i)
        threads_.push_back(std::make_unique<CWorkerThread>(&CMachineControllor::WorkerProcedure, this));
    trace_.SetDevice(device);
    FillAlarmTexts();

    params_ = *conGetMachineParams();
    worktableTop_ = worktableMax;
    spindleTop_ = spindleMax;
    spindleHalfWidth_ = (spindleMax.x - spindleMin.x) / 2.0;

    LocateParts();

    double startX = 0.0;
    double startY = 0.0;
    if (spindlePart_ && worktablePart_) {
        const D3DXMATRIX& spindle = *spindlePart_;
        const D3DXMATRIX& table = *worktablePart_;
        // Rearranges the matrix translation into machine order: x, then scene z as Y, then scene y
        // as Z.
        spindlePosition_ = VECTOR3D(spindle._41, spindle._43, spindle._42);
        tablePosition_ = VECTOR3D(table._41, table._43, table._42);
        // The start is the spindle's offset from the table's maximum corner: spindle 0, table 100
        // and corner 200 give 0 - 100 - 200 = -300, on the negative side where the drives keep
        // their travel.
        startX = spindle._41 - table._41 - worktableTop_.x;
        startY = spindle._43 - table._43 - worktableTop_.z;
        // An opposite pair of translations: a rotation placed between them turns about the
        // spindle's position instead of the scene origin.
        D3DXMatrixTranslation(&toSpindlePivot_, -spindle._41, -spindle._42, -spindle._43);
        D3DXMatrixTranslation(&fromSpindlePivot_, spindle._41, spindle._42, spindle._43);
    }
    CreateDrives(startX, startY);
    if (spindlePart_)
        for (const auto& drive : drives_)
            drive->ResetRelative();

    magazineAngularSpeed_ = AngularSpeed(params_.magazineRpm, magazineSpeedFactor_);
    armAngularSpeed_ = AngularSpeed(params_.armRpm, magazineSpeedFactor_);
}
