// The scene load on the loader thread: model files from the model data
// package, the machine and the pendant, the shadow effect and the axis triad.
#include "scene/derived_machine_model.h"

#include "app/shell_messages.h"
#include "controller/controller_link.h"
#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

#include <engine/machine_texts.h>
#include <platform/codec.h>
#include <platform/dynlib.h>
#include <platform/message.h>

#include <filesystem>
#include <mutex>

namespace {

using ModelWriter = unsigned char (*)(const wchar_t* name, wchar_t* pathBuf);
constexpr std::size_t kPathCharacters = 1024;
constexpr int kTipTextHeight = 16;

std::wstring WriteModel(const platform::DynamicLibrary& library, const char* entry, const wchar_t* name) {
    const auto writer = library.function<ModelWriter>(entry);
    if (!writer) return {};
    std::wstring path(kPathCharacters, L'\0');
    writer(name, path.data());
    path.resize(std::wcslen(path.c_str()));
    return path;
}

}  // namespace

void CDerivedMachineModel::LoadModelPaths(std::wstring& machinePath, std::wstring& pendantPath) {
    // By full path from the program folder, never through the search path.
    const std::filesystem::path file = std::filesystem::path(programFolder) / "libQuillon.so";
    platform::DynamicLibrary library;
    if (!library.load(file)) return;
    machinePath = WriteModel(library, "x_data_main", L"\\nm.x");
    pendantPath = WriteModel(library, "x_data_rjh", L"\\rjh.x");
}

bool CDerivedMachineModel::LoadScene(LoadProgress& progress) {
    {
        std::unique_lock lock(*GetMutex());
        tipText = std::make_unique<CMachineTexts>(GetDevice());
        tipText->CreateD3DFont(kTipTextHeight, true, L"Arial");
        tipText->HasPanel(true);
        tipText->Resize(static_cast<int>(m_d3dpp.BackBufferWidth), static_cast<int>(m_d3dpp.BackBufferHeight));
        StepText(L"APP_LOAD_INIENGINE", progress);
        std::wstring machinePath;
        std::wstring pendantPath;
        LoadModelPaths(machinePath, pendantPath);
        if (!BuildMachine(machinePath.c_str(), progress)) {
            std::lock_guard failure(failureMutex_);
            failure_ = machinePath.empty() ? programFolder + L"/libQuillon.so" : machinePath;
            return false;
        }
        LoadPendant(pendantPath.c_str(), progress);
        StepText(L"APP_LOAD_CREATEWH", progress);
        InitializeEffect(DataPath(L"/effect/shadowvolume.fx").c_str());
        CreateCoord(L"X", L"Z", L"Y");
        // The panels take their places in the view before the first frame
        // draws them: unplaced, the tool icon covers the machine and the tips
        // panel stands anywhere. The view's resize may not come, or later.
        LayOutPanels(static_cast<int>(m_d3dpp.BackBufferWidth), static_cast<int>(m_d3dpp.BackBufferHeight));
        if (toolPanel) toolPanel->ResetDevice();
        if (tipsPanel) tipsPanel->ResetDevice();
        sceneLoaded.store(1);
    }
    // The view hands its size to the render window and shows it.
    if (viewWindow) platform::PostMessage(viewWindow, WM_SIZE, SIZE_RESTORED, 0);
    Controller().InitPos();
    Controller().SystemReady();
    return true;
}
