// The scene's per-frame device state: lights, camera selection, fill and
// alpha modes.
#include <engine/scene_manager.h>

#include <engine/d3dx_math.h>

// The light is appended, so its position in m_Lights becomes the index GetLight takes and the
// device slot SetPointLight uses. Nothing reaches the device until SetPointLight runs.
void CSceneManager::CreateLight(D3DLIGHT9 light) { m_Lights.push_back(light); }

// An index past the end yields a zero-initialised light rather than an error, so a caller can't
// tell it from a stored light of zeros.
D3DLIGHT9 CSceneManager::GetLight(unsigned char index) const {
    return index < m_Lights.size() ? m_Lights[index] : D3DLIGHT9{};
}

// Uploads the whole list again, each light under its own index, and only then turns lighting on.
// An empty list still turns lighting on.
void CSceneManager::SetPointLight() {
    if (!m_pd3dDevice) return;
    for (DWORD i = 0; i < m_Lights.size(); ++i) {
        m_pd3dDevice->SetLight(i, &m_Lights[i]);
        m_pd3dDevice->LightEnable(i, TRUE);
    }
    m_pd3dDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
}

// Prepares the device for 3D drawing; a bad index leaves the previous state untouched. It switches
// depth testing and lighting back on, so it has to follow Sel2DCamera before 3D content is drawn.
void CSceneManager::SelCamera(const int& index) {
    if (!m_pd3dDevice || index < 0 || index >= m_Camera.GetCameraCount()) return;
    const _CAMERA& camera = m_Camera.GetCamera(index);
    m_pd3dDevice->SetTransform(D3DTS_PROJECTION, &camera.projection);
    m_pd3dDevice->SetTransform(D3DTS_VIEW, &camera.view);
    m_pd3dDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_pd3dDevice->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    // SelAlphaMode does not store its argument, so a mode set by calling it directly lasts only
    // until the next camera selection applies m_bAlphaMode again.
    SelAlphaMode(m_bAlphaMode);
    SetPointLight();
}

// The world matrix is reset too, since the last 3D object's transform would otherwise displace the
// 2D content. With depth testing off, later draws cover earlier ones.
void CSceneManager::Sel2DCamera() {
    if (!m_pd3dDevice) return;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    m_pd3dDevice->SetTransform(D3DTS_PROJECTION, m_Camera.GetOrthoMatrix());
    m_pd3dDevice->SetTransform(D3DTS_VIEW, m_Camera.GetOViewMatrix());
    m_pd3dDevice->SetTransform(D3DTS_WORLD, &identity);
    m_pd3dDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    m_pd3dDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
}

void CSceneManager::SelFillMode(bool wireframe) {
    if (!m_pd3dDevice) return;
    if (wireframe) {
        m_pd3dDevice->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
        // Solid mode does not turn lighting back on; SelCamera does so through SetPointLight.
        m_pd3dDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    } else {
        m_pd3dDevice->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    }
}

void CSceneManager::SelAlphaMode(bool on) {
    if (!m_pd3dDevice) return;
    if (on) {
        m_pd3dDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        // The result is src * src + dest * (1 - src) per channel: a source of 0.5 over 0.8 gives
        // 0.25 + 0.4 = 0.65, and black source pixels leave the target unchanged.
        m_pd3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
        m_pd3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
    } else {
        m_pd3dDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    }
}

// The two unnamed size arguments are ignored; the camera gets the back buffer size from m_d3dpp,
// which is filled during device creation.
void CSceneManager::CreateCamera(D3DXVECTOR3 eye, D3DXVECTOR3 at, D3DXVECTOR3 up, float nearZ, float farZ,
                                 bool orthographic, int, int) {
    m_Camera.CreateCamera(eye, at, up, nearZ, farZ, orthographic, static_cast<int>(m_d3dpp.BackBufferWidth),
                          static_cast<int>(m_d3dpp.BackBufferHeight));
}

void CSceneManager::SetAsCurCam(const int& index) {
    const auto camera = static_cast<unsigned char>(index);
    if (!m_Camera.IsCurCam(camera)) m_Camera.SetAsCurCam(camera);
}

void CSceneManager::ResetViewMatrix() {
    m_Camera.ResetViewMatrix();
    m_Camera.CameraReset(static_cast<int>(m_d3dpp.BackBufferWidth), static_cast<int>(m_d3dpp.BackBufferHeight));
}

void CSceneManager::TranslateCamera(int x, int y, POINT& last) {
    m_Camera.TranslateCamera(x, y, static_cast<int>(m_d3dpp.BackBufferWidth),
                             static_cast<int>(m_d3dpp.BackBufferHeight), last);
}
