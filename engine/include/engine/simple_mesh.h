#pragma once
// CMachineSimpleMesh: one mesh without a frame hierarchy, drawn subset by
// subset with its materials at the device's current world transform. Either
// a .x file loaded whole (LoadSimply: every mesh of the file placed by its
// frames, one subset per material) or a mesh handed over with its materials
// (AddTool). The "progressive" path keeps the mesh at full detail, cleaned,
// welded and ordered for the vertex cache; the other path optimises in place.
// Used under the engine mutex; no lock of its own.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/render_types.h>

class Mesh;
class RenderDevice;
class Texture;

// A mesh built for drawing at a chosen level of detail. Ours are always at
// full detail, so it is a mesh under another name: it owns one reference.
class ENGINE_API ProgressiveMesh {
public:
    // Takes over the caller's reference to mesh.
    static ProgressiveMesh* Create(Mesh* mesh);
    ProgressiveMesh(const ProgressiveMesh&) = delete;
    ProgressiveMesh& operator=(const ProgressiveMesh&) = delete;
    ULONG AddRef();
    ULONG Release();
    Mesh* GetMesh() const { return mesh_; }
    DWORD GetMaxVertices() const;

private:
    explicit ProgressiveMesh(Mesh* mesh) : mesh_(mesh) {}
    ~ProgressiveMesh();
    Mesh* mesh_;
    ULONG references_ = 1;
};

class ENGINE_API CMachineSimpleMesh {
public:
    CMachineSimpleMesh();
    CMachineSimpleMesh(ProgressiveMesh* mesh, DWORD materialCount, D3DMATERIAL9* materials);
    CMachineSimpleMesh(const CMachineSimpleMesh&) = delete;
    CMachineSimpleMesh& operator=(const CMachineSimpleMesh&) = delete;
    // Releases nothing: owners call Shutdown.
    ~CMachineSimpleMesh() = default;

    void Reset();
    void EnablePMesh(bool on) { m_bPMesh = on; }
    // False (after a message box) when the file cannot be read; false without
    // a message for a file without materials.
    bool LoadSimply(const wchar_t* path, RenderDevice* device);
    // 1 when the full-detail mesh was built (the plain mesh is then released), 0 otherwise.
    long GeneratePMesh(RenderDevice* device, Mesh* mesh, DWORD* adjacency);
    // Take over the mesh reference; the material array stays the caller's.
    void AddTool(ProgressiveMesh* mesh, DWORD materialCount, D3DMATERIAL9* materials);
    void AddTool(Mesh* mesh, DWORD materialCount, D3DMATERIAL9* materials);
    void GetBBox();
    // Maximum corner into first, minimum into second; false without a mesh.
    bool GetBBox(D3DXVECTOR3& first, D3DXVECTOR3& second) const;
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }
    void RenderSimpleMesh(RenderDevice* device) const;
    void Shutdown();
    // GPU copies only: the meshes and textures keep their data and draw
    // again after the reset, as managed resources do.
    void LostDevice();

    Mesh* GetPlainMesh() const { return m_pMesh; }
    ProgressiveMesh* GetProgressiveMesh() const { return m_pPMesh; }
    DWORD GetMaterialCount() const { return m_numMaterials; }
    const D3DMATERIAL9* GetMaterials() const { return m_pMaterials; }
    Texture* GetTexture(DWORD material) const;

private:
    bool m_bPMesh = true;
    Texture** m_pTextures = nullptr;
    DWORD m_numMaterials = 0;
    ProgressiveMesh* m_pPMesh = nullptr;
    Mesh* m_pMesh = nullptr;
    D3DMATERIAL9* m_pMaterials = nullptr;
    bool m_ownsMaterials = false;
    float m_x = 0.0f, m_y = 0.0f, m_z = 0.0f;
};
