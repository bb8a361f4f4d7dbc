/*
 * Shows a Direct3D error code to the user in a message box, as the caller's label followed by a
 * readable text. Three known codes get a short phrase, an unavailable feature also gets
 * instructions in Chinese and English, and other codes appear as hexadecimal numbers.
 */
#include <engine/scene_manager.h>

#include <platform/notifier.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t* const kHelpChinese =
    L"请开启显卡硬件加速,\n"
    L"Windosw XP步骤:桌面点右键->属性->设置->高级->疑难解答->硬件加速,把硬件加速滑块从“无”拖动到“全”,"
    L"勾选启用写入合并,点确定.\n"
    L"Windows Vista 或者7的步骤:桌面右键->调整屏幕分辨率->高级设置->疑难解答,发现硬件加速操作变为可操作.";

const wchar_t* const kHelpEnglish =
    L"Please enable Hardware Acceleration,\n"
    L"The steps under Windosw XP:Right click on desktop->Properties->Settings->Advanced->Troubleshoot->"
    L"Hardware Acceleration,select \"Full\" ,enable \"Enable writing combining\" ,click OK .\n"
    L"The steps under Windows Vista or 7:Right click on desktop->Screen Resolution->Advanced settings->"
    L"Troubleshoot,enable Hardware acceleration.";

std::wstring labelled(const wchar_t* label, const wchar_t* text) {
    // A null label counts as empty, since building a wstring from a null pointer is undefined; the
    // text then starts with the colon.
    return std::wstring(label ? label : L"") + L":" + text;
}

std::wstring messageFor(const wchar_t* label, HRESULT result) {
    switch (result) {
    case D3DERR_DEVICELOST: return labelled(label, L"Device lost");
    case D3DERR_INVALIDCALL: return labelled(label, L"Invalid Call");
    case D3DERR_OUTOFVIDEOMEMORY: return labelled(label, L"Out of video memory");
    case D3DERR_NOTAVAILABLE:
        return labelled(label, L"This device does not support the queried technique.") + L"\n\n" + kHelpChinese +
               L"\n\n" + kHelpEnglish;
    default: {
        // An empty box would tell the user nothing: show the code instead.
        wchar_t code[16];
        // HRESULT is signed, hence the cast: E_FAIL prints as 0x80004005. That is ten characters
        // and the terminator, which fit into 16.
        std::swprintf(code, sizeof code / sizeof code[0], L"0x%08X", static_cast<unsigned>(result));
        return labelled(label, code);
    }
    }
}

}  // namespace

void CSceneManager::DisplayErrorMessage(const wchar_t* label, HRESULT result) {
    platform::messageBox(messageFor(label, result));
}
