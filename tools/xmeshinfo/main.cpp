// xmeshinfo MODEL [--find NAME]...
// One line per item, in tree order (a frame, its meshes, its children, then
// its next sibling):
//   F depth name|- m11 ... m44      a frame and its local matrix
//   C faces subsets                 a mesh container of that frame
//   S index faces texture-file|-    a subset: its faces and its texture's file name
// then "B cx cy cz radius" (bounding sphere), "A name" per animation set, and
// per --find the name of the frame the search returns, or "none".
#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/mesh.h>
#include <engine/recording_device.h>

#include <platform/codec.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void printFrames(const D3DXFRAME* frame, int depth) {
    for (; frame; frame = frame->pFrameSibling) {
        const auto* extended = static_cast<const D3DXFRAME_EXTENDED*>(frame);
        std::printf("F %d %s", depth, frame->Name ? frame->Name : "-");
        const float* m = &extended->LocalTransformationMatrix._11;
        for (int i = 0; i < 16; ++i) std::printf(" %g", static_cast<double>(m[i]));
        std::printf("\n");
        for (const D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            const auto* container = static_cast<const D3DXMESHCONTAINER_EXTENDED*>(c);
            const Mesh* mesh = container->MeshData.pMesh;
            std::printf("C %lu %lu\n", static_cast<unsigned long>(mesh ? mesh->GetNumFaces() : 0),
                        static_cast<unsigned long>(container->NumMaterials));
            for (DWORD s = 0; s < container->NumMaterials; ++s) {
                unsigned long faces = 0;
                for (DWORD f = 0; mesh && f < mesh->GetNumFaces(); ++f) faces += mesh->AttributeData()[f] == s;
                const std::string& file = container->TextureFiles[s];
                std::printf("S %lu %lu %s\n", static_cast<unsigned long>(s), faces,
                            file.empty() ? "-" : std::filesystem::path(file).filename().string().c_str());
            }
        }
        printFrames(frame->pFrameFirstChild, depth + 1);
    }
}

int usage() {
    std::fprintf(stderr, "usage: xmeshinfo MODEL [--find NAME]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::vector<std::string> finds;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) != "--find" || i + 1 >= argc) return usage();
        finds.emplace_back(argv[++i]);
    }
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    RecordingDeviceFactory factory;
    RecordingDevice* device = RecordingDevice::Create(factory.capabilities.caps, parameters);
    int status = 0;
    {
        CMachineMesh model(device);
        if (!model.Load(platform::utf8ToWide(argv[1]).c_str())) {
            std::fprintf(stderr, "xmeshinfo: cannot load %s\n", argv[1]);
            status = 1;
        } else {
            D3DXMATRIX identity;
            D3DXMatrixIdentity(&identity);
            model.FrameMove(0.0f, &identity, identity, identity);
            printFrames(model.GetFrame(), 0);
            const D3DXVECTOR3& c = model.GetSphereCentre();
            std::printf("B %g %g %g %g\n", static_cast<double>(c.x), static_cast<double>(c.y),
                        static_cast<double>(c.z), static_cast<double>(model.GetSphereRadius()));
            for (unsigned i = 0; i < model.GetNumAnimationSets(); ++i) {
                std::printf("A %s\n", model.GetAnimationSetName(i).c_str());
            }
            for (const std::string& name : finds) {
                const D3DXFRAME* found = SearchMesh(model.GetFrame(), platform::utf8ToWide(name).c_str());
                std::printf("%s\n", found ? (found->Name ? found->Name : "-") : "none");
            }
        }
    }
    device->Release();
    return status;
}
