// The con exports of the system controller: life cycle, language, paths,
// data folder, help and modes.
#include "controller/controller_config.h"
#include "controller/exports/controller_instance.h"
#include "controller/help_page.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"
#include "controller/system_controller.h"

#include <platform/paths.h>

#include <array>
#include <atomic>
#include <string>

namespace {

// Set on the UI thread; the alarm texts are read from worker threads.
std::atomic<CSystemController*> g_systemController{nullptr};

// conSysLoadLanString2's result, apart from the system controller's buffer so
// that a caller can hold one text of each at once.
std::array<wchar_t, kMaxLanguageText + 1>& SecondLanguageText()
{
    static std::array<wchar_t, kMaxLanguageText + 1> text{};
    return text;
}

}  // namespace

extern "C" {

void conSysInitializeSysController()
{
    auto* system = new CSystemController(platform::programFolder().wstring());
    g_systemController = system;
    Config().SetPath(system->ProgramFolder());
    system->ChooseLanguage(Config().ReadString(L"MACHINE", L"keyname"));
}

void conSysUninitializeSysController()
{
    delete g_systemController.exchange(nullptr);
}

CSystemController* conSysGetSysController()
{
    return g_systemController;
}

CSystemController* conSysSetSysController(CSystemController* controller)
{
    g_systemController = controller;
    return controller;
}

unsigned char conSysGetLanguage(const wchar_t* keyName)
{
    return g_systemController.load()->ChooseLanguage(keyName != nullptr ? keyName : L"");
}

unsigned char* conSysGetLanguageCode()
{
    return g_systemController.load()->LanguageFlag();
}

const wchar_t* conSysLoadLanString(const wchar_t* key)
{
    return g_systemController.load()->LoadLanString(key != nullptr ? key : L"");
}

const wchar_t* conSysLoadLanString2(const wchar_t* key)
{
    const CSystemController* system = g_systemController.load();
    return StoreLanguageText(ReadLanguageText(system->ProgramFolder(), system->Language(), key != nullptr ? key : L""),
                             SecondLanguageText());
}

const wchar_t* conSysGetProgPath()
{
    return g_systemController.load()->ProgramFolder().c_str();
}

const wchar_t* conSysGetCurSysPath()
{
    return g_systemController.load()->CurSysPath();
}

unsigned char conCopySysData(const wchar_t** names, int* count)
{
    return g_systemController.load()->CopySysData(names, count != nullptr ? *count : 0) ? 1 : 0;
}

std::intptr_t conSysOpenHelp()
{
    return OpenHelpPage(platform::nativePath(g_systemController.load()->HelpFile()));
}

void conSysModeSelect(int mode)
{
    g_systemController.load()->SelectMode(mode);
    if (CMachineControllor* controller = ControllerInstance())
        controller->SelectMode(mode);
}

unsigned char conSysModeCmp(int mode)
{
    return g_systemController.load()->Mode() == mode ? 1 : 0;
}

const wchar_t* conSysGetModeString()
{
    return g_systemController.load()->ModeString();
}

int conSysGetTools()
{
    return 0;
}

}  // extern "C"
