// The con exports of the system controller: life cycle, language, paths,
// data folder, help and modes.
#include "controller/controller_config.h"
#include "controller/exports/controller_instance.h"
#include "controller/exports/retired_objects.h"
#include "controller/help_page.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"
#include "controller/system_controller.h"

#include <platform/paths.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace {

// Set on the UI thread; the alarm texts are read from worker threads.
std::atomic<CSystemController*> g_systemController{nullptr};

// Keeps replaced system controllers alive until the library unloads, since language texts and
// paths handed out earlier may point into them.
RetiredObjects<CSystemController>& RetiredSystemControllers()
{
    static RetiredObjects<CSystemController> retired;
    return retired;
}

// conSysLoadLanString2's result, apart from the system controller's buffer so
// that a caller can hold one text of each at once.
std::array<wchar_t, kMaxLanguageText + 1>& SecondLanguageText()
{
    // One buffer for the whole process: each successful call of conSysLoadLanString2 overwrites
    // the text of the call before.
    static std::array<wchar_t, kMaxLanguageText + 1> text{};
    return text;
}

const wchar_t* OrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

}  // namespace

extern "C" {

// May be called again: the controller in place is retired, not deleted, and the new one takes
// over.
void conSysInitializeSysController()
{
    auto* system = new CSystemController(platform::programFolder().wstring());
    RetiredSystemControllers().Keep(std::unique_ptr<CSystemController>(g_systemController.exchange(system)));
    // The path must be set before the next line, which reads the key name from the configuration
    // in that folder and chooses the language by it.
    Config().SetPath(system->ProgramFolder());
    system->ChooseLanguage(Config().ReadString(L"MACHINE", L"keyname"));
}

void conSysUninitializeSysController()
{
    // The pointer is swapped to null before the delete, so a later load no longer finds the
    // object, and a second call deletes null, which does nothing. Unlike a replaced controller,
    // this one goes at once, and pointers obtained from it become invalid.
    delete g_systemController.exchange(nullptr);
}

CSystemController* conSysGetSysController()
{
    return g_systemController;
}

// Takes ownership of the new controller and returns that one, not the one it replaced.
CSystemController* conSysSetSysController(CSystemController* controller)
{
    CSystemController* previous = g_systemController.exchange(controller);
    // When the same controller is set again it must not be retired, or the list would own an
    // object that is still in use and that conSysUninitializeSysController would delete too.
    if (previous != controller)
        RetiredSystemControllers().Keep(std::unique_ptr<CSystemController>(previous));
    return controller;
}

// The 0 given without a controller equals kLanguageChinese, so it cannot serve as a sign of
// failure.
unsigned char conSysGetLanguage(const wchar_t* keyName)
{
    CSystemController* system = g_systemController.load();
    return system != nullptr ? system->ChooseLanguage(OrEmpty(keyName)) : 0;
}

// Hands out the address of the controller's own flag, valid only as long as that controller lives;
// null without one.
unsigned char* conSysGetLanguageCode()
{
    CSystemController* system = g_systemController.load();
    return system != nullptr ? system->LanguageFlag() : nullptr;
}

const wchar_t* conSysLoadLanString(const wchar_t* key)
{
    CSystemController* system = g_systemController.load();
    return system != nullptr ? system->LoadLanString(OrEmpty(key)) : L"";
}

const wchar_t* conSysLoadLanString2(const wchar_t* key)
{
    const CSystemController* system = g_systemController.load();
    if (system == nullptr)
        return L"";
    // Reads the text afresh and stores it in the second buffer, leaving the result of
    // conSysLoadLanString untouched.
    return StoreLanguageText(ReadLanguageText(system->ProgramFolder(), system->Language(), OrEmpty(key)),
                             SecondLanguageText());
}

const wchar_t* conSysGetProgPath()
{
    const CSystemController* system = g_systemController.load();
    return system != nullptr ? system->ProgramFolder().c_str() : L"";
}

const wchar_t* conSysGetCurSysPath()
{
    CSystemController* system = g_systemController.load();
    return system != nullptr ? system->CurSysPath() : L"";
}

unsigned char conCopySysData(const wchar_t** names, int* count)
{
    CSystemController* system = g_systemController.load();
    if (system == nullptr)
        return 0;
    // A null count is passed on as zero names.
    return system->CopySysData(names, count != nullptr ? *count : 0) ? 1 : 0;
}

// Without a controller the result is 0, which callers testing for more than 32 count as a failure,
// just like the 2 for a missing page.
std::intptr_t conSysOpenHelp()
{
    const CSystemController* system = g_systemController.load();
    return system != nullptr ? OpenHelpPage(platform::nativePath(system->HelpFile())) : 0;
}

// The system controller switches first and the machine controller follows if there is one. Without
// a system controller neither changes, so the two do not drift apart here.
void conSysModeSelect(int mode)
{
    CSystemController* system = g_systemController.load();
    if (system == nullptr)
        return;
    system->SelectMode(mode);
    if (CMachineControllor* controller = ControllerInstance())
        controller->SelectMode(mode);
}

// Adds the checks a button press needs: both controllers must exist and the machine must be
// powered. conSysModeSelect itself does not test the power, so code calling it directly skips that
// rule.
unsigned char conSysModeSelectForButton(int mode)
{
    CMachineControllor* controller = ControllerInstance();
    if (g_systemController.load() == nullptr || controller == nullptr || !controller->State().IsPowered())
        return 0;
    conSysModeSelect(mode);
    return 1;
}

// Without a system controller the answer is 0 for every mode, including mode 0.
unsigned char conSysModeCmp(int mode)
{
    const CSystemController* system = g_systemController.load();
    return system != nullptr && system->Mode() == mode ? 1 : 0;
}

const wchar_t* conSysGetModeString()
{
    const CSystemController* system = g_systemController.load();
    return system != nullptr ? system->ModeString() : L"";
}

}  // extern "C"
