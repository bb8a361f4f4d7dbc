// What the redraw thread does each frame: move the cameras and the tree,
// draw the tree (plainly or with shadow volumes), the axis triad and the
// 2D texts, and show the frame.
#include <engine/d3dx_math.h>
#include <engine/effect.h>
#include <engine/machine_coordinate.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/machine_texts.h>

#include "machine/device_draw_sink.h"

#include <cwchar>

namespace {

constexpr D3DCOLORVALUEEX kLightColour(700.0f, 700.0f, 700.0f, 1.0f);
constexpr D3DCOLORVALUEEX kShadowColour(0.0f, 1.0f, 0.0f, 0.2f);
constexpr D3DCOLORVALUEEX kAmbientColour(0.2f, 0.2f, 0.2f, 1.0f);

D3DXVECTOR4 asVector(const D3DCOLORVALUE& colour) { return D3DXVECTOR4(colour.r, colour.g, colour.b, colour.a); }

// Rows of a rotation drift apart under repeated products; make them
// orthonormal again.
void orthonormalise(D3DXMATRIX& m) {
    // The x row keeps its direction, and y and z are rebuilt from cross products; the old y row is
    // not read. For x = (2, 0, 0) and z = (1, 0, 1) the rows become (1, 0, 0), (0, 1, 0), (0, 0,
    // 1). The two rows read must be neither zero nor parallel. Translation is left alone.
    D3DXVECTOR3 x(m._11, m._12, m._13), y, z(m._31, m._32, m._33);
    D3DXVec3Normalize(&x, &x);
    D3DXVec3Cross(&y, &z, &x);
    D3DXVec3Normalize(&y, &y);
    D3DXVec3Cross(&z, &x, &y);
    m._11 = x.x, m._12 = x.y, m._13 = x.z;
    m._21 = y.x, m._22 = y.y, m._23 = y.z;
    m._31 = z.x, m._32 = z.y, m._33 = z.z;
}

}  // namespace

void CMachineModel::OnModelEventRender(CMeshInfo* node, const bool& shadowPass) {
    if (node->bShownInMainView && node->pMesh) node->pMesh->Render(shadowPass);
}

void CMachineModel::OnModelEventFrameMove(CMeshInfo* node) {
    if (!node->bShownInMainView) return;
    // A node without a mesh has nothing to move; it only puts its matrix on the device as the
    // world transform.
    if (!node->pMesh) {
        if (GetDevice()) GetDevice()->SetTransform(D3DTS_WORLD, &node->matWorld);
        return;
    }
    const _CAMERA& camera = GetCamera(0);
    node->pMesh->FrameMove(0.0f, &node->matWorld, camera.projection, camera.view);
    // Render turns the axis triad by the first node's matRotation, so drift here would show as
    // skewed axes.
    orthonormalise(node->matRotation);
}

// The camera moves before the tree because each node's mesh is given the camera's view matrix. On
// a lost device nothing moves.
void CMachineModel::FrameMove(float seconds) {
    if (m_bDeviceLost) return;
    m_Camera.FrameMoveCam(seconds);
    MeshFrameMove(FirstTopLevelNode());
    OnFrameMove(seconds);
    if (!m_bShowFPS) return;
    m_fTimeSum += seconds;
    // Render does the counting, so the text changes at every fifth drawn frame: 5 frames in 0.1
    // seconds read 50.00 fps. Count and time then start again together.
    if (m_nFrameCount % 5 != 0) return;
    const float rate = m_fTimeSum > 0.0f ? static_cast<float>(m_nFrameCount) / m_fTimeSum : 0.0f;
    std::swprintf(m_szFPS, std::size(m_szFPS), L"%0.2f fps", static_cast<double>(rate));
    m_nFrameCount = 0;
    m_fTimeSum = 0.0f;
}

