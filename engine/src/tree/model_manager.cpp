/*
 * Keeps mesh nodes in a tree linked by first child and next sibling, under a root that the
 * constructor allocates and the destructor frees last. Insertion hangs nodes under a parent or the
 * root, and deletion frees nodes together with their meshes and subtrees. Events, picking, shadow
 * work and view resets run as lambdas passed to WalkFrom, often calling a per-node hook whose body
 * here does nothing. Access by index and the mesh count look only at the sibling chain that
 * FirstTopLevelNode starts, so they depend on insertion order.
 */
#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/model_manager.h>

#include <platform/codec.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

// The pointer is cleared because the node may live on without a mesh, and a second call on the
// same node is then harmless.
void destroyMesh(CMeshInfo* node) {
    delete node->pMesh;
    node->pMesh = nullptr;
}

// Frees first, its later siblings and all their subtrees with their meshes.
void freeChain(CMeshInfo* first) {
    // Siblings are taken in a loop and only children by recursion, so the stack grows with the
    // tree's depth, not its width. The next pointer is read before the node is deleted.
    while (first) {
        CMeshInfo* next = first->pNextSibling;
        freeChain(first->pFirstChild);
        destroyMesh(first);
        delete first;
        first = next;
    }
}

// Unlinked from its tree, node goes with its subtree; removed keeps its
// transforms and flags but nothing that points into freed memory.
void freeRemoved(CMeshInfo* node, CMeshInfo& removed) {
    // The mesh goes before the copy, so removed gets a null pMesh. The children are then freed
    // through node, whose own links are still intact; those in removed are already cleared.
    destroyMesh(node);
    removed = *node;
    removed.pParent = removed.pNextSibling = removed.pFirstChild = nullptr;
    removed.pPickedFrame = nullptr;
    freeChain(node->pFirstChild);
    delete node;
}

}  // namespace

CModelManager::CModelManager() : m_pRoot(new CMeshInfo) {}

CModelManager::~CModelManager() {
    DeleteNode();
    delete m_pRoot;
}

void CModelManager::OnModelEventRender(CMeshInfo*, const bool&) {}
void CModelManager::OnModelEventFrameMove(CMeshInfo*) {}
// MouseClick reads exactly FLT_EPSILON from this hook as a miss and other values, 0 included, as a
// distance.
float CModelManager::OnModelEventClick(CMeshInfo*, POINT) { return 0.0f; }
bool CModelManager::OnModelEventMeshRotate(CMeshInfo*, POINT) { return false; }
bool CModelManager::OnModelEventMeshTranslate(CMeshInfo*, POINT) { return false; }
void CModelManager::OnModelEventBegin(CMeshInfo*, POINT, unsigned char) {}

// The node is created and linked even when path is null or loading fails; it then has no mesh and
// can still serve as a parent. A null parent means the root.
CMeshInfo* CModelManager::InsertChildMesh(CMeshInfo* parent, const wchar_t* path, const wchar_t* name,
                                          bool rotatable, bool plainDrawing) {
    if (!parent) parent = m_pRoot;
    auto* node = new CMeshInfo;
    node->pParent = parent;
    node->bRotatable = rotatable;
    node->SetName(name);
    auto* mesh = new CMachineMesh(GetDevice());
    if (path && mesh->Load(path)) {
        mesh->m_bRenderNormal = plainDrawing;
        node->pMesh = mesh;
    } else {
        delete mesh;
    }
    // link holds the address of the pointer to fill, so an empty child list needs no special case.
    // With children A and B it ends at B's pNextSibling, which keeps siblings in insertion order
    // and earlier indices unchanged.
    CMeshInfo** link = &parent->pFirstChild;
    while (*link) link = &(*link)->pNextSibling;
    *link = node;
    return node;
}

CMeshInfo* CModelManager::InsertChildMesh(CMeshInfo* parent, const char* path, const char* name, bool rotatable,
                                          bool plainDrawing) {
    // The decoded strings must outlive the call that takes their c_str(). A null path stays null,
    // so no load is tried, while a null name becomes an empty one.
    const std::wstring widePath = path ? platform::decodeAnsiText(path) : std::wstring();
    const std::wstring wideName = name ? platform::decodeAnsiText(name) : std::wstring();
    return InsertChildMesh(parent, path ? widePath.c_str() : nullptr, wideName.c_str(), rotatable, plainDrawing);
}

