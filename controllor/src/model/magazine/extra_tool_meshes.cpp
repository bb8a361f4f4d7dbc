// Tool meshes the host hands the magazine to keep.
#include <controllor/machine_turret.h>
#include <engine/simple_mesh.h>

CMachineTurret::ExtraToolMesh::ExtraToolMesh() = default;
CMachineTurret::ExtraToolMesh::ExtraToolMesh(ExtraToolMesh&&) noexcept = default;

CMachineTurret::ExtraToolMesh::~ExtraToolMesh() {
    if (mesh) mesh->Shutdown();
}

void CMachineTurret::AddToolMesh(ProgressiveMesh* mesh, DWORD subsetCount) {
    if (!mesh) return;
    D3DMATERIAL9 green{};
    green.Diffuse = {0.0f, 1.0f, 0.0f, 1.0f};
    green.Emissive = {0.3f, 1.0f, 0.45f, 0.0f};
    ExtraToolMesh extra;
    // One material per subset, so the mesh never reads past them.
    extra.materials.assign(subsetCount == 0 ? 1 : subsetCount, green);
    extra.mesh = std::make_unique<CMachineSimpleMesh>();
    extra.mesh->AddTool(mesh, subsetCount, extra.materials.data());
    extraToolMeshes_.push_back(std::move(extra));
}
