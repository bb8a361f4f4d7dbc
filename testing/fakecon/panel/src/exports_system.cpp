// Host links, paths, language and configuration as the panels ask for them.
#include "fake_state.h"

#include <fakecon_panel/fake_panel_controller.h>

#include <controllor/con.h>

using namespace fakecon_panel;

namespace {

// The export's own name serves as both log name and storage key, so the two loaders keep separate
// texts and a repeated call of one replaces its earlier answer. A null key is logged as null and
// answered with an empty text.
const wchar_t* LanguageText(const char* name, const wchar_t* key)
{
    Call(name, key);
    State& state = S();
    Lock lock(state.m);
    return KeepText(state, name, key ? key : L"");
}

}  // namespace

extern "C" {

void conSetSystemHwnd(HWND window)
{
    // The cast picks the pointer overload of Arg, which logs "?" or "null" instead of an address,
    // so log lines stay the same from run to run.
    Call(__func__, static_cast<const void*>(window));
    State& state = S();
    Lock lock(state.m);
    state.systemWindow = window;
}

void conSetControlHwnd(HWND window)
{
    Call(__func__, static_cast<const void*>(window));
    State& state = S();
    Lock lock(state.m);
    state.controlWindow = window;
}

HWND conGetSysHwnd()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    return state.systemWindow;
}

void conFree(wchar_t* text)
{
    Call(__func__, static_cast<const void*>(text));
    State& state = S();
    Lock lock(state.m);
    // Nothing is released here: the pointer is only a map key, and the texts handed out by
    // KeepText belong to the state. A null text is counted too.
    ++state.freedTexts[text];
}

int fakeconFreeCount(const void* text)
{
    State& state = S();
    Lock lock(state.m);
    const auto found = state.freedTexts.find(text);
    // Looked up with find, so asking about a text that was not freed adds no entry.
    return found == state.freedTexts.end() ? 0 : found->second;
}

CMachineControllor* conGetController()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    // Panels only test it for null; any address of ours will do.
    return state.controller ? reinterpret_cast<CMachineControllor*>(&state) : nullptr;
}

void conSwitchSystem(const wchar_t* controlFolder, const wchar_t* ruleFile, const wchar_t* macroRuleFile)
{
    Call(__func__, controlFolder, ruleFile, macroRuleFile);
}

MACHINEPARAMS* conGetMachineParams()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    // The lock ends with this return, so the caller works on the live parameters unguarded; a
    // reset changes their values but not their address.
    return &state.params;
}

unsigned char* conSysGetLanguageCode()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    return &state.language;
}

// Language texts: the key itself, so that a test sees which text was asked.
const wchar_t* conSysLoadLanString(const wchar_t* key) { return LanguageText(__func__, key); }
const wchar_t* conSysLoadLanString2(const wchar_t* key) { return LanguageText(__func__, key); }

const wchar_t* conSysGetProgPath()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    return KeepText(state, __func__, state.progPath);
}

const wchar_t* conSysGetCurSysPath()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    // Without a system path, this query can create the temporary program folder on disk.
    const std::wstring root = state.systemPath.empty() ? ProgramFolder(state).wstring() : state.systemPath.wstring();
    return KeepText(state, __func__, state.currentFolder.empty() ? root : root + L"\\" + state.currentFolder);
}

int conIniReadInt(const wchar_t* section, const wchar_t* key)
{
    Call(__func__, section, key);
    // Even a value just passed to conIniWriteInt reads back as -1, since writing only logs.
    return -1;
}

void conIniWriteInt(const wchar_t* section, const wchar_t* key, int value) { Call(__func__, section, key, value); }

}  // extern "C"
