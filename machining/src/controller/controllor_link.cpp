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

    // The machine-model exports below are not in the library yet: until they
    // are, the scene is built without telling the controller.
    bool HasController() override { return conGetController() != nullptr; }
    void SetDevice(RenderDevice*) override {}
    void TurretDestroy() override {}
    void TurretCreate(RenderDevice*) override {}
    void TurretSetHLMaterial(D3DMATERIAL9) override {}
    void TurretSetMaterial(D3DMATERIAL9, D3DMATERIAL9) override {}
    void TurretSetMatrix(D3DXMATRIX, D3DXMATRIX, D3DXMATRIX) override {}
    void TurretSetMesh(Mesh*, Mesh*) override {}
    void AddAssembly(int, float) override {}
    void AddPart(int, D3DXMATRIX*, unsigned char, D3DXVECTOR3, D3DXVECTOR3) override {}
    CMachinePart* NewPart(D3DXMATRIX*, unsigned char, D3DXVECTOR3, D3DXVECTOR3, unsigned char) override {
        return nullptr;
    }
    void AddSubPart(CMachinePart*, D3DXMATRIX*, unsigned char, D3DXVECTOR3, D3DXVECTOR3, unsigned char) override {}
    void AddPart2(int, CMachinePart*) override {}
    void AddClampBase(D3DXMATRIX*, unsigned char, D3DXVECTOR3, D3DXVECTOR3, unsigned char) override {}
    void AddClampPart(int, float) override {}
    void AddClampPackage(int, D3DXMATRIX*, unsigned char, D3DXVECTOR3, D3DXVECTOR3, unsigned char) override {}
    void ClampClear() override {}
    void ClampTrans(float, float, float) override {}
    void ClampPlace(int, float) override {}
    void ClampLoad() override {}
    void SetShowTrace(bool) override {}
    void InitCtrlData(RenderDevice*, D3DXVECTOR3, D3DXVECTOR3, D3DXVECTOR3, D3DXVECTOR3) override {}
    bool TurretInitToolStationMesh(D3DXVECTOR3, D3DXVECTOR3) override { return false; }
    void WPSetSupportedIndex(bool) override {}
    void WPSetWPColor(D3DMATERIAL9*, D3DCOLORVALUE*, D3DCOLORVALUE*) override {}
    void WPSet() override {}
    void WPReset(D3DMATERIAL9*, D3DCOLORVALUE*, D3DCOLORVALUE*, WORKPIECE_INFO*) override {}
    bool PutToolNoMesh(int, unsigned char, bool) override { return false; }
    void ToolCreateToolMag(const wchar_t*) override {}
    void OnSelAxis(float) override {}
    void OnSelIncRate(float) override {}

    bool IsMeasureMode() override { return conIsMeasureMode() != 0; }
    bool IsInstantMode() override { return conIsInstantMode() != 0; }
    void OnFrameMoveTrace(D3DXMATRIX* world) override { conOnFrameMoveTrace(world); }
    void OnFrameMoveWP(double seconds, D3DXMATRIX* world) override { conOnFrameMoveWP(&seconds, world); }
    void OnFrameMove(double seconds, D3DXMATRIX* world) override { conOnFrameMove(&seconds, world); }
    float TurretGetToolTip() override {
        float height = 0;
        conTurretGetToolTip(nullptr, &height, nullptr, nullptr);
        return height;
    }
    bool IsPowerOn() override { return conIsPowerOn() != 0; }
    bool IsEStop() override { return conIsEStop() != 0; }
    bool IsOverTravel() override { return conIsOverTravel() != 0; }
    bool IsFeedrate0() override { return conIsFeedrate0() != 0; }
    void OnRender(DrawSink* sink) override { conOnRender(sink); }
    bool IniIsNeedShowBody() override { return conIniIsNeedShowBody() != 0; }
    void OnResize(int width, int height) override { conOnResize(&width, &height); }
    void OnLostDevice() override { conOnLostDevice(); }
    void OnResetDevice() override { conOnResetDevice(); }
    bool IsAutoRun() override { return conIsAutoRun() != 0; }
    bool IsFeedHold() override { return conIsFeedHold() != 0; }
    void OnFeedHold() override { conOnFeedHold(); }
    void OnCycStart() override { conOnCycStart(); }
    void SetSceneCallbacks(RedrawCallback redraw, SoundVolCallback soundVolume, SoundCtrlCallback soundControl,
                           CoolantCallback coolant, ChipsCallback chips) override {
        conSetCallBackRedraw(redraw);
        conSetCallBackSoundVol(soundVolume);
        conSetCallBackSoundCtrl(soundControl);
        conSetCallBackCoolant(coolant);
        conSetCallBackChips(chips);
    }
};

ControllorLink g_Library;
ControllerLink* g_Installed = nullptr;

}  // namespace

ControllerLink& Controller() { return g_Installed ? *g_Installed : g_Library; }

void SetControllerLink(ControllerLink* link) { g_Installed = link; }
