// Size and device events of the scene and the docked pendant's sub-view.
// Engine mutex held (redraw thread or the engine's size handling).
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "particles/machine_particles.h"
#include "scene/matrix_product.h"
#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

#include <engine/machine_texts.h>
#include <engine/picking.h>

namespace {

constexpr int kPendantCamera = 1;
constexpr float kPendantShare = 0.6f;  // of the view's width and height
// The depth range of the docked pendant: near the front, so it covers the machine.
constexpr float kPendantMinZ = 0.0f;
// The viewport squeezes depth into this range: 0.5 becomes 0.5 * 0.112 = 0.056.
constexpr float kPendantMaxZ = 0.112f;

}  // namespace

void CDerivedMachineModel::OnResize(int width, int height) {
    // An unchanged size skips everything below, including the particles' release.
    if (width == m_nLastWidth && height == m_nLastHeight) return;
    if (tipText) tipText->Resize(width, height);
    if (bigText) bigText->Resize(width, height);
    LayOutPanels(width, height);

    // The product is truncated and the origin taken as the remainder, so the sub-view ends exactly
    // at the right and bottom edges: a width of 1001 gives 600 and X = 401.
    const auto subWidth = static_cast<DWORD>(static_cast<float>(width) * kPendantShare);
    const auto subHeight = static_cast<DWORD>(static_cast<float>(height) * kPendantShare);
    pendantViewport.Width = subWidth;
    pendantViewport.Height = subHeight;
    pendantViewport.X = static_cast<DWORD>(width) - subWidth;
    pendantViewport.Y = static_cast<DWORD>(height) - subHeight;
    pendantViewport.MinZ = kPendantMinZ;
    pendantViewport.MaxZ = kPendantMaxZ;

    m_nLastWidth = width;
    m_nLastHeight = height;
    // The particle systems let go of their device resources here and get them back in
    // OnPostResize, which has to follow.
    if (sprinkler) sprinkler->onLostDevice();
    if (chips) chips->onLostDevice();
    if (Controller().HasController()) Controller().OnResize(width, height);
    // Must come after the viewport is filled in, since the anchor is computed from its size.
    UpdatePendantWorld();
}

void CDerivedMachineModel::UpdatePendantWorld() {
    const auto w = static_cast<int>(pendantViewport.Width);
    const auto h = static_cast<int>(pendantViewport.Height);
    // In a view of 1000 x 500 the sub-view is 600 x 300 at (400, 200), and the anchor falls on
    // (840, 345), inside it.
    const POINT anchor{w + static_cast<int>(static_cast<float>(w) * 0.4f),
                       h + static_cast<int>(static_cast<float>(h) * 0.15f)};
    _CAMERA& camera = GetCamera(kPendantCamera);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const D3DXVECTOR3 place =
        ScreenToWorld(anchor, pendantViewport, camera.projection, camera.view, identity, camera.eye.z);
    D3DXMATRIX aboutY, aboutX, aboutZ, translation;
    D3DXMatrixRotationY(&aboutY, -D3DX_PI / 2);
    D3DXMatrixRotationX(&aboutX, D3DX_PI / 8);
    D3DXMatrixRotationZ(&aboutZ, D3DX_PI / 16);
    D3DXMatrixTranslation(&translation, place.x, place.y, place.z);
    // The turns of -90, 22.5 and 11.25 degrees precede the move, so the pendant turns about its
    // own origin and not around the scene's.
    pendantWorld = Product(aboutY, aboutX, aboutZ, translation);
}

// The two text objects are left out because OnResize has already given them the new size; a full
// device reset goes through OnResetDevice.
void CDerivedMachineModel::OnPostResize() {
    if (sprinkler) sprinkler->onResetDevice();
    if (chips) chips->onResetDevice();
    if (toolPanel) toolPanel->ResetDevice();
    if (tipsPanel) tipsPanel->ResetDevice();
    if (Controller().HasController()) Controller().OnResetDevice();
}

void CDerivedMachineModel::OnLostDevice() {
    if (tipText) tipText->OnLostDevice();
    if (bigText) bigText->OnLostDevice();
    if (toolPanel) toolPanel->LostDevice();
    if (sprinkler) sprinkler->onLostDevice();
    if (chips) chips->onLostDevice();
    if (tipsPanel) tipsPanel->LostDevice();
    if (Controller().HasController()) Controller().OnLostDevice();
}

void CDerivedMachineModel::OnResetDevice() {
    if (tipText) tipText->OnResetDevice();
    if (bigText) bigText->OnResetDevice();
    if (toolPanel) toolPanel->ResetDevice();
    if (sprinkler) sprinkler->onResetDevice();
    if (chips) chips->onResetDevice();
    if (tipsPanel) tipsPanel->ResetDevice();
    if (Controller().HasController()) Controller().OnResetDevice();
}

void CDerivedMachineModel::OnWTSsessionChange(const bool& connected) {
    ControllerLink& controller = Controller();
    if (!controller.IsPowerOn()) return;
    if (!connected) {
        // Noted before the hold, because the hold may change what IsAutoRun answers.
        runningBeforeSessionLoss = controller.IsAutoRun();
        if (runningBeforeSessionLoss) controller.OnFeedHold();
        return;
    }
    // Resumes just a program that was running at the loss and is still held; one stopped in the
    // meantime stays stopped.
    if (runningBeforeSessionLoss && controller.IsFeedHold()) controller.OnCycStart();
}