// A node is unlinked through the node before it, so the walk looks ahead at the first child and
// the next sibling. If several nodes are freed, removed ends up describing the last one; if none
// is, it is left as it was.
void CModelManager::DeleteMesh(const wchar_t* name, CMeshInfo& removed) {
    if (!name) return;
    std::vector<CMeshInfo*> pending;  // next siblings of the nodes whose children are being walked
    CMeshInfo* node = FirstTopLevelNode();
    while (node) {
        if (node->HasName(name)) destroyMesh(node);
        if (CMeshInfo* child = node->pFirstChild) {
            if (child->HasName(name)) {
                node->pFirstChild = child->pNextSibling;
                freeRemoved(child, removed);
                continue;  // the same node again, with its new first child
            }
            pending.push_back(node->pNextSibling);
            node = child;
            continue;
        }
        if (CMeshInfo* sibling = node->pNextSibling; sibling && sibling->HasName(name)) {
            // Staying on the same node handles runs of matches: in A, B, C, D with B and C
            // matching, A is linked to C, then to D, and only then does the walk move on.
            node->pNextSibling = sibling->pNextSibling;
            freeRemoved(sibling, removed);
            continue;
        }
        node = node->pNextSibling;
        // pending can hold null for a node that was last in its chain, so popping goes on until a
        // real node turns up or the stack is empty.
        while (!node && !pending.empty()) {
            node = pending.back();
            pending.pop_back();
        }
    }
}

void CModelManager::DeleteNode() {
    // The root survives with no children, so nodes can be inserted again afterwards.
    freeChain(m_pRoot->pFirstChild);
    m_pRoot->pFirstChild = nullptr;
}

D3DXFRAME* CModelManager::GetMeshData(const wchar_t* name) {
    CMeshInfo* found = nullptr;
    WalkFrom(FirstTopLevelNode(), [&](CMeshInfo* node) {
        // The test of found keeps the first match in walk order. If that node has no mesh the
        // result is null, even when a later node of the same name has one.
        if (!found && node->HasName(name)) found = node;
    });
    return found && found->pMesh ? found->pMesh->GetFrame() : nullptr;
}

D3DXFRAME* CModelManager::GetMeshData(int index) {
    CMeshInfo* node = GetMeshInfo(index);
    return node && node->pMesh ? node->pMesh->GetFrame() : nullptr;
}

CMeshInfo* CModelManager::GetMeshInfo(int index) {
    // Index 0 is the first top-level node and index 2 is two sibling steps further. A negative
    // index, or one past the end, gives null.
    if (index < 0) return nullptr;
    CMeshInfo* node = FirstTopLevelNode();
    for (; node && index > 0; --index) node = node->pNextSibling;
    return node;
}

int CModelManager::GetMeshCount() const {
    int count = 0;
    for (CMeshInfo* node = FirstTopLevelNode(); node; node = node->pNextSibling) ++count;
    return count;
}

// The result points into the node itself: writing through it changes the node, and it dangles once
// the node is deleted.
D3DXMATRIX* CModelManager::GetMeshMatrix(int index, int type) {
    CMeshInfo* node = GetMeshInfo(index);
    if (!node) return nullptr;
    switch (type) {
        case 0: return &node->matWorld;
        case 1: return &node->matRotation;
        case 2: return &node->matTranslation;
        case 3: return &node->matBaseWorld;
        default: return nullptr;
    }
}

// distance is both input and output. Passed in as FLT_EPSILON it accepts the first hit; otherwise
// only nearer hits count. Starting from FLT_EPSILON with hits at 5, 3 and 3, it ends as 3 with the
// second node, since a tie keeps the earlier one. Null means nothing was nearer.
CMeshInfo* CModelManager::MouseClick(POINT point, float& distance) {
    CMeshInfo* kept = nullptr;
    WalkFrom(FirstTopLevelNode(), [&](CMeshInfo* node) {
        const float d = OnModelEventClick(node, point);
        if (d == FLT_EPSILON) return;
        if (distance == FLT_EPSILON || d < distance) {
            distance = d;
            kept = node;
        }
    });
    return kept;
}

void CModelManager::ButtonBegin(POINT point, unsigned char button) {
    WalkFrom(FirstTopLevelNode(), [&](CMeshInfo* node) { OnModelEventBegin(node, point, button); });
}

