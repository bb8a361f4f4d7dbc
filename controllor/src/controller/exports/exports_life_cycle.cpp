// The con exports of the controller's life cycle: creation with the
// interface tag, shut-down of the worker threads, deletion, the control
// system switch and the work zeros taken from the interpreter.
#include "controller/controller_config.h"
#include "controller/dialogs/controllor_app.h"
#include "controller/engine_lock.h"
#include "controller/execution/interpreter_callbacks.h"
#include "controller/exports/controller_instance.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"
#include "controller/posted_string_pool.h"
#include "controller/system_controller.h"

#include <controllor/con.h>
#include <lomdrak/Lomdrak.h>
#include <platform/notifier.h>

namespace {

constexpr unsigned kInterfaceVersion = 0xF0F0F0F0u;

// The interpreter keeps the language's address for its messages.
int g_interpreterLanguage = 0;

}  // namespace

extern "C" {

int conInitializeController(int* interfaceVersion)
{
    if (interfaceVersion == nullptr || static_cast<unsigned>(*interfaceVersion) != kInterfaceVersion) {
        platform::messageBox(L"The version not matched!");
        return 0;
    }
    CSystemController* system = conSysGetSysController();
    if (system == nullptr)
        return 0;
    // A second call keeps the controller that runs.
    if (ControllerInstance() != nullptr)
        return 1;
    Config().Read();
    InitLanguageText(system->Language(), system->ProgramFolder());
    // The controller sizes its alarm bits from the texts.
    system->LoadAlarmTexts();
    auto* controller = new CMachineControllor();
    // The loading dialog when a widget application runs on this thread,
    // else the headless host.
    controller->SetRunDialogHost(CControllorApp::MakeRunDialogHost());
    short flag = 1;
    g_interpreterLanguage = system->Language();
    Code_Initialize(&flag, OnCodeMotion, OnCodeError, OnCodeSetAxis, OnCodeToolOffset, &g_interpreterLanguage);
    conSetController(controller);
    return 1;
}

void conUninitializeController()
{
    delete TakeControllerInstance();
    PostedStringPool().FreeAll();
}

void conQuitControllerThreads()
{
    CMachineControllor* controller = ControllerInstance();
    if (controller == nullptr)
        return;
    controller->QuitThreads();
    PostedStringPool().FreeAll();
}

void conSwitchSystem(const wchar_t* controlFolder, const wchar_t* ruleFile, const wchar_t* macroRuleFile)
{
    CSystemController* system = conSysGetSysController();
    if (ControllerInstance() == nullptr || system == nullptr)
        return;
    {
        EngineLock lock;
        Code_SwitchRule(ruleFile != nullptr ? ruleFile : L"", macroRuleFile != nullptr ? macroRuleFile : L"");
        Code_SwitchData(system->DataFolder().c_str(), controlFolder != nullptr ? controlFolder : L"");
    }
    system->SetCurFolder(L"");
}

void conInitPos()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->ReloadPartZero();
}

void conResetControlParam()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->State().Reset();
}

void conResetCodeParam(void*) {}

void conSetNeedSpecialRefreshPos() {}

void conSetAsCurCode(void*, void*) {}

unsigned char conReturn2MacZero(int) { return 0; }

unsigned char conReturn2ProgRef(int) { return 0; }

}  // extern "C"
