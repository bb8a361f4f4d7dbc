// The machine model's construction, its plain settings, the axis triad and
// the host's queries of frames and boxes.
#include <engine/d3dx_math.h>
#include <engine/engine_thread.h>
#include <engine/machine_coordinate.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/machine_texts.h>
#include <engine/mesh_hierarchy.h>
#include <engine/picking.h>

#include "machine/device_draw_sink.h"

#include <cwchar>
#include <mutex>

namespace {

// The engine stops and starts the one redraw thread of the process.
bool g_engineStopped = true;

// Built on the first call rather than at program load, and kept until the process ends.
CEngineThread& engineThread() {
    static CEngineThread thread;
    return thread;
}

// The array's size comes from its type. At most N - 1 characters are copied and the end is always
// written: N = 8 keeps 7 characters, and null text gives an empty string.
template <std::size_t N>
void copyBounded(wchar_t (&target)[N], const wchar_t* text) {
    std::size_t length = 0;
    if (text) {
        while (length < N - 1 && text[length]) {
            target[length] = text[length];
            ++length;
        }
    }
    target[length] = L'\0';
}

}  // namespace

CMachineModel::CMachineModel() {
    CEngineThread::Init();
    D3DXMatrixIdentity(&m_matCoordTranslation);
    D3DXMatrixIdentity(&m_matCoordView);
}

// The sink is destroyed here, giving back its buffers and its device reference while the base
// classes still exist. The effect objects are static, so they go with whichever model is destroyed
// first, and the flag is cleared along with them.
CMachineModel::~CMachineModel() {
    delete m_pCoord;
    m_pCoord = nullptr;
    m_pDrawSink.reset();
    ReleaseEffect();
    s_bShowShadowVolume = false;
    FreeSharedHighlights();
    for (HighlightElement* element : m_HighlightElements) delete element;
    m_HighlightElements.clear();
    // The tree and the scene go with the base classes.
}

CMachineTexts* CMachineModel::TextObject() const { return m_pText.get(); }

platform::RecursiveMutex* const& CMachineModel::GetMutex() const { return CEngineThread::Mutex(); }

// A second call does nothing until QuitEngine has run, so the redraw thread serves the model that
// started it first.
void CMachineModel::StartEngine() {
    if (!g_engineStopped) return;
    g_engineStopped = false;
    engineThread().RunRedrawThread(this);
}

void CMachineModel::QuitEngine() {
    g_engineStopped = true;
    engineThread().Motor_ExitThread();
}

void CMachineModel::SetText(const wchar_t* text) { copyBounded(m_szTip, text); }

// An 800 by 600 back buffer gives the rectangle 720, 580, 800, 600. The sizes in m_d3dpp must be
// up to date before the call.
void CMachineModel::SetFPSPos() {
    const auto width = static_cast<LONG>(m_d3dpp.BackBufferWidth);
    const auto height = static_cast<LONG>(m_d3dpp.BackBufferHeight);
    m_rcFPS = RECT{width - 80, height - 20, width, height};
}

// Finds the world point that appears at pixel x, y under the triad's own view and camera 0's
// projection, and keeps it as a translation. Viewport and projection must already fit the window,
// so Resize calls this after the camera reset.
void CMachineModel::SetCoordPos(int x, int y, float depth) {
    MakeViewMatrix(m_matCoordView, depth);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const D3DXVECTOR3 at =
        ScreenToWorld(POINT{x, y}, m_Viewport, GetCamera(0).projection, m_matCoordView, identity, depth);
    D3DXMatrixTranslation(&m_matCoordTranslation, at.x, at.y, at.z);
}

// Any earlier triad is deleted first, so repeated calls only replace it. Labels 0, 1 and 2 are the
// x, y and z texts.
void CMachineModel::CreateCoord(const wchar_t* x, const wchar_t* y, const wchar_t* z) {
    CancelCoord();
    m_pCoord = new CMachineCoordinate(GetDevice());
    m_pCoord->SetColor(0xFFC8C800);
    m_pCoord->SetText(0, x);
    m_pCoord->SetText(1, y);
    m_pCoord->SetText(2, z);
}

void CMachineModel::CancelCoord() {
    delete m_pCoord;
    m_pCoord = nullptr;
}

