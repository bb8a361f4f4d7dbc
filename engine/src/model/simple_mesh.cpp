/*
 * Loads a whole .x file into one mesh with materials and textures, and draws it subset by subset.
 * LoadSimply replaces the current content; GeneratePMesh then turns the plain mesh into a
 * full-detail one held by a reference-counted ProgressiveMesh, which drawing and bounds prefer
 * when it exists. Meshes can also be handed in through AddTool, and Shutdown gives back what is
 * held.
 */
#include "model/texture_file.h"
#include "model/whole_mesh.h"

#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/mesh_operations.h>
#include <engine/render_device.h>
#include <engine/simple_mesh.h>

#include <platform/log.h>
#include <platform/notifier.h>

#include <cmath>

ProgressiveMesh* ProgressiveMesh::Create(Mesh* mesh) { return mesh ? new ProgressiveMesh(mesh) : nullptr; }

// Gives back the mesh reference this object holds, so a caller that wants the mesh for longer
// needs a reference of its own.
ProgressiveMesh::~ProgressiveMesh() { mesh_->Release(); }

ULONG ProgressiveMesh::AddRef() { return ++references_; }

ULONG ProgressiveMesh::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

DWORD ProgressiveMesh::GetMaxVertices() const { return mesh_->GetNumVertices(); }

CMachineSimpleMesh::CMachineSimpleMesh() { Reset(); }

CMachineSimpleMesh::CMachineSimpleMesh(ProgressiveMesh* mesh, DWORD materialCount, D3DMATERIAL9* materials) {
    Reset();
    AddTool(mesh, materialCount, materials);
}

// Overwrites the pointers without releasing them, so it suits an object that holds nothing yet, as
// in the constructors.
void CMachineSimpleMesh::Reset() {
    m_bPMesh = true;
    m_pTextures = nullptr;
    m_numMaterials = 0;
    m_pPMesh = nullptr;
    m_pMesh = nullptr;
    m_pMaterials = nullptr;
    m_ownsMaterials = false;
    m_x = m_y = m_z = 0.0f;
}

// A file that fails to load or has no materials returns false before Shutdown, so the former
// content stays. A texture that cannot be found or read does not fail the load.
bool CMachineSimpleMesh::LoadSimply(const wchar_t* path, RenderDevice* device) {
    engine::model::WholeMesh loaded;
    if (!device || !path || engine::model::LoadWholeMesh(path, loaded) != S_OK) {
        platform::messageBox(L"装入文件失败", L"提示");
        return false;
    }
    if (loaded.materials.empty()) return false;
    Shutdown();
    m_pMesh = loaded.mesh;
    // The reference now belongs to m_pMesh; clearing this keeps the destructor of loaded from
    // releasing it as well.
    loaded.mesh = nullptr;
    m_numMaterials = static_cast<DWORD>(loaded.materials.size());
    m_pMaterials = new D3DMATERIAL9[m_numMaterials];
    m_ownsMaterials = true;
    // The trailing () zeroes the array, so a material without a usable texture has a null entry,
    // which drawing and Shutdown test for.
    m_pTextures = new Texture*[m_numMaterials]();
    for (DWORD i = 0; i < m_numMaterials; ++i) {
        m_pMaterials[i] = loaded.materials[i].material;
        if (loaded.materials[i].textureName.empty()) continue;
        if (const auto file = engine::model::ResolveTextureName(loaded.folder, loaded.materials[i].textureName)) {
            engine::model::CreateTextureFromFile(device, *file, &m_pTextures[i]);
        }
    }
    if (m_bPMesh) {
        if (GeneratePMesh(device, m_pMesh, loaded.adjacency.data()) == 0) {
            platform::debugLog(L"Failed to generate p mesh!");
        }
    } else {
        Mesh* optimised = nullptr;
        // When optimising fails, the mesh as loaded stays in use.
        if (OptimizeMesh(m_pMesh, false, &optimised) == S_OK) {
            m_pMesh->Release();
            m_pMesh = optimised;
        }
    }
    return true;
}

