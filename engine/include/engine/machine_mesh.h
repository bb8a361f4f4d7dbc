#pragma once
// CMachineMesh: one .x model loaded as a frame hierarchy, advanced with
// FrameMove and drawn with Render on the redraw thread under the engine
// mutex. Users find parts by frame name (SearchMesh), hide them (ShowMesh)
// and move them by writing a frame's LocalTransformationMatrix.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/mesh_hierarchy.h>

#include <string>

class ENGINE_API CMachineMesh {
public:
    explicit CMachineMesh(RenderDevice* device);
    ~CMachineMesh();
    CMachineMesh(const CMachineMesh&) = delete;
    CMachineMesh& operator=(const CMachineMesh&) = delete;

    // False when the file cannot be read or a mesh cannot be built; nothing stays behind.
    bool Load(const wchar_t* path);
    D3DXFRAME* GetFrame() { return m_pFrameRoot; }
    // world must not be null.
    void FrameMove(float seconds, const D3DXMATRIX* world, const D3DXMATRIX& projection, const D3DXMATRIX& view);
    // While shadow volumes are shown, shadowPass draws the shadow meshes into
    // the stencil buffer and the other passes draw through the effect.
    void Render(const bool& shadowPass) const;
    // Shadow meshes for the containers of the frames visible now; a frame
    // hidden now casts no shadow until the next generation.
    void GenShadowMeshes();
    void ReleaseShadowMeshes() const;
    D3DXVECTOR3 GetInitialCameraPosition() const;

    void SetAnimationSet(unsigned index);
    void NextAnimation();
    std::string GetAnimationSetName(unsigned index);
    unsigned GetCurrentAnimationSet() const { return m_currentAnimationSet; }
    void AnimateSlower();
    void AnimateFaster();

    float GetSpeedDivisor() const { return m_speedAdjust; }
    unsigned GetNumAnimationSets() const { return m_numAnimationSets; }
    AnimationController* GetAnimationController() const { return m_animController; }
    const D3DXVECTOR3& GetSphereCentre() const { return m_sphereCentre; }
    float GetSphereRadius() const { return m_sphereRadius; }

    // Drawn with fixed-function state even while shadow volumes are shown.
    bool m_bRenderNormal = false;

private:
    void SetupBoneMatrices(D3DXFRAME_EXTENDED* frame, D3DXMATRIX* parent);
    void UpdateFrameMatrices(const D3DXFRAME* frame, const D3DXMATRIX* parent);
    void SkinContainers(const D3DXFRAME* frame);
    void DrawFrame(D3DXFRAME* frame, const bool& shadowPass) const;
    void DrawMeshContainer(D3DXMESHCONTAINER* container, D3DXFRAME* frame) const;
    void GenShadowMeshes(D3DXFRAME* frame);
    void ReleaseShadowMeshes(D3DXFRAME* frame) const;
    void DrawMeshContainerWithShadowVolume(D3DXMESHCONTAINER* container, D3DXFRAME* frame,
                                           const bool& shadowPass) const;
    void RenderShadowMeshes(D3DXMESHCONTAINER* container, D3DXFRAME* frame) const;
    void RenderObject(D3DXMESHCONTAINER* container, D3DXFRAME* frame) const;

    RenderDevice* m_d3dDevice;
    D3DXMATRIX m_projection;
    D3DXMATRIX m_view;
    D3DXMATRIX m_world;
    AnimationController* m_animController = nullptr;
    D3DXMESHCONTAINER_EXTENDED* m_firstMesh = nullptr;
    D3DXMATRIX* m_boneMatrices = nullptr;
    DWORD m_maxBones = 0;
    unsigned m_currentAnimationSet = 0;
    unsigned m_numAnimationSets = 0;
    unsigned m_currentTrack = 0;
    float m_currentTime = 0.0f;
    float m_speedAdjust = 1.0f;
    D3DXVECTOR3 m_sphereCentre;
    float m_sphereRadius = 0.0f;
    D3DXFRAME* m_pFrameRoot = nullptr;
};
