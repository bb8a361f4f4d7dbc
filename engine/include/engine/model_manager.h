#pragma once
// CModelManager: the scene with a tree of model nodes (CMeshInfo) below a root
// without mesh or name. The root's children are the top-level nodes; the
// first of them is the machine. Every operation that visits nodes walks in
// one pre-order (node, its subtree, then its later siblings with theirs) and
// calls one of the per-node hooks that the machine model overrides.
//
// No lock of its own: every call runs under the engine mutex (the redraw
// thread, the window's message handling or the host). Nodes and indices
// passed in must belong to this tree.
#include <engine/engine_api.h>
#include <engine/mesh_info.h>
#include <engine/scene_manager.h>

struct D3DXFRAME;

class ENGINE_API CModelManager : public CSceneManager {
public:
    CModelManager();
    ~CModelManager() override;

    // Per-node hooks, called by the walks below.
    virtual void OnModelEventRender(CMeshInfo* node, const bool& shadowPass);
    virtual void OnModelEventFrameMove(CMeshInfo* node);
    virtual float OnModelEventClick(CMeshInfo* node, POINT point);
    virtual bool OnModelEventMeshRotate(CMeshInfo* node, POINT point);
    virtual bool OnModelEventMeshTranslate(CMeshInfo* node, POINT point);
    virtual void OnModelEventBegin(CMeshInfo* node, POINT point, unsigned char button);

    // Appends a node under parent (null: the root) and loads its model; a
    // node whose model fails to load is inserted without mesh. At most 15
    // characters of name are kept.
    CMeshInfo* InsertChildMesh(CMeshInfo* parent, const wchar_t* path, const wchar_t* name, bool rotatable,
                               bool plainDrawing);
    // The same with texts in the program's 8-bit encoding.
    CMeshInfo* InsertChildMesh(CMeshInfo* parent, const char* path, const char* name, bool rotatable,
                               bool plainDrawing);
    // Removes the nodes of that name reached as a first child or as the next
    // sibling of a childless node, with their subtrees and meshes; any other
    // node of that name only loses its mesh. removed receives the last
    // removed node's record without links, mesh or picked frame.
    void DeleteMesh(const wchar_t* name, CMeshInfo& removed);
    // Destroys every node below the root.
    void DeleteNode();

    D3DXFRAME* GetMeshData(const wchar_t* name);
    D3DXFRAME* GetMeshData(int index);
    CMeshInfo* GetMeshInfo(int index);
    int GetMeshCount() const;
    // Type 0 world, 1 rotation, 2 translation, 3 base world; null otherwise.
    D3DXMATRIX* GetMeshMatrix(int index, int type);
    bool GetChildMesh(int, int) { return false; }

    // The nearest node hit; distance must hold FLT_EPSILON (no hit) on entry.
    CMeshInfo* MouseClick(POINT point, float& distance);
    void ButtonBegin(POINT point, unsigned char button);
    void MeshFrameMove(CMeshInfo* start);
    void MeshRender(const bool& shadowPass);
    void MeshRotate(CMeshInfo* start, POINT point);
    void MeshTranslate(CMeshInfo* start, POINT point);
    void ShadowMeshGen();
    void ShadowMeshRelease();
    void SetRenderNormalWhenNotShadow(bool on);

    // 0 XOY, 1 XOZ, 2 YOZ for every node; other values nothing.
    void RotationReset(unsigned char view);
    // Every node rotated about the X axis by angle, as XOZ does.
    void RotationReset(const float& angle);
    void XOY(CMeshInfo* node);
    void XOZ(CMeshInfo* node);
    void YOZ(CMeshInfo* node);

    CMeshInfo* GetRoot() const { return m_pRoot; }

protected:
    // The first top-level node, null when there is none.
    CMeshInfo* FirstTopLevelNode() const { return m_pRoot->pFirstChild; }

    // Visits start, its subtree and its later siblings with theirs, in pre-order.
    // The visitor must not change links. Allocates nothing.
    template <class Visit>
    static void WalkFrom(CMeshInfo* start, Visit&& visit) {
        CMeshInfo* const stop = start ? start->pParent : nullptr;
        for (CMeshInfo* node = start; node;) {
            visit(node);
            if (node->pFirstChild) {
                node = node->pFirstChild;
                continue;
            }
            while (node && !node->pNextSibling) {
                node = node->pParent;
                if (node == stop) node = nullptr;
            }
            if (node) node = node->pNextSibling;
        }
    }

private:
    void RotateAboutAxis(CMeshInfo* node, const D3DXVECTOR3& axis, float angle);

    CMeshInfo* m_pRoot;
};