// Acts on the device at once and lasts until another material is set, for instance by a mesh drawn
// with its own.
void CMachineModel::SetObjMaterial(D3DCOLORVALUE& diffuse, D3DCOLORVALUE& ambient, D3DCOLORVALUE& specular,
                                   D3DCOLORVALUE& emissive, float power) {
    if (!GetDevice()) return;
    D3DMATERIAL9 material;
    material.Diffuse = diffuse;
    material.Ambient = ambient;
    material.Specular = specular;
    material.Emissive = emissive;
    material.Power = power;
    GetDevice()->SetMaterial(&material);
}

void CMachineModel::InitilizeScalingMatrix(const float& scale, const float& maximum) {
    // Held so that the scale and the first node's matrix change together for other threads that
    // take this mutex.
    std::lock_guard lock(*GetMutex());
    m_fScale = scale;
    m_fMaxScale = maximum;
    ScaleFirstNode();
}

// Starts from matBaseWorld instead of the last result, so scales do not pile up: setting 2 twice
// gives 2, not 4. The scaling comes after the base matrix and so stretches its translation too: a
// node at x = 5 moves to x = 10.
void CMachineModel::ScaleFirstNode() {
    CMeshInfo* first = FirstTopLevelNode();
    if (!first) return;
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, m_fScale, m_fScale, m_fScale);
    D3DXMatrixMultiply(&first->matWorld, &first->matBaseWorld, &scaling);
}

// The pointer leads into the frame itself, so writing through it changes the model, and it is good
// only while the mesh lives. Null means no first node, no mesh or no frame of that name.
D3DXMATRIX* CMachineModel::GetObjectCoord(const wchar_t* frameName) {
    CMeshInfo* first = FirstTopLevelNode();
    if (!first || !first->pMesh) return nullptr;
    auto* frame = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(first->pMesh->GetFrame(), frameName));
    return frame ? &frame->LocalTransformationMatrix : nullptr;
}

// The first result comes from the maximum corner, the second from the minimum. When no box is
// found both are left untouched, so the caller has to set them beforehand.
void CMachineModel::GetBBox(const D3DXFRAME* frame, D3DXVECTOR3& first, D3DXVECTOR3& second) {
    if (!frame) return;
    // An unnamed frame is only passed through. Sibling and child are both searched, and a box
    // found under the child overwrites the sibling's.
    if (!frame->Name || !frame->Name[0]) {
        if (frame->pFrameSibling) GetBBox(frame->pFrameSibling, first, second);
        if (frame->pFrameFirstChild) GetBBox(frame->pFrameFirstChild, first, second);
        return;
    }
    // A frame without a mesh takes the box of its first child, placed by the child's matrix.
    const auto* boxed = static_cast<const D3DXFRAME_EXTENDED*>(frame->pMeshContainer ? frame
                                                                                      : frame->pFrameFirstChild);
    if (!boxed) return;
    D3DXVECTOR3 maximum, minimum;
    if (!boxed->GetBBox(maximum, minimum)) return;
    if (frame->pMeshContainer) {
        D3DXVec3TransformCoord(&first, &maximum, &frame->TransformationMatrix);
        D3DXVec3TransformCoord(&second, &minimum, &frame->TransformationMatrix);
        return;
    }
    // The corners are moved one by one and not sorted again. A quarter turn about z takes a
    // maximum of (2, 1, 0) to (-1, 2, 0), so its x can end up below that of the other corner.
    D3DXVECTOR4 corner;
    D3DXVec3Transform(&corner, &maximum, &boxed->LocalTransformationMatrix);
    first = D3DXVECTOR3(corner.x, corner.y, corner.z);
    D3DXVec3Transform(&corner, &minimum, &boxed->LocalTransformationMatrix);
    second = D3DXVECTOR3(corner.x, corner.y, corner.z);
}

// Made on demand because the model can exist before its device. The model owns the sink, and the
// result is null until there is a device.
DrawSink* CMachineModel::GetDrawSink() {
    if (!m_pDrawSink && GetDevice()) m_pDrawSink = std::make_unique<DeviceDrawSink>(GetDevice());
    return m_pDrawSink.get();
}