void CModelManager::MeshFrameMove(CMeshInfo* start) {
    WalkFrom(start, [&](CMeshInfo* node) { OnModelEventFrameMove(node); });
}

void CModelManager::MeshRender(const bool& shadowPass) {
    WalkFrom(FirstTopLevelNode(), [&](CMeshInfo* node) { OnModelEventRender(node, shadowPass); });
}

void CModelManager::MeshRotate(CMeshInfo* start, POINT point) {
    // The hook's result is ignored, so one node's answer does not end the walk for the others.
    WalkFrom(start, [&](CMeshInfo* node) { OnModelEventMeshRotate(node, point); });
}

void CModelManager::MeshTranslate(CMeshInfo* start, POINT point) {
    WalkFrom(start, [&](CMeshInfo* node) { OnModelEventMeshTranslate(node, point); });
}

// Meshes drawn plainly cast no shadow.
void CModelManager::ShadowMeshGen() {
    WalkFrom(FirstTopLevelNode(), [](CMeshInfo* node) {
        if (node->pMesh && !node->pMesh->m_bRenderNormal) node->pMesh->GenShadowMeshes();
    });
}

void CModelManager::ShadowMeshRelease() {
    WalkFrom(FirstTopLevelNode(), [](CMeshInfo* node) {
        // This is the same test as in ShadowMeshGen, so both cover the same meshes as long as the
        // flag does not change in between.
        if (node->pMesh && !node->pMesh->m_bRenderNormal) node->pMesh->ReleaseShadowMeshes();
    });
}

void CModelManager::SetRenderNormalWhenNotShadow(bool on) {
    if (CMeshInfo* first = FirstTopLevelNode(); first && first->pMesh) first->pMesh->m_bRenderNormal = on;
}

void CModelManager::RotationReset(unsigned char view) {
    WalkFrom(FirstTopLevelNode(), [&](CMeshInfo* node) {
        switch (view) {
            case 0: XOY(node); break;
            case 1: XOZ(node); break;
            case 2: YOZ(node); break;
            default: break;
        }
    });
}

void CModelManager::RotationReset(const float& angle) {
    // The copy fixes one value for the whole walk, even if the reference is to something the walk
    // changes.
    const float a = angle;
    WalkFrom(FirstTopLevelNode(), [&](CMeshInfo* node) { RotateAboutAxis(node, D3DXVECTOR3(1, 0, 0), a); });
}

void CModelManager::XOY(CMeshInfo* node) {
    for (D3DXMATRIX* m : {&node->matRotation, &node->matTranslation, &node->matWorld, &node->matDragRotation,
                          &node->matDragTranslation})
        D3DXMatrixIdentity(m);
    D3DXQuaternionIdentity(&node->qRotationAtPress);
    D3DXQuaternionIdentity(&node->qCurrentRotation);
    node->vArcballStart = D3DXVECTOR3(0, 0, 0);
    node->ptLast = POINT{0, 0};
    // matWorld is already identity here, so the base becomes identity too.
    node->matBaseWorld = node->matWorld;
    m_Camera.ResetViewMatrix();
}

// Turning by -90 degrees about x brings the z axis onto +y.
void CModelManager::XOZ(CMeshInfo* node) { RotateAboutAxis(node, D3DXVECTOR3(1, 0, 0), -D3DX_PI / 2); }
// Turning by -90 degrees about y brings the x axis onto +z.
void CModelManager::YOZ(CMeshInfo* node) { RotateAboutAxis(node, D3DXVECTOR3(0, 1, 0), -D3DX_PI / 2); }

// The turn is absolute: everything starts from identity, so repeating a call gives the same pose
// instead of adding to it.
void CModelManager::RotateAboutAxis(CMeshInfo* node, const D3DXVECTOR3& axis, float angle) {
    for (D3DXMATRIX* m : {&node->matWorld, &node->matTranslation, &node->matReserved[0], &node->matReserved[1]})
        D3DXMatrixIdentity(m);
    D3DXQUATERNION q;
    D3DXQuaternionRotationAxis(&q, &axis, angle);
    D3DXMatrixRotationQuaternion(&node->matRotation, &q);
    node->qCurrentRotation = q;
    // The translation was just set to identity, so the world matrix equals the rotation.
    D3DXMatrixMultiply(&node->matWorld, &node->matTranslation, &node->matRotation);
    node->matBaseWorld = node->matWorld;
    m_Camera.ResetViewMatrix();
}
