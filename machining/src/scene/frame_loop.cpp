// The frame loop: every frame the controller moves and cuts, the alarm lamp
// shows the machine's state, coolant and chips fly, and glass and the logo
// are drawn last over everything else. Redraw thread, engine mutex held.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "particles/machine_particles.h"
#include "scene/tool_panel.h"

#include <engine/machine_mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/render_device.h>

#include <bit>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kMainCamera = 0;
constexpr int kPendantCamera = 1;
constexpr int kInstantCamera = 2;
constexpr int kAlarmLampElement = 0;

constexpr const char* kGlassFrames[] = {"glasses1", "glasses02", "bigglasses1", "bigglasses2"};

// D3DX frames may have no name, hence the null test; case is ignored.
bool NamedAs(const D3DXFRAME* frame, const char* name) {
    return frame->Name && strcasecmp(frame->Name, name) == 0;
}

// SetRenderState takes a DWORD, but the bias states read its bits as a float: 1.0f goes in as
// 0x3F800000. A numeric cast would turn -0.0005f into 0.
DWORD FloatState(float value) { return std::bit_cast<DWORD>(value); }

}  // namespace

void CDerivedMachineModel::OnFrameMove(float seconds) {
    D3DXMATRIX* world = GetMeshMatrix(0, 0);
    if (!world) return;
    ControllerLink& controller = Controller();
    // Instant and measure mode each take over the whole frame: particles, tool panel and alarm
    // lamp get no time while they last.
    if (controller.IsInstantMode()) {
        controller.OnFrameMoveTrace(world);
        return;
    }
    if (controller.IsMeasureMode()) {
        controller.OnFrameMoveWP(seconds, world);
        return;
    }
    if (pendantNode && pendantNode->pMesh && !pendantNode->bShownInMainView) {
        _CAMERA& camera = GetCamera(kMainCamera);
        pendantNode->pMesh->FrameMove(0, &pendantWorld, camera.projection, camera.view);
    }
    if (toolPanel) toolPanel->FrameMove(seconds);
    if (sprinkler) {
        // The emitter is placed before the particles advance, so this step already uses the
        // current machine matrix.
        UpdateCoolantWorld(*world);
        sprinkler->update(seconds);
    }
    if (!controller.HasController()) return;
    // The controller moves first, so the chips start from the tool tip as it stands after this
    // frame's motion.
    controller.OnFrameMove(seconds, world);
    if (chips) {
        UpdateChipsWorld(*world, controller.TurretGetToolTip());
        chips->update(seconds);
    }

    const AlarmLampAction lamp = alarmLamp.Step(
        {controller.IsPowerOn(), controller.IsEStop(), controller.IsOverTravel(), controller.IsFeedrate0()},
        seconds);
    // Leave keeps the highlight as the last frame set it.
    if (lamp.light == AlarmLampAction::Light::Leave) return;
    const D3DMATERIAL9& material = lamp.material == AlarmLampAction::Material::Red ? alarmRed : alarmGreen;
    ExclusiveHighLight(kAlarmLampElement, material, lamp.light == AlarmLampAction::Light::On);
}

void CDerivedMachineModel::OnRender() {
    ControllerLink& controller = Controller();
    if (controller.IsInstantMode()) {
        SelCamera(kInstantCamera);
        controller.OnRender(GetDrawSink());
        return;
    }
    // Measure mode draws nothing here, not even the pendant.
    if (controller.IsMeasureMode()) return;

    SelCamera(kMainCamera);
    {
        _CAMERA& camera = GetCamera(kMainCamera);
        if (sprinkler) sprinkler->draw(camera.view, camera.projection, camera.eye);
        if (chips) chips->draw(camera.view, camera.projection, camera.eye);
    }
    controller.OnRender(GetDrawSink());

    RenderDevice* device = GetDevice();
    const D3DXMATRIX* world = GetMeshMatrix(0, 0);
    if (device && world && controller.IniIsNeedShowBody()) {
        // Each channel becomes src * src + dst * (1 - src): glass of 0.25 over 0.8 gives 0.0625 +
        // 0.6 = 0.6625, and black glass leaves the picture as it was.
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
        // Blending depends on order, so the outer loop runs over the names: the panes are drawn in
        // the table's order, however lateDrawnFrames is sorted.
        for (const char* glass : kGlassFrames)
            for (const D3DXFRAME_EXTENDED* frame : lateDrawnFrames)
                if (NamedAs(frame, glass)) frame->DrawMesh(device, *world);
        // In alpha mode blending stays on, and the background and logo are drawn with the factors
        // set above.
        if (!m_bAlphaMode) device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);

        // Background and logo lie on other faces: pulled forward so that they win the depth test.
        const auto drawBiased = [&](const char* name, float bias) {
            if (m_bDepthBias) {
                device->SetRenderState(D3DRS_SLOPESCALEDEPTHBIAS, FloatState(1.0f));
                device->SetRenderState(D3DRS_DEPTHBIAS, FloatState(bias));
            }
            for (const D3DXFRAME_EXTENDED* frame : lateDrawnFrames)
                if (NamedAs(frame, name)) frame->DrawMesh(device, *world);
        };
        drawBiased("Background", -0.0005f);
        // Ten times the background's bias, so the logo also wins where it lies on the background.
        drawBiased("logo", -0.005f);
        // Render states persist on the device: without this the pendant and the next frame would
        // be drawn with the logo's bias.
        if (m_bDepthBias) {
            device->SetRenderState(D3DRS_SLOPESCALEDEPTHBIAS, FloatState(0.0f));
            device->SetRenderState(D3DRS_DEPTHBIAS, FloatState(0.0f));
        }
    }

    SelCamera(kPendantCamera);
    // The same condition as in OnFrameMove, so the pendant is drawn here just when its frames were
    // moved with pendantWorld.
    if (device && pendantNode && pendantNode->pMesh && !pendantNode->bShownInMainView) {
        device->SetViewport(&pendantViewport);
        pendantNode->pMesh->Render(false);
    }
}
