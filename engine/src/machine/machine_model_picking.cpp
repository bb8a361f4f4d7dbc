// The machine model's per-node mouse hooks: which frame of a node's model is
// under the cursor, the tip text it gives, and the arcball and translation
// steps of a drag. Called under the engine mutex by the tree walks.
#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/mesh_hierarchy.h>
#include <engine/picking.h>

#include <platform/codec.h>

#include <cfloat>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

// Marks "nothing hit yet" in a distance. The message handler compares against the same value, so
// the two constants must change together.
constexpr float kNoHit = FLT_EPSILON;
// Neighbouring floats near 1 are about 1e-7 apart, so for ordinary distances this amounts to exact
// equality.
constexpr double kSameDistance = 1e-13;

bool sameDistance(float a, float b) { return std::fabs(static_cast<double>(a) - b) < kSameDistance; }

}  // namespace

// Returns the distance of the nearest frame hit, or kNoHit for a null node, for a node that is not
// searched and for a miss.
float CMachineModel::OnModelEventClick(CMeshInfo* node, POINT point) {
    float distance = kNoHit;
    if (!node) return distance;
    // Stored even when no search follows: OnModelEventMeshTranslate measures its first step from
    // this point.
    node->ptLast = point;
    bool found = false;
    // A node outside the main view is left to the sub-view hook, whose answer decides whether the
    // sub-object state is on.
    if (!node->bShownInMainView) {
        m_bSubObject = OnObjectClickedInSubView(node, point, distance, found);
        return distance;
    }
    const bool pickingPress = m_PickingMode == 3 || m_PickingMode == 4 || m_PickingMode == 5;
    // Testing every mesh costs time, so the search depends on the mode. Hovering searches in
    // picking mode 3 or tip mode 2; a press searches in picking modes 3, 4 and 5. In mode 4 with
    // another tip mode, for example, moving the mouse finds no frame but pressing does.
    const bool searched = m_bHovering ? (m_PickingMode == 3 || m_TipMode == 2) : pickingPress;
    if (searched && node->pMesh) {
        const _CAMERA& camera = GetCamera(0);
        DisplayFrameName(node->pMesh->GetFrame(), camera.view, camera.projection, point, distance,
                         node->pPickedFrame, found);
    }
    return distance;
}

