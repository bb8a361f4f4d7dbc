// The 2D pass over the 3D scene: the machining-time report in instant
// machining, the measuring view with the measured point, the pocket tool tip
// and the over-travel alarm in the normal view, then the two panels.
// Redraw thread, engine mutex held.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "scene/overlay_layout.h"
#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

#include <engine/machine_texts.h>

namespace {

constexpr int kMeasureCamera = 4;
constexpr int kModeTextHeight = 80;
constexpr int kMeasuredTextLeft = 120;
constexpr int kBigTextHeight = 25;
constexpr DWORD kModeTextColour = 0xFF00C800;
constexpr DWORD kTipColour = 0xFF000000;
constexpr DWORD kAlarmColour = 0xFFFF0000;

}  // namespace

CMachineTexts& CDerivedMachineModel::BigText() {
    if (!bigText) {
        bigText = std::make_unique<CMachineTexts>(GetDevice());
        bigText->CreateD3DFont(kBigTextHeight, false, L"Arial");
        bigText->Resize(static_cast<int>(m_d3dpp.BackBufferWidth), static_cast<int>(m_d3dpp.BackBufferHeight));
    }
    return *bigText;
}

void CDerivedMachineModel::OnRender2D() {
    ControllerLink& controller = Controller();
    const auto width = static_cast<LONG>(m_d3dpp.BackBufferWidth);
    const auto height = static_cast<LONG>(m_d3dpp.BackBufferHeight);
    if (controller.IsInstantMode()) {
        BigText().DrawTextLine(controller.GetTimeReport().c_str(), RECT{0, 0, width, kModeTextHeight}, 0,
                               kModeTextColour);
        return;
    }
    if (controller.IsMeasureMode()) {
        SelCamera(kMeasureCamera);
        controller.OnRender(GetDrawSink());
        Sel2DCamera();  // the stock's camera set depth testing and lighting again
        BigText().DrawTextLine(MeasuredPointText().c_str(), RECT{kMeasuredTextLeft, 0, width, kModeTextHeight}, 0,
                               kModeTextColour);
        return;
    }
    // The engine keeps the last cursor point of the mouse messages with the tip.
    if (mouseOnPocket && tipText) tipText->DrawTextLine(GetText(), ToolTipBox(m_ptTip), 0, kTipColour);
    if (controller.HasController() && controller.IsOverTravel())
        BigText().DrawTextLine(controller.GetAlarmInfo().c_str(), OverTravelBox(width, height), 0, kAlarmColour);
    else
        bigText.reset();
    if (toolPanel) toolPanel->Render();
    if (tipsPanel) tipsPanel->Render();
}
