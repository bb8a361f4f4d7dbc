// The device and the scene's fixed set-up: sounds, lights, cameras, then the
// redraw thread.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"

namespace {

struct SoundEntry {
    const wchar_t* file;
    DWORD flag;  // 1 plays looping
    long volume;  // 0 keeps the default
};

// Their order gives the sound numbers the controller's sound callbacks use.
constexpr SoundEntry kSounds[] = {
    {L"/wav/ms.wav", 1, 0},     {L"/wav/door.wav", 0, 0},        {L"/wav/turret.wav", 0, 0},
    {L"/wav/jog.wav", 1, 90},   {L"/wav/machining.wav", 1, 40},
};

D3DLIGHT9 PointLight(D3DXVECTOR3 position) {
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {0.9f, 0.9f, 0.9f, 1.0f};
    light.Ambient = {0.5f, 0.5f, 0.5f, 0.5f};
    light.Specular = {0.4f, 0.4f, 0.4f, 0.5f};
    light.Range = 10000.0f;
    light.Attenuation0 = 1.0f;
    light.Position = position;
    return light;
}

// Each camera sits on the z axis and looks at the origin, so eyeZ alone gives its place. A
// negative nearZ, as in the last entry, works only with an orthographic projection.
struct CameraEntry {
    float eyeZ;
    float nearZ;
    float farZ;
    bool orthographic;
};

// Selected by number: 0 main view, 1 docked pendant, 2 instant machining, 4 measuring.
constexpr CameraEntry kCameras[] = {
    {-5000, 50, 30000, false}, {-250, 1, 30000, false}, {-250, 1, 30000, false},
    {-350, 1, 3000, false},    {-500, -1000, 1000, true},
};

}  // namespace

// Returns false at once when the device cannot be created, with no sound, light or camera made and
// no redraw thread running.
bool CDerivedMachineModel::CreateScene(HWND renderWindow, bool fullScreen) {
    // Set before the device is created; a missing key reads as -1 and so counts as on.
    EnableAntiAlias(Controller().IniReadInt(L"MODEL", L"antialias") != 0);
    if (!CreateTheD3DDevice(renderWindow, fullScreen)) return false;
    SetBkColor(0x404040);
    toolNoLabel = Controller().LanguageText(L"TOOLDLG_TOOLNO");
    toolSnLabel = Controller().LanguageText(L"TOOLDLG_TOOLSN");
    // The index doubles as the sound number, so SetVolume reaches the sound just created: jog.wav
    // is entry 3 and gets volume 90, while ms.wav, entry 0, is left alone.
    for (int index = 0; index < static_cast<int>(std::size(kSounds)); ++index) {
        const SoundEntry& sound = kSounds[index];
        CreateSound(DataPath(sound.file).c_str(), sound.flag);
        if (sound.volume != 0) SetVolume(static_cast<unsigned char>(index), sound.volume);
    }
    CreateLight(PointLight(D3DXVECTOR3(0, 500, -3500)));
    CreateLight(PointLight(D3DXVECTOR3(1000, 200, -50)));
    // Created in table order, as the position in the table is the number the camera is selected
    // by.
    for (const CameraEntry& camera : kCameras) {
        CreateCamera(D3DXVECTOR3(0, 0, camera.eyeZ), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), camera.nearZ,
                     camera.farZ, camera.orthographic, 0, 0);
    }
    SetMainCamera(0);
    CanBeHL(5);
    HasMeshTip(1);
    ShowFPS(true);
    // Comes last, so the redraw thread starts with the lights, cameras and sounds in place.
    StartEngine();
    return true;
}
