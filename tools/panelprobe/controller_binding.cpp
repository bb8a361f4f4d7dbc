/*
 * Loads one of two controller libraries at run time, takes it through start-up and shutdown, and
 * forwards calls by looking up exported names. Start comes before the calls that need a running
 * controller, and Stop before the unload. started_ is set for the real library only, so
 * CopyStarterData and Stop do nothing with the fake. The part frames, the mutex and its handle are
 * members because the controller is given their addresses, which must stay valid until Stop.
 */
#include "controller_binding.h"

#include <controllor/con.h>
#include <platform/paths.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <dlfcn.h>

#include <cstdlib>

namespace {

constexpr int kInterfaceTag = static_cast<int>(0xF0F0F0F0u);

// What the fake controller adds to the controller's exports.
using FakeLogText = const char* (*)();
using FakeSetMachineType = void (*)(unsigned char type);

}  // namespace

std::unique_ptr<ControllerBinding> ControllerBinding::Load(ControllerKind kind, std::string& error)
{
    const auto library =
        platform::programFolder() / (kind == ControllerKind::Real ? "libcontrollor.so" : "libfakecon.so");
    // RTLD_NOW resolves the functions the library needs at once, so a missing one is reported here
    // as a load error and not at its first call.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load " + library.string();
        return nullptr;
    }
    return std::unique_ptr<ControllerBinding>(new ControllerBinding(kind, handle));
}

ControllerBinding::ControllerBinding(ControllerKind kind, void* handle) : kind_(kind), handle_(handle) {}

ControllerBinding::~ControllerBinding()
{
    // The shutdown calls live in the library, so they must run before dlclose. The members, the
    // temporary data folder among them, are destroyed after this body.
    Stop();
    dlclose(handle_);
}

void* ControllerBinding::Symbol(const char* name) const
{
    return dlsym(handle_, name);
}

void ControllerBinding::Start(int machineType)
{
    if (kind_ == ControllerKind::Fake) {
        // The setter is optional: without the export the machine type is not passed on.
        if (auto setType = Function<FakeSetMachineType>("fakeconSetMachineType"))
            setType(static_cast<unsigned char>(machineType));
        return;
    }
    // A fresh user data folder: the run leaves the user's data alone.
    dataHome_ = std::make_unique<testing_support::TempDir>("panelprobe-data");
    ::setenv("XDG_DATA_HOME", dataHome_->path().c_str(), 1);
    // The data folder variable is set before this first controller call, so no controller code
    // called from here can read the old value.
    Function<decltype(&conSysInitializeSysController)>("conSysInitializeSysController")();
    Function<decltype(&conSetMutex)>("conSetMutex")(&engineHandle_);
    int tag = kInterfaceTag;
    Function<decltype(&conInitializeController)>("conInitializeController")(&tag);
    // The parts are bound before the travel limits; the spindle head stands
    // 600 above the table, so that a program's moves touch nothing.
    for (D3DXMATRIX& frame : partFrames_)
        frame = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // _42 is the Y translation in this row-vector matrix layout.
    partFrames_[2]._42 = 600.0f;
    D3DXVECTOR3 cornerA(-10.0f, -10.0f, -10.0f);
    D3DXVECTOR3 cornerB(10.0f, 10.0f, 10.0f);
    unsigned char kind = 0;
    for (int id = 0; id < 3; ++id)
        Function<decltype(&conAddPart)>("conAddPart")(&id, &partFrames_[id], &kind, &cornerA, &cornerB);
    // The machine as ncrun sees it: no scene, the default machine's travel.
    Function<decltype(&conInitCtrlData)>("conInitCtrlData")(
        nullptr, D3DXVECTOR3(420.0f, 0.0f, 225.0f), D3DXVECTOR3(-420.0f, -80.0f, -225.0f),
        D3DXVECTOR3(70.0f, 147.0f, 70.0f), D3DXVECTOR3(-70.0f, -147.0f, -70.0f));
    if (MACHINEPARAMS* params = Function<decltype(&conGetMachineParams)>("conGetMachineParams")())
        params->machineType = static_cast<std::uint8_t>(machineType);
    started_ = true;
}

void* ControllerBinding::Controller() const
{
    if (kind_ == ControllerKind::Fake)
        return nullptr;
    return Function<decltype(&conGetController)>("conGetController")();
}

void* ControllerBinding::SystemController() const
{
    if (kind_ == ControllerKind::Fake)
        return nullptr;
    return Function<decltype(&conSysGetSysController)>("conSysGetSysController")();
}

void ControllerBinding::CopyStarterData(const std::wstring& family)
{
    if (!started_ || family.empty())
        return;
    // The export takes an array of names and the address of its length; here the array holds one
    // name, borrowed from family for the call.
    const wchar_t* names[] = {family.c_str()};
    int count = 1;
    Function<decltype(&conCopySysData)>("conCopySysData")(names, &count);
}

void ControllerBinding::SetFeedOverride(double percent)
{
    if (auto setFeed = Function<decltype(&conSetFeedrate)>("conSetFeedrate")) {
        // The controller takes a fraction: 50 percent becomes 0.5.
        double fraction = percent / 100.0;
        setFeed(&fraction);
    }
}

// A missing export counts as not running. With ms at 0 the wait loop is skipped, but queued events
// are still handled before the state is reported.
bool ControllerBinding::WaitForRunEnd(int ms)
{
    const auto autoRun = Function<decltype(&conIsAutoRun)>("conIsAutoRun");
    const auto feedHold = Function<decltype(&conIsFeedHold)>("conIsFeedHold");
    const auto running = [&] {
        return (autoRun != nullptr && autoRun() != 0) || (feedHold != nullptr && feedHold() != 0);
    };
    QElapsedTimer clock;
    clock.start();
    while (running() && clock.elapsed() < ms) {
        // Each round runs the event loop for about 20 ms and then asks again; sleeping instead
        // would keep the GUI thread from handling events. The limit is checked between rounds, so
        // the wait can pass ms by about one round.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The run's last notifications are still queued for the GUI thread.
    QCoreApplication::processEvents();
    // Asked afresh, since the events just handled can change the state.
    return !running();
}

std::string ControllerBinding::Log() const
{
    const auto logText = Function<FakeLogText>("fakeconLogText");
    const char* text = logText != nullptr ? logText() : nullptr;
    return text != nullptr ? text : std::string();
}

void ControllerBinding::Stop()
{
    if (!started_)
        return;
    // Cleared first, so a second Stop, such as the one from the destructor, returns at once.
    started_ = false;
    // The threads end before the controller is torn down. The mutex is withdrawn after that, while
    // the member it points to still exists.
    Function<decltype(&conQuitControllerThreads)>("conQuitControllerThreads")();
    Function<decltype(&conUninitializeController)>("conUninitializeController")();
    Function<decltype(&conSetMutex)>("conSetMutex")(nullptr);
    Function<decltype(&conSysUninitializeSysController)>("conSysUninitializeSysController")();
}
