/*
 * Generates two block models, loads them as parent and child, and has the redraw thread draw them
 * on an offscreen surface. The files live in a per-process folder that outlasts the model and goes
 * when RunTreeScene returns. The main thread starts the engine, waits for the last frame, quits
 * the engine, releases the extras and then saves the picture.
 */
#include "tree_scene.h"

#include "counted_model.h"

#include "../modelgen/x_writer.h"

#include <engine/device_factory.h>
#include <engine/gl_device.h>
#include <engine/machine_model.h>
#include <engine/render_surface.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace engine_viewer {
namespace {

modelgen::Material colour(const char* name, float r, float g, float b) {
    return {name, {r, g, b, 1.0f}, 20.0f, {0.3f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.0f}, {}};
}

bool writeBlock(const std::filesystem::path& file, const char* name, modelgen::Vec3 minimum, modelgen::Vec3 maximum,
                const modelgen::Material& material) {
    modelgen::XWriter x;
    x.BeginFrameAt(name, 0, 0, 0);
    x.AddMesh(std::string(name) + "Mesh", modelgen::Box(minimum, maximum), {material});
    x.EndFrame();
    std::ofstream out(file, std::ios::binary);
    out << x.Text();
    // Stream errors stick, so this one test after the flush also catches a failed open or an
    // earlier failed write.
    return static_cast<bool>(out.flush());
}

// A folder of its own for the generated models, removed at the end.
struct ModelFolder {
    // The process id keeps simultaneous runs apart: process 1234 uses engine_viewer_tree_1234.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("engine_viewer_tree_" + std::to_string(::getpid()));
    ModelFolder() { std::filesystem::create_directories(path); }
    ~ModelFolder() {
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor; a folder that cannot be removed is left behind.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The address of a static byte serves as a unique, non-null handle. It is the same on each call,
// so registering, creating the device and unregistering all name one surface. It is a key, not a
// window to pass to window functions.
HWND treeWindow() {
    static char tag;
    return reinterpret_cast<HWND>(&tag);
}

}  // namespace

int RunTreeScene(const Options& options) {
    ModelFolder folder;
    const auto machineFile = folder.path / "machine.x";
    const auto tableFile = folder.path / "table.x";
    // The machine's top and the table's underside both lie at y = 0, so the table rests on the
    // machine. The table's top at y = 3 is where the fountain is placed below.
    if (!writeBlock(machineFile, "Machine", {-10, -8, -6}, {10, 0, 6}, colour("MachineGrey", 0.5f, 0.52f, 0.56f)) ||
        !writeBlock(tableFile, "Table", {-6, 0, -4}, {6, 3, 4}, colour("TableRed", 0.8f, 0.2f, 0.15f))) {
        std::fprintf(stderr, "engine_viewer: cannot write the models into %s\n", folder.path.c_str());
        return 1;
    }
    if (!RegisterOffscreenSurface(treeWindow(), options.width, options.height)) {
        std::fprintf(stderr, "engine_viewer: cannot register the surface\n");
        return 1;
    }
    int status = 0;
    {
        SceneExtras extras(options);
        CountedModel model(options.frames, &extras);
        if (!model.CreateTheD3DDevice(treeWindow(), false)) {
            std::fprintf(stderr, "engine_viewer: no OpenGL 3.3 core device\n");
            UnregisterSurface(treeWindow());
            return 1;
        }
        SetUpHostView(model, D3DXVECTOR3(0, 0, -50), D3DXVECTOR3(0, 0, 0), &extras, 20.0f);
        {
            std::lock_guard lock(*model.GetMutex());
            CMeshInfo* machine = model.InsertChildMesh(nullptr, machineFile.wstring().c_str(), L"machine", true, false);
            // Passing the first node as parent hangs the table under the machine; the machine
            // itself has none.
            model.InsertChildMesh(machine, tableFile.wstring().c_str(), L"table", true, false);
            extras.setUp(model, D3DXVECTOR3(0, 3, 0), 10.0f);
        }
        model.StartEngine();
        const bool drawn = model.WaitForLastFrame(nullptr);
        model.QuitEngine();
        {
            std::lock_guard lock(*model.GetMutex());
            extras.release();
        }
        // A wait that failed gives status 1 and saves nothing.
        status = drawn ? model.SaveLastFrame(options) : 1;
    }
    UnregisterSurface(treeWindow());
    return status;
}

}  // namespace engine_viewer