void CMachineModel::DisplayFrameName(const D3DXFRAME* frame, D3DXMATRIX view, D3DXMATRIX projection, POINT cursor,
                                     float& nearest, D3DXFRAME_EXTENDED*& hit, bool& found) {
    // Each frame is followed by its siblings (with their subtrees) and then
    // its own children, so the chain is visited first and the children are
    // entered from its last member back; the recursion then goes only as
    // deep as the hierarchy, not as long as a chain of siblings.
    std::vector<const D3DXFRAME*> chain;
    for (const D3DXFRAME* f = frame; f; f = f->pFrameSibling) chain.push_back(f);
    const int width = static_cast<int>(m_d3dpp.BackBufferWidth);
    const int height = static_cast<int>(m_d3dpp.BackBufferHeight);
    for (const D3DXFRAME* f : chain) {
        auto* extended = static_cast<D3DXFRAME_EXTENDED*>(const_cast<D3DXFRAME*>(f));
        // An invisible frame is skipped by itself; its children are still entered by the second
        // loop and judged by their own flag.
        if (!f->pMeshContainer || !extended->Visible) continue;
        float d = 0.0f;
        if (!Pick(f->pMeshContainer->MeshData.pMesh, extended->CombinedTransformationMatrix, view, projection, cursor,
                  width, height, d))
            continue;
        // The starting value is smaller than real distances, so the first hit has to replace it or
        // nothing would count as nearer. With hits at 12.5, 9 and 20, nearest goes from kNoHit to
        // 12.5, then to 9, and 20 is ignored. At equal distances the frame visited later wins.
        if (sameDistance(nearest, kNoHit)) nearest = d;
        if (d < nearest || sameDistance(d, nearest)) {
            hit = extended;
            found = true;
            nearest = d;
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->pFrameFirstChild)
            DisplayFrameName((*it)->pFrameFirstChild, view, projection, cursor, nearest, hit, found);
}

void CMachineModel::SetMeshTip(POINT point) {
    // The redraw thread draws the tip: change it under the engine mutex.
    std::lock_guard lock(*GetMutex());
    m_ptTip = point;
    if (m_pClickedNode && m_pClickedNode->pPickedFrame && m_pClickedNode->pPickedFrame->Name) {
        // Frame names are narrow strings in the ANSI code page and the tip is wide text, hence the
        // conversion.
        SetText(platform::decodeAnsiText(m_pClickedNode->pPickedFrame->Name).c_str());
    } else if (!m_bTakenBySubclass) {
        SetText(L"");
    }
}

void CMachineModel::OnBegin(int x, int y) {
    // A press outside the back buffer starts no drag. With a width of 800, x from 0 to 799 is
    // accepted.
    if (x < 0 || y < 0 || x >= static_cast<int>(m_d3dpp.BackBufferWidth) ||
        y >= static_cast<int>(m_d3dpp.BackBufferHeight))
        return;
    std::lock_guard lock(*GetMutex());
    ButtonBegin(POINT{x, y}, 0);
}

// Leaves the node's rotation as it is; the next OnModelEventMeshRotate call sees the cleared flag
// and resets the drag matrix to identity.
void CMachineModel::OnEnd() { m_bDragging = false; }

void CMachineModel::OnModelEventBegin(CMeshInfo* node, POINT point, unsigned char button) {
    if (button == 1) {
        node->ptLast = point;
        return;
    }
    m_bDragging = true;
    node->vArcballStart = ScreenToVector(static_cast<float>(point.x), static_cast<float>(point.y),
                                         static_cast<int>(m_d3dpp.BackBufferWidth),
                                         static_cast<int>(m_d3dpp.BackBufferHeight));
    // The rotation at the press is the fixed base that each later move of this drag builds on.
    node->qRotationAtPress = node->qCurrentRotation;
}

bool CMachineModel::OnModelEventMeshRotate(CMeshInfo* node, POINT point) {
    if (m_bDragging) {
        const D3DXVECTOR3 v = ScreenToVector(static_cast<float>(point.x), static_cast<float>(point.y),
                                             static_cast<int>(m_d3dpp.BackBufferWidth),
                                             static_cast<int>(m_d3dpp.BackBufferHeight));
        D3DXQUATERNION q;
        // The turn is measured from the press point, not from the previous move, and is applied
        // after the rotation held at the press. Rounding errors therefore do not add up over a
        // long drag, and moving back to the start undoes it.
        D3DXQuaternionAxisToAxis(&q, &node->vArcballStart, &v);
        D3DXQuaternionMultiply(&node->qCurrentRotation, &node->qRotationAtPress, &q);
        D3DXMatrixRotationQuaternion(&node->matDragRotation, &q);
    } else {
        D3DXMatrixIdentity(&node->matDragRotation);
    }
    D3DXMatrixRotationQuaternion(&node->matRotation, &node->qCurrentRotation);
    // With row vectors the translation acts first and the rotation then turns the moved model
    // about the origin. OnModelEventMeshTranslate builds the matrix in the same order, and the two
    // must agree or the model would jump between drags.
    D3DXMatrixMultiply(&node->matWorld, &node->matTranslation, &node->matRotation);
    return true;
}

bool CMachineModel::OnModelEventMeshTranslate(CMeshInfo* node, POINT point) {
    // A back buffer without area would make the divisions below divide by zero.
    if (m_d3dpp.BackBufferWidth == 0 || m_d3dpp.BackBufferHeight == 0) return true;
    const float radius = m_Camera.GetRadius();
    // Pixels become scene units in proportion to the camera radius. With a radius of 10 and a
    // width of 800, moving 80 pixels right gives dx = -1, which is negated below to +1. Screen y
    // grows downwards, so dy is used as it is and moving up gives a positive step.
    const float dx = static_cast<float>(node->ptLast.x - point.x) * radius /
                     static_cast<float>(m_d3dpp.BackBufferWidth);
    const float dy = static_cast<float>(node->ptLast.y - point.y) * radius /
                     static_cast<float>(m_d3dpp.BackBufferHeight);
    D3DXMatrixTranslation(&node->matDragTranslation, -dx, dy, 0.0f);
    D3DXMATRIX moved;
    D3DXMatrixMultiply(&moved, &node->matTranslation, &node->matDragTranslation);
    node->matTranslation = moved;
    D3DXMatrixMultiply(&node->matWorld, &node->matTranslation, &node->matRotation);
    // Each step is added to matTranslation, so the reference point must move along or the same
    // pixels would be counted again.
    node->ptLast = point;
    return true;
}
