// The scene's two in-view panels: the tool panel and the tips panel.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

namespace {

constexpr DWORD kToolPanelColour = 0xFFFFC80A;
// The tool panel's share of the load before its step text.
constexpr int kToolPanelSteps = 12;
constexpr unsigned char kHidePanel = 1;
constexpr unsigned char kShowPanel = 2;

}  // namespace

void CDerivedMachineModel::CreateToolPanel(LoadProgress& progress) {
    toolPanel = std::make_unique<CMachineTool>();
    toolPanel->SetBkColor(kToolPanelColour);
    toolPanel->Create(GetDevice(), nullptr);
    toolPanel->InitVerBuf(D3DDLG_SLIDING | D3DDLG_FIXED);
    toolPanel->SetCaption(Controller().LanguageText(L"APP_TOOL").c_str());
    if (toolPanel->CreateQuad()) toolPanel->SetUserCursor(handCursor);
    progress.Advance(kToolPanelSteps);
    StepText(L"APP_LOAD_CREATETLLIST", progress);
    toolPanel->AddRow(DataPath(L"/models/flat.x").c_str());
    Controller().ToolCreateToolMag(L"Tool_mill.ini");
    // A missing key reads as -1: shown.
    const bool shown = Controller().IniReadInt(L"MODEL", L"toolbarhide") != 0;
    toolPanel->ShowPanel(shown ? kShowPanel : kHidePanel);
}

void CDerivedMachineModel::CreateTipsPanel() {
    tipsPanel = std::make_unique<CMachineToolBar>();
    tipsPanel->Create(GetDevice(), nullptr);
    tipsPanel->InitVerBuf(D3DDLG_CAPTION);
    tipsPanel->Setup(programFolder);
    tipsPanel->SetCaption(Controller().LanguageText(L"APP_LOAD_TIPS").c_str());
}

void CDerivedMachineModel::LayOutPanels(int width, int height) {
    if (toolPanel) toolPanel->ResizePanel(width, height);
    if (tipsPanel) tipsPanel->Resize(width, height);
}

bool CDerivedMachineModel::IsToolPanelShown() const {
    if (!toolPanel) return false;
    // A panel still sliding counts as where it is going.
    switch (toolPanel->GetPanelSlide()) {
        case kHidePanel: return false;
        case kShowPanel: return true;
        default: return toolPanel->IsPanelShown();
    }
}
