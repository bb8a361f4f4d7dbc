// The link over the controllor library's exports.
#include "controller/controller_link.h"

#include <controllor/con.h>

namespace {

class ControllorLink final : public ControllerLink {
public:
    void InitializeSysController() override { conSysInitializeSysController(); }
    void UninitializeSysController() override { conSysUninitializeSysController(); }
    bool InitializeController(unsigned versionTag) override {
        int tag = static_cast<int>(versionTag);
        return conInitializeController(&tag) != 0;
    }
    void UninitializeController() override { conUninitializeController(); }
    void QuitControllerThreads() override { conQuitControllerThreads(); }

    std::wstring LanguageText(const wchar_t* key) override {
        const wchar_t* text = conSysLoadLanString(key);
        return text ? std::wstring(text) : std::wstring();
    }
    std::wstring ProgramFolder() override {
        const wchar_t* folder = conSysGetProgPath();
        std::wstring result = folder ? folder : L"";
        while (!result.empty() && (result.back() == L'/' || result.back() == L'\\')) result.pop_back();
        return result;
    }
    int IniReadInt(const wchar_t* section, const wchar_t* key) override { return conIniReadInt(section, key); }
    void IniWriteInt(const wchar_t* section, const wchar_t* key, int value) override {
        conIniWriteInt(section, key, value);
    }
    void SetMutex(platform::RecursiveMutex** handle) override { conSetMutex(handle); }
    // The part zero comes from the control system's tables, which nothing in
    // the shell switches in yet; asking before that only shows the
    // interpreter's "part zero lost" box.
    void InitPos() override {}
    void SystemReady() override { conSystemReady(); }
};

ControllorLink g_Library;
ControllerLink* g_Installed = nullptr;

}  // namespace

ControllerLink& Controller() { return g_Installed ? *g_Installed : g_Library; }

void SetControllerLink(ControllerLink* link) { g_Installed = link; }