// Returns 1 on success and 0 on failure. The result replaces any earlier m_pPMesh; a mesh other
// than m_pMesh is read but not released here.
long CMachineSimpleMesh::GeneratePMesh(RenderDevice* /*device*/, Mesh* mesh, DWORD* /*adjacency*/) {
    if (!mesh) return 0;
    Mesh* clean = nullptr;
    if (OptimizeMesh(mesh, true, &clean) != S_OK) return 0;
    // The plain mesh goes only once the full-detail one exists, so that a
    // failure leaves something to draw.
    if (mesh == m_pMesh) {
        m_pMesh->Release();
        m_pMesh = nullptr;
    }
    if (m_pPMesh) m_pPMesh->Release();
    m_pPMesh = ProgressiveMesh::Create(clean);
    return 1;
}

// Takes over the mesh reference, which Shutdown releases, but borrows the materials: they must
// stay valid while this object draws with them.
void CMachineSimpleMesh::AddTool(ProgressiveMesh* mesh, DWORD materialCount, D3DMATERIAL9* materials) {
    m_pPMesh = mesh;
    m_numMaterials = materialCount;
    m_pMaterials = materials;
    m_ownsMaterials = false;
    GetBBox();
}

void CMachineSimpleMesh::AddTool(Mesh* mesh, DWORD materialCount, D3DMATERIAL9* materials) {
    m_pMesh = mesh;
    m_numMaterials = materialCount;
    m_pMaterials = materials;
    m_ownsMaterials = false;
    GetBBox();
}

// Stores extents, not positions: x running from -3 to 2 gives m_x = 5. Without a mesh the earlier
// sizes stay.
void CMachineSimpleMesh::GetBBox() {
    D3DXVECTOR3 maximum, minimum;
    if (!GetBBox(maximum, minimum)) return;
    m_x = std::fabs(maximum.x - minimum.x);
    m_y = std::fabs(maximum.y - minimum.y);
    m_z = std::fabs(maximum.z - minimum.z);
}

// The first argument receives the maximum corner and the second the minimum; both are left alone
// when it returns false.
bool CMachineSimpleMesh::GetBBox(D3DXVECTOR3& first, D3DXVECTOR3& second) const {
    Mesh* mesh = m_pPMesh ? m_pPMesh->GetMesh() : m_pMesh;
    if (!mesh) return false;
    const BOUNDINGBOX box = GetBoundingBox(mesh);
    first = box.maximum;
    second = box.minimum;
    return true;
}

Texture* CMachineSimpleMesh::GetTexture(DWORD material) const {
    return m_pTextures && material < m_numMaterials ? m_pTextures[material] : nullptr;
}

void CMachineSimpleMesh::RenderSimpleMesh(RenderDevice* device) const {
    if (!device) return;
    if (m_bPMesh) {
        if (!m_pPMesh) {
            // A failed full-detail build keeps the plain mesh on screen.
            if (!m_pMesh) return;
        }
        const Mesh* mesh = m_pPMesh ? m_pPMesh->GetMesh() : m_pMesh;
        for (DWORD i = 0; i < m_numMaterials; ++i) {
            if (m_pMaterials) device->SetMaterial(&m_pMaterials[i]);
            if (m_pTextures && m_pTextures[i]) device->SetTexture(0, m_pTextures[i]);
            device->DrawMeshSubset(mesh, i);
        }
    } else if (m_pMesh) {
        for (DWORD i = 0; i < m_numMaterials; ++i) {
            if (m_pMaterials) device->SetMaterial(&m_pMaterials[i]);
            device->SetTexture(0, m_pTextures ? m_pTextures[i] : nullptr);
            device->DrawMeshSubset(m_pMesh, i);
        }
    }
}

// Deletes the materials only if LoadSimply allocated them. Clearing the pointers makes a second
// call do nothing.
void CMachineSimpleMesh::Shutdown() {
    if (m_pTextures) {
        for (DWORD i = 0; i < m_numMaterials; ++i) {
            if (m_pTextures[i]) m_pTextures[i]->Release();
        }
        delete[] m_pTextures;
    }
    if (m_ownsMaterials) delete[] m_pMaterials;
    if (m_pMesh) m_pMesh->Release();
    if (m_pPMesh) m_pPMesh->Release();
    m_pTextures = nullptr;
    m_pMaterials = nullptr;
    m_ownsMaterials = false;
    m_pMesh = nullptr;
    m_pPMesh = nullptr;
}

void CMachineSimpleMesh::LostDevice() {
    // The device keeps no copy of its own that a reset would lose: meshes and
    // textures are uploaded again from their data when next drawn.
}