void CMachineModel::Render() {
    RenderDevice* device = GetDevice();
    if (m_bDeviceLost || !device) return;
    GetDrawSink();
    // GetDrawSink has just made the sink if it was missing, and the device was checked above, so
    // the pointer is set. Buffers of destroyed meshes go before anything is drawn.
    m_pDrawSink->ReleaseFreed();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_dwBkColor, 1.0f, 0);
    device->BeginScene();
    SelCamera(0);
    if (m_bRenderModel) {
        // Without a usable effect the shadow pass cannot draw: draw the tree plainly.
        if (s_bShowShadowVolume && EffectUsable()) {
            RenderSenceWithShadowVolume();
        } else {
            MeshRender(false);
        }
    }
    ++m_nFrameCount;
    OnRender();
    // Puts the model's own viewport back after the OnRender hook, which may have set another.
    device->SetViewport(&m_Viewport);
    if (CMeshInfo* first = FirstTopLevelNode(); m_pCoord && first) {
        // With the depth test off the triad shows in front of the model. It is turned on again
        // after the 2D drawing.
        device->SetRenderState(D3DRS_ZENABLE, FALSE);
        D3DXMATRIX world;
        // Rotation comes first, so the triad turns about its own origin and is then moved to its
        // corner. The node's scaling is left out.
        D3DXMatrixMultiply(&world, &first->matRotation, &m_matCoordTranslation);
        device->SetTransform(D3DTS_VIEW, &m_matCoordView);
        device->SetTransform(D3DTS_WORLD, &world);
        m_pCoord->Render(world, m_matCoordView, GetCamera(0).projection);
    }
    Sel2DCamera();
    Render2D();
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->EndScene();
    // A lost device shows up here. The flag then stops FrameMove and Render until
    // ProcessDeviceLost has reset the device.
    if (device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) m_bDeviceLost = true;
}

void CMachineModel::Render2D() {
    if (CMachineTexts* texts = TextObject()) {
        // The panel setting is given before each text because it would otherwise carry over from
        // the one before. With the tip at 100, 50 and a viewport 800 wide, the rectangle is 115,
        // 50, 800, 70.
        if (m_TipMode == 2) {
            texts->HasPanel(true);
            const RECT rect{m_ptTip.x + 15, m_ptTip.y, static_cast<LONG>(m_Viewport.Width), m_ptTip.y + 20};
            texts->DrawTextLine(m_szTip, rect, 0, 0xFF000000);
        }
        if (m_bShowFPS) {
            texts->HasPanel(false);
            texts->DrawTextLine(m_szFPS, m_rcFPS, 0, 0xFF00FF00);
        }
    }
    OnRender2D();
}

// Draws the scene with the ambient technique, then the shadow volumes, then the scene again with
// the technique in s_hRenderScene. Without lights the middle step is skipped. An effect call that
// fails ends the sequence, and what was drawn so far stays.
void CMachineModel::RenderSenceWithShadowVolume() {
    Effect* effect = s_pEffect;
    if (!effect) return;
    D3DXVECTOR4 value = asVector(kAmbientColour);
    if (FAILED(effect->SetTechnique("RenderSceneAmbient")) || FAILED(effect->SetVector("g_vAmbient", &value)))
        return;
    RenderScene();
    if (!m_Lights.empty()) {
        // Only the stencil is cleared, so colour and depth arguments are ignored and the depth of
        // the ambient pass remains for the volumes.
        GetDevice()->Clear(0, nullptr, D3DCLEAR_STENCIL, 0xAAAAAA, 1.0f, 0);
        // The first light alone casts shadows. Its w of 1 lets the view matrix move it: a light at
        // (0, 10, 0) under a view that shifts z by 50 is sent as (0, 10, 50).
        const D3DXVECTOR3& position = m_Lights[0].Position;
        const D3DXVECTOR4 light(position.x, position.y, position.z, 1.0f);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        D3DXVECTOR4 inWorld, inView;
        D3DXVec4Transform(&inWorld, &light, &identity);
        D3DXVec4Transform(&inView, &inWorld, &GetCamera(0).view);
        if (FAILED(effect->SetVector("g_vLightView", &inView))) return;
        value = asVector(kLightColour);
        if (FAILED(effect->SetVector("g_vLightColor", &value))) return;
        value = asVector(kShadowColour);
        if (FAILED(effect->SetTechnique(s_hShadowVolume)) || FAILED(effect->SetVector("g_vShadowColor", &value)))
            return;
        MeshRender(true);
    }
    if (FAILED(effect->SetTechnique(s_hRenderScene))) return;
    RenderScene();
}

// Sets the declaration again for each scene pass, since the volumes are drawn between the two. If
// that fails, the tree is not drawn.
void CMachineModel::RenderScene() {
    if (SUCCEEDED(GetDevice()->SetVertexDeclaration(s_pSceneDeclaration))) MeshRender(false);
}
